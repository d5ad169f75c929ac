#pragma once

#include "generic/handlers/notification_list.h"

namespace orvik::generic {

// Lets an event through at most once per throttle delay and drops those in between; its owner
// advances it by each frame's time in seconds.
class EventThrottlerBase {
 public:
  float ThrottleDelay() const noexcept { return _throttleDelay; }
  // Applies from the next event on, against the time already accumulated.
  void SetThrottleDelay(float delay) noexcept { _throttleDelay = delay; }
  void Update(float time) noexcept { _elapsedTime += time; }

 protected:
  explicit EventThrottlerBase(float throttleDelay) noexcept : _throttleDelay(throttleDelay) {}
  // False when either value is not a number.
  bool CanDispatch() const noexcept { return _elapsedTime >= _throttleDelay; }

  float _elapsedTime = 0;
  float _throttleDelay;
};

// A throttler whose events carry the payloads `Args`: the first event after each full delay passes
// at once with its own payloads, and the time then starts again from zero.
template <class... Args>
class EventThrottler : public EventThrottlerBase {
 public:
  explicit EventThrottler(float throttleDelay) noexcept : EventThrottlerBase(throttleDelay) {}

  void HandleEvent(Args... args) {
    if (!CanDispatch()) return;
    // A handler that throws leaves the time as it was, so the next event passes as well.
    Dispatched.Raise(args...);
    _elapsedTime = 0;
  }

  NotificationList<Args...> Dispatched;
};

}  // namespace orvik::generic
