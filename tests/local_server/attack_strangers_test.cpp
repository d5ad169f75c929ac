// What one stranger's traffic costs an honest player, attacked from outside: a flood of device
// registrations from one address, a flood of letters to one player, and a flood of league locks. Each flood
// is held to its client's share, changes nothing past it, and the honest player's request still gets
// through with nothing of his lost.
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "attack_fixture.h"
#include "config/battler/battler_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/server/logged_text.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "model/clans/clan_members.h"
#include "model/formulas/league_attacks.h"
#include "model/players/player_hero.h"
#include "platform/system/log.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

const std::string kMessages = "/api/profile/messages";

class StrangerAttackTest : public AttackTest {
 protected:
  struct Writer {
    SignedIn player;
    std::string session;
  };
  Writer NewWriter() {
    Writer writer{NewDevicePlayer(), {}};
    writer.session = OpenSession(writer.player.token);
    return writer;
  }
  OutsideReply Write(const Writer& from, const Writer& to, const std::string& text = "hello") {
    Json body = Json::MakeObject();
    body.Set("recipient_id", to.player.account);
    body.Set("body", text);
    body.Set("attachments", Json::MakeArray());
    return Client().Post(kMessages, generic::WriteJson(body), Game(from.player.token, from.session));
  }
  bool Holds(const Writer& reader, const std::string& letter) {
    RouteContext context = Direct();
    return world::FindLetter(context, reader.player.account, letter).has_value();
  }
  // The writer has played as far as the game lets into the league.
  void EnterLeague(const Writer& writer) {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, writer.player.account);
    record.maxReachedLevel = model::league_attacks::kLeagueLevel;
    game::SavePlayer(context, record);
  }
  // The first `count` decks of the first league's bots.
  std::vector<std::string> LeagueDecks(std::size_t count) {
    RouteContext context = Direct();
    const std::int32_t league = game::GameData::Of(context).Battler().GetAllLeagues().front()->ID;
    std::vector<std::string> decks;
    for (const auto& bot : world::BotPopulation::Of(context).LeagueBots(league)) decks.push_back(bot.id);
    EXPECT_GE(decks.size(), count);
    decks.resize(std::min(decks.size(), count));
    return decks;
  }
  int Lock(const Writer& attacker, const std::string& deck) {
    Json body = Json::MakeObject();
    body.Set("target_user_id", deck);
    return Client()
        .Post("/api/battler/deck_locks", generic::WriteJson(body),
              Game(attacker.player.token, attacker.session))
        .status;
  }
  static OutsideReply Register(const OutsideClient& client) {
    return client.Post("/api/v2/profile/register", "{}", Backend());
  }
};

// 2,000 registrations from one address, as fast as it sends them: past its share the address is refused
// 429 and no device is kept, and so is every other loopback address, which any process of this machine
// sends from as it likes: before, each new one registered 1,500 devices more, so that a stranger grew
// the store without bound. The share refills steadily, a registration every 0.4 s.
// A stranger's addresses that no route has, long and carrying escapes, write a minute's share of short
// lines to the log and no more, each with what he sent cut short and its control bytes written out:
// before, every one wrote its whole 8 KB address, some 36 MB of log a second from four connections,
// and a terminal's escapes went into the log as they came.
TEST_F(StrangerAttackTest, AddressesNoRouteHasWriteAMinutesShareOfShortEscapedLogLines) {
  struct Lines final : platform::LogSink {
    std::mutex lock;
    std::vector<std::string> lines;
    void Write(const platform::LogMessage& message) override {
      std::lock_guard guard(lock);
      if (message.text.find("No route for") != std::string::npos) lines.push_back(message.text);
    }
  };
  auto sink = std::make_shared<Lines>();
  platform::EngineLog::AddSink(sink);
  const std::string path = "/no_such_route/%1b%5b31m" + std::string(8000, 'a');
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Client().Get(path).status, 404) << i;
  platform::EngineLog::RemoveSink(sink);
  std::lock_guard guard(sink->lock);
  EXPECT_LE(sink->lines.size(), 60U);
  for (const auto& line : sink->lines) {
    EXPECT_LT(line.size(), 400U);
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
  EXPECT_EQ(LoggedText("/a\x1b[31m\nb"), "/a\\x1b[31m\\x0ab");
  EXPECT_EQ(LoggedText(std::string(300, 'a')), std::string(kMostLoggedBytes, 'a') + "... (300 bytes)");
}

