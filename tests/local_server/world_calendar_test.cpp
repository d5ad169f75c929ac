// The calendar's rollovers through the game server: each runs once, on the first game request after
// its boundary, and what it leaves does not depend on which request that was.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game_fixture.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"

namespace orvik::local_server::testing {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;
using platform::HttpMethod;

// Two rollovers that log every run; the weekly one freezes the league and writes each player a letter
// with its place, as a league's closing would.
void InstallLoggedRollovers(RouteTable& table) {
  game::InstallGameWith(table, [](game::GameRoutes& routes) {
    routes.AddSchema(
        "CREATE TABLE IF NOT EXISTS test_rollovers (name TEXT NOT NULL, ended INTEGER NOT NULL,"
        " current INTEGER NOT NULL, ended_start TEXT NOT NULL)");
    auto log = [](const char* name) {
      return [name](RouteContext& context, const world::Boundary& boundary) {
        context.db.Prepare("INSERT INTO test_rollovers VALUES (?, ?, ?, ?)")
            .Bind(1, name)
            .Bind(2, boundary.ended)
            .Bind(3, boundary.current)
            .Bind(4, boundary.endedStart.ToString())
            .Run();
      };
    };
    routes.Calendar().AddRollover("test-daily", world::Cadence::Daily, log("daily"));
    routes.Calendar().AddRollover(
        "test-weekly", world::Cadence::Weekly, [log](RouteContext& context, const world::Boundary& boundary) {
          log("weekly")(context, boundary);
          auto period = static_cast<std::int32_t>(boundary.ended);
          auto bots = world::BotPopulation::Of(context);
          std::vector<std::pair<std::string, world::Letter>> rewards;
          for (const world::Standing& row :
               world::Freeze(context, world::kLeagueBoard, period, bots.LeagueRivals(period))) {
            world::Letter letter;
            letter.type = "battler_ratings";
            letter.body.Set("place", row.place);
            letter.body.Set("league_id", std::to_string(row.group));
            rewards.emplace_back(row.playerId, std::move(letter));
          }
          world::PostLetters(context, rewards);
        });
  });
}

class WorldCalendarTest : public GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    StartServer(InstallLoggedRollovers);
  }

  std::vector<std::string> Runs() {
    std::vector<std::string> runs;
    auto rows =
        _direct->Prepare("SELECT name, ended, current, ended_start FROM test_rollovers ORDER BY rowid");
    while (rows.Step()) {
      runs.push_back(rows.Text(0) + " " + std::to_string(rows.Int(1)) + "->" + std::to_string(rows.Int(2)) +
                     " " + rows.Text(3));
    }
    return runs;
  }

  // A request of the player's current session, with a fresh token: days pass between them.
  int Profile(Player& player, const std::string& session) {
    RouteContext context = Direct();
    player.token = backend::IssueToken(context, player.account);
    return Send(HttpMethod::Get, "/api/profile", "", Headers(player, session)).status;
  }
};

TEST_F(WorldCalendarTest, EachRolloverRunsOnceOnTheFirstRequestAfterItsBoundary) {
  // The fixture's clock stands at Sunday 2026-03-01 12:00, day -29 of week 495.
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  EXPECT_TRUE(Runs().empty()) << "the first request only marks where the calendar stands";

  _clock.Advance(TimeSpan::FromHours(11));  // Sunday 23:00: no boundary yet
  ASSERT_EQ(Profile(player, session), 200);
  EXPECT_TRUE(Runs().empty());

  _clock.Advance(TimeSpan::FromHours(2));  // Monday 01:00: a new day and a new week
  ASSERT_EQ(Profile(player, session), 200);
  ASSERT_EQ(Profile(player, session), 200);
  EXPECT_EQ(Runs(), (std::vector<std::string>{"daily -29->-28 2026-03-01T00:00:00.0000000Z",
                                              "weekly 495->496 2026-02-23T00:00:00.0000000Z"}));

  _clock.Advance(TimeSpan::FromDays(1));  // Tuesday: a day only
  ASSERT_EQ(Profile(player, session), 200);
  ASSERT_EQ(Runs().size(), 3u);
  EXPECT_EQ(Runs()[2], "daily -28->-27 2026-03-02T00:00:00.0000000Z");

  // Asleep for three weeks: one run each, closing the last day and week that were played.
  _clock.Advance(TimeSpan::FromDays(21));
  ASSERT_EQ(Profile(player, session), 200);
  ASSERT_EQ(Runs().size(), 5u);
  EXPECT_EQ(Runs()[3], "daily -27->-6 2026-03-03T00:00:00.0000000Z");
  EXPECT_EQ(Runs()[4], "weekly 496->499 2026-03-02T00:00:00.0000000Z");
}

