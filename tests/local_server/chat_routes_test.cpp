// The game's chat on the server: lines posted through the game become records with the sender's own
// card, cleaned, measured and paced; clan channels open only to members; the backend refuses direct
// posts into the game's channels; the bots talk the same way on every read and after a restart; and
// each player's blacklist is its own; lines read in a language the server knows come translated after a
// while.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "local_server/backend/backend_auth.h"
#include "local_server/game/chat/chat_phrases.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

constexpr const char* kCommon = "REALM_1_GLOBAL";

class ChatRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    SetLevel(_player, 50);
  }

  void SetLevel(const Player& player, std::int64_t level) {
    RouteContext context = Direct();
    auto record = game::LoadOrCreatePlayer(context, player.account);
    record.maxReachedLevel = level;
    record.name = "Delver " + std::to_string(level);
    game::SavePlayer(context, record);
  }

  static std::string Line(const std::string& chat, const std::string& text, const std::string& uid) {
    Json body = Json::MakeObject();
    body.Set("chat_id", chat);
    body.Set("message", text);
    body.Set("uid", uid);
    return generic::WriteJson(body);
  }

  // The chat's lines as any reader of the backend gets them, newest last.
  Json Read(const Player& reader, const std::string& chat, int* status = nullptr,
            const std::string& query = "limit=50") {
    auto result = Send(HttpMethod::Get, "/api/v2/chats/" + chat + "/messages?" + query, "",
                       {{"x-auth-token", reader.token}, {"x-app-token", "test-app-token"}});
    if (status) *status = result.status;
    if (result.status != 200) return Json::MakeArray();
    Json list = JsonOf(result);
    Json ordered = Json::MakeArray();
    for (std::size_t i = list.Size(); i > 0; --i) ordered.Push(list[i - 1]);
    return ordered;
  }

  static Json Record(const Json& message) { return generic::ParseJson(message["message"].AsString()); }
};

TEST_F(ChatRoutesTest, ALineBecomesARecordWithTheSendersOwnCard) {
  const std::string uid = backend::NewGuid();
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "Hello <b>delvers</b> !", uid));
  Player reader = NewPlayer();
  Json lines = Read(reader, kCommon);
  const Json* mine = nullptr;
  for (const Json& line : lines.AsArray()) {
    if (line["id"].AsString() == uid) mine = &line;
  }
  ASSERT_NE(mine, nullptr);
  Json record = Record(*mine);
  EXPECT_EQ(record["type"].AsString(), "text");
  EXPECT_EQ(record["text"].AsString(), "Hello bdelvers/b !");
  EXPECT_EQ(record["nickname"].AsString(), "Delver 50");
  EXPECT_EQ(record["playerinfo"]["userid"].AsString(), _player.account);
  EXPECT_EQ(record["playerinfo"]["reachedlevel"].AsInt(), 50);

  // Sent again under the same uid, after a lost reply: kept once.
  _clock.Advance(generic::TimeSpan::FromSeconds(3));
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "Hello <b>delvers</b> !", uid));
  int copies = 0;
  const Json again = Read(reader, kCommon);
  for (const Json& line : again.AsArray()) copies += line["id"].AsString() == uid ? 1 : 0;
  EXPECT_EQ(copies, 1);
  // The uid of another account's line is not the caller's to reuse.
  Player other = NewPlayer();
  std::string session = StartSession(other)["session_id"].AsString();
  SetLevel(other, 50);
  auto taken = Send(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "mine now", uid),
                    Headers(other, session, "7"));
  EXPECT_EQ(taken.status, 409);
}

TEST_F(ChatRoutesTest, LinesAreRefusedWhenEmptyTooLongTooFastOrTooLowInLevel) {
  std::string accents;
  for (int i = 0; i < 500; ++i) accents += "\xC3\xA9";
  struct Case {
    std::string text;
    int status;
  };
  const Case cases[] = {{"<<>>", 400}, {"   ", 400}, {accents + "e", 400}, {accents, 200}};
  for (const Case& each : cases) {
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line(kCommon, each.text, backend::NewGuid())),
              each.status)
        << each.text.size();
  }
  // Twice in a second.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "again", backend::NewGuid())), 429);
  _clock.Advance(generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "again", backend::NewGuid())), 200);
  // The common channel wants level 20; a chat the realm does not have is not found.
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  SetLevel(_player, 19);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "low", backend::NewGuid())), 403);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line("REALM_1_LOCAL_XX", "x", backend::NewGuid())),
            404);
}

