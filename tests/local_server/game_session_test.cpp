/*
 * Exercises the session, progress and profile routes through whole requests, with the server's
 * clock moved by hand. A test usually makes a player, starts a session and sends progress under
 * that session's id, then starts another session to read back what was stored. Starting a session
 * supersedes the player's earlier one, so such a read ends the use of the old id. Where no route
 * can set up a state, a direct context writes it into the same store the server reads.
 */
#include "game_fixture.h"
#include "local_server/game/player_store.h"
#include "model/session/clicker_session_data.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

// Builds an array with a single progress event whose marker can later be found in the saved state.
// The marker is pasted in unescaped, so it must hold no quotes or backslashes.
std::string Progress(int seq, const std::string& marker) {
  return R"([{"kind":1,"seq_num":)" + std::to_string(seq) + R"(,"state":{"usr_data":{"marker":")" + marker +
         R"("}}}])";
}

TEST_F(GameServerTest, SessionReplyIsWhatTheClientReads) {
  Player player = NewPlayer();
  Json reply = StartSession(player);
  // The raw reply is also read by the client's own model, so a field that is present but in a form
  // the model can't read fails the test too.
  auto session = model::ClickerSessionData::Parse(reply);
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->Save.has_value());
  ASSERT_TRUE(session->PlayerRecord.has_value());
  EXPECT_EQ(session->PlayerRecord->ID, player.account);
  EXPECT_TRUE(session->PlayerRecord->Name.empty()) << "a new player has picked no name yet";
  EXPECT_NE(reply["seed"].AsInt(), 0);
  EXPECT_FALSE(reply["session_id"].AsString().empty());
  EXPECT_TRUE(reply["first_session"].AsBool());
  EXPECT_FALSE(reply.Contains("stngs"));
  EXPECT_TRUE(reply["backend_time"].IsString());
  // A player who never fought in the arena holds no influence, and says so.
  EXPECT_EQ(reply["profile"]["influence"]["points"].AsInt(), 0);
  ASSERT_TRUE(session->UserInfluence.has_value());
  EXPECT_EQ(session->UserInfluence->Points, 0);
  // The seed is the player's, kept from one session to the next.
  Json second = StartSession(player);
  EXPECT_EQ(second["seed"].AsInt(), reply["seed"].AsInt());
  EXPECT_FALSE(second["first_session"].AsBool());
  // The seed carries over but the session id must not, as the id is what tells a superseded
  // session from the current one.
  EXPECT_NE(second["session_id"].AsString(), reply["session_id"].AsString());
  // The screening group is drawn once from the account and read by the bank as the statistics' own.
  const std::int64_t group = reply["profile"]["stats"]["battler_id"].AsInt();
  EXPECT_GE(group, 1);
  EXPECT_LE(group, 3);
  EXPECT_EQ(second["profile"]["stats"]["battler_id"].AsInt(), group);
  // The raw field and the parsed one must agree; value() throws, and so fails the test, if the
  // model found no statistics at all.
  EXPECT_EQ(session->PlayerStats.value().BattlerId, group);
}

// The players' seeds, which the game rolls its drops from, are the world's draws in the order the
// players come: a fresh world of the same seed gives its players the same seeds again, so that a game
// played again the same way meets the same drops, and two players of one world have seeds of their own.
TEST_F(GameServerTest, APlayersSeedIsTheWorldsDrawForTheOrderHeCameIn) {
  // Brings two new players in one after the other and returns their seeds in that order. Called
  // again on a fresh world, it must give the same pair in the same order.
  auto seeds = [&] {
    std::vector<std::int64_t> drawn;
    for (int i = 0; i < 2; ++i) drawn.push_back(StartSession(NewPlayer())["seed"].AsInt());
    return drawn;
  };
  const std::vector<std::int64_t> first = seeds();
  ASSERT_EQ(first.size(), 2U);
  EXPECT_NE(first[0], first[1]);
  // Seeds travel as 64-bit numbers but must stay positive and within 32 bits.
  for (std::int64_t seed : first) {
    EXPECT_GT(seed, 0);
    EXPECT_LE(seed, std::numeric_limits<std::int32_t>::max());
  }
  // The direct context and the server are dropped before the folder goes, so neither still works
  // on the files being deleted. Removing the folder is what makes the next start a new world and
  // not a restart of the old one.
  _direct.reset();
  _server.reset();
  std::filesystem::remove_all(_root / "server");
  StartServer();
  EXPECT_EQ(seeds(), first) << "a fresh world of the same seed";
}

