// The player's local notifications: whether they are wanted, the device service that sends them, and
// the one operation that replaces everything scheduled with a fresh set.
#pragma once

#include <memory>

#include "features/notifications/misc_factory.h"
#include "features/notifications/progress_factories.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/notifications/local_notifications_service.h"
#include "platform/storage/preferences.h"

namespace orvik::framework {
class IFactoryContainer;
}
namespace orvik::model {
struct PlayerPrivateData;
}

namespace orvik::features::notifications {

// The four factories, built up once.
class ILocalNotificationsFactory {
 public:
  virtual ~ILocalNotificationsFactory() = default;
  virtual HeroNotificationsFactory& Heroes() = 0;
  virtual MiscNotificationsFactory& Misc() = 0;
  virtual GoldNotificationsFactory& Gold() = 0;
  virtual AchievementNotificationsFactory& Achievements() = 0;
};

class LocalNotificationsFactory final : public ILocalNotificationsFactory, public framework::IDependent {
 public:
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  void OnInjected() override;

  HeroNotificationsFactory& Heroes() override { return _heroes; }
  MiscNotificationsFactory& Misc() override { return _misc; }
  GoldNotificationsFactory& Gold() override { return _gold; }
  AchievementNotificationsFactory& Achievements() override { return _achievements; }

 private:
  HeroNotificationsFactory _heroes;
  MiscNotificationsFactory _misc;
  GoldNotificationsFactory _gold;
  AchievementNotificationsFactory _achievements;
};

class LocalNotificationsController final : public model::ILocalNotificationsController,
                                           public framework::IDependent,
                                           public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(ILocalNotificationsFactory, Factory);

  // The progress notifications kept at most; the fixed-time ones come in addition.
  static constexpr std::size_t MaxProgressNotifications = 10;

  // `service` replaces the platform's choice, for tests; none lets the platform choose.
  explicit LocalNotificationsController(platform::Preferences& prefs = platform::Preferences::Shared(),
                                        std::unique_ptr<model::ILocalNotifications2> service = nullptr)
      : _prefs(prefs), _notifications(std::move(service)) {}

  void OnInjected() override;
  void OnDispose() override;

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  model::ILocalNotifications2& Notifications() override;
  void ResetNotifications() override;
  // Cancels everything, then sends the week's notifications that fall outside the night: at most ten
  // progress notifications between one and 167 hours ahead, and every fixed-time one.
  void SetScheduledNotifications(const model::LocalNotificationsSnapshot& snapshot,
                                 const core::idle::Stats& stats);

  // The device service for a build platform: the recording one on the desktop, else the inert one,
  // since no mobile notification centre is reachable from this build.
  static std::unique_ptr<model::ILocalNotifications2> MakeService(platform::Preferences& prefs);

 private:
  void OnPrivateData(model::PlayerPrivateData data);

  platform::Preferences& _prefs;
  std::unique_ptr<model::ILocalNotifications2> _notifications;
};

}  // namespace orvik::features::notifications
