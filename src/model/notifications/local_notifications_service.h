// The device's notification service: schedules, cancels and asks permission for local notifications.
#pragma once

#include "generic/routines/steps.h"
#include "model/notifications/local_notification.h"

namespace orvik::model {

class ILocalNotifications2 {
 public:
  virtual ~ILocalNotifications2() = default;
  // The device records that its permission question has been put.
  virtual bool PermissionsRequested() const = 0;
  // The device lets the game post notifications.
  virtual bool PermissionsGranted() const = 0;
  virtual void Send(const LocalNotification& data) = 0;
  // Removes what the device shows of the game.
  virtual void CancelAllDisplayed() = 0;
  // Removes what waits for its time.
  virtual void CancelAllScheduled() = 0;
  // Asks the device, reports the answer to analytics and ends once it is known.
  virtual generic::Steps RequestPermissions() = 0;
};

}  // namespace orvik::model
