// The mail attacked from outside: a letter to a player who blocked its writer, loot attached without
// the influence the game asks for, and an answer that names no letter of its writer's (any text, a
// huge one, control characters, another player's letter). Each refusal leaves the store as it was;
// the lists a player reads stay bounded however many letters reach him.
#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "attack_fixture.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/player_store.h"
#include "local_server/server/http_door.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

// Loot 50 may be given away; the shipped tables ask 100 influence to attach it.
constexpr std::int32_t kGem = 50;
constexpr std::int64_t kAttachInfluence = 100;

const std::string kMessages = "/api/profile/messages";

class MailAttackTest : public AttackTest {
 protected:
  struct Writer {
    SignedIn player;
    std::string session;
  };

  Writer NewWriter(std::int64_t influence = kAttachInfluence) {
    Writer writer{NewDevicePlayer(), {}};
    writer.session = OpenSession(writer.player.token);
    RouteContext context = Direct();
    game::clans::SaveMemberInfluence(context, writer.player.account, {.points = influence});
    game::GrantItem(context, writer.player.account, kGem, 10);
    return writer;
  }
  OutsideReply Send(const Writer& writer, const std::string& method, const std::string& path,
                    const std::string& body = "") {
    return Client().Send(method, path, body, Game(writer.player.token, writer.session));
  }
  static std::string Letter(const std::string& to, const std::string& attachments,
                            const std::optional<Json>& answered = std::nullopt) {
    Json body = Json::MakeObject();
    body.Set("recipient_id", to);
    body.Set("body", "hello");
    body.Set("attachments", generic::ParseJson(attachments));
    if (answered) body.Set("in_reply_to", *answered);
    return generic::WriteJson(body);
  }
  std::int64_t Gems(const Writer& writer) {
    RouteContext context = Direct();
    return game::ItemAmount(context, writer.player.account, kGem);
  }
  std::size_t Inbox(const Writer& reader) {
    RouteContext context = Direct();
    return world::LettersOf(context, reader.player.account).AsArray().size();
  }
};

// While A blocks B, B's letter to A is refused 403 "blacklisted" (the game's "SEND_LETTER_RESTRICTED_*"
// popup), its attachments kept by B; A may still write to B, and once A lifts the block B's letter lands.
TEST_F(MailAttackTest, ALetterToAPlayerWhoBlockedItsWriterIsRefusedAndSpendsNothing) {
  const Writer blocker = NewWriter();
  const Writer blocked = NewWriter();
  ASSERT_EQ(
      Send(blocker, "POST", "/api/profile/blacklist", R"({"user_id":")" + blocked.player.account + "\"}")
          .status,
      200);

  const StoreSnapshot before = Snapshot();
  const OutsideReply refused = Send(blocked, "POST", kMessages, Letter(blocker.player.account, "[50,5]"));
  EXPECT_EQ(refused.status, 403) << refused.body;
  EXPECT_EQ(refused.Json()["error"].AsString(), "blacklisted");
  ExpectStoreUnchanged(before);
  EXPECT_EQ(Gems(blocked), 10);
  EXPECT_EQ(Inbox(blocker), 0u);

  // The block is the blocker's: his own letters still go.
  EXPECT_EQ(Send(blocker, "POST", kMessages, Letter(blocked.player.account, "[]")).status, 200);

  ASSERT_EQ(Send(blocker, "DELETE", "/api/profile/blacklist/" + blocked.player.account).status, 200);
  EXPECT_EQ(Send(blocked, "POST", kMessages, Letter(blocker.player.account, "[50,5]")).status, 200);
  EXPECT_EQ(Gems(blocked), 5);
  EXPECT_EQ(Inbox(blocker), 1u);
}

