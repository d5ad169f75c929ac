/*
 * Runs the local notifications controller over the real factories, with stubs for the game data
 * and a service that records what it is given. The fixture connects the notifier and the factories
 * before OnInjected and ends with OnDispose. One test sends a forecast through
 * SetScheduledNotifications and reads the recorded list, to see which notifications survive the
 * limits on count, time and night. The other sends session data through the notifier and checks
 * how it affects Enabled and the stored preference.
 */
#include "features/notifications/local_notifications_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "config/heroes/heroes_config.h"
#include "features/notifications/device_notifications.h"
#include "features/notifications/notification_texts.h"
#include "model/clans/clan_profile.h"
#include "model/events/networking_session_events.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "notification_fixtures.h"

namespace orvik::features::notifications {
namespace {

using generic::DateTime;
using model::NotificationType;

// BaseHeroes returns a reference, so the empty list has to be a member that lives as long as the
// stub.
struct NoBaseHeroes final : model::IHeroesController {
  const std::vector<std::int32_t>& BaseHeroes() const override { return none; }
  void DisableHero(std::int32_t, double, bool) override {}
  std::vector<std::int32_t> none;
};

struct NoSteps final : model::IAchievementsController {
  bool AnyRecentAchievements() const override { return false; }
  std::vector<model::AchievementInfo> GetAchievementInfos() const override { return {}; }
  float GetOverallProgress() const override { return 0; }
  void RequestUpdate(bool) override {}
  void WatchPendingAchievements() override {}
  std::vector<model::AchievementStat> TryUncompleted() const override { return {}; }
  std::vector<model::AchievementData> GetUncompleted(const model::AchievementStat&) const override {
    return {};
  }
};

// The real factories over a player with no heroes, no achievements and no clan.
class Factories final : public ILocalNotificationsFactory {
 public:
  // The factories are given the addresses of this object's own members, so it has to stay in place
  // while they are in use. The texts come from outside and must outlive it.
  explicit Factories(localization::ILocalization& texts) {
    localization.Localization = &texts;
    heroes.HeroesConfig = &heroesConfig;
    heroes.HeroesController = &baseHeroes;
    heroes.HeroesProfile = &heroesProfile;
    heroes.Localization = &localization;
    gold.Localization = &localization;
    achievements.AchievementsController = &steps;
    achievements.Localization = &localization;
    // One object serves as both tables; each assignment converts it to a different base interface.
    misc.LevelsConfig = &tables;
    misc.MobsConfig = &tables;
    misc.DailyBossesConfig = &dailyBosses;
    misc.Localization = &localization;
    misc.UserProfile = &user;
    misc.ClanProfile = &clan;
    misc.DailyBossController = &boss;
  }
  HeroNotificationsFactory& Heroes() override { return heroes; }
  MiscNotificationsFactory& Misc() override { return misc; }
  GoldNotificationsFactory& Gold() override { return gold; }
  AchievementNotificationsFactory& Achievements() override { return achievements; }

  LocalNotificationsLocalization localization;
  config::HeroesConfig heroesConfig;
  NoBaseHeroes baseHeroes;
  model::HeroesProfile heroesProfile;
  NoSteps steps;
  testing::Tables tables;
  testing::DailyBosses dailyBosses{tables};
  model::UserProfile user;
  model::ClanProfile clan;
  testing::Attackable boss;
  HeroNotificationsFactory heroes;
  MiscNotificationsFactory misc;
  GoldNotificationsFactory gold;
  AchievementNotificationsFactory achievements;
};

class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto service = std::make_unique<RecordingLocalNotifications>(prefs);
    // The raw pointer is taken before the service is moved into the controller. It is only good
    // while the controller keeps the service alive.
    recording = service.get();
    controller = std::make_unique<LocalNotificationsController>(prefs, std::move(service));
    controller->NetworkingNotifier = &networking;
    controller->Factory = &factories;
    // The notifier and the factories are set before this call, so they are in place when the
    // controller starts its work.
    controller->OnInjected();
  }
  void TearDown() override { controller->OnDispose(); }

