#pragma once

#include <cstdint>

#include "generic/time/date_time.h"

// The date encoding of save snapshots: whole seconds since 2015-01-01 00:00:00 UTC.
namespace orvik::model::save_time {

generic::DateTime SaveDatesStartPoint();
// Seconds from the start point to the time, cut toward zero; negative before it.
std::int64_t SafeSerializeTime(const generic::DateTime& time);
// The start point plus the seconds; the start point itself when that leaves the calendar.
generic::DateTime SafeParseTime(std::int64_t seconds);

}  // namespace orvik::model::save_time