// Loot goes with a letter, private or to the clan, only from a player with the influence the tables ask;
// a letter without loot needs none.
TEST_F(MailAttackTest, AttachmentsWithoutTheInfluenceAreRefusedAndSpendNothing) {
  const Writer poor = NewWriter(kAttachInfluence - 1);
  const Writer reader = NewWriter();
  const std::string clan = "c0ffee00-0000-4000-8000-0000000000aa";
  {
    RouteContext context = Direct();
    world::SetMembership(context, poor.player.account, {clan, model::ClanRank::Leader, {}, false});
    world::SetMembership(context, reader.player.account, {clan, model::ClanRank::Member, {}, false});
  }
  const std::string clanLetter =
      R"({"body":"all","attachments":[50,1],"recipients":[")" + reader.player.account + "\"]}";

  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Send(poor, "POST", kMessages, Letter(reader.player.account, "[50,1]")).status, 409);
  EXPECT_EQ(Send(poor, "POST", "/api/clans/" + clan + "/clan_messages", clanLetter).status, 409);
  ExpectStoreUnchanged(before);
  EXPECT_EQ(Gems(poor), 10);

  EXPECT_EQ(Send(poor, "POST", kMessages, Letter(reader.player.account, "[]")).status, 200);
  {
    RouteContext context = Direct();
    game::clans::SaveMemberInfluence(context, poor.player.account, {.points = kAttachInfluence});
  }
  EXPECT_EQ(Send(poor, "POST", kMessages, Letter(reader.player.account, "[50,1]")).status, 200);
  EXPECT_EQ(Send(poor, "POST", "/api/clans/" + clan + "/clan_messages", clanLetter).status, 200);
  EXPECT_EQ(Gems(poor), 8);
}

// An answer names a letter its writer received or sent, by the store's id, and nothing else: text of
// the writer's choosing never reaches the recipient.
TEST_F(MailAttackTest, AnAnswerNamesOnlyALetterItsWriterReceivedOrSent) {
  const Writer writer = NewWriter();
  const Writer reader = NewWriter();
  const Writer stranger = NewWriter();
  std::string strangers;
  {
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "system";
    strangers = world::PostLetter(context, stranger.player.account, letter);
  }
  struct Attack {
    std::string what;
    Json answered;
    int status;
  };
  const Attack attacks[] = {
      {"900 KB", Json(std::string(900 * 1024, 'a')), 413},
      {"40 KB", Json(std::string(40 * 1024, 'a')), 400},
      {"an escape sequence", Json(std::string("\x1b[2J\x1b[31m")), 400},
      {"a NUL", Json(std::string("ab\0cd", 5)), 400},
      {"a bidi override", Json(std::string("\xe2\x80\xae") + "abc"), 400},
      {"a number", Json(std::int64_t{42}), 400},
      {"an object", Json::MakeObject(), 400},
      {"another player's letter", Json(strangers), 404},
      {"no letter at all", Json(std::string("00000000-0000-4000-8000-000000000000")), 404},
  };
  for (const Attack& attack : attacks) {
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply =
        Send(writer, "POST", kMessages, Letter(reader.player.account, "[50,1]", attack.answered));
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body.substr(0, 200);
    ExpectStoreUnchanged(before, attack.what);
  }
  EXPECT_EQ(Gems(writer), 10);

  // The letters of its own correspondence are answered: one received, one sent.
  const OutsideReply first = Send(reader, "POST", kMessages, Letter(writer.player.account, "[]"));
  ASSERT_EQ(first.status, 200) << first.body;
  const std::string received = first.Json()["message"]["id"].AsString();
  const OutsideReply answer =
      Send(writer, "POST", kMessages, Letter(reader.player.account, "[]", Json(received)));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const std::string sent = answer.Json()["message"]["id"].AsString();
  EXPECT_EQ(Send(writer, "POST", kMessages, Letter(reader.player.account, "[]", Json(sent))).status, 200);
  EXPECT_EQ(Send(writer, "POST", kMessages, Letter(reader.player.account, "[]", Json(std::string()))).status,
            200);
}