TEST_F(ChatRoutesTest, ClanChannelsOpenOnlyToMembersAndGameChannelsOnlyToTheGame) {
  const auto clans = world::BotPopulation::Of(Direct()).Clans();
  const std::string chat = "CL-" + clans[0].id;
  int status = 0;
  Read(_player, chat, &status);
  EXPECT_EQ(status, 403);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line(chat, "let me in", backend::NewGuid())), 403);
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clans[0].id, model::ClanRank::Member, {}, false});
  }
  EXPECT_EQ(Status(HttpMethod::Post, "/api/chat_messages", Line(chat, "hi clan", backend::NewGuid())), 200);
  Json lines = Read(_player, chat, &status);
  EXPECT_EQ(status, 200);
  ASSERT_GE(lines.Size(), 1U);
  EXPECT_EQ(Record(lines[lines.Size() - 1])["playerinfo"]["prefix"].AsString(), clans[0].prefix);
  // Only members of the leaders' rank read the leaders' channel.
  Read(_player, "REALM_1_CLANS", &status);
  EXPECT_EQ(status, 403);

  auto direct = [&](const std::string& id) {
    Json body = Json::MakeObject();
    body.Set("uid", backend::NewGuid());
    body.Set("message", R"({"type":"realm","playerinfo":{"userid":"x"}})");
    return Send(HttpMethod::Post, "/api/v2/chats/" + id + "/messages", generic::WriteJson(body),
                {{"x-auth-token", _player.token}, {"x-app-token", "test-app-token"}})
        .status;
  };
  EXPECT_EQ(direct(kCommon), 403);
  EXPECT_EQ(direct(chat), 403);
  EXPECT_EQ(direct("tavern"), 201);
}

TEST_F(ChatRoutesTest, BotsTalkTheSameOnEveryReadAndAfterARestart) {
  Player reader = NewPlayer();
  auto uids = [&] {
    std::set<std::string> seen;
    const Json lines = Read(reader, kCommon);
    for (const Json& line : lines.AsArray()) seen.insert(line["id"].AsString());
    return seen;
  };
  std::set<std::string> first = uids();
  ASSERT_GE(first.size(), 5U);
  EXPECT_EQ(uids(), first);
  Json record = Record(Read(reader, kCommon)[0]);
  EXPECT_TRUE(world::BotPopulation::Of(Direct()).Find(record["playerinfo"]["userid"].AsString()));
  EXPECT_FALSE(record["playerinfo"]["prefix"].AsString().empty());

  _clock.Advance(generic::TimeSpan::FromMinutes(20));
  std::set<std::string> later = uids();
  EXPECT_GT(later.size(), first.size());
  RestartServer();
  EXPECT_EQ(uids(), later);
}

// The server's translations are the bots' phrases in the languages it knows: a line read in such a
// language is pending at first and translated once the translation's time has come, asked again by its
// id as the client does; a player's own words and a language it lacks bring no translation.
TEST_F(ChatRoutesTest, TheBotsLinesReadInAKnownLanguageComeTranslatedAfterAWhile) {
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "my own words", backend::NewGuid()));
  Player reader = NewPlayer();
  auto english = [](const Json& line) {
    return generic::ParseJson(line["message"].AsString())["text"].AsString();
  };
  const Json first = Read(reader, kCommon, nullptr, "limit=50&locale=de_DE");
  ASSERT_GE(first.Size(), 5U);
  std::string query = "locale=de_DE";
  int bots = 0;
  for (const Json& line : first.AsArray()) {
    if (english(line) == "my own words") {
      EXPECT_FALSE(line.Find("text")) << "nothing the server can translate";
      continue;
    }
    ++bots;
    EXPECT_EQ(line["text"]["trans"]["state"].AsString(), "pending");
    EXPECT_FALSE(line["text"]["trans"].Find("text"));
    query += "&ids[]=" + line["id"].AsString();
  }
  ASSERT_GT(bots, 0);
  const Json other = Read(reader, kCommon, nullptr, "limit=50&locale=sw");
  for (const Json& line : other.AsArray()) EXPECT_FALSE(line.Find("text")) << "a language the server lacks";

  _clock.Advance(generic::TimeSpan::FromSeconds(4));
  const Json early = Read(reader, kCommon, nullptr, query);
  for (const Json& line : early.AsArray())
    EXPECT_EQ(line["text"]["trans"]["state"].AsString(), "pending") << "not yet";
  _clock.Advance(generic::TimeSpan::FromSeconds(1));
  const Json done = Read(reader, kCommon, nullptr, query);
  ASSERT_EQ(static_cast<int>(done.Size()), bots);
  for (const Json& line : done.AsArray()) {
    ASSERT_EQ(line["text"]["trans"]["state"].AsString(), "done");
    std::optional<std::string_view> german;
    for (const auto& phrase : game::chat::BotPhrases())
      if (phrase.en == english(line)) german = phrase.de;
    ASSERT_TRUE(german) << english(line);
    EXPECT_EQ(line["text"]["trans"]["text"].AsString(), *german);
  }
}

