// What the session reply and the profile carry of the world, the letter store, the route helpers for
// statuses and lists, and a store of the old shape opening with its players.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "local_server/game/request_reads.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "model/players/player_records.h"
#include "model/session/clicker_session_data.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;
using platform::HttpMethod;

using WorldSessionTest = GameServerTest;

// Fills the world through a direct context, then reads it back through a real session request, so
// the values cross the store, the reply and the client's own parser.
TEST_F(WorldSessionTest, TheSessionCarriesTheClanTheLeagueTheCountryAndTheRealm) {
  Player player = NewPlayer();
  std::string clanId;
  {
    // The context is confined to this block and is gone before the request is sent; clanId is
    // declared outside because the reply is compared with it later.
    RouteContext context = Direct();
    clanId = world::BotPopulation::Of(context).Clans()[2].id;
    world::SetMembership(context, player.account, {clanId, model::ClanRank::Elder, {}, false});
    world::AddPoints(context, world::kLeagueBoard, world::Calendar::Period(context), 10, player.account,
                     1000);
  }
  auto result = Send(HttpMethod::Post, "/api/session", R"({"locale":"fi_FI","meta":{}})", Headers(player));
  ASSERT_EQ(result.status, 200) << result.BodyText();
  Json reply = JsonOf(result);
  auto session = model::ClickerSessionData::Parse(reply);
  // ASSERT ends the test on failure, which the dereferences that follow need; plain value checks
  // use EXPECT so that one mismatch does not hide the next.
  ASSERT_TRUE(session);
  ASSERT_TRUE(session->PlayerRecord);
  const model::Player& me = *session->PlayerRecord;
  // The request names no country: the region FI of the locale fi_FI comes back as the three-letter
  // code FIN.
  EXPECT_EQ(me.Location, "FIN");
  ASSERT_TRUE(me.Clan);
  EXPECT_EQ(me.Clan->ID, clanId);
  EXPECT_EQ(me.Rank, model::ClanRank::Elder);
  ASSERT_TRUE(me.BattlerLeagueInfo);
  // Group 10 and the 1000 points added above come back as they were put in, with place 1 worked
  // out between them.
  EXPECT_EQ(*me.BattlerLeagueInfo, (model::PlayerBattlerLeagueInfo{10, 1, 1000}));
  EXPECT_EQ(me.RealmId, 1);
  ASSERT_TRUE(session->PlayerData);
  EXPECT_TRUE(session->PlayerData->Newbie);
  EXPECT_TRUE(session->PlayerData->PushNotificationsEnabled);
  // The realm parses: its throne is an NPC clan's, its leader the king.
  ASSERT_TRUE(session->CurrentRealm);
  ASSERT_TRUE(session->CurrentRealm->KingClan);
  EXPECT_EQ(session->CurrentRealm->KingClan->Privacy, model::ClanPrivacy::Npc);
  ASSERT_TRUE(session->CurrentRealm->King);
  // The king's id has to lead to a real member of the bot population, not merely be filled in.
  EXPECT_TRUE(world::BotPopulation::Of(Direct()).Find(session->CurrentRealm->King->ID));
  ASSERT_TRUE(session->CurrentRealm->DarkCastleShield);

  // A flag the player picks outlasts its locale; a week on it is no newcomer.
  std::string sessionId = reply["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Put, "/api/profile", R"({"country":"SWE"})", Headers(player, sessionId)).status,
            200);
  // A lower-case or malformed country is refused with 400, and the stored one has to survive the
  // refusal, as the SWE read at the end of the test shows.
  EXPECT_EQ(
      Send(HttpMethod::Put, "/api/profile", R"({"country":"swe; drop"})", Headers(player, sessionId)).status,
      400);
  // Eight days take the account past its first week, so newbie turns from the true seen above to
  // false.
  _clock.Advance(TimeSpan::FromDays(8));
  {
    RouteContext context = Direct();
    // A new token is issued after the clock has moved, so the next request does not depend on how
    // long the first one lasts.
    player.token = backend::IssueToken(context, player.account);
  }
  // The locale now names Spain. Were the country worked out again from it, the picked SWE would be
  // lost here.
  reply = JsonOf(Send(HttpMethod::Post, "/api/session", R"({"locale":"es_ES"})", Headers(player)));
  EXPECT_EQ(reply["profile"]["country"].AsString(), "SWE");
  EXPECT_FALSE(reply["profile"]["newbie"].AsBool());
}

