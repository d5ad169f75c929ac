#pragma once

namespace orvik::model {

// The player's choice of local notifications and the schedule built from it.
class ILocalNotificationsController {
 public:
  // The device's preference under this key: 1 when notifications are wanted, on when absent.
  static constexpr const char* EnabledKey = "NOTIFICATIONS_ENABLED";

  virtual ~ILocalNotificationsController() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Cancels everything scheduled and clears what the platform has shown.
  virtual void ResetNotifications() = 0;
};

}  // namespace orvik::model
