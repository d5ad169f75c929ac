#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/science/sciences_config.h"
#include "core/loot/loot_stats.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/server/route_table.h"
#include "local_server/world/calendar.h"
#include "model/chat/chat_controller.h"
#include "model/chat/chat_message.h"
#include "model/clans/clan_members.h"
#include "model/stats/clicker_stats.h"
#include "platform/http/http_client.h"

namespace orvik::app {
namespace {

// A clanmate completes a science for his clan with his bottles, is held to his cooldown, and leaves the
// clan; the clan's leader restarts his game across the week's end and finds the science and the clan's
// science points still the clan's, the bottles spent once, and the science's bonus in his damage.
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
  // The heroes' damage multiplier, where the clan's completed damage sciences add their percent.
  double Damage() {
    const std::string key = std::string(core::LootStats::HeartsSoulsAndArtifactsModifierKey) + "_Neutral";
    return static_cast<double>(container->Resolve<model::IClickerStats>()->GetModifierValue(key));
  }
  std::int32_t bottleId = 0;
};

TEST_F(ClanScienceWeekPlay, AScienceBoughtByAMateWhoLeftStaysTheClansAcrossTheWeeksEnd) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  bottleId = (*container->Resolve<config::ILootConfig>())[config::LootType::Bottle];
  const auto science = container->Resolve<config::ISciencesConfig>()->GetEntry(kFirstScience);
  ASSERT_NE(science, nullptr);
  const std::int64_t complete = science->MaxProgress;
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
  // The clan has studied the science all but its last point, as after weeks of its members' upgrades.
  {
    auto db = Server();
    db.Prepare("INSERT INTO clan_sciences (clan_id, science_id, points) VALUES (?, ?, ?)")
        .Bind(1, std::string(kClan))
        .Bind(2, static_cast<std::int64_t>(kFirstScience))
        .Bind(3, complete - 1)
        .Run();
    db.Prepare("UPDATE world_clans SET science_points = ? WHERE id = ?")
        .Bind(1, complete - 1)
        .Bind(2, std::string(kClan))
        .Run();
  }

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  const double damageBefore = Damage();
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
  EXPECT_EQ(points, complete) << "the upgrade completes the science: " << generic::WriteJson(bought);
  EXPECT_GT(spent, 0) << "the upgrade is paid in bottles";
  EXPECT_EQ(Read("SELECT science_points FROM world_clans WHERE id = ?", kClan), points)
      << "the clan's science points count what its science holds";
  // A second upgrade of the complete science is refused and takes nothing.
  EXPECT_EQ(mate.Send(platform::HttpMethod::Post, upgrade, paid).status, 409);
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
  EXPECT_GT(Damage(), damageBefore) << "the completed science's bonus is in the leader's damage";
  // The clan's chat tells of the science completed, once, though the one who completed it has gone.
  auto* chat = container->Resolve<model::IChatController>();
  auto completions = [&] {
    auto& lines = chat->GetMessages(model::ChatType::Clan);
    int count = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i)
      count += lines.At(i).Type == model::ChatMessageType::ScienceCompleted ? 1 : 0;
    return count;
  };
  // The history the clan chat asks for when the player opens it.
  chat->GetHistory(model::ChatType::Clan, {});
  EXPECT_TRUE(Await([&] { return completions() > 0; }, 20)) << "the news of the science";
  EXPECT_EQ(completions(), 1);
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app