TEST(ChatPhrases, OnlyATextRecordOfAKnownPhraseIsTranslatedIntoALanguageTheServerHas) {
  const std::string phrase(game::chat::BotPhrases()[10].en);
  const std::string text = R"({"type":"text","text":")" + phrase + R"("})";
  struct Case {
    std::string record;
    std::string locale;
    std::optional<std::string> translated;
  } cases[] = {
      {text, "fr", std::string(game::chat::BotPhrases()[10].fr)},
      {text, "DE_de", std::string(game::chat::BotPhrases()[10].de)},
      {text, "en", std::nullopt},
      {text, "d", std::nullopt},
      {R"({"type":"text","text":"my own words"})", "de", std::nullopt},
      {R"({"type":"heroact","nickname":"Ann"})", "de", std::nullopt},  // a card has no text to translate
      {R"({"type":"recipe_shared","text":")" + phrase + R"("})", "de", std::nullopt},
      {"not json", "de", std::nullopt},
      {"[1]", "de", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::chat::TranslatedRecord(c.record, c.locale), c.translated) << c.record << " " << c.locale;
}

// The first-run game's chat reads the channels of no realm yet: the bots talk in its common channel as
// in the realm's, nobody posts there through the backend, and it has no leaders' channel.
TEST_F(ChatRoutesTest, BotsTalkInTheFirstRunChannelToo) {
  Player reader = NewPlayer();
  const Json lines = Read(reader, "REALM_0_GLOBAL");
  ASSERT_GE(lines.Size(), 5U);
  EXPECT_TRUE(world::BotPopulation::Of(Direct()).Find(Record(lines[0])["playerinfo"]["userid"].AsString()));
  Json body = Json::MakeObject();
  body.Set("uid", backend::NewGuid());
  body.Set("message", R"({"type":"text","text":"hi","playerinfo":{"userid":"x"}})");
  EXPECT_EQ(Send(HttpMethod::Post, "/api/v2/chats/REALM_0_GLOBAL/messages", generic::WriteJson(body),
                 {{"x-auth-token", reader.token}, {"x-app-token", "test-app-token"}})
                .status,
            403);
  EXPECT_EQ(Read(reader, "REALM_0_CLANS").Size(), 0U) << "no bot speaks in a leaders' channel of no realm";
}

// A blacklist keeps at most a thousand players, so that its list stays under what the game reads in
// one answer; one already on it is blocked again as before.
TEST_F(ChatRoutesTest, AFullBlacklistTakesNoMoreAndStaysAsItWas) {
  const auto population = world::BotPopulation::Of(Direct());
  const auto bots = population.ClanBots(population.Clans()[2].id);
  auto block = [&](const std::string& id) {
    Json body = Json::MakeObject();
    body.Set("user_id", id);
    return Status(HttpMethod::Post, "/api/profile/blacklist", generic::WriteJson(body));
  };
  ASSERT_EQ(block(bots[0].id), 200);
  {
    RouteContext context = Direct();
    auto insert = context.db.Prepare("INSERT INTO chat_blacklist (owner, blocked) VALUES (?, ?)");
    for (int i = 1; i < 1000; ++i)
      insert.Reset().Bind(1, _player.account).Bind(2, "gone-" + std::to_string(i)).Run();
  }
  EXPECT_EQ(block(bots[1].id), 409);
  EXPECT_EQ(block(bots[0].id), 200) << "already on it";
  RouteContext context = Direct();
  EXPECT_FALSE(game::chat::IsBlocked(context, _player.account, bots[1].id));
  auto count = context.db.Prepare("SELECT COUNT(*) FROM chat_blacklist WHERE owner = ?");
  count.Bind(1, _player.account);
  count.Step();
  EXPECT_EQ(count.Int(0), 1000);
}

TEST_F(ChatRoutesTest, TheBlacklistIsTheCallersOwn) {
  const auto population = world::BotPopulation::Of(Direct());
  const auto clan = population.Clans()[2];
  const auto bot = population.ClanBots(clan.id)[1];
  auto block = [&](const std::string& id) {
    Json body = Json::MakeObject();
    body.Set("user_id", id);
    return Status(HttpMethod::Post, "/api/profile/blacklist", generic::WriteJson(body));
  };
  EXPECT_EQ(block(bot.id), 200);
  EXPECT_EQ(block(bot.id), 200);
  EXPECT_EQ(block(_player.account), 400);
  EXPECT_EQ(block("no-such-player"), 404);
  Json list = Ok(HttpMethod::Get, "/api/profile/blacklist");
  ASSERT_EQ(list.Size(), 1U);
  EXPECT_EQ(list[0]["blocked_user"]["id"].AsString(), bot.id);
  EXPECT_EQ(list[0]["blocked_user"]["name"].AsString(), bot.name);
  EXPECT_EQ(list[0]["blocked_user"]["clan"]["prefix"].AsString(), clan.prefix);
  // The blocked player's profile says so to the one who blocked him, and only to him.
  EXPECT_TRUE(Ok(HttpMethod::Get, "/api/users/" + bot.id)["blacklisted"].AsBool());

  Player other = NewPlayer();
  std::string session = StartSession(other)["session_id"].AsString();
  auto theirs = Send(HttpMethod::Get, "/api/profile/blacklist", "", Headers(other, session, "3"));
  EXPECT_EQ(JsonOf(theirs).Size(), 0U);
  EXPECT_FALSE(
      JsonOf(Send(HttpMethod::Get, "/api/users/" + bot.id, "", Headers(other, session, "5")))["blacklisted"]
          .AsBool());
  EXPECT_EQ(
      Send(HttpMethod::Delete, "/api/profile/blacklist/" + bot.id, "", Headers(other, session, "4")).status,
      404);

  EXPECT_EQ(Status(HttpMethod::Delete, "/api/profile/blacklist/" + bot.id), 200);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile/blacklist").Size(), 0U);
  EXPECT_FALSE(Ok(HttpMethod::Get, "/api/users/" + bot.id)["blacklisted"].AsBool());
}

TEST_F(ChatRoutesTest, ABlockedPlayersLinesLeaveTheOpenChannelsButNotTheClans) {
  Player other = NewPlayer();
  std::string session = StartSession(other)["session_id"].AsString();
  SetLevel(other, 50);
  const auto clan = world::BotPopulation::Of(Direct()).Clans()[1];
  {
    RouteContext context = Direct();
    for (const Player* member : {&_player, &other})
      world::SetMembership(context, member->account, {clan.id, model::ClanRank::Member, {}, false});
  }
  const std::string clanChat = "CL-" + clan.id;
  int counter = 10;
  auto say = [&](const std::string& chat) {
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    auto result =
        Send(HttpMethod::Post, "/api/chat_messages", Line(chat, "from the other", backend::NewGuid()),
             Headers(other, session, std::to_string(++counter)));
    EXPECT_EQ(result.status, 200) << result.BodyText();
  };
  say(kCommon);
  say(clanChat);
  auto fromOther = [&](const std::string& chat) {
    int lines = 0;
    const Json read = Read(_player, chat);
    for (const Json& line : read.AsArray()) lines += line["uid"].AsString() == other.account ? 1 : 0;
    return lines;
  };
  EXPECT_EQ(fromOther(kCommon), 1);
  Json body = Json::MakeObject();
  body.Set("user_id", other.account);
  Ok(HttpMethod::Post, "/api/profile/blacklist", generic::WriteJson(body));
  EXPECT_EQ(fromOther(kCommon), 0);
  EXPECT_TRUE(Ok(HttpMethod::Get, "/api/users/" + other.account)["blacklisted"].AsBool());
  EXPECT_EQ(fromOther(clanChat), 1);
  Ok(HttpMethod::Delete, "/api/profile/blacklist/" + other.account);
  EXPECT_EQ(fromOther(kCommon), 1);
}

// A line of the ruling clan's member carries his rank in it, so that the king's lines stand apart.
TEST_F(ChatRoutesTest, TheRulingClansMembersSpeakWithTheirRankInIt) {
  const std::string clan = "c1a7b6e4-0000-4000-8000-0000000000c9";
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clan, model::ClanRank::Leader, {}, false});
  }
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "before the crown", backend::NewGuid()));
  {
    RouteContext context = Direct();
    game::realm::Throne throne = game::realm::LoadThrone(context);
    throne.king = clan;
    game::realm::SaveThrone(context, throne);
  }
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "the king speaks", backend::NewGuid()));
  Json before, after;
  const Json lines = Read(_player, kCommon);
  for (const Json& message : lines.AsArray()) {
    const Json record = Record(message);
    if (record["text"].AsString() == "before the crown") before = record;
    if (record["text"].AsString() == "the king speaks") after = record;
  }
  ASSERT_TRUE(before.IsObject() && after.IsObject());
  EXPECT_FALSE(before.Find("realm_role")) << "a clan that does not rule speaks as anyone";
  EXPECT_EQ(after["realm_role"].AsInt(), static_cast<std::int64_t>(model::ClanRank::Leader));
}