// However many letters reach a player, and however many he sends, each of the largest kind a player may
// write, his mail list stays far under the 32 MB the game reads in one answer, and keeps every favourite.
TEST_F(MailAttackTest, TheMailListStaysBoundedHoweverManyLettersReachThePlayer) {
  const Writer reader = NewWriter();
  const Writer writer = NewWriter();
  // The largest text a letter takes: 1500 characters outside the basic plane, each of which the list
  // writes as two escapes, escaped once more.
  std::string widest;
  for (int i = 0; i < 1500; ++i) widest += "\xf0\x9f\x98\x80";
  Json body = Json::MakeObject();
  body.Set("recipient_id", reader.player.account);
  body.Set("body", widest);
  const OutsideReply one = Send(writer, "POST", kMessages, generic::WriteJson(body));
  ASSERT_EQ(one.status, 200) << one.body.substr(0, 200);
  const std::string favourite = one.Json()["message"]["id"].AsString();
  ASSERT_EQ(Send(reader, "PUT", kMessages + "/" + favourite + "/mark").status, 200);
  {
    // Many more of them, as many writers would leave them.
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "private_mail";
    letter.body.Set("text", widest);
    letter.sender = world::LetterParty{writer.player.account, std::string(64, 'n'), std::string(64, 'a'), 0};
    std::vector<std::pair<std::string, world::Letter>> letters(world::kMaxListedLetters + 200,
                                                               {reader.player.account, letter});
    world::PostLetters(context, letters);
  }
  const OutsideReply list = Send(reader, "GET", kMessages);
  ASSERT_EQ(list.status, 200);
  const Json inbox = list.Json()["inbox"];
  EXPECT_EQ(inbox.AsArray().size(), world::kMaxListedLetters + 1);
  EXPECT_EQ(inbox.AsArray().back()["id"].AsString(), favourite) << "the oldest letter, a favourite, is kept";
  const std::size_t perLetter = list.body.size() / inbox.AsArray().size();
  EXPECT_LT(perLetter * world::kMaxListedLetters * 2, 32u * 1024 * 1024)
      << "inbox and sent list, " << perLetter << " bytes a letter";
}

// Letters from many writers, each allowed one, flood a player's box: what the store keeps of him stays
// within its bound, the oldest read letter going first, and his favourite and the unread letter
// still carrying its loot are kept. Once his box holds only letters that may not go, a player's letter
// to him is refused with the game's conflict and spends nothing, while he can still read his mail.
TEST_F(MailAttackTest, AFloodOfLettersLeavesTheStoredBoxBoundedWithFavouritesAndLootKept) {
  const Writer reader = NewWriter();
  const Writer writer = NewWriter();
  const auto stored = [&] {
    RouteContext context = Direct();
    auto rows = context.db.Prepare("SELECT COUNT(*), SUM(state = 3) FROM world_letters WHERE recipient = ?");
    rows.Bind(1, reader.player.account);
    rows.Step();
    return std::pair{rows.Int(0), rows.Int(1)};
  };
  const auto post = [&](std::size_t count, bool loot) {
    RouteContext context = Direct();
    world::Letter letter{.type = "private_mail",
                         .sender = world::LetterParty{writer.player.account, "writer", "", 0}};
    letter.body.Set("text", "hello");
    if (loot) letter.items = {{kGem, 1}};
    std::vector<std::pair<std::string, world::Letter>> letters(count, {reader.player.account, letter});
    return world::PostLetters(context, letters);
  };
  const auto held = [&](const std::string& id) {
    RouteContext context = Direct();
    return world::FindLetter(context, reader.player.account, id).has_value();
  };
  const std::string read = post(1, false).front();
  const std::string favourite = post(1, false).front();
  const std::string loot = post(1, true).front();
  ASSERT_EQ(Send(reader, "PUT", kMessages + "/" + read + "/read").status, 200);
  ASSERT_EQ(Send(reader, "PUT", kMessages + "/" + favourite + "/mark").status, 200);
  const std::string unread = post(1, false).front();

  post(world::kMaxStoredLetters - 3, false);
  EXPECT_TRUE(held(read)) << "the box is full, not over";
  ASSERT_EQ(Send(writer, "POST", kMessages, Letter(reader.player.account, "[]")).status, 200);
  EXPECT_FALSE(held(read)) << "the oldest read letter goes first";
  EXPECT_TRUE(held(unread));
  post(world::kMaxStoredLetters * 2, false);
  EXPECT_EQ(stored(), std::pair(static_cast<std::int64_t>(world::kMaxStoredLetters) + 1, std::int64_t{1}));
  EXPECT_TRUE(held(favourite));
  EXPECT_TRUE(held(loot)) << "an unread letter never goes with its loot";
  EXPECT_FALSE(held(unread)) << "the oldest unread letter goes once no read one is left";

  // A box of letters carrying loot: the game's own still arrive, a player's is refused.
  post(world::kMaxStoredLetters, true);
  EXPECT_TRUE(held(loot));
  std::string clan;
  {
    RouteContext context = Direct();
    clan = world::BotPopulation::Of(context).Clans().front().id;
    world::SetMembership(context, writer.player.account, {clan, model::ClanRank::Leader});
    world::SetMembership(context, reader.player.account, {clan});
  }
  const StoreSnapshot before = Snapshot();
  for (const char* attachments : {"[]", "[50,1]"}) {
    const OutsideReply refused = Send(writer, "POST", kMessages, Letter(reader.player.account, attachments));
    EXPECT_EQ(refused.status, 409) << refused.body;
  }
  const OutsideReply toClan =
      Send(writer, "POST", "/api/clans/" + clan + "/clan_messages",
           R"({"body":"hello","attachments":[],"recipients":[")" + reader.player.account + "\"]}");
  EXPECT_EQ(toClan.status, 409) << toClan.body;
  ExpectStoreUnchanged(before, "a letter to a full box");
  EXPECT_EQ(Gems(writer), 10);
  EXPECT_EQ(Send(reader, "GET", kMessages).status, 200);
  const std::string last = post(1, false).front();
  EXPECT_TRUE(held(last)) << "the game's letter is kept though nothing could make room";
}

