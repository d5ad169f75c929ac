#pragma once

#include "model/notifications/local_notifications_controller.h"

namespace orvik::platform {
class Preferences;
}

namespace orvik::app::absent {

// Local notifications until the scheduling comes: the player's choice is kept on the device, and
// nothing is ever scheduled, so there is nothing to reset.
class UnscheduledNotifications final : public model::ILocalNotificationsController {
 public:
  explicit UnscheduledNotifications(platform::Preferences& prefs) : _prefs(prefs) {}

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void ResetNotifications() override {}

 private:
  platform::Preferences& _prefs;
};

}  // namespace orvik::app::absent
