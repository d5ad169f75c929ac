// The clock that code reads the time from, handed to it rather than reached for, so that tests can
// set the time.
#pragma once

#include <atomic>
#include <cstdint>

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

// A clock that stands still until it is set or advanced. Other threads may read it while it is moved
// (a server's threads under a test that steps the time).
class VirtualClock final : public IClock {
 public:
  explicit VirtualClock(DateTime now = DateTime(2024, 1, 1)) : _now(now.Ticks()) {}
  VirtualClock(const VirtualClock& other) : _now(other._now.load()), _sinceStart(other._sinceStart.load()) {}
  VirtualClock& operator=(const VirtualClock& other) {
    _now = other._now.load();
    _sinceStart = other._sinceStart.load();
    return *this;
  }
  DateTime UtcNow() const override { return DateTime(_now.load()); }
  TimeSpan SinceStart() const override { return TimeSpan(_sinceStart.load()); }

  // Moves the wall clock only, as a device's time setting does.
  void Set(DateTime now) { _now = now.Ticks(); }
  // Lets time pass on both clocks; a negative span is ignored by the steady one.
  void Advance(TimeSpan span) {
    std::int64_t was = _now.load();
    while (!_now.compare_exchange_weak(was, (DateTime(was) + span).Ticks())) {
    }
    if (span > TimeSpan::Zero()) _sinceStart += span.Ticks();
  }

 private:
  std::atomic<std::int64_t> _now;
  std::atomic<std::int64_t> _sinceStart{0};
};

// Another clock moved forward by whoever holds it, never backward: a running server's own clock, which
// its operator may move on to cross a day's end. Other threads may read it while it is moved.
class ForwardClock final : public IClock {
 public:
  explicit ForwardClock(const IClock& base) : _base(base) {}
  DateTime UtcNow() const override { return _base.UtcNow() + Ahead(); }
  TimeSpan SinceStart() const override { return _base.SinceStart() + Ahead(); }

  // Moves both clocks on by `span`; a span below nothing changes nothing and is refused.
  bool Forward(TimeSpan span) {
    if (span < TimeSpan::Zero()) return false;
    _ahead += span.Ticks();
    return true;
  }
  // How far the clock stands ahead of the one it runs from.
  TimeSpan Ahead() const { return TimeSpan(_ahead.load()); }

 private:
  const IClock& _base;
  std::atomic<std::int64_t> _ahead{0};
};

}  // namespace orvik::generic
