#pragma once

namespace orvik::model {

class ILocalNotifications2;

// The player's choice of local notifications and the device service that schedules them.
class ILocalNotificationsController {
 public:
  // The device's preference under this key: 1 when notifications are wanted, on when absent.
  static constexpr const char* EnabledKey = "NOTIFICATIONS_ENABLED";

  virtual ~ILocalNotificationsController() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // The device's service, chosen at the first call and kept.
  virtual ILocalNotifications2& Notifications() = 0;
  // Cancels everything scheduled and clears what the platform has shown.
  virtual void ResetNotifications() = 0;
};

}  // namespace orvik::model