TEST_F(StrangerAttackTest, ARegistrationFloodIsRefusedAtItsMachinesRateFromEveryLoopbackAddress) {
  const OutsideClient stranger = Client("127.0.0.2");
  int taken = 0;
  int refused = 0;
  for (int i = 0; i < 2000; ++i) {
    const int status = Register(stranger).status;
    if (status == 201) ++taken;
    if (status == 429) ++refused;
  }
  EXPECT_EQ(taken, 1500) << "a rate well over the thousand players a server holds";
  EXPECT_EQ(refused, 500);
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Register(stranger).status, 429);
  for (const char* other : {"127.0.0.1", "127.0.0.3", "127.45.6.7", "127.255.255.254"})
    EXPECT_EQ(Register(Client(other)).status, 429) << "a loopback address is this machine's: " << other;
  ExpectStoreUnchanged(before, "a refused registration");
  _clock.Advance(generic::TimeSpan::FromMilliseconds(400));
  EXPECT_EQ(Register(Client("127.0.0.3")).status, 201) << "one registration has come back";
  EXPECT_EQ(Register(stranger).status, 429) << "and only one";
}

// The server's clock set back (a restart after the operator moved it on, or the system's clock
// stepped back): the counts stamped in its time ahead told nothing of the time since, and every
// registration, login and session start was refused 429 until the clock caught up with them, hours
// for a clock moved hours on.
TEST_F(StrangerAttackTest, AClockSetBackLocksNobodyOutOfRegistrationLoginOrSessionStart) {
  _clock.Advance(generic::TimeSpan::FromHours(5));
  const Device device = RegisterDevice();
  const SignedIn player = SignIn(device);
  OpenSession(player.token);
  _clock.Advance(generic::TimeSpan::FromHours(-5));

  EXPECT_EQ(Register(Client()).status, 201) << "a newcomer registers";
  const SignedIn again = SignIn(device);
  ASSERT_FALSE(again.token.empty()) << "the device signs in";
  EXPECT_EQ(Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(again.token)).status, 200)
      << "and starts its session";

  // The counts go on from the clock's time: a flood is refused at its rate as before.
  int taken = 0;
  while (taken < 3000 && Register(Client()).status == 201) ++taken;
  EXPECT_EQ(taken, 1500 - 1);
}

// A stranger spent this machine's registrations in a second and a half, and every newcomer's game was
// refused for the ten minutes of the window, then for the rest of the day once the day's were spent.
// The shares refill steadily: the newcomer's game, which asks again every second until it is taken,
// registers at its next try, and once the stranger has spent the day's share too, within the 17 s in
// which one of the day's comes back.
TEST_F(StrangerAttackTest, ANewcomerWaitsSecondsForARegistrationBesideAStrangerWhoSpentTheMachines) {
  const OutsideClient stranger = Client("127.0.0.2");
  const OutsideClient newcomer = Client();
  // Registers until the first refusal, as a stranger does; how many were taken.
  const auto flood = [&] {
    int taken = 0;
    while (taken < 6000 && Register(stranger).status == 201) ++taken;
    return taken;
  };
  // The seconds the newcomer's game waits, asking once a second, before it is registered.
  const auto wait = [&] {
    int seconds = 0;
    while (seconds < 3600 && Register(newcomer).status == 429) {
      _clock.Advance(generic::TimeSpan::FromSeconds(1));
      ++seconds;
    }
    return seconds;
  };
  ASSERT_EQ(flood(), 1500);
  EXPECT_LE(wait(), 1) << "the stranger spent the machine's share of ten minutes";
  // The stranger goes on every ten minutes until the day's share is spent as well.
  int spent = 1500;
  for (int round = 0; round < 4 && spent < 5000; ++round) {
    _clock.Advance(generic::TimeSpan::FromMinutes(10));
    spent += flood();
  }
  ASSERT_GE(spent, 5000) << "the day's share is spent";
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Register(newcomer).status, 429);
  ExpectStoreUnchanged(before, "a refused registration");
  EXPECT_LE(wait(), 18) << "the stranger spent the machine's share of the day";
}

