/*
 * Stores whether notifications are wanted, picks the device service and replaces the whole
 * schedule in one pass. SetScheduledNotifications cancels what exists, lets the four factories
 * create candidates from the snapshot and the forecast, filters and trims them, then sends the
 * rest. The factories are shared objects, and the achievement one carries a mode that must be set
 * before each use.
 */
#include "features/notifications/local_notifications_controller.h"

#include "engine/split/platform_split.h"
#include "features/notifications/device_notifications.h"
#include "framework/container/factory_container.h"
#include "generic/random/random.h"
#include "model/events/networking_session_events.h"
#include "model/players/player_records.h"
#include "platform/storage/preferences.h"

namespace orvik::features::notifications {

using model::LocalNotification;

namespace {

// The achievement statistics forecast, in this order.
constexpr config::AchievementType kForecastStatistics[] = {
    config::AchievementType::GoldEarned, config::AchievementType::GoldEarnedTotal,
    config::AchievementType::MobsKilled, config::AchievementType::BossesKilled,
    config::AchievementType::MaxLevel};

// Appends only, so one list can collect the results of several factories.
void KeepNormalDaytime(const std::vector<LocalNotification>& from, std::vector<LocalNotification>& into) {
  for (const LocalNotification& notification : from)
    if (notification.Schedule == model::PushTime::Normal && !notification.Night())
      into.push_back(notification);
}

}  // namespace

// The factories are plain members that the container didn't create, so their dependencies have to
// be filled in here.
void LocalNotificationsFactory::OnInjected() {
  FactoryContainer->BuildUp(_heroes);
  FactoryContainer->BuildUp(_misc);
  FactoryContainer->BuildUp(_gold);
  FactoryContainer->BuildUp(_achievements);
}

void LocalNotificationsController::OnInjected() {
  NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<model::PlayerPrivateData>>(
      true, this, &LocalNotificationsController::OnPrivateData);
}

// Must name the same event and handler as OnInjected, or the subscription would outlast the
// controller's disposal.
void LocalNotificationsController::OnDispose() {
  NetworkingNotifier->Please<model::NetworkingSessionEvents::ApplySessionData<model::PlayerPrivateData>>(
      false, this, &LocalNotificationsController::OnPrivateData);
}

// SetEnabled writes the very key tested here, so the first session's value sticks and later ones
// are ignored.
void LocalNotificationsController::OnPrivateData(model::PlayerPrivateData data) {
  // The server's choice is taken only until the device has one of its own.
  if (!_prefs.HasKey(EnabledKey)) SetEnabled(data.PushNotificationsEnabled);
}

// A device without a stored choice counts as enabled.
bool LocalNotificationsController::Enabled() const { return _prefs.GetInt(EnabledKey, 1) == 1; }

void LocalNotificationsController::SetEnabled(bool enabled) { _prefs.SetInt(EnabledKey, enabled ? 1 : 0); }

std::unique_ptr<model::ILocalNotifications2> LocalNotificationsController::MakeService(
    platform::Preferences& prefs) {
  if (engine::SplitBase::CurrentPlatform() == engine::Platform::SelfStandalone)
    return std::make_unique<RecordingLocalNotifications>(prefs);
  return std::make_unique<LocalNotificationsEditor2>();
}

// Creates the service on first use; one passed to the constructor is kept.
model::ILocalNotifications2& LocalNotificationsController::Notifications() {
  if (!_notifications) _notifications = MakeService(_prefs);
  return *_notifications;
}

void LocalNotificationsController::ResetNotifications() {
  Notifications().CancelAllDisplayed();
  Notifications().CancelAllScheduled();
}

void LocalNotificationsController::SetScheduledNotifications(
    const model::LocalNotificationsSnapshot& snapshot, const core::idle::Stats& stats) {
  // Cancelling comes first, since a later call would also wipe the new set.
  ResetNotifications();
  HeroNotificationsFactory& heroFactory = Factory->Heroes();
  const auto heroes = heroFactory.Create(snapshot, stats, heroFactory.Prepare(snapshot));
  GoldNotificationsFactory& goldFactory = Factory->Gold();
  const auto gold = goldFactory.Create(snapshot, stats, goldFactory.Prepare(snapshot));
  AchievementNotificationsFactory& achievementFactory = Factory->Achievements();
  std::vector<std::pair<config::AchievementType, std::vector<model::AchievementData>>> steps;
  for (config::AchievementType statistic : kForecastStatistics) {
    // Prepare and Create both run under the current mode. After this loop it stands at MaxLevel,
    // so the next loop has to set it again for each statistic.
    achievementFactory.Mode = statistic;
    steps.emplace_back(statistic, achievementFactory.Prepare(snapshot));
  }
  std::vector<std::vector<LocalNotification>> achievements;
  for (const auto& [statistic, datas] : steps) {
    achievementFactory.Mode = statistic;
    achievements.push_back(achievementFactory.Create(snapshot, stats, datas));
  }
  const auto misc = Factory->Misc().Create(snapshot, stats);

  std::vector<LocalNotification> send;
  KeepNormalDaytime(heroes, send);
  KeepNormalDaytime(gold, send);
  for (const auto& list : achievements) KeepNormalDaytime(list, send);
  // Drops random entries until the limit holds, keeping the others in order: of 14 candidates,
  // four go.
  while (send.size() > MaxProgressNotifications) {
    const auto index = generic::random_utils::Shared().Next(0, static_cast<std::int32_t>(send.size()));
    send.erase(send.begin() + index);
  }
  // Added after the trimming, so these neither count towards the limit nor get dropped by it: ten
  // progress notifications and three of these make 13.
  for (const LocalNotification& notification : misc)
    if (!notification.Night()) send.push_back(notification);
  for (const LocalNotification& notification : send) Notifications().Send(notification);
}

}  // namespace orvik::features::notifications
