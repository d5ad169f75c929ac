/*
 * Stores the notification choice as 1 or 0; with nothing stored, it reads as enabled.
 */
#include "app/absent/unscheduled_notifications.h"

#include "platform/storage/preferences.h"

namespace orvik::app::absent {

bool UnscheduledNotifications::Enabled() const { return _prefs.GetInt(EnabledKey, 1) == 1; }

void UnscheduledNotifications::SetEnabled(bool enabled) { _prefs.SetInt(EnabledKey, enabled ? 1 : 0); }

}  // namespace orvik::app::absent