// A sender writes to ever more players, one letter each: past his day's share of letters every
// further one is refused, however many players he names, and a day on he writes again.
TEST_F(StrangerAttackTest, ALetterToEachOfManyPlayersIsRefusedPastTheSendersDay) {
  Writer sender = NewWriter();
  int taken = 0;
  for (int i = 0; i < 205; ++i) {
    const Writer reader = NewWriter();
    const OutsideReply sent = Write(sender, reader, "to " + std::to_string(i));
    if (sent.status == 200) {
      ++taken;
    } else {
      EXPECT_EQ(sent.status, 429) << sent.body;
    }
  }
  EXPECT_EQ(taken, 200) << "a sender's letters in a day";
  _clock.Advance(generic::TimeSpan::FromHours(24) + generic::TimeSpan::FromSeconds(1));
  sender.player = SignIn(sender.player.device);
  sender.session = OpenSession(sender.player.token);
  EXPECT_EQ(Write(sender, NewWriter()).status, 200) << "a day on";
}

// Fresh accounts of one address, each writing its day of the longest letters to many players, grew
// the store by some 40 KB a letter and 22 MB a second. The letters of an address are bounded in the
// bytes they keep, whichever of its accounts writes, and it writes again once its window has passed.
TEST_F(StrangerAttackTest, TheLettersOfManyAccountsOfOneAddressAreBoundedInBytes) {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "\xF0\x9F\x98\x80";  // the longest letter, of emoji
  std::vector<Writer> readers;
  for (int i = 0; i < 10; ++i) readers.push_back(NewWriter());
  // A player who wrote from the address yesterday.
  Writer honest = NewWriter();
  ASSERT_EQ(Write(honest, readers.front()).status, 200);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  for (Writer* writer : {&honest, &readers.front()}) {
    writer->player = SignIn(writer->player.device);
    writer->session = OpenSession(writer->player.token);
  }
  int posted = 0;
  int refused = 0;
  for (int account = 0; account < 3 && refused == 0; ++account) {
    const Writer stranger = NewWriter();
    // Twenty to each reader, the sender's share of each reader's day and two hundred in all.
    for (int i = 0; i < 200 && refused == 0; ++i) {
      const OutsideReply sent = Write(stranger, readers[i % readers.size()], text);
      if (sent.status == 200) ++posted;
      if (sent.status == 429) ++refused;
      EXPECT_TRUE(sent.status == 200 || sent.status == 429) << sent.body;
    }
  }
  EXPECT_EQ(refused, 1);
  EXPECT_GT(posted, 400) << "a day of a friend's longest letters and more";
  EXPECT_LT(posted, 480) << "16 MB in ten minutes, whatever the accounts";
  const Writer fresh = NewWriter();
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Write(fresh, readers.front(), text).status, 429) << "a fresh account of the same address";
  ExpectOnlyCounted(before, "a letter past its address's share");
  EXPECT_EQ(Write(honest, readers.front(), text).status, 200)
      << "a player of standing keeps his part past the address's share";
  _clock.Advance(generic::TimeSpan::FromMinutes(10) + generic::TimeSpan::FromSeconds(1));
  Writer later{SignIn(fresh.player.device), {}};
  later.session = OpenSession(later.player.token);
  EXPECT_EQ(Write(later, readers.front(), text).status, 200) << "ten minutes on";
}

