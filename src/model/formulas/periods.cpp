/*
 * Converts between tick times and week or day numbers by measuring from one shifted origin.
 * Lookups floor the distance to that origin and the start functions multiply back from it, so both
 * directions must be given the same offset.
 */
#include "model/formulas/periods.h"

#include "generic/time/time_span.h"

namespace orvik::model::periods {

namespace {

using generic::DateTime;
using generic::TimeSpan;

constexpr std::int64_t kTicksPerWeek = 7 * TimeSpan::TicksPerDay;

// Rounds toward minus infinity, so that times before the reference fall in earlier weeks and days.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  // Integer division drops the fraction toward zero, so only a negative value with a remainder
  // needs one less: -1 / 7 gives 0 and becomes -1, while -7 / 7 stays -1.
  std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// A positive offset moves every boundary later: with 3, weeks and days begin at 03:00 on the
// reference clock.
std::int64_t Origin(std::int32_t offsetHours) {
  return ReferenceStart().Ticks() + static_cast<std::int64_t>(offsetHours) * TimeSpan::TicksPerHour;
}

}  // namespace

DateTime ReferenceStart() { return DateTime(2026, 3, 30); }

std::int32_t PeriodOf(DateTime time, std::int32_t offsetHours) {
  return static_cast<std::int32_t>(FloorDiv(time.Ticks() - Origin(offsetHours), kTicksPerWeek) +
                                   kReferencePeriod);
}

DateTime PeriodStart(std::int32_t period, std::int32_t offsetHours) {
  return DateTime(Origin(offsetHours) +
                  (static_cast<std::int64_t>(period) - kReferencePeriod) * kTicksPerWeek);
}

DateTime PeriodEnd(std::int32_t period, std::int32_t offsetHours) {
  return PeriodStart(period + 1, offsetHours);
}

std::int64_t DayOf(DateTime time, std::int32_t offsetHours) {
  return FloorDiv(time.Ticks() - Origin(offsetHours), TimeSpan::TicksPerDay);
}

DateTime DayStart(std::int64_t day, std::int32_t offsetHours) {
  return DateTime(Origin(offsetHours) + day * TimeSpan::TicksPerDay);
}

}  // namespace orvik::model::periods
