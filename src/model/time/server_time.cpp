/*
 * Finds the bounds of the game day and week in UTC: it shifts the time back by the offset, cuts it
 * to midnight and shifts it forward again.
 */
#include "model/time/server_time.h"

#include "generic/time/time_span.h"

namespace orvik::model {

using generic::DateTime;
using generic::TimeSpan;

std::int32_t ServerTime::AdaptiveDayOfWeek(const DateTime& time) {
  auto day = static_cast<std::int32_t>(time.WeekDay());
  return day == 0 ? 7 : day;
}

DateTime ServerTime::Local() const { return _current - TimeSpan::FromHours(_offset); }

DateTime ServerTime::BeginningOfDay() const { return Local().Date() + TimeSpan::FromHours(_offset); }

DateTime ServerTime::EndOfDay() const { return BeginningOfDay() + TimeSpan::FromDays(1) - TimeSpan(1); }

DateTime ServerTime::BeginningOfWeek() const {
  DateTime local = Local();
  // Sunday counts as 7, so it goes back six days to the Monday of its own week.
  return (local + TimeSpan::FromDays(1 - AdaptiveDayOfWeek(local))).Date() + TimeSpan::FromHours(_offset);
}

DateTime ServerTime::EndOfWeek() const { return BeginningOfWeek() + TimeSpan::FromDays(7) - TimeSpan(1); }

bool ServerTime::IsSunday() const { return _current >= BeginningOfWeek() + TimeSpan::FromDays(6); }

std::int32_t ServerTime::DayOfWeek() const {
  std::int64_t seconds = (_current - BeginningOfWeek()).Ticks() / TimeSpan::TicksPerSecond;
  // On Sunday six whole days have passed: (6 + 1) % 7 is 0.
  return static_cast<std::int32_t>((seconds / 86400 + 1) % 7);
}

}  // namespace orvik::model
