/*
 * Reads the system's two clocks: UtcNow shifts the wall clock onto DateTime's tick count, while
 * SinceStart measures the steady clock against the reading stored by the constructor.
 */
#include "generic/time/clock.h"

#include <chrono>

namespace orvik::generic {
namespace {

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SystemClock::SystemClock() : _startNanoseconds(SteadyNanoseconds()) {}

DateTime SystemClock::UtcNow() const {
  // The system clock counts from 1970 in universal time, leap seconds aside.
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 nanoseconds, so 1550 nanoseconds after the epoch count as 15 ticks.
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks);
}

TimeSpan SystemClock::SinceStart() const { return TimeSpan((SteadyNanoseconds() - _startNanoseconds) / 100); }

}  // namespace orvik::generic
