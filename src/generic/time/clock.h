// The clock that code reads the time from, handed to it rather than reached for, so that tests can
// set the time.
#pragma once

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::generic {

class IClock {
 public:
  virtual ~IClock() = default;
  // The current universal time.
  virtual DateTime UtcNow() const = 0;
  // Real time since the clock was made; never goes backward, whatever the wall clock does.
  virtual TimeSpan SinceStart() const = 0;
};

// The system's wall clock and its steady clock.
class SystemClock final : public IClock {
 public:
  SystemClock();
  DateTime UtcNow() const override;
  TimeSpan SinceStart() const override;

 private:
  int64_t _startNanoseconds;
};

// A clock that stands still until it is set or advanced.
class VirtualClock final : public IClock {
 public:
  explicit VirtualClock(DateTime now = DateTime(2024, 1, 1)) : _now(now) {}
  DateTime UtcNow() const override { return _now; }
  TimeSpan SinceStart() const override { return _sinceStart; }

  // Moves the wall clock only, as a device's time setting does.
  void Set(DateTime now) { _now = now; }
  // Lets time pass on both clocks; a negative span is ignored by the steady one.
  void Advance(TimeSpan span) {
    _now += span;
    if (span > TimeSpan::Zero()) _sinceStart += span;
  }

 private:
  DateTime _now;
  TimeSpan _sinceStart;
};

}  // namespace orvik::generic