TEST_F(GameServerTest, TokenIsCheckedBeforeAnything) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  // A bad token is sent together with a session id that is really live, to show that the id alone
  // opens nothing.
  Player stranger{"", "not-a-token"};
  for (auto [method, path] :
       std::vector<std::pair<HttpMethod, std::string>>{{HttpMethod::Post, "/api/session"},
                                                       {HttpMethod::Put, "/api/session"},
                                                       {HttpMethod::Get, "/api/profile"}}) {
    auto result = Send(method, path, method == HttpMethod::Get ? "" : Progress(1, "forged"),
                       Headers(stranger, session));
    EXPECT_EQ(result.status, 401) << path;
    EXPECT_TRUE(JsonOf(result)["error"].IsString()) << path;
  }
  // An unknown or expired token is answered with the text that makes the client refresh its account.
  const std::string refresh = "Invalid credentials. You need to refresh xel token";
  EXPECT_EQ(JsonOf(Send(HttpMethod::Post, "/api/session", "{}", Headers(stranger)))["error"].AsString(),
            refresh);
  // Twenty-five hours outlast the token. The session was never superseded, so the 401 comes from
  // the token's age and would otherwise have been a 200 or a 491.
  _clock.Advance(generic::TimeSpan::FromHours(25));
  auto late = Send(HttpMethod::Put, "/api/session", Progress(1, "late"), Headers(player, session));
  EXPECT_EQ(late.status, 401);
  EXPECT_EQ(JsonOf(late)["error"].AsString(), refresh);
  // A player made after the jump starts normally and with an empty state, so the refusals above
  // belong to the old and bad tokens and not to the clock.
  EXPECT_EQ(StartSession(NewPlayer())["state"]["data"].Size(), 0u);
}

TEST_F(GameServerTest, SupersededOrForeignSessionGets491AndChangesNothing) {
  Player player = NewPlayer();
  Player other = NewPlayer();
  // The second start supersedes the first session of the same player, while the other player's
  // session is untouched by either.
  std::string first = StartSession(player)["session_id"].AsString();
  std::string second = StartSession(player)["session_id"].AsString();
  std::string others = StartSession(other)["session_id"].AsString();

  EXPECT_EQ(Send(HttpMethod::Put, "/api/session", Progress(1, "old"), Headers(player, first)).status, 491);
  // Another account's token with this player's session reaches nothing of this player.
  EXPECT_EQ(Send(HttpMethod::Put, "/api/session", Progress(1, "theirs"), Headers(other, second)).status, 491);
  // The event number is 1 in all four requests, so what decides between 491 and 200 is only the
  // match of token and current session.
  EXPECT_EQ(Send(HttpMethod::Put, "/api/session", Progress(1, "mine"), Headers(player, second)).status, 200);
  EXPECT_EQ(Send(HttpMethod::Put, "/api/session", Progress(1, "other"), Headers(other, others)).status, 200);

  // Each player finds his own marker: neither refused write reached the state it aimed at.
  EXPECT_EQ(StartSession(player)["state"]["data"]["usr_data"]["marker"].AsString(), "mine");
  EXPECT_EQ(StartSession(other)["state"]["data"]["usr_data"]["marker"].AsString(), "other");
}

