/*
 * Checks the factories whose notifications depend on progress: gold marks, hero milestones and
 * achievement steps. The gold and achievement tests build a forecast and a snapshot, pass the
 * result of Prepare on to Create, and compare the fire times in seconds from now. A mark or step
 * fires at the first record that reaches it, and past the last record the gold tests expect a time
 * on a straight line to the end. The hero test calls ChooseMilestone directly and needs neither a
 * forecast nor a snapshot.
 */
#include "features/notifications/progress_factories.h"

#include <gtest/gtest.h>

#include "config/achievements/achievements_config.h"
#include "features/notifications/notification_texts.h"
#include "notification_fixtures.h"

namespace orvik::features::notifications {
namespace {

using generic::DateTime;
using generic::Quad;
using testing::Forecast;
using testing::Row;
using testing::Snapshot;

class GoldFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localization.Localization = &texts;
    factory.Localization = &localization;
  }
  std::vector<double> Seconds(const model::LocalNotificationsSnapshot& snapshot,
                              const core::idle::Stats& stats) {
    std::vector<double> seconds;
    // Create takes what Prepare made from the same snapshot, so both calls must be given the same
    // one.
    for (const auto& notification : factory.Create(snapshot, stats, factory.Prepare(snapshot)))
      seconds.push_back((notification.FireTime - now).TotalSeconds());
    return seconds;
  }

  const DateTime now{2026, 3, 3, 12, 0};
  testing::KeyTexts texts;
  LocalNotificationsLocalization localization;
  GoldNotificationsFactory factory;
};

TEST_F(GoldFactoryTest, AMarkFiresAtTheFirstRecordThatReachesIt) {
  // 5×10^5 now; the third record brings the 5×10^5 more that the million needs.
  const auto stats =
      Forecast({{1, 100, 1e5}, {2, 200, 3e5}, {3, 7200, 5e5}, {4, 9000, 6e5}}, {5, 10000, 7e5});
  // The second record brings the total to 8×10^5 and the third to exactly 10^6, so a record that
  // just equals a mark counts. The end, at 1.2×10^6, passes no further mark.
  EXPECT_EQ(Seconds(Snapshot(5e5, now), stats), (std::vector<double>{7200}));
}

TEST_F(GoldFactoryTest, PastTheLastRecordAMarkIsPlacedOnTheLineToTheEnd) {
  // From 0 at 0 s to 2×10^6 at the horizon, with no records: the million falls half way.
  const auto none = Forecast({}, {1, 0, 2e6});
  // The line rises by 2×10^6 over 604800 s. The thousand is 1/2000 of that, at 302.4 s, and the
  // million is half, at 302400 s.
  EXPECT_EQ(Seconds(Snapshot(0, now), none), (std::vector<double>{302.4, 302400}));
  // From the last record (10^5 at 1000 s) on to 1.1×10^6 at the end.
  const auto some = Forecast({{1, 500, 5e4}, {2, 1000, 1e5}}, {3, 2000, 1.1e6});
  const auto seconds = Seconds(Snapshot(0, now), some);
  ASSERT_EQ(seconds.size(), 2u);
  // The first record, with 5×10^4, is already past the thousand, so that mark takes the record's
  // time and no point on a line.
  EXPECT_EQ(seconds[0], 500);
  // The million needs 9×10^5 of the 10^6 still to come after the last record, which gives 0.9 of
  // the remaining 603800 s, or 544420 s in all. The 2000 s in the end row play no part.
  EXPECT_NEAR(seconds[1], 1000 + 0.9 * (604800 - 1000), 1e-6);
}

TEST_F(GoldFactoryTest, NothingWithoutGrowthOrWhenTheEndOnlyEqualsAMark) {
  // The gold only goes from 10 to 11, which passes no mark.
  EXPECT_TRUE(Seconds(Snapshot(10, now), Forecast({}, {1, 0, 1})).empty());
  auto snapshot = Snapshot(0, now);
  snapshot.goldMod = Quad(0);
  EXPECT_TRUE(Seconds(snapshot, Forecast({}, {1, 0, 1e9})).empty());
  // Unlike a record, the end state has to exceed a mark: ending at exactly 10^6 does not count as
  // reaching the million.
  EXPECT_EQ(Seconds(Snapshot(0, now), Forecast({}, {1, 0, 1e6})).size(), 1u);  // 10^3 only
}