// A stranger floods an honest player's box: past his share of the player's day his letters are
// refused, and the friend's unread letter is never pushed out. Once strangers' letters fill the box,
// the stranger's next letter makes way out of his own, and the friend's next letter still arrives.
TEST_F(StrangerAttackTest, ALetterFloodNeverPushesOutAFriendsLetterAndAFullBoxTakesTheStrangersOutOfHisOwn) {
  const Writer reader = NewWriter();
  Writer friendly = NewWriter();
  Writer stranger = NewWriter();
  const OutsideReply first = Write(friendly, reader, "from a friend");
  ASSERT_EQ(first.status, 200) << first.body;
  const std::string friends = first.Json()["message"]["id"].AsString();

  int taken = 0;
  for (int i = 0; i < 520; ++i) {
    const OutsideReply sent = Write(stranger, reader, "flood " + std::to_string(i));
    if (sent.status == 200) {
      ++taken;
    } else {
      EXPECT_EQ(sent.status, 429) << sent.body;
    }
  }
  EXPECT_EQ(taken, 20) << "a sender's share of one player's day";
  EXPECT_TRUE(Holds(reader, friends));
  EXPECT_EQ(Write(friendly, reader).status, 200) << "the friend still writes";

  // The strangers' letters, as many of them would leave them, fill the box with unread letters.
  {
    RouteContext context = Direct();
    world::Letter letter{.type = "private_mail",
                         .sender = world::LetterParty{stranger.player.account, "stranger", "", 0}};
    letter.body.Set("text", "flood");
    std::vector<std::pair<std::string, world::Letter>> letters(world::kMaxStoredLetters,
                                                               {reader.player.account, letter});
    world::PostLetters(context, letters);
  }
  EXPECT_TRUE(Holds(reader, friends)) << "a flood makes room out of its own letters";
  // A day on, each signs in again, his share of the day renewed.
  _clock.Advance(generic::TimeSpan::FromHours(24) + generic::TimeSpan::FromSeconds(1));
  for (Writer* writer : {&friendly, &stranger}) {
    writer->player = SignIn(writer->player.device);
    writer->session = OpenSession(writer->player.token);
  }
  const auto stored = [&] {
    RouteContext context = Direct();
    auto rows = context.db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ?");
    rows.Bind(1, reader.player.account);
    rows.Step();
    return rows.Int(0);
  };
  const std::int64_t full = stored();
  const OutsideReply flood = Write(stranger, reader);
  EXPECT_EQ(flood.status, 200) << flood.body;
  EXPECT_EQ(stored(), full) << "the stranger's letter makes way out of his own";
  EXPECT_TRUE(Holds(reader, friends));
  const OutsideReply again = Write(friendly, reader, "still here");
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_TRUE(Holds(reader, friends));
  EXPECT_TRUE(Holds(reader, again.Json()["message"]["id"].AsString()));
}