TEST_F(GameServerTest, RetryGetsTheStoredReplyAndIsNotAppliedTwice) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  auto first = Send(HttpMethod::Put, "/api/session", Progress(1, "first"), Headers(player, session, "7"));
  ASSERT_EQ(first.status, 200);
  // With the clock moved, a reply worked out afresh could carry another time. Equal bytes below
  // therefore point to the stored reply.
  _clock.Advance(generic::TimeSpan::FromSeconds(30));
  // The body differs and carries a new event number, but the counter is again 7. The counter alone
  // marks the request as a retry, so event 2 is not applied.
  auto retry = Send(HttpMethod::Put, "/api/session", Progress(2, "changed"), Headers(player, session, "7"));
  EXPECT_EQ(retry.status, 200);
  EXPECT_EQ(retry.BodyText(), first.BodyText());
  // An event number already applied in the session is skipped even under a new counter.
  EXPECT_EQ(
      Send(HttpMethod::Put, "/api/session", Progress(1, "resent"), Headers(player, session, "8")).status,
      200);
  // Still the first marker: the retry under counter 7 and the resent event 1 under counter 8 were
  // both answered with 200 yet changed nothing.
  EXPECT_EQ(StartSession(player)["state"]["data"]["usr_data"]["marker"].AsString(), "first");
}

TEST_F(GameServerTest, AcknowledgedProgressSurvivesARestart) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Put, "/api/session", Progress(1, "kept"), Headers(player, session, "1")).status,
            200);
  // The restart follows straight on the 200, with no further request in between that could have
  // saved the progress. What has been acknowledged must already be stored.
  RestartServer();
  EXPECT_EQ(StartSession(player)["state"]["data"]["usr_data"]["marker"].AsString(), "kept");
}

TEST_F(GameServerTest, MalformedRequestsAreRefusedAndChangeNothing) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Put, "/api/session", Progress(1, "good"), Headers(player, session)).status, 200);
  // In turn: no JSON, an object in place of the array, a state that is an array, an event number
  // given as text, and a valid event followed by a bare number. The last shows that a batch is
  // refused whole, or its marker "bad" would be found at the end.
  for (const std::string& body :
       {std::string("not json"), std::string(R"({"seq_num":2})"),
        std::string(R"([{"seq_num":2,"state":[]}])"), std::string(R"([{"seq_num":"2","state":{}}])"),
        std::string(R"([{"seq_num":2,"state":{"usr_data":{"marker":"bad"}}},5])")}) {
    auto result = Send(HttpMethod::Put, "/api/session", body, Headers(player, session, "9"));
    EXPECT_EQ(result.status, 400) << body;
    EXPECT_TRUE(JsonOf(result)["error"].IsString()) << body;
  }
  // Two mebibytes of spaces (2 << 20 is 2,097,152 bytes) are refused for their size with 413,
  // before the 400 that a body without JSON would get.
  EXPECT_EQ(
      Send(HttpMethod::Put, "/api/session", std::string(2u << 20, ' '), Headers(player, session)).status,
      413);
  // An empty name is refused even though a new player's name reads as empty: it can be the
  // starting value but can't be sent.
  EXPECT_EQ(Send(HttpMethod::Put, "/api/profile", R"({"name":""})", Headers(player, session)).status, 400);
  EXPECT_EQ(Send(HttpMethod::Put, "/api/session/metadata", R"({"data":3})", Headers(player, session)).status,
            400);
  EXPECT_EQ(StartSession(player)["state"]["data"]["usr_data"]["marker"].AsString(), "good");
}