TEST(HeroMilestones, FollowTheLevelAndTheCap) {
  using T = model::NotificationType;
  // The target is strictly above the level, so 1025 leads to 1050, and it may not exceed the cap,
  // so 1030 with a cap of 1040 gives nothing. Level 0 offers the purchase even with a cap of 0. In
  // rows where made is false, the type and target are only fillers.
  const struct {
    std::int32_t level, cap;
    bool made;
    T type;
    std::int32_t target;
  } cases[] = {{1010, 1100, true, T::CanUpgradeHero25LevelsAfter1000, 1025},
               {1025, 1100, true, T::CanUpgradeHero25LevelsAfter1000, 1050},
               {1030, 1040, false, T::Gold, 0},
               {0, 0, true, T::CanPurchaseHero, 1},
               {150, 150, false, T::Gold, 0},
               {150, 300, true, T::CanUpgradeHeroTo200, 200},
               {450, 1000, true, T::CanUpgradeHeroTo1000, 1000}};
  for (const auto& c : cases) {
    // Fresh for each case, so that nothing from the case before can pass for a result.
    HeroNotificationData data;
    EXPECT_EQ(HeroNotificationsFactory::ChooseMilestone(c.level, c.cap, data), c.made) << c.level;
    if (!c.made) continue;
    EXPECT_EQ(data.type, c.type) << c.level;
    EXPECT_EQ(data.arg, c.target) << c.level;
  }
}

class Steps final : public model::IAchievementsController {
 public:
  bool AnyRecentAchievements() const override { return false; }
  std::vector<model::AchievementInfo> GetAchievementInfos() const override { return {}; }
  float GetOverallProgress() const override { return 0; }
  void RequestUpdate(bool) override {}
  void WatchPendingAchievements() override {}
  std::vector<model::AchievementStat> TryUncompleted() const override { return {}; }
  // Gives the same steps whichever stat is asked about; the test fills the list directly.
  std::vector<model::AchievementData> GetUncompleted(const model::AchievementStat&) const override {
    return steps;
  }
  std::vector<model::AchievementData> steps;
};

// A config without the achievements: their names are left empty.
class NoAchievementNames final : public config::IAchievementsConfig {
 public:
  std::shared_ptr<const config::StatAchievementEntry> GetStat(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::AchievementEntry> GetAchievement(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::BadgeEntry> GetBadge(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::StatAchievementEntry> GetStatForAchievement(int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::SteamAchievementEntry> GetSteamAchievement(int32_t) const override {
    return nullptr;
  }
  std::vector<std::pair<std::shared_ptr<const config::AchievementEntry>,
                        std::shared_ptr<const config::SteamAchievementEntry>>>
  GetAllSteamAchievements() const override {
    return {};
  }
  const std::map<int32_t, std::shared_ptr<const config::AchievementEntry>>& Achievements() const override {
    return achievements;
  }
  std::map<int32_t, std::shared_ptr<const config::AchievementEntry>> achievements;
};

TEST(AchievementFactory, TheHighestLevelStepFiresAtTheFirstRecordOfThatLevel) {
  testing::KeyTexts texts;
  LocalNotificationsLocalization localization;
  localization.Localization = &texts;
  Steps controller;
  // Five steps around the forecast: three that its records reach, one that equals the end level
  // and one beyond it.
  for (int target : {121, 130, 134, 135, 140}) controller.steps.push_back({target, Quad(120), Quad(target)});
  AchievementNotificationsFactory factory;
  factory.Localization = &localization;
  factory.AchievementsController = &controller;
  factory.Mode = config::AchievementType::MaxLevel;
  NoAchievementNames names;
  factory.AchievementsConfig = &names;
  std::vector<Row> rows;
  // Level 120 is recorded at 1000 s and each further level 1000 s later, up to 134 at 15000 s.
  // Level 135 appears only in the end state.
  for (int level = 120; level <= 134; ++level) rows.push_back({level, 1000.0 * (level - 119), 0});
  const auto stats = Forecast(rows, {135, 20000, 0});
  const DateTime now(2026, 3, 3, 12, 0);
  auto snapshot = Snapshot(0, now);
  // The snapshot starts at level 120, like the first record, so no step is reached at the outset.
  snapshot.maxlevel = 120;
  snapshot.achievements = {{.ID = 3, .Progress = Quad(120)}};
  std::vector<double> seconds;
  for (const auto& n : factory.Create(snapshot, stats, factory.Prepare(snapshot)))
    seconds.push_back((n.FireTime - now).TotalSeconds());
  // Levels 121, 130 and 134 are recorded at 2000, 11000 and 15000 s. The step at 135 only equals
  // the end state and the one at 140 is never reached, so neither fires.
  EXPECT_EQ(seconds, (std::vector<double>{2000, 11000, 15000}));
}

}  // namespace
}  // namespace orvik::features::notifications
