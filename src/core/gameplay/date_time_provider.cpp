/*
 * Derives the current online time from the last server report plus the real time passed since it.
 * A report stores the server time and the local reading together, and OnlineSyncTime combines the
 * two on demand. Until a report arrives, the session's start time serves as the anchor if there is
 * one.
 */
#include "core/gameplay/date_time_provider.h"

#include "generic/time/clock.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "net/session/common_session_controller.h"

namespace orvik::core {

float DateTimeProvider::TimeSinceStartup() const {
  return Clock ? static_cast<float>(Clock->SinceStart().TotalSeconds()) : 0.0F;
}

generic::DateTime DateTimeProvider::OnlineSyncTime() const {
  generic::DateTime anchor = generic::DateTime::MinValue();
  if (Initialized()) {
    anchor = _lastOnlineTime;
  } else if (CommonSessionController && CommonSessionController->SessionStartTime() > anchor) {
    anchor = CommonSessionController->SessionStartTime();
  }
  // If the server reported T when the local clock read 100 s, a reading at 130 s gives T plus 30
  // s. With no anchor at all the result still moves, counted from MinValue.
  const double elapsed = static_cast<double>(TimeSinceStartup() - _startupTimeSync);
  return anchor + generic::TimeSpan::FromSeconds(elapsed);
}

void DateTimeProvider::OnServerTimeReceived(generic::DateTime time, bool start) {
  // The two fields form one anchor and must change together, or the elapsed time would be added to
  // the wrong base.
  _lastOnlineTime = time;
  _startupTimeSync = TimeSinceStartup();
  if (start) {
    _startSessionTime = time;
  }
  // MinValue marks an unset time, so the first report of the process is kept and later ones do not
  // overwrite it.
  if (_firstSessionTime == generic::DateTime::MinValue()) {
    _firstSessionTime = time;
  }
}

void DateTimeProvider::OnSessionRequested() { _sessionStartSync = TimeSinceStartup(); }

void DateTimeProvider::Please(bool subscribe) {
  if (!NetworkingNotifier) {
    return;
  }
  NetworkingNotifier->Please<model::NetworkingEvents::ServerTimeReceived>(
      subscribe, this, &DateTimeProvider::OnServerTimeReceived);
  NetworkingNotifier->Please<model::NetworkingSessionEvents::SessionRequested>(
      subscribe, this, &DateTimeProvider::OnSessionRequested);
}

}  // namespace orvik::core