class OperatorLetterAttackTest : public MailAttackTest {
 protected:
  static constexpr const char* kOperator = "operator-of-the-deep";
  OperatorLetterAttackTest() { _operatorToken = kOperator; }

  int Post(const std::string& to, const std::string& items) {
    return Client()
        .Post(
            "/api/operator/letters",
            R"({"notice":"admin_gift","items":)" + items + R"(,"expires_in_days":7,"to":[")" + to + R"("]})",
            {{"x-operator-token", kOperator}})
        .status;
  }
};

// An operator's gift of loot the loot table does not hold (a negative id, one far past the table,
// one such beside a real item) is refused 400 and posts nothing, where it was taken into the player's
// store and sent back in every session as an item the game has no row for; a gift of the table's loot
// is still posted.
TEST_F(OperatorLetterAttackTest, AGiftOfLootTheTableDoesNotHoldIsRefused) {
  const Writer reader = NewWriter();
  const StoreSnapshot before = Snapshot();
  for (const char* items : {R"({"-1":5})", R"({"99999999":1})", R"({"50":1,"-7":1})"})
    EXPECT_EQ(Post(reader.player.account, items), 400) << items;
  ExpectStoreUnchanged(before);
  EXPECT_EQ(Post(reader.player.account, R"({"50":1})"), 200);
  EXPECT_EQ(Inbox(reader), 1u);
}

// A gift's items are the object of ids and amounts that the game's letters hold, or the list the
// operator's docs give, ids and amounts in turn as a player's attachments: both post the same
// letter, where the list was refused; anything else is refused 400 and posts nothing.
TEST_F(OperatorLetterAttackTest, AGiftsItemsAreAnObjectOrAListOfIdsAndAmounts) {
  const Writer reader = NewWriter();
  const StoreSnapshot before = Snapshot();
  for (const char* items :
       {R"("50:3")", "50", "true", "[50]", "[50,1,51]", R"([[50,1]])", R"(["50",1])", "[50,0]", "[50,-1]",
        "[50,1.5]", "[-1,1]", "[4294967346,1]", R"([50,"1"])", R"({"50":"1"})", R"({"50":[1]})"})
    EXPECT_EQ(Post(reader.player.account, items), 400) << items;
  ExpectStoreUnchanged(before);
  const auto gifts = [&] {
    RouteContext context = Direct();
    auto rows = context.db.Prepare("SELECT items FROM world_letters WHERE recipient = ? ORDER BY created_at");
    rows.Bind(1, reader.player.account);
    std::vector<std::string> all;
    while (rows.Step()) all.push_back(rows.Text(0));
    return all;
  };
  ASSERT_EQ(Post(reader.player.account, "[50,2,50,1]"), 200);
  ASSERT_EQ(Post(reader.player.account, R"({"50":3})"), 200);
  const std::vector<std::string> posted = gifts();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0], posted[1]);
  EXPECT_EQ(generic::ParseJson(posted[0])["50"].AsInt(), 3);
}

}  // namespace
}  // namespace orvik::local_server::testing