TEST_F(WorldSessionTest, LettersAreKeptInTheFormTheMailReads) {
  Player player = NewPlayer();
  StartSession(player);
  RouteContext context = Direct();
  world::Letter reward;
  reward.type = "weekly_ratings";
  reward.body.Set("subtype", "place");
  reward.body.Set("place", 3);
  // Item 12 is listed twice on purpose: the letter has to carry one entry with the sum, 5 + 2 = 7,
  // beside the single 40.
  reward.items = {{12, 5}, {12, 2}, {40, 1}};
  reward.expiresAt = _clock.UtcNow() + TimeSpan::FromDays(2);
  std::string first = world::PostLetter(context, player.account, reward);
  world::Letter note;
  note.type = "system";
  note.sender = world::LetterParty{"sender-id", "The Warden", "skull", 1};
  std::string second = world::PostLetter(context, player.account, note);
  // Posting to a bot is no error, but it gives back an empty id instead of a letter's id.
  EXPECT_TRUE(
      world::PostLetter(context, world::BotPopulation::Of(context).LeagueBots(10)[0].id, note).empty())
      << "bots read no mail";

  // The test does not move the clock between the two posts, so the newest-first order must hold
  // without a step in time.
  Json letters = world::LettersOf(context, player.account);
  ASSERT_EQ(letters.Size(), 2u);
  EXPECT_EQ(letters[0]["id"].AsString(), second) << "newest first";
  EXPECT_EQ(letters[0]["sender"]["name"].AsString(), "The Warden");
  // A letter without items carries null there, not an empty object.
  EXPECT_TRUE(letters[0]["items"].IsNull());
  const Json& letter = letters[1];
  EXPECT_EQ(letter["id"].AsString(), first);
  EXPECT_EQ(letter["state"].AsInt(), 1);
  EXPECT_EQ(letter["type"].AsString(), "weekly_ratings");
  // The body travels as JSON text inside a string, so it takes a second parse before its members
  // can be read.
  Json body = generic::ParseJson(letter["body"].AsString());
  EXPECT_EQ(body["subtype"].AsString(), "place");
  EXPECT_EQ(generic::WriteJson(letter["items"]), R"({"12":7,"40":1})");
  EXPECT_EQ(letter["user"]["id"].AsString(), player.account);
  EXPECT_TRUE(letter.Contains("expires_at"));
  EXPECT_TRUE(letter.Contains("created_at"));

  EXPECT_TRUE(world::SetLetterState(context, player.account, first, world::LetterState::Deleted));
  // The letter exists, but the account named is not its owner: the call answers false and the
  // letter stays in the player's list.
  EXPECT_FALSE(world::SetLetterState(context, "someone else", second, world::LetterState::Read));
  _clock.Advance(TimeSpan::FromDays(3));
  // The reward is deleted and also past its two days. The note was posted without an expiry and is
  // still listed after three.
  EXPECT_EQ(world::LettersOf(context, player.account).Size(), 1u);

  world::Letter wrong;
  wrong.type = "no_such_type";
  EXPECT_THROW(world::PostLetter(context, player.account, wrong), std::invalid_argument);
  world::Letter empty;
  empty.type = "system";
  empty.items = {{12, 0}};
  // An item with a count of zero makes the whole letter invalid, just as an unknown type does;
  // both throw instead of returning an empty id.
  EXPECT_THROW(world::PostLetter(context, player.account, empty), std::invalid_argument);
}

