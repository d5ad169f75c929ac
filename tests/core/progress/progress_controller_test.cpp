/*
 * Sends warps over the world's networking notifier and checks what the progress controller then
 * reports on a stat notifier. Warps go through one helper that puts the same level into the three
 * level fields, so current and best never differ in the data sent. The stat notifier and the user
 * profile belong to the fixture, and SetUp hands them to the world's controller before a warp is
 * sent.
 */
#include "core/progress/progress_controller.h"

#include <gtest/gtest.h>

#include "../support/clicker_world.h"
#include "model/events/networking_events.h"
#include "model/events/stat_events.h"
#include "model/players/user_profile.h"
#include "model/save/warp_data.h"

namespace orvik::core {
namespace {

struct WarpReports : generic::Tracked {
  std::vector<std::pair<std::int32_t, std::int32_t>> heard;
  void OnReached(std::int32_t reached, std::int32_t before) { heard.emplace_back(reached, before); }
};

class ProgressWarpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.progressController.StatNotifier = &stats;
    w.progressController.UserProfile = &user;
    stats.Subscribe<model::StatEvents::TimeWarpNewMaxLevelReached>(&reports, &WarpReports::OnReached);
  }
  void Warp(std::int32_t maxReached) {
    auto warp = std::make_shared<model::WarpData>();
    warp->MaxReachedLevel = maxReached;
    warp->CurrentMaxLevel = maxReached;
    warp->CurrentLevel = maxReached;
    w.h.networking.Notify<model::NetworkingEvents::TimeWarped>(std::shared_ptr<const model::WarpData>(warp));
  }

  testing::ClickerWorld w;
  framework::Notifier<model::IStatEvent> stats;
  model::UserProfile user;
  WarpReports reports;
};

TEST_F(ProgressWarpTest, AFirstProfileCarriedPastItsBestLevelIsReportedWithTheOldBest) {
  const std::int32_t before = w.progress.MaxReachedLevel();
  Warp(before + 7);
  // The pair is (level reached, best before the warp), so 7 levels up gives (before + 7, before).
  ASSERT_EQ(reports.heard.size(), 1U);
  EXPECT_EQ(reports.heard[0], std::make_pair(before + 7, before));
  EXPECT_EQ(w.progress.MaxReachedLevel(), before + 7);

  // A warp that reaches no new best, and any warp of a later profile, says nothing.
  Warp(before + 7);
  // The level still climbs to before + 20 below; clearing FirstProfile silences just the report.
  user.Data().FirstProfile = false;
  Warp(before + 20);
  EXPECT_EQ(reports.heard.size(), 1U);
  EXPECT_EQ(w.progress.MaxReachedLevel(), before + 20);
}

}  // namespace
}  // namespace orvik::core
