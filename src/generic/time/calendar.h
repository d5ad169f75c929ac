// Calendar steps over date-times: days, weeks, truncation and expiry.
#pragma once

#include <cstdint>
#include <optional>

#include "generic/time/date_time.h"

namespace orvik::generic::calendar {

// The date-time less its ticks modulo the span's; unchanged for a zero span.
DateTime Truncate(DateTime moment, TimeSpan span);
// -1 when there is no expiry, 0 once it has passed, else the seconds left with their fraction.
double SecondsUntilExpired(DateTime now, std::optional<DateTime> expired);
DateTime BeginOfDay(DateTime moment);
// The next midnight less one tick; 23:59:59.9999999 of the same day.
DateTime EndOfDay(DateTime moment);
DateTime Yesterday(DateTime moment);
// Midnight of the first date on or after the moment's date that falls on the day.
DateTime Next(DateTime moment, DayOfWeek day);
// Midnight of the last date on or before the moment's date that falls on the day.
DateTime Previous(DateTime moment, DayOfWeek day);
// Weeks run from Monday to Sunday.
DateTime BeginOfWeek(DateTime moment);
DateTime EndOfWeek(DateTime moment);

}  // namespace orvik::generic::calendar