  platform::Preferences prefs{std::filesystem::temp_directory_path() / "gloomdelver_unsaved_prefs.txt"};
  framework::Notifier<model::INetworkingEvent> networking;
  testing::KeyTexts texts;
  Factories factories{texts};
  RecordingLocalNotifications* recording = nullptr;
  // Declared last and so destroyed first, while the preferences, the notifier and the factories it
  // points to still exist.
  std::unique_ptr<LocalNotificationsController> controller;
};

TEST_F(ControllerTest, KeepsTenProgressNotificationsInOrderOutsideTheNightAndEveryFixedOne) {
  // Noon; the gold passes a mark at each record. The first mark comes too early, fourteen fall in the
  // afternoon, one at 22:15 and one past 167 hours.
  const DateTime now(2026, 3, 3, 12, 0);
  std::vector<testing::Row> rows{{1, 1800, 1e3}};
  // Each record has a thousand times the gold of the one before, so each passes a new mark. For k
  // = 1 that is 10^6 at 5400 s, or 13:30; for k = 14 it is 10^45 at 28800 s, or 20:00, still an
  // hour before night.
  for (int k = 1; k <= 14; ++k) rows.push_back({1 + k, 3600.0 + k * 1800, std::pow(10.0, 3 * (k + 1))});
  // 36900 s after noon is 22:15, inside the night. The next row, at 601300 s, lies 100 s past the
  // 167 hours.
  rows.push_back({16, 36900, 1e48});
  rows.push_back({17, 601300, 1e51});
  const auto stats = testing::Forecast(rows, {18, 604000, 1e54});
  controller->SetScheduledNotifications(testing::Snapshot(0, now), stats);

  const auto& sent = recording->Scheduled();
  // Ten gold notifications, the most that are kept, and the two fixed reminders, which come after
  // them and do not count towards the ten.
  ASSERT_EQ(sent.size(), 12u);
  std::vector<double> afternoon;
  for (int k = 1; k <= 14; ++k) afternoon.push_back(3600.0 + k * 1800);
  double previous = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(sent[i].Type, NotificationType::Gold);
    const double seconds = (sent[i].FireTime - now).TotalSeconds();
    // Any ten of the fourteen afternoon times will do, as long as they rise strictly. The marks at
    // 1800 s, 36900 s and 601300 s are not among the allowed times.
    EXPECT_NE(std::find(afternoon.begin(), afternoon.end(), seconds), afternoon.end()) << seconds;
    EXPECT_GT(seconds, previous);
    previous = seconds;
  }
  EXPECT_EQ(sent[10].Type, NotificationType::OverTime);
  EXPECT_EQ(sent[10].FireTime, DateTime(2026, 3, 10, 12, 0));
  EXPECT_EQ(sent[11].FireTime, DateTime(2026, 4, 1, 12, 0));

  // Scheduling again replaces the first generation.
  controller->SetScheduledNotifications(testing::Snapshot(0, now), testing::Forecast({}, {1, 0, 0}));
  // This forecast ends with no gold, so no mark is passed and only the two reminders are left.
  EXPECT_EQ(recording->Scheduled().size(), 2u);
}

TEST_F(ControllerTest, TakesTheServerChoiceOnlyUntilTheDeviceHasOne) {
  // With no choice stored yet, notifications are on.
  EXPECT_TRUE(controller->Enabled());
  model::PlayerPrivateData data;
  data.PushNotificationsEnabled = false;
  networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::PlayerPrivateData>>(data);
  EXPECT_FALSE(controller->Enabled());
  // The server's refusal is now stored as 0. The default of -1 tells that apart from a key that
  // was never written.
  EXPECT_EQ(prefs.GetInt(model::ILocalNotificationsController::EnabledKey, -1), 0);
  data.PushNotificationsEnabled = true;
  networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::PlayerPrivateData>>(data);
  // The stored 0 counts as the device's own choice, so a later yes from the server changes
  // nothing.
  EXPECT_FALSE(controller->Enabled());
}

}  // namespace
}  // namespace orvik::features::notifications