TEST_F(GameServerTest, ProfileAndMetadata) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  // Nobody names a new player for it, and the tag that earlier stores gave as a name was never picked.
  EXPECT_EQ(JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)))["name"].AsString(),
            "");
  {
    // The generated name is put straight into the record, so the empty name expected next shows
    // that the reply leaves it out although it was stored.
    RouteContext context = Direct();
    game::PlayerRecord tagged = game::LoadOrCreatePlayer(context, player.account);
    tagged.name = "Delver-" + player.account.substr(0, 4);
    game::SavePlayer(context, tagged);
  }
  EXPECT_EQ(JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)))["name"].AsString(),
            "");
  auto renamed =
      Send(HttpMethod::Put, "/api/profile", R"({"name":"Morwen","country":"WOR"})", Headers(player, session));
  ASSERT_EQ(renamed.status, 200);
  EXPECT_EQ(JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)))["name"].AsString(),
            "Morwen");
  // The miniature clicker's end sends the name with a flag and a portrait, and the game starts with them.
  ASSERT_EQ(Send(HttpMethod::Put, "/api/profile",
                 R"({"name":"Morwen","country":"RUS","avatar_url":"icon_3"})", Headers(player, session))
                .status,
            200);
  // A space inside the name of the picture, a number in place of text, and 300 characters. The
  // profile read afterwards must still show icon_3.
  for (const std::string& bad :
       {std::string(R"({"avatar_url":"icon 3"})"), std::string(R"({"avatar_url":7})"),
        R"({"avatar_url":")" + std::string(300, 'a') + R"("})"}) {
    EXPECT_EQ(Send(HttpMethod::Put, "/api/profile", bad, Headers(player, session)).status, 400) << bad;
  }
  Json profile = JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)));
  EXPECT_EQ(profile["country"].AsString(), "RUS");
  EXPECT_EQ(profile["avatar_url"].AsString(), "icon_3");
  // The first name and sending the same one again are no change of name; replacing it is, and is kept.
  EXPECT_EQ(profile["name_changes"].AsInt(), 0);
  // Counting so far: from no name to Morwen is the first pick, Morwen again changes nothing, and
  // Vesper makes it one.
  ASSERT_EQ(Send(HttpMethod::Put, "/api/profile", R"({"name":"Vesper"})", Headers(player, session)).status,
            200);
  EXPECT_EQ(
      JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)))["name_changes"].AsInt(), 1);
  // The next rename costs 250 bottles, charged here: short of them it is refused and nothing changes.
  auto bottles = [&] {
    RouteContext context = Direct();
    return game::ItemAmount(context, player.account, game::UniqueLootId(context, config::LootType::Bottle));
  };
  {
    RouteContext context = Direct();
    // One bottle short of the price of 250. The refused request also carries a valid country,
    // which must not be stored either.
    game::GrantItem(context, player.account, game::UniqueLootId(context, config::LootType::Bottle), 249);
  }
  EXPECT_EQ(
      Send(HttpMethod::Put, "/api/profile", R"({"name":"Nyx","country":"DEU"})", Headers(player, session))
          .status,
      409);
  profile = JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)));
  EXPECT_EQ(profile["name"].AsString(), "Vesper");
  EXPECT_EQ(profile["country"].AsString(), "RUS");
  EXPECT_EQ(profile["name_changes"].AsInt(), 1);
  EXPECT_EQ(bottles(), 249);
  {
    RouteContext context = Direct();
    // 249 and 11 make 260, and the rename takes 250, which leaves the 10 expected below.
    game::GrantItem(context, player.account, game::UniqueLootId(context, config::LootType::Bottle), 11);
  }
  ASSERT_EQ(Send(HttpMethod::Put, "/api/profile", R"({"name":"Nyx"})", Headers(player, session)).status, 200);
  EXPECT_EQ(bottles(), 10);
  // Sending the name it has again, with a picture, is no rename and costs nothing.
  ASSERT_EQ(Send(HttpMethod::Put, "/api/profile", R"({"name":"Nyx","avatar_url":"icon_3"})",
                 Headers(player, session))
                .status,
            200);
  EXPECT_EQ(bottles(), 10);
  EXPECT_EQ(
      JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)))["name_changes"].AsInt(), 2);
  {
    // The two renames below cost 500 and 750.
    RouteContext context = Direct();
    // With the 10 left this makes 1250, exactly 500 and 750. If a refused name in the table below
    // were charged, or an accepted one charged twice, the second rename would fall short and get
    // 409 in place of 200.
    game::GrantItem(context, player.account, game::UniqueLootId(context, config::LootType::Bottle), 1240);
  }

  // A name is 1 to 64 characters on one line; a backend picture only the caller's own; a request with
  // anything else is refused whole.
  std::string wide;
  // Every character takes two bytes, so a limit counted in bytes would refuse this name. The next
  // case adds one letter and fails as the 65th character.
  for (int i = 0; i < 64; ++i) wide += "\xC3\xA9";  // 64 characters, 128 bytes
  struct Case {
    std::string body;
    int status;
  };
  const Player other = NewPlayer();
  const Case cases[] = {
      {R"({"name":")" + wide + R"("})", 200},
      {R"({"name":")" + wide + R"(e"})", 400},
      {R"({"name":"Two\nlines"})", 400},
      {R"({"name":"Bell\u0007"})", 400},
      {R"({"name":"C1\u0085"})", 400},
      {R"({"name":"\ud83d\udc80 Bone"})", 200},
      {R"({"avatar_url":"xel://)" + player.account + R"("})", 200},
      {R"({"avatar_url":"xel://)" + other.account + R"("})", 400},
      {R"({"country":"GB"})", 400},
      {R"({"country":"gbr"})", 400},
      {R"({"country":"GBR","avatar_url":"icon 3"})", 400},
      {R"({"avatar_url":"icon_99"})", 400},
      {R"({"avatar_url":"https://example.com/a.png"})", 400},
      {R"({"avatar_url":"skull"})", 200},
      {R"({"avatar_url":""})", 200},
      {R"({"avatar_url":"xel://)" + player.account + R"("})", 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Send(HttpMethod::Put, "/api/profile", c.body, Headers(player, session)).status, c.status)
        << c.body;
  profile = JsonOf(Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)));
  EXPECT_EQ(profile["country"].AsString(), "RUS") << "the refused request stored nothing";
  EXPECT_EQ(profile["name"].AsString(), "\xF0\x9F\x92\x80 Bone");
  EXPECT_EQ(profile["avatar_url"].AsString(), "xel://" + player.account);
  ASSERT_EQ(
      Send(HttpMethod::Put, "/api/profile", R"({"avatar_url":"icon_3"})", Headers(player, session)).status,
      200);
  EXPECT_EQ(Send(HttpMethod::Put, "/api/session/metadata", R"({"data":{"app_version":"1.0"}})",
                 Headers(player, session))
                .status,
            200);
  // The picture set through the profile route also comes with the profile of the next session's
  // reply.
  EXPECT_EQ(StartSession(player)["profile"]["avatar_url"].AsString(), "icon_3");
}

// An account's best profile, for the choice between two accounts, goes to the account itself and to an
// account whose link has just shown an identity of it, for a while; to no one else.
TEST_F(GameServerTest, AnAccountsProfileGoesOnlyToItsOwnerAndToAnAccountThatJustLinkedIt) {
  Player owner = NewPlayer();
  StartSession(owner);
  ASSERT_EQ(Send(HttpMethod::Put, "/api/profile", R"({"name":"Morwen"})",
                 Headers(owner, StartSession(owner)["session_id"].AsString()))
                .status,
            200);
  Player stranger = NewPlayer();
  const std::string path = "/api/accounts/" + owner.account;
  auto own = Send(HttpMethod::Get, path, "", Headers(owner, ""));
  ASSERT_EQ(own.status, 200);
  EXPECT_EQ(JsonOf(own)["best_profile"]["name"].AsString(), "Morwen");
  EXPECT_EQ(JsonOf(own)["total_profiles"].AsInt(), 1);
  EXPECT_EQ(Send(HttpMethod::Get, path, "", Headers(stranger, "")).status, 403);
  {
    RouteContext context = Direct();
    // The row has a direction: account_uid is the one allowed to look and other_uid the one looked
    // at. The end is counted in ticks of the server's own clock, so moving that clock by 31
    // minutes passes the 30 given here.
    context.db.Prepare("INSERT INTO link_choices (account_uid, other_uid, expires_at) VALUES (?, ?, ?)")
        .Bind(1, stranger.account)
        .Bind(2, owner.account)
        .Bind(3, backend::NowTicks(context) + generic::TimeSpan::FromMinutes(30).Ticks())
        .Run();
  }
  auto chosen = Send(HttpMethod::Get, path, "", Headers(stranger, ""));
  ASSERT_EQ(chosen.status, 200);
  // The id proves that the stranger is shown the owner's profile and not his own.
  EXPECT_EQ(JsonOf(chosen)["best_profile"]["id"].AsString(), owner.account);
  _clock.Advance(generic::TimeSpan::FromMinutes(31));
  EXPECT_EQ(Send(HttpMethod::Get, path, "", Headers(stranger, "")).status, 403) << "the choice has run out";
}

TEST_F(GameServerTest, ReplyKeysReachEveryAccountReplyButNotPublicOnes) {
  // The server already running is replaced by one whose routes are set up here, because the extra
  // reply key has to be registered together with them. Only startup and session routes are
  // installed.
  _direct.reset();
  _server.reset();
  StartServer([](RouteTable& table) {
    game::GameRoutes routes(table);
    game::AddPlayerSchemas(table);
    game::InstallStartupRoutes(routes);
    game::InstallSessionRoutes(routes);
    // The added key carries the account of the call, so the checks below show both that the step
    // ran and that it ran for the right player.
    routes.AddReplyKeys([](Json& reply, RouteContext&, const game::GameCall& call) {
      reply.Set("mail", Json::MakeObject());
      reply["mail"].Set("for", call.accountUid);
    });
  });
  Player player = NewPlayer();
  Json started = StartSession(player);
  EXPECT_EQ(started["mail"]["for"].AsString(), player.account);
  auto synced = Send(HttpMethod::Put, "/api/session", Progress(1, "x"),
                     Headers(player, started["session_id"].AsString()));
  EXPECT_EQ(JsonOf(synced)["mail"]["for"].AsString(), player.account);
  // This request names no account, so there is nobody to add keys for.
  EXPECT_FALSE(JsonOf(Send(HttpMethod::Get, "/api/time")).Contains("mail"));
}

TEST_F(GameServerTest, UnknownRouteIsA404) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  // Token and session are both valid, so the 404 is about the path and not a refusal of the
  // caller.
  auto result = Send(HttpMethod::Post, "/api/no/such/route", "{}", Headers(player, session));
  EXPECT_EQ(result.status, 404);
  EXPECT_TRUE(JsonOf(result)["error"].IsString());
}

TEST_F(GameServerTest, LootIsSpentOnlyWhenHeld) {
  Player player = NewPlayer();
  RouteContext context = Direct();
  // Granting and spending both return the amount held afterwards: 50, then 50 less 20.
  EXPECT_EQ(game::GrantLoot(context, player.account, "gems", "0", 50), 50);
  EXPECT_EQ(game::SpendLoot(context, player.account, "gems", "0", 20), 30);
  // Written out as try and catch because the status matters as well: 31 against the 30 held must
  // be a 409. Without the failure after the call, a spend that went through would pass unseen.
  try {
    game::SpendLoot(context, player.account, "gems", "0", 31);
    ADD_FAILURE() << "spending more than is held succeeded";
  } catch (const RouteError& error) {
    EXPECT_EQ(error.status, 409);
  }
  // The refused spend took nothing, not even the 30 that were there.
  EXPECT_EQ(game::LootAmount(context, player.account, "gems", "0"), 30);
  EXPECT_THROW(game::GrantLoot(context, player.account, "gems", "0", -5), RouteError);
  // 30 are held already, so the sum would overflow; the amount stops at the largest 64-bit value
  // and doesn't wrap to a negative one.
  EXPECT_EQ(game::GrantLoot(context, player.account, "gems", "0", INT64_MAX), INT64_MAX);
  // Items granted show in the next session's state.
  game::GrantLoot(context, player.account, "item", "1001", 3);
  Json items = StartSession(player)["state"]["items"];
  ASSERT_EQ(items.Size(), 1u);
  EXPECT_EQ(items[0]["config_id"].AsInt(), 1001);
  EXPECT_EQ(items[0]["amount"].AsInt(), 3);
}

}  // namespace
}  // namespace orvik::local_server::testing