// Routes answer the statuses their clients read, and lists as lists.
void InstallReplyRoutes(RouteTable& table) {
  game::InstallGameWith(table, [](game::GameRoutes& routes) {
    // The table exists for the test alone. Each row is a trace of work that was done and kept, so
    // counting rows tells which requests had a lasting effect.
    routes.AddSchema("CREATE TABLE IF NOT EXISTS test_marks (mark TEXT)");
    // The row goes in through the request's own context, so it shares the fate of that request:
    // kept on success, undone on a refusal.
    auto mark = [](RouteContext& context) { context.db.Exec("INSERT INTO test_marks VALUES ('x')"); };
    routes
        .AddReply("GET", "/api/test/list", game::Access::Session,
                  [](const ServerRequest&, RouteContext&, const game::GameCall&) {
                    Json list = Json::MakeArray();
                    list.Push(1);
                    list.Push(2);
                    return game::GameReply::List(std::move(list));
                  })
        .AddReply("POST", "/api/test/partial", game::Access::Session,
                  [mark](const ServerRequest&, RouteContext& context, const game::GameCall&) {
                    mark(context);
                    Json done = Json::MakeObject();
                    done.Set("done", 1);
                    return game::GameReply::Partial(std::move(done));
                  });
    for (int status : {403, 404, 409, 410}) {
      // The return type is spelled out because the body has no return statement to deduce Json
      // from. The status is captured by value, since the handler runs long after the loop has
      // ended.
      routes.Add("POST", "/api/test/refuse/" + std::to_string(status), game::Access::Session,
                 [mark, status](const ServerRequest&, RouteContext& context, const game::GameCall&) -> Json {
                   // The mark is written before the refusal, so that there is something to roll
                   // back.
                   mark(context);
                   // The cases have no break: each relies on its helper not returning. If
                   // Forbidden came back, control would run on into the 404 case.
                   switch (status) {
                     case 403:
                       game::Forbidden("not yours");
                     case 404:
                       game::NotFound("no such thing");
                     case 409:
                       game::Conflict("already done");
                     default:
                       game::Gone("it has ended");
                   }
                 });
    }
  });
}

TEST_F(WorldSessionTest, RoutesAnswerTheStatusesTheirClientsReadAndListsAsLists) {
  // The server is started with the test routes before the player is made, so player, session and
  // routes belong to the same server.
  StartServer(InstallReplyRoutes);
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  auto list = Send(HttpMethod::Get, "/api/test/list", "", Headers(player, session));
  EXPECT_EQ(list.status, 200);
  // A list is sent as a bare array with nothing wrapped round it, whereas the partial reply below
  // is an object and has backend_time added to it.
  EXPECT_EQ(list.BodyText(), "[1,2]");
  // The "7" is repeated in the second post; the same value from the same session is what marks
  // that one as a retry.
  auto partial = Send(HttpMethod::Post, "/api/test/partial", "{}", Headers(player, session, "7"));
  EXPECT_EQ(partial.status, 206);
  EXPECT_EQ(JsonOf(partial)["done"].AsInt(), 1);
  EXPECT_TRUE(JsonOf(partial).Contains("backend_time"));
  // A retry is answered from the stored reply, status and all, and does its work once.
  auto again = Send(HttpMethod::Post, "/api/test/partial", "{}", Headers(player, session, "7"));
  EXPECT_EQ(again.status, 206);
  // The bodies must match to the last character, backend_time included, which shows that the reply
  // was not built anew.
  EXPECT_EQ(again.BodyText(), partial.BodyText());
  for (int status : {403, 404, 409, 410}) {
    auto refused =
        Send(HttpMethod::Post, "/api/test/refuse/" + std::to_string(status), "{}", Headers(player, session));
    EXPECT_EQ(refused.status, status);
    EXPECT_TRUE(JsonOf(refused)["error"].IsString());
  }
  auto marks = _direct->Prepare("SELECT COUNT(*) FROM test_marks");
  ASSERT_TRUE(marks.Step());
  // Six posts reach marking routes: the first partial leaves its row, its retry adds none, and the
  // four refusals undo theirs, which leaves 1.
  EXPECT_EQ(marks.Int(0), 1) << "the refusals rolled their work back";
}

