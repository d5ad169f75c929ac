/*
 * Checks the notifications that depend neither on gold nor on achievements: a boss that stops the
 * player, the return of the daily boss, and the two reminders. Make builds a forecast and a
 * snapshot from a few numbers, runs the factory on them and returns each kind with its distance
 * from now in hours. The lookups go through the shared tables, where a missing entry shows up as
 * null. The order of the results is part of what is checked, with the reminders last.
 */
#include "features/notifications/misc_factory.h"

#include <gtest/gtest.h>

#include "features/notifications/notification_texts.h"
#include "model/clans/clan_profile.h"
#include "model/players/user_profile.h"
#include "model/sieges/siege_services.h"
#include "notification_fixtures.h"

namespace orvik::features::notifications {
namespace {

using generic::DateTime;
using model::NotificationType;
using testing::Attackable;
using testing::DailyBosses;
using testing::Tables;

class MiscFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localization.Localization = &texts;
    factory.LevelsConfig = &tables;
    factory.MobsConfig = static_cast<config::IMobsConfig*>(&tables);
    factory.DailyBossesConfig = &dailyBosses;
    factory.Localization = &localization;
    factory.UserProfile = &user;
    factory.ClanProfile = &clan;
    factory.DailyBossController = &boss;
  }
  // The kinds made, each with its hours from now.
  std::vector<std::pair<NotificationType, double>> Make(const DateTime& now, std::int32_t stuckLevel,
                                                        double stuckAfter, std::int32_t dailyBoss = 0) {
    core::idle::Stats stats;
    core::idle::Progress progress;
    progress.maxLevel = stuckLevel;
    // Progress counts the seconds left of a forecast of 604800 s, or seven days. Being stuck after
    // 600 s is therefore written as 604200.
    progress.seconds = 604800 - stuckAfter;
    stats.StuckOnBoss(progress);
    auto snapshot = testing::Snapshot(0, now);
    snapshot.dailyBossConfigId = dailyBoss;
    std::vector<std::pair<NotificationType, double>> made;
    for (const auto& n : factory.Create(snapshot, stats))
      made.emplace_back(n.Type, (n.FireTime - now).TotalHours());
    return made;
  }

  testing::KeyTexts texts;
  LocalNotificationsLocalization localization;
  Tables tables;
  DailyBosses dailyBosses{tables};
  model::UserProfile user;
  model::ClanProfile clan;
  Attackable boss;
  MiscNotificationsFactory factory;
};

TEST_F(MiscFactoryTest, AStuckBossIsAnnouncedNoSoonerThanAnHourAndTheRemindersAtNoon) {
  const DateTime now(2026, 3, 3, 18, 0);
  using P = std::pair<NotificationType, double>;
  // Noon on 10 March and on 1 April.
  const P week{NotificationType::OverTime, 24 * 7 - 6};
  // From 18:00 to noon is six hours short of whole days: 24 * 29 - 6 is 690 hours, which leads
  // from 3 March 18:00 to 1 April 12:00.
  const P month{NotificationType::OverTime, 24 * 29 - 6};
  // 600 s is a sixth of an hour and is raised to the minimum of one hour. The three days in the
  // next check are above it and stay 72 hours.
  EXPECT_EQ(Make(now, 50, 600), (std::vector<P>{{NotificationType::StuckOnBoss, 1}, week, month}));
  EXPECT_EQ(Make(now, 50, 3 * 86400), (std::vector<P>{{NotificationType::StuckOnBoss, 72}, week, month}));
  // Level 0 means no boss stops the player, so only the reminders are made.
  EXPECT_EQ(Make(now, 0, 0), (std::vector<P>{week, month}));
}

TEST_F(MiscFactoryTest, ABossWithoutAMobEntryGivesNoStuckNotification) {
  const auto made = Make(DateTime(2026, 3, 3, 18, 0), 60, 600);
  // Level 60 does name a boss, but looking up its mob gives null. The stuck notification is
  // dropped and the reminders still come.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].first, NotificationType::OverTime);
}

TEST_F(MiscFactoryTest, TheDailyBossComesBackAtNoonTomorrowWhenItHasData) {
  const DateTime now(2026, 3, 3, 23, 30);
  // Config id 10 leads to boss 7, which the mob table knows. The stuck level is 0, so the third
  // notification can only be the daily boss.
  const auto made = Make(now, 0, 0, 10);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].first, NotificationType::DailyBoss);
  // 23:30 to noon is 12.5 hours. The tolerance is needed because the fire time falls just short of
  // noon.
  EXPECT_NEAR(made[0].second, 12.5, 1e-6);    // 11:59:59.9999999 the next day
  EXPECT_EQ(Make(now, 0, 0, 20).size(), 2u);  // a config id without an entry
  EXPECT_EQ(Make(now, 0, 0, 0).size(), 2u);   // no daily boss yet
}

}  // namespace
}  // namespace orvik::features::notifications
