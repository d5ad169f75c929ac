// The game's clock: server time anchored at each server report and moved on by real time, which does
// not follow the game's time scale. A report may set it back, so that what the game shows and counts
// toward follows the server; whatever steps by the difference of two readings, as a fight's clock does,
// takes no step back.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/time/date_time_provider.h"

namespace orvik::generic {
class IClock;
}  // namespace orvik::generic

namespace orvik::net {
class ICommonSessionController;
}  // namespace orvik::net

namespace orvik::core {

class DateTimeProvider final : public model::IDateTimeProvider,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  // The real-time clock; its time since start is the time since start-up.
  DEPENDENCY(generic::IClock, Clock);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  bool Initialized() const override { return _lastOnlineTime > generic::DateTime::MinValue(); }
  generic::DateTime OnlineSyncTime() const override;
  float GetTimeSinceSessionStart() const override { return TimeSinceStartup() - _sessionStartSync; }
  float GetTimeSinceLoadComplete() const override { return TimeSinceStartup() - _loadCompleteSync; }
  generic::DateTime FirstSessionTime() const override { return _firstSessionTime; }
  generic::DateTime StartSessionTime() const override { return _startSessionTime; }

  // Seconds of real time since start-up.
  float TimeSinceStartup() const;
  // Resource loading completed now; one value for the whole process.
  static void SetLoadCompleteSync(float timeSinceStartup) { _loadCompleteSync = timeSinceStartup; }

  void OnServerTimeReceived(generic::DateTime time, bool start);
  void OnSessionRequested();

 private:
  void Please(bool subscribe);

  static inline float _loadCompleteSync = 0;

  generic::DateTime _lastOnlineTime = generic::DateTime::MinValue();
  float _startupTimeSync = 0;
  float _sessionStartSync = 0;
  generic::DateTime _startSessionTime = generic::DateTime::MinValue();
  generic::DateTime _firstSessionTime = generic::DateTime::MinValue();
};

}  // namespace orvik::core
