/*
 * Converts save dates to and from whole seconds; 2015-01-01 00:01:30 is stored as 90.
 */
#include "model/save/save_time.h"

#include "generic/time/time_span.h"

namespace orvik::model::save_time {

using generic::DateTime;
using generic::TimeSpan;

DateTime SaveDatesStartPoint() { return DateTime(2015, 1, 1, 0, 0); }

std::int64_t SafeSerializeTime(const DateTime& time) {
  return (time.Ticks() - SaveDatesStartPoint().Ticks()) / TimeSpan::TicksPerSecond;
}

DateTime SafeParseTime(std::int64_t seconds) {
  const std::int64_t start = SaveDatesStartPoint().Ticks();
  // The limits are compared in seconds, before the multiplication, so a huge stored count cannot
  // overflow the 64-bit ticks.
  const std::int64_t lowest = -start / TimeSpan::TicksPerSecond;
  const std::int64_t highest = (DateTime::MaxTicks - start) / TimeSpan::TicksPerSecond;
  if (seconds < lowest || seconds > highest) return SaveDatesStartPoint();
  return DateTime(start + seconds * TimeSpan::TicksPerSecond);
}

}  // namespace orvik::model::save_time