// Players whose requests arrive together after a boundary, each on a connection of its own, close the
// day once between them, and every one of them is answered.
TEST_F(WorldCalendarTest, RequestsArrivingTogetherAfterABoundaryRunTheRolloverOnce) {
  constexpr int kPlayers = 12;
  std::vector<Player> players;
  std::vector<std::string> sessions;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(NewPlayer());
    sessions.push_back(StartSession(players.back())["session_id"].AsString());
  }
  _clock.Advance(TimeSpan::FromHours(13));  // Monday 01:00: a new day and a new week
  std::vector<int> statuses(kPlayers, 0);
  std::vector<std::thread> clients;
  for (int i = 0; i < kPlayers; ++i) {
    clients.emplace_back([&, i] {
      platform::HttpClient http;
      platform::HttpRequest request;
      request.url = _server->BaseUrl() + "/api/profile";
      for (const auto& [name, value] : Headers(players[i], sessions[i], "1"))
        request.headers.Set(name, value);
      auto transfer = http.Send(std::move(request));
      http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(30));
      statuses[i] = transfer->IsDone() ? transfer->Result().status : -1;
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(statuses, std::vector<int>(kPlayers, 200));
  EXPECT_EQ(Runs(), (std::vector<std::string>{"daily -29->-28 2026-03-01T00:00:00.0000000Z",
                                              "weekly 495->496 2026-02-23T00:00:00.0000000Z"}));
}

TEST_F(WorldCalendarTest, ARefusedRequestLeavesTheRolloverToTheNextOne) {
  Player player = NewPlayer();
  std::string session = StartSession(player)["session_id"].AsString();
  _clock.Advance(TimeSpan::FromDays(1));
  {
    RouteContext context = Direct();
    player.token = backend::IssueToken(context, player.account);
  }
  auto refused = Send(HttpMethod::Put, "/api/profile", R"({"name":""})", Headers(player, session));
  ASSERT_EQ(refused.status, 400);
  EXPECT_TRUE(Runs().empty()) << "the refusal rolled its rollover back with the rest of its work";
  ASSERT_EQ(Profile(player, session), 200);
  EXPECT_EQ(Runs().size(), 2u);
}

// The week's closing, reached once by a profile read and once by a progress report: the same places,
// the same letters.
TEST_F(WorldCalendarTest, TheClosingOfAWeekIsTheSameWhicheverRequestFindsIt) {
  const DateTime start = _clock.UtcNow();
  auto closeWeek = [&](bool profileFirst) {
    // Each time a new world over an empty store, from the same instant.
    _direct.reset();
    _server.reset();
    std::filesystem::remove_all(_root / "server");
    _clock.Set(start);
    StartServer(InstallLoggedRollovers);
    Player a = NewPlayer(), b = NewPlayer();
    std::string sa = StartSession(a)["session_id"].AsString();
    std::string sb = StartSession(b)["session_id"].AsString();
    {
      RouteContext context = Direct();
      const std::int32_t period = world::Calendar::Period(context);
      world::AddPoints(context, world::kLeagueBoard, period, 10, a.account, 1000);
      // Below every bot's points, so that no tie with a bot is settled by the players' fresh ids.
      world::AddPoints(context, world::kLeagueBoard, period, 10, b.account, 2);
    }
    _clock.Advance(TimeSpan::FromDays(2));
    for (Player* player : {&a, &b}) {
      RouteContext context = Direct();
      player->token = backend::IssueToken(context, player->account);
    }
    if (profileFirst) {
      EXPECT_EQ(Profile(b, sb), 200);
    } else {
      EXPECT_EQ(Send(HttpMethod::Put, "/api/session", R"([{"seq_num":1}])", Headers(a, sa)).status, 200);
    }
    RouteContext context = Direct();
    std::vector<std::string> outcome;
    for (const Player* player : {&a, &b}) {
      Json letters = world::LettersOf(context, player->account);
      EXPECT_EQ(letters.Size(), 1u);
      for (const Json& letter : letters.AsArray())
        outcome.push_back(letter["type"].AsString() + " " + letter["body"].AsString());
    }
    return outcome;
  };
  auto byProfile = closeWeek(true);
  auto byReport = closeWeek(false);
  EXPECT_EQ(byProfile, byReport);
  ASSERT_EQ(byProfile.size(), 2u);
  // A thousand points lead every bot of the league; two trail every one of them.
  EXPECT_EQ(byProfile[0], R"(battler_ratings {"place":1,"league_id":"10"})");
  Json second = generic::ParseJson(byProfile[1].substr(byProfile[1].find('{')));
  EXPECT_GT(second["place"].AsInt(), 10);
}

}  // namespace
}  // namespace orvik::local_server::testing