namespace orvik::local_server::testing {
namespace {

// A stranger's many accounts each write their day's share of letters to a player whose friend wrote
// him his: none of the friend's unread letters goes, however the box fills, and the friend, holding
// the most of it, still writes, his own oldest letter making way; the letters of senders who hold
// less grow the box only up to its hard bound, and a fresh account is refused there.
TEST_F(MailAttackTest, AStrangersManyAccountsPushNoFriendsLetterOutAndTheBoxStaysBounded) {
  Writer reader = NewWriter();
  Writer friendly = NewWriter();
  const auto held = [&](const std::string& sender) {
    RouteContext context = Direct();
    auto rows = context.db.Prepare(
        "SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND json_extract(sender, '$.id') = ?");
    rows.Bind(1, reader.player.account).Bind(2, sender);
    rows.Step();
    return rows.Int(0);
  };
  const auto stored = [&] {
    RouteContext context = Direct();
    auto rows = context.db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ?");
    rows.Bind(1, reader.player.account);
    rows.Step();
    return rows.Int(0);
  };
  std::vector<std::string> friends;
  for (int i = 0; i < 20; ++i) {
    const OutsideReply sent = Send(friendly, "POST", kMessages, Letter(reader.player.account, "[]"));
    ASSERT_EQ(sent.status, 200) << sent.body;
    friends.push_back(sent.Json()["message"]["id"].AsString());
  }
  int strangersTaken = 0;
  for (int account = 0; account < 27; ++account) {
    const Writer stranger = NewWriter(0);
    for (int i = 0; i < 20; ++i) {
      const OutsideReply sent = Send(stranger, "POST", kMessages, Letter(reader.player.account, "[]"));
      EXPECT_TRUE(sent.status == 200 || sent.status == 409) << sent.body;
      strangersTaken += sent.status == 200;
    }
  }
  EXPECT_GE(strangersTaken, static_cast<int>(world::kMaxStoredLetters) - 20);
  EXPECT_EQ(held(friendly.player.account), 20) << "the flood pushed out none of the friend's letters";
  EXPECT_LE(stored(), static_cast<std::int64_t>(world::kMostStoredLetters));
  // A day on the friend writes again: his letter is kept, his own oldest making way.
  _clock.Advance(generic::TimeSpan::FromHours(25));
  for (Writer* writer : {&reader, &friendly}) {
    writer->player = SignIn(writer->player.device);
    writer->session = OpenSession(writer->player.token);
  }
  const OutsideReply again = Send(friendly, "POST", kMessages, Letter(reader.player.account, "[]"));
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(held(friendly.player.account), 20);
  {
    RouteContext context = Direct();
    EXPECT_TRUE(world::FindLetter(context, reader.player.account, again.Json()["message"]["id"].AsString()));
    EXPECT_FALSE(world::FindLetter(context, reader.player.account, friends.front())) << "his own oldest";
    EXPECT_TRUE(world::FindLetter(context, reader.player.account, friends[1]));
  }
  // Letters of as many more senders, each holding one, grow the box to its hard bound and no further.
  {
    RouteContext context = Direct();
    std::vector<std::pair<std::string, world::Letter>> letters;
    for (std::int64_t i = stored(); i < static_cast<std::int64_t>(world::kMostStoredLetters); ++i) {
      world::Letter letter{.type = "private_mail",
                           .sender = world::LetterParty{"sender-" + std::to_string(i), "stranger", "", 0}};
      letter.body.Set("text", "flood");
      letters.emplace_back(reader.player.account, letter);
    }
    world::PostLetters(context, letters);
  }
  ASSERT_EQ(stored(), static_cast<std::int64_t>(world::kMostStoredLetters));
  const Writer fresh = NewWriter(0);
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Send(fresh, "POST", kMessages, Letter(reader.player.account, "[]")).status, 409)
      << "a fresh account at the box's hard bound";
  ExpectStoreUnchanged(before, "a letter to a box at its hard bound");
  EXPECT_EQ(Send(friendly, "POST", kMessages, Letter(reader.player.account, "[]")).status, 200)
      << "the friend's letter still makes way out of his own";
  EXPECT_EQ(held(friendly.player.account), 20);
  EXPECT_EQ(stored(), static_cast<std::int64_t>(world::kMostStoredLetters));
}

// A full box read by many connections at once with its one player's token: each list is made from
// hundreds of the widest letters and weighs several times its answer while it is made. Sixteen made
// side by side took gigabytes; made one after another, each waiting for the last, they hold one list's
// making at a time, and every reader is still answered the whole list.
TEST_F(MailAttackTest, AFullBoxReadByManyConnectionsAtOnceIsMadeOneListAtATime) {
  const Writer reader = NewWriter();
  const Writer writer = NewWriter();
  std::string widest;
  for (int i = 0; i < 1500; ++i) widest += "\xf0\x9f\x98\x80";
  {
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "private_mail";
    letter.body.Set("text", widest);
    letter.sender = world::LetterParty{writer.player.account, std::string(64, 'n'), std::string(64, 'a'), 0};
    std::vector<std::pair<std::string, world::Letter>> letters(world::kMaxListedLetters,
                                                               {reader.player.account, letter});
    world::PostLetters(context, letters);
  }
  const OutsideReply one = Send(reader, "GET", kMessages);
  ASSERT_EQ(one.status, 200);
  const auto resident = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0L;
  };
  const auto highest = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  const long before = std::max(resident(), highest());
  constexpr int kReaders = 16;
  std::atomic<int> whole = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < kReaders; ++i) {
    readers.emplace_back([&] {
      const OutsideReply list = Send(reader, "GET", kMessages);
      if (list.status == 200 && list.body.size() + 200 > one.body.size()) ++whole;
    });
  }
  for (auto& thread : readers) thread.join();
  EXPECT_EQ(whole.load(), kReaders);
  // Under the sanitizers sixteen lists made at once took some 1 GB; one at a time some 600 MB, most of
  // it the sixteen answers themselves and what the sanitizers keep of freed memory.
  const long grownKb = highest() - before;
  EXPECT_LT(grownKb, 800L * 1024) << "the process grew by " << grownKb / 1024 << " MB";
  // And, counted by the server rather than read from the process's noise: one list of his at a time.
  EXPECT_LE(_server->Costly().MostAtOnce(), CostlyReplies::kMostOfAReader);
}

