// The device notification services of the platforms without a notification centre of their own.
#pragma once

#include <vector>

#include "model/notifications/local_notifications_service.h"

namespace orvik::platform {
class Preferences;
}

namespace orvik::features::notifications {

// Does nothing: nothing is sent, nothing needs cancelling, and the permission is never asked.
class LocalNotificationsEditor2 final : public model::ILocalNotifications2 {
 public:
  bool PermissionsRequested() const override { return false; }
  bool PermissionsGranted() const override { return true; }
  void Send(const model::LocalNotification&) override {}
  void CancelAllDisplayed() override {}
  void CancelAllScheduled() override {}
  generic::Steps RequestPermissions() override;
};

// The desktop's service: the desktop keeps no notifications for a program that has quit, so what would
// be scheduled is recorded, in order, and cancelling clears the record. The desktop asks no permission:
// the question counts as put once asked, and the answer is always yes.
class RecordingLocalNotifications final : public model::ILocalNotifications2 {
 public:
  // The preference that records that the permission was asked.
  static constexpr const char* RequestedKey = "desktop_notifications_asked";

  explicit RecordingLocalNotifications(platform::Preferences& prefs) : _prefs(prefs) {}

  bool PermissionsRequested() const override;
  bool PermissionsGranted() const override { return true; }
  void Send(const model::LocalNotification& data) override { _scheduled.push_back(data); }
  void CancelAllDisplayed() override { ++_displayedCancels; }
  void CancelAllScheduled() override { _scheduled.clear(); }
  generic::Steps RequestPermissions() override;

  const std::vector<model::LocalNotification>& Scheduled() const { return _scheduled; }
  int DisplayedCancels() const { return _displayedCancels; }

 private:
  platform::Preferences& _prefs;
  std::vector<model::LocalNotification> _scheduled;
  int _displayedCancels = 0;
};

}  // namespace orvik::features::notifications
