// The notifications whose time comes from no threshold: stuck at a boss, the daily boss back, a clan
// timer run out, and the reminders after a week and after a month away.
#pragma once

#include <optional>
#include <vector>

#include "core/idle/idle_calculator.h"
#include "framework/container/dependent.h"
#include "model/notifications/local_notification.h"

namespace orvik::config {
class IDailyBossesConfig;
class ILevelsConfig;
class IMobsConfig;
}  // namespace orvik::config
namespace orvik::model {
class IClanProfile;
class IDailyBossController;
class IScienceController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::notifications {

class ILocalNotificationsLocalization;

class MiscNotificationsFactory final : public framework::IDependent {
 public:
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(config::IMobsConfig, MobsConfig);
  DEPENDENCY(config::IDailyBossesConfig, DailyBossesConfig);
  DEPENDENCY(ILocalNotificationsLocalization, Localization);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IClanProfile, ClanProfile);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(model::IDailyBossController, DailyBossController);

  std::vector<model::LocalNotification> Create(const model::LocalNotificationsSnapshot& snapshot,
                                               const core::idle::Stats& stats);

  // A time that is set and later than now.
  static bool CheckTime(const std::optional<generic::DateTime>& time, const generic::DateTime& currentTime) {
    return time.has_value() && *time > currentTime;
  }

 private:
  model::LocalNotification Create(const model::LocalNotificationsSnapshot& snapshot,
                                  model::NotificationType type, const generic::DateTime& fireTime);
  model::LocalNotification Create(const model::LocalNotificationsSnapshot& snapshot,
                                  const generic::DateTime& fireTime, bool shortn);
};

}  // namespace orvik::features::notifications