// Several full boxes, each read by a few connections of its player's token at once from a few
// addresses, as a stranger who filled them would: each list of one box was made one at a time, but
// the boxes' lists side by side took a making's memory each. Now the server makes only a few lists at
// once, whatever boxes and addresses they come from, the others waiting their turn, and every reader is
// answered his whole box; an honest player of another address reading his own box beside them is
// answered as well.
TEST_F(MailAttackTest, SeveralFullBoxesReadByManyConnectionsAtOnceAreMadeAFewAtATime) {
  constexpr int kBoxes = 8;
  constexpr int kConnectionsABox = 3;
  const Writer writer = NewWriter();
  std::vector<Writer> boxes;
  for (int i = 0; i < kBoxes; ++i) boxes.push_back(NewWriter());
  const Writer honest = NewWriter();
  std::string widest;
  for (int i = 0; i < 1500; ++i) widest += "\xf0\x9f\x98\x80";
  {
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "private_mail";
    letter.body.Set("text", widest);
    letter.sender = world::LetterParty{writer.player.account, std::string(64, 'n'), std::string(64, 'a'), 0};
    for (const Writer& box : boxes) {
      std::vector<std::pair<std::string, world::Letter>> letters(world::kMaxListedLetters,
                                                                 {box.player.account, letter});
      world::PostLetters(context, letters);
    }
    world::PostLetters(context, {{honest.player.account, letter}});
  }
  std::vector<std::size_t> whole;
  for (const Writer& box : boxes) {
    const OutsideReply one = Send(box, "GET", kMessages);
    ASSERT_EQ(one.status, 200);
    whole.push_back(one.body.size());
  }
  std::atomic<int> answered = 0;
  std::atomic<int> honestAnswered = 0;
  std::vector<std::thread> readers;
  for (int box = 0; box < kBoxes; ++box) {
    for (int c = 0; c < kConnectionsABox; ++c) {
      readers.emplace_back([&, box] {
        const Writer& reader = boxes[static_cast<std::size_t>(box)];
        const std::string from = "127.0.0." + std::to_string(2 + box % 4);
        const OutsideReply list =
            Client(from).Send("GET", kMessages, "", Game(reader.player.token, reader.session));
        if (list.status == 200 && list.body.size() + 200 > whole[static_cast<std::size_t>(box)]) ++answered;
      });
    }
  }
  readers.emplace_back([&] {
    const OutsideReply own =
        Client("127.0.0.9").Send("GET", kMessages, "", Game(honest.player.token, honest.session));
    if (own.status == 200 && own.Json()["inbox"].Size() == 1) ++honestAnswered;
  });
  for (auto& thread : readers) thread.join();
  EXPECT_EQ(answered.load(), kBoxes * kConnectionsABox);
  EXPECT_EQ(honestAnswered.load(), 1);
  EXPECT_LE(_server->Costly().MostAtOnce(), CostlyReplies::kMostInAll);
  EXPECT_EQ(_server->Costly().Making(), 0u);
}