// Each join and each leave of a player's open clan is the game's letter to its leader: a stranger's
// fresh accounts, each joining and leaving once, left six hundred of them in the leader's box, and
// each made room out of the unread letters of whoever held the most of it, the leader's friend, so
// that every one of the friend's letters was pushed out and the leader's list showed only the news.
// The game's news makes way out of its own while it holds more of the box than the friend.
TEST_F(StrangerAttackTest, AStrangersJoinsAndLeavesOfAClanPushOutNoFriendsLetterOfItsLeader) {
  const Writer leader = NewWriter();
  {
    RouteContext context = Direct();
    game::GrantItem(context, leader.player.account, 10, 1000);  // the bottles a clan's founding costs
  }
  const OutsideReply founded =
      Client().Post("/api/clans",
                    R"({"name":"Lanterns","prefix":"LNTN","description":"","country":"WOR","privacy":1,)"
                    R"("emblem":"1_1_2_3","min_level":0,"currency":10,"min_influence":0,"min_science":0})",
                    Game(leader.player.token, leader.session));
  ASSERT_EQ(founded.status, 200) << founded.body;
  const std::string clan = founded.Json()["clan"]["id"].AsString();
  const Writer friendly = NewWriter();
  std::vector<std::string> friends;
  for (int i = 0; i < 5; ++i) {
    const OutsideReply sent = Write(friendly, leader, "from a friend " + std::to_string(i));
    ASSERT_EQ(sent.status, 200) << sent.body;
    friends.push_back(sent.Json()["message"]["id"].AsString());
  }

  for (int i = 0; i < 300; ++i) {
    const Writer stranger = NewWriter();
    const HeaderList headers = Game(stranger.player.token, stranger.session);
    ASSERT_EQ(Client().Post("/api/clans/" + clan + "/users", "{}", headers).status, 200);
    ASSERT_EQ(Client()
                  .Send("DELETE", "/api/clans/" + clan + "/users/" + stranger.player.account, "", headers)
                  .status,
              200);
  }
  const auto listed = [&] {
    const OutsideReply mail = Client().Get(kMessages, Game(leader.player.token, leader.session));
    EXPECT_EQ(mail.status, 200) << mail.body;
    std::set<std::string> ids;
    int news = 0;
    const Json json = mail.Json();
    for (const Json& letter : json["inbox"].AsArray()) {
      ids.insert(letter["id"].AsString());
      news += letter["type"].AsString() == "clan_changes";
    }
    return std::pair{ids, news};
  };
  auto [ids, news] = listed();
  for (const std::string& letter : friends) {
    EXPECT_TRUE(Holds(leader, letter));
    EXPECT_TRUE(ids.contains(letter)) << "the leader's list shows his friend's letter";
  }
  EXPECT_GT(news, 400) << "the news reaches the leader";

  const OutsideReply again = Write(friendly, leader, "still here");
  ASSERT_EQ(again.status, 200) << again.body;
  std::tie(ids, news) = listed();
  for (const std::string& letter : friends) EXPECT_TRUE(Holds(leader, letter)) << "his next letter neither";
  EXPECT_TRUE(ids.contains(again.Json()["message"]["id"].AsString()));
  RouteContext context = Direct();
  auto stored = context.db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ?");
  stored.Bind(1, leader.player.account);
  ASSERT_TRUE(stored.Step());
  EXPECT_LE(stored.Int(0), static_cast<std::int64_t>(world::kMaxStoredLetters) + 1);
}

