#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/server/route_table.h"
#include "local_server/world/calendar.h"
#include "model/clans/clan_members.h"
#include "platform/http/http_client.h"

namespace orvik::app {
namespace {

// A clanmate buys a science for his clan with his bottles, is held to his cooldown, and leaves the clan;
// the clan's leader restarts his game across the week's end and finds the science and the clan's
// science points still the clan's, the bottles spent once, and his own game going on.
class ClanScienceWeekPlay : public testing::PlaySession {
 protected:
  static constexpr const char* kClan = "c1a40000-0000-4000-8000-000000000001";
  static constexpr const char* kMate = "c1a40000-0000-4000-8000-000000000002";
  static constexpr std::int32_t kFirstScience = 101;

  std::int64_t Read(const std::string& sql, const std::string& key, std::int64_t none = -1) {
    auto db = Server();
    auto row = db.Prepare(sql);
    row.Bind(1, key);
    return row.Step() ? row.Int(0) : none;
  }
  std::int64_t SciencePoints() {
    auto db = Server();
    auto row = db.Prepare("SELECT points FROM clan_sciences WHERE clan_id = ? AND science_id = ?");
    row.Bind(1, std::string(kClan)).Bind(2, static_cast<std::int64_t>(kFirstScience));
    return row.Step() ? row.Int(0) : 0;
  }
  std::int64_t MatesBottles() {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, std::string(kMate)).Bind(2, std::to_string(bottleId));
    return row.Step() ? row.Int(0) : 0;
  }
  std::int32_t bottleId = 0;
};

TEST_F(ClanScienceWeekPlay, AScienceBoughtByAMateWhoLeftStaysTheClansAcrossTheWeeksEnd) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  bottleId = (*container->Resolve<config::ILootConfig>())[config::LootType::Bottle];
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(PutClan(kClan, "Deepwardens", "DW"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClan, AccountUid(), model::ClanRank::Leader));
  {
    auto db = Server();
    testing::StorePlayer(db, kMate, "Bramwell");
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, 5000)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, std::string(kMate))
        .Bind(2, std::to_string(bottleId))
        .Run();
  }
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClan, kMate, model::ClanRank::Member));

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  testing::OtherPlayer mate;
  {
    auto db = Server();
    mate.SignIn(*game, db, kMate);
  }
  const std::string clanPath = std::string("/api/clans/") + kClan;
  const std::string upgrade = clanPath + "/sciences/" + std::to_string(kFirstScience) + "/upgrade";
  const std::string paid = R"({"tier":0,"ads":0,"currency":)" + std::to_string(bottleId) + "}";
  (void)mate.Ok(platform::HttpMethod::Get, clanPath + "/sciences");
  const std::int64_t bottlesBefore = MatesBottles();
  const generic::Json bought = mate.Ok(platform::HttpMethod::Post, upgrade, paid);
  const std::int64_t points = SciencePoints();
  const std::int64_t spent = bottlesBefore - MatesBottles();
  EXPECT_GT(points, 0) << "the upgrade brings the clan points: " << generic::WriteJson(bought);
  EXPECT_GT(spent, 0) << "the upgrade is paid in bottles";
  EXPECT_EQ(Read("SELECT science_points FROM world_clans WHERE id = ?", kClan), points)
      << "the clan's science points count what its science holds";
  // The cooldown holds: a second upgrade at once is refused and takes nothing.
  EXPECT_EQ(mate.Send(platform::HttpMethod::Post, upgrade, paid).status, 403);
  EXPECT_EQ(SciencePoints(), points);
  EXPECT_EQ(bottlesBefore - MatesBottles(), spent) << "a refused upgrade spends nothing";

  // He leaves the clan; what he put into its science stays the clan's.
  EXPECT_EQ(mate.Send(platform::HttpMethod::Delete, clanPath + "/users/" + kMate).status, 200);
  EXPECT_EQ(Read("SELECT COUNT(*) FROM world_clan_members WHERE player_id = ?", kMate), 0);
  EXPECT_EQ(mate.Send(platform::HttpMethod::Post, upgrade, paid).status, 404)
      << "a player out of the clan buys nothing for it";
  generic::DateTime weekEnd;
  {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    weekEnd = local_server::world::Calendar::WeeklyReset(context);
  }
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Across the week's end, the leader's game started again.
  AwayFor(weekEnd + generic::TimeSpan::FromHours(1) - serverNow);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  {
    auto db = Server();
    mate.SignIn(*game, db, kMate);
  }
  EXPECT_EQ(SciencePoints(), points) << "the clan keeps its science past the week's end";
  EXPECT_EQ(Read("SELECT science_points FROM world_clans WHERE id = ?", kClan), points);
  EXPECT_EQ(bottlesBefore - MatesBottles(), spent) << "the bottles are spent once";
  EXPECT_EQ(mate.Send(platform::HttpMethod::Get, clanPath + "/sciences").status, 404)
      << "the clan's sciences are its members' to read";
  EXPECT_EQ(Read("SELECT rank FROM world_clan_members WHERE player_id = ?", AccountUid()),
            static_cast<std::int64_t>(model::ClanRank::Leader))
      << "the leader stays his clan's";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app