// A stranger asks for his full box's list on more connections than the door holds lists of, and never
// reads one: each list, made, was held against the door's one bound until its reader read it, so that
// some twenty of them filled it and every player's reply was refused 503. Now a reader's lists are held
// against his own share: past it his next one is refused, and an honest player's reads and writes beside
// them are served.
TEST_F(MailAttackTest, AStrangersFullBoxListsNeverReadHoldOnlyHisShareOfTheDoor) {
  const Writer stranger = NewWriter();
  const Writer writer = NewWriter();
  const Writer honest = NewWriter();
  std::string widest;
  for (int i = 0; i < 1500; ++i) widest += "\xf0\x9f\x98\x80";
  {
    RouteContext context = Direct();
    world::Letter letter;
    letter.type = "private_mail";
    letter.body.Set("text", widest);
    letter.sender = world::LetterParty{writer.player.account, std::string(64, 'n'), std::string(64, 'a'), 0};
    std::vector<std::pair<std::string, world::Letter>> letters(world::kMaxListedLetters,
                                                               {stranger.player.account, letter});
    world::PostLetters(context, letters);
    for (auto& [to, _] : letters) to = honest.player.account;
    world::PostLetters(context, letters);
  }
  const OutsideReply one = Send(stranger, "GET", kMessages);
  ASSERT_EQ(one.status, 200);
  const std::size_t list = one.body.size();
  const int count = static_cast<int>(HttpDoor::kMostBodiesHeld / list) + 3;
  const int port = std::stoi(_server->BaseUrl().substr(_server->BaseUrl().rfind(':') + 1));
  std::string request = "GET " + kMessages + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const auto& [name, value] : Game(stranger.player.token, stranger.session))
    request += name + ": " + value + "\r\n";
  request += "\r\n";
  std::vector<int> unread;
  for (int i = 0; i < count; ++i) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    const int small = 4096;
    ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    ASSERT_EQ(::send(sock, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    unread.push_back(sock);
  }
  // Each list is made in its turn and its first bytes come; what comes is only peeked at, never read.
  std::vector<std::string> heads(unread.size());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (std::size_t i = 0; i < unread.size(); ++i) {
    while (heads[i].size() < 12 && std::chrono::steady_clock::now() < until) {
      char head[16] = {};
      const ssize_t got = ::recv(unread[i], head, 12, MSG_PEEK | MSG_DONTWAIT);
      if (got > 0) heads[i].assign(head, static_cast<std::size_t>(got));
      if (heads[i].size() < 12) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  int served = 0;
  int refused = 0;
  for (const std::string& head : heads) {
    served += head == "HTTP/1.1 200" ? 1 : 0;
    refused += head == "HTTP/1.1 503" ? 1 : 0;
  }
  EXPECT_EQ(served + refused, count) << "every list was answered";
  EXPECT_GE(served, 1);
  EXPECT_LE(static_cast<std::size_t>(served) * list, HttpDoor::kMostHeldOfAReader) << "past his share";

  // The stranger's lists still held, the honest player reads his own box, as full, and writes.
  for (int i = 0; i < 3; ++i) {
    const OutsideReply own = Send(honest, "GET", kMessages);
    EXPECT_EQ(own.status, 200) << own.body.substr(0, 200);
    EXPECT_EQ(Send(honest, "PUT", "/api/profile", R"({"country":"FRA"})").status, 200);
  }
  for (int sock : unread) ::close(sock);
}

}  // namespace
}  // namespace orvik::local_server::testing