// A search of the players by the twenty thousand ids held the writer for a tenth of a second, and
// every honest save waited behind each one a stranger sent: a search past the game's lists is refused,
// and one within them answers the players it names.
TEST_F(StrangerAttackTest, APlayerSearchPastTheGamesListsIsRefusedAndOneWithinThemIsAnswered) {
  const SignedIn stranger = NewDevicePlayer();
  const SignedIn honest = NewDevicePlayer();
  auto search = [&](std::size_t count) {
    Json ids = Json::MakeArray();
    ids.Push(honest.account);
    for (std::size_t i = 1; i < count; ++i)
      ids.Push("6a1f0c2e-3b4d-4e5f-8a9b-" + std::to_string(100000000000 + i));
    Json body = Json::MakeObject();
    body.Set("ids", std::move(ids));
    return Client().Post("/api/v2/players/search", generic::WriteJson(body), Backend(stranger.token));
  };
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(search(20'000).status, 413) << "past the backend's largest body, refused before it is read";
  EXPECT_EQ(search(1'000).status, 400);
  EXPECT_EQ(search(201).status, 400);
  const OutsideReply within = search(200);
  ASSERT_EQ(within.status, 200);
  ASSERT_EQ(within.Json().Size(), 1u);
  EXPECT_EQ(within.Json()[0]["uid"].AsString(), honest.account);
  ExpectStoreUnchanged(before, "a search");
}

// A read of the realm's map made its lairs and the day's mines again each time it was asked, a write
// that changed nothing but sent every such read to the one writer: a stranger's reads held every
// honest save back by a tenth of a second each. Once made, they are only read: with the store's write
// lock held elsewhere, each read is still answered, as a read is.
TEST_F(StrangerAttackTest, ReadsOfTheRealmsMapAreAnsweredBesideTheWriter) {
  const Writer stranger = NewWriter();
  const HeaderList headers = Game(stranger.player.token, stranger.session);
  const std::vector<std::string> reads{"/api/realms/1/entities", "/api/realms/1/dark_castles",
                                       "/api/realms/1/clan_mines", "/api/royal_hunt/lairs"};
  for (const std::string& path : reads) ASSERT_EQ(Client().Get(path, headers).status, 200) << path;
  _direct->Exec("BEGIN IMMEDIATE");
  for (const std::string& path : reads) EXPECT_EQ(Client().Get(path, headers).status, 200) << path;
  _direct->Exec("ROLLBACK");
}

// A lock keeps a league deck for its one attacker for ten minutes, and a stranger once locked every
// deck of a league one after another, each held at once, so that for as long as he renewed them no
// honest attacker could fight anyone: an attacker holds one lock at a time, each lock letting go of
// the one before it, and the deck he holds last is still refused to another, storing nothing.
TEST_F(StrangerAttackTest, AStrangerHoldsOneLeagueLockAtATimeHoweverManyDecksHeLocks) {
  const Writer stranger = NewWriter();
  const Writer honest = NewWriter();
  EnterLeague(stranger);
  EnterLeague(honest);
  const std::vector<std::string> decks = LeagueDecks(10);
  for (const std::string& deck : decks) ASSERT_EQ(Lock(stranger, deck), 200) << deck;
  ASSERT_EQ(Lock(stranger, decks.front()), 200) << "the stranger locks his first deck again, last";

  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Lock(honest, decks.front()), 409) << "the deck the stranger locked last is his";
  ExpectStoreUnchanged(before, "a lock refused");
  for (std::size_t i = 1; i < decks.size(); ++i)
    EXPECT_EQ(Lock(honest, decks[i]), 200) << "a deck the stranger let go of, " << i;
  EXPECT_EQ(Lock(stranger, decks.back()), 409) << "now the honest attacker's";
}

// Ninety-nine fresh accounts, made in under a second, each locked one deck of the league and renewed
// it every ten minutes, and an honest attacker's locks were all refused. A lock holds a deck only for a
// player the game lets into the league, with an attack in stock for it to stand for: anyone else is
// shown the deck, as a training fight reads it, and holds nothing. A lock locked again keeps its first
// end, so that one attack's screen never keeps a deck from others for good.
TEST_F(StrangerAttackTest, ThrowawayAccountsLockNoLeagueDeckAndARenewedLockKeepsItsEnd) {
  const std::vector<std::string> decks = LeagueDecks(20);
  const Writer honest = NewWriter();
  EnterLeague(honest);
  std::vector<Writer> strangers;
  for (std::size_t i = 0; i < decks.size(); ++i) strangers.push_back(NewWriter());
  const StoreSnapshot before = Snapshot();
  for (std::size_t i = 0; i < decks.size(); ++i)
    EXPECT_EQ(Lock(strangers[i], decks[i]), 200) << "a fresh account is shown the deck, " << i;
  ExpectOnlyCounted(before, "a fresh account's lock");
  for (const std::string& deck : decks) EXPECT_EQ(Lock(honest, deck), 200) << deck;

  // A player of the league's level who has spent every attack holds nothing either.
  const Writer spent = NewWriter();
  EnterLeague(spent);
  {
    RouteContext context = Direct();
    context.db
        .Prepare("INSERT INTO battler_attack_counts (account_uid, attacks_left, refill_at) VALUES (?, 0, ?)")
        .Bind(1, spent.player.account)
        .Bind(2, (_clock.UtcNow() + generic::TimeSpan::FromMinutes(30)).Ticks())
        .Run();
  }
  EXPECT_EQ(Lock(spent, decks.front()), 200);
  EXPECT_EQ(Lock(honest, decks.front()), 200) << "the spent player held no lock";

  // The honest attacker's lock, locked again after nine minutes, still ends ten after it began.
  const Writer rival = NewWriter();
  EnterLeague(rival);
  _clock.Advance(generic::TimeSpan::FromMinutes(9));
  EXPECT_EQ(Lock(honest, decks.front()), 200);
  EXPECT_EQ(Lock(rival, decks.front()), 409) << "the lock holds for its ten minutes";
  _clock.Advance(generic::TimeSpan::FromMinutes(1) + generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(Lock(rival, decks.front()), 200) << "a lock renewed keeps its first end";
}

// A hundred and fifty fresh accounts each entered the week's league at level 1 and took every bot's
// seat of its first table, past the table's size, and still held them after the week's end: a newcomer
// entering it had no bot to fight. The league takes a player the game lets into it, at its level; below
// it the entry is refused 403 and takes no seat, and a player of the level still enters.
TEST_F(StrangerAttackTest, FreshAccountsTakeNoSeatOfTheLeagueAndAPlayerOfItsLevelEnters) {
  const std::vector<std::string> bots = LeagueDecks(1);
  std::vector<Writer> strangers;
  for (int i = 0; i < 20; ++i) strangers.push_back(NewWriter());
  const StoreSnapshot before = Snapshot();
  for (const Writer& stranger : strangers)
    EXPECT_EQ(
        Client().Post("/api/battler/scores", "{}", Game(stranger.player.token, stranger.session)).status,
        403);
  ExpectOnlyCounted(before, "a fresh account's entry to the league");
  EXPECT_EQ(LeagueDecks(1), bots) << "every bot keeps its seat";

  const Writer honest = NewWriter();
  EnterLeague(honest);
  EXPECT_EQ(Client().Post("/api/battler/scores", "{}", Game(honest.player.token, honest.session)).status,
            200);
  EXPECT_EQ(Client().Post("/api/battler/scores", "{}", Game(honest.player.token, honest.session)).status,
            409);
}

// A league training and its share, alternated as fast as one account may, put one "battle_shared"
// card a second into his clan's channel, the chat's own rate, where a hundred came in a third of a
// second; a share refused 429 stores nothing, not even its battle's mark, and is taken a second later.
TEST_F(StrangerAttackTest, BattleSharesKeepToTheChatsLineASecond) {
  const Writer sharer = NewWriter();
  EnterLeague(sharer);
  const std::string clan = world::BotPopulation::Of(Direct()).Clans().front().id;
  std::string party = "[";
  {
    RouteContext context = Direct();
    const auto& battler = game::GameData::Of(context).Battler();
    for (const std::int32_t id : {1001, 1002}) {
      model::HeroData hero;
      hero.ConfigId = battler.FindByBattlerId(id)->ID;
      hero.State = model::HeroState::Active;
      hero.Level = 10;
      game::SaveHero(context, sharer.player.account, hero);
      party += "[" + std::to_string(battler.GetHeroEntry(id)->LootID) + ",1],";
    }
    party += "[0,0]]";
    world::SetMembership(context, sharer.player.account, {clan, model::ClanRank::Member, {}, false});
  }
  const auto headers = Game(sharer.player.token, sharer.session);
  ASSERT_EQ(
      Client()
          .Post("/api/battler/deck", R"({"attack":[)" + party + R"(],"defence":[)" + party + "]}", headers)
          .status,
      200);
  const std::string bot = LeagueDecks(1).front();
  const auto train = [&] {
    const OutsideReply tried = Client().Post("/api/users/" + bot + "/battler/deck/try",
                                             R"({"target_user_id":")" + bot + R"("})", headers);
    EXPECT_EQ(tried.status, 200) << tried.body;
    return tried.Json()["attack"]["id"].AsString();
  };
  const auto share = [&](const std::string& battle) {
    return Client().Post("/api/battler/battles/" + battle + "/share", "{}", headers).status;
  };
  const auto cards = [&] {
    auto rows = _direct->Prepare(
        "SELECT COUNT(*) FROM chat_messages WHERE chat_id = ? AND message LIKE '%battle_shared%'");
    rows.Bind(1, "CL-" + clan);
    return rows.Step() ? rows.Int(0) : -1;
  };
  ASSERT_EQ(share(train()), 200);
  std::string refused;
  for (int i = 0; i < 20; ++i) {
    refused = train();
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(share(refused), 429);
    ExpectStoreUnchanged(before);
  }
  EXPECT_EQ(cards(), 1);
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  EXPECT_EQ(share(refused), 200) << "a refused share is asked again";
  EXPECT_EQ(cards(), 2);
}

}  // namespace
}  // namespace orvik::local_server::testing
