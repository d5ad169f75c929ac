/*
 * Answers the permission request for both device services: one finishes without doing anything,
 * the other stores that the question was put and reports the standing answer to analytics.
 */
#include "features/notifications/device_notifications.h"

#include "features/analytics/stats_collection_controller.h"
#include "platform/storage/preferences.h"

namespace orvik::features::notifications {

generic::Steps LocalNotificationsEditor2::RequestPermissions() { co_return; }

// An unset key reads as 0, so the question counts as not yet put.
bool RecordingLocalNotifications::PermissionsRequested() const { return _prefs.GetInt(RequestedKey, 0) != 0; }

generic::Steps RecordingLocalNotifications::RequestPermissions() {
  // The desktop answers at once: nothing waits for a frame.
  _prefs.SetInt(RequestedKey, 1);
  analytics::StatsCollectionController::SendNotificationPermissionStatusEvent(PermissionsGranted());
  co_return;
}

}  // namespace orvik::features::notifications