// A store made before ids were kept in their canonical form: its account, token and player named by
// an id in capitals. It opens with the player's save, under the id the game compares.
TEST_F(WorldSessionTest, AStoreOfTheOldShapeOpensWithItsPlayers) {
  // The fixture's connection and server are let go first, because the folder of the store they use
  // is deleted next.
  _direct.reset();
  _server.reset();
  std::filesystem::remove_all(_root / "server");
  const std::string old = "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3";
  const std::string token = "old-token";
  {
    std::filesystem::create_directories(_root / "server");
    // The store is closed at the end of this block, before the server opens the same file.
    Database store(_root / "server" / "server.sqlite");
    // The tables are written out by hand instead of being made by the server, so that the old
    // shape stays fixed when the current schema changes.
    store.Exec(
        "CREATE TABLE accounts (uid TEXT PRIMARY KEY, username TEXT, metadata TEXT, avatar_url TEXT,"
        " avatar_updated_at TEXT, created_at TEXT);"
        "CREATE TABLE tokens (token_hash TEXT PRIMARY KEY, account_uid TEXT NOT NULL, expires_at INTEGER NOT "
        "NULL);"
        "CREATE TABLE game_players (account_uid TEXT PRIMARY KEY, seed INTEGER NOT NULL, name TEXT NOT NULL,"
        " created_at TEXT NOT NULL, snapshot TEXT);"
        "CREATE TABLE game_progress (account_uid TEXT PRIMARY KEY, gold TEXT NOT NULL,"
        " max_reached_level INTEGER NOT NULL);");
    store.Prepare("INSERT INTO accounts (uid, created_at) VALUES (?, '2026-01-01')").Bind(1, old).Run();
    // The table holds the token's hash, while the client sends the plain text. The expiry is
    // counted from the test clock, so the token is still good when the session starts.
    store.Prepare("INSERT INTO tokens VALUES (?, ?, ?)")
        .Bind(1, backend::HashSecret(token))
        .Bind(2, old)
        .Bind(3, (_clock.UtcNow() + TimeSpan::FromDays(1)).Ticks())
        .Run();
    store.Prepare("INSERT INTO game_players VALUES (?, 77, 'Old Delver', '2026-01-01T00:00:00.000Z', ?)")
        .Bind(1, old)
        .Bind(2, R"({"usr_data":{"kept":true}})")
        .Run();
    store.Prepare("INSERT INTO game_progress VALUES (?, '{\"b\":5,\"e\":3}', 42)").Bind(1, old).Run();
  }
  StartServer();
  // The client still signs in with the id in capitals; the reply has to name the player in small
  // letters.
  Json reply = StartSession(Player{old, token});
  // False shows that the old rows were found. A player made anew under the small-letter id would
  // lose the name, seed, level and snapshot checked below.
  EXPECT_FALSE(reply["first_session"].AsBool());
  EXPECT_EQ(reply["profile"]["id"].AsString(), "0a1b2c3d-4e5f-4a6b-8c7d-8e9fa0b1c2d3");
  EXPECT_EQ(reply["profile"]["name"].AsString(), "Old Delver");
  EXPECT_EQ(reply["seed"].AsInt(), 77);
  EXPECT_EQ(reply["state"]["max_reached_level"].AsInt(), 42);
  EXPECT_TRUE(reply["state"]["data"]["usr_data"]["kept"].AsBool());
}

}  // namespace
}  // namespace orvik::local_server::testing