TEST_F(ChatRoutesTest, RepliesCountWhoIsAboutInTheChannels) {
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "here", backend::NewGuid()));
  Json reply = Resume();
  ASSERT_TRUE(reply["online"].IsObject());
  EXPECT_GE(reply["online"]["global"].AsInt(), 2);
  EXPECT_EQ(reply["online"]["clan_members"].AsInt(), 0);
}

// Who is about in a channel is whoever posted a line there in the last quarter of an hour, bots and
// players alike, each once however many lines; a store from before the speakers were kept apart counts
// them the same from its lines, found once.
TEST_F(ChatRoutesTest, WhoIsAboutIsWhoPostedInTheLastQuarterOfAnHour) {
  const auto postedLately = [&] {
    RouteContext context = Direct();
    const generic::DateTime since(_clock.UtcNow().Ticks() - 15 * 60 * generic::TimeSpan::TicksPerSecond);
    auto count = context.db.Prepare(
        "SELECT COUNT(DISTINCT account_uid) FROM chat_messages WHERE chat_id = ? AND created_at > ?"
        " AND account_uid <> ''");
    count.Bind(1, kCommon).Bind(2, backend::TimeText(since));
    count.Step();
    return count.Int(0);
  };
  const auto online = [&] { return Ok(HttpMethod::Get, "/api/profile")["online"]["global"].AsInt(); };
  Player other = NewPlayer();
  SetLevel(other, 50);
  const std::string otherSession = StartSession(other)["session_id"].AsString();
  int otherCounter = 0;
  const auto otherSays = [&](const std::string& text) {
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    EXPECT_EQ(Send(HttpMethod::Post, "/api/chat_messages", Line(kCommon, text, backend::NewGuid()),
                   Headers(other, otherSession, std::to_string(++otherCounter)))
                  .status,
              200);
  };

  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "first", backend::NewGuid()));
  const std::int64_t alone = online();
  EXPECT_GE(alone, 1);
  EXPECT_EQ(alone, postedLately());
  otherSays("one");
  otherSays("two");
  EXPECT_EQ(online(), postedLately());
  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  Ok(HttpMethod::Post, "/api/chat_messages", Line(kCommon, "still here", backend::NewGuid()));
  EXPECT_EQ(online(), postedLately());
  // The other player's lines are now older than a quarter of an hour.
  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  const std::int64_t later = online();
  EXPECT_EQ(later, postedLately());

  // A store kept before the speakers were: they are found in its lines.
  Direct().db.Exec("DELETE FROM chat_speakers");
  Direct().db.Exec("DELETE FROM chat_speakers_found");
  RestartServer();
  EXPECT_EQ(online(), later);
  EXPECT_EQ(online(), postedLately());

  // Speakers forgotten since, as players who are no more, are not found again at a later start.
  auto speakers = [&] {
    auto count = Direct().db.Prepare("SELECT COUNT(*) FROM chat_speakers");
    count.Step();
    return count.Int(0);
  };
  EXPECT_GT(speakers(), 0);
  Direct().db.Exec("DELETE FROM chat_speakers");
  RestartServer();
  EXPECT_EQ(speakers(), 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
