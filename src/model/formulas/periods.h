// The weeks and days of a realm: period numbers counted from the week that begins on Monday
// 2026-03-30, shifted by the realm's hour offset. The client and the server count them alike.
#pragma once

#include <cstdint>

#include "generic/time/date_time.h"

namespace orvik::model::periods {

// The number of the week that begins on the reference Monday.
inline constexpr std::int32_t kReferencePeriod = 500;

// Monday 2026-03-30 00:00:00 UTC.
generic::DateTime ReferenceStart();
// The week a time falls in: whole weeks from the reference Monday at `offsetHours`, plus 500; times
// before the reference give smaller numbers, never clamped.
std::int32_t PeriodOf(generic::DateTime time, std::int32_t offsetHours);
// The first tick of a week and the first tick of the week after it.
generic::DateTime PeriodStart(std::int32_t period, std::int32_t offsetHours);
generic::DateTime PeriodEnd(std::int32_t period, std::int32_t offsetHours);
// The realm day a time falls in, counted from the reference Monday (day 0) at `offsetHours`.
std::int64_t DayOf(generic::DateTime time, std::int32_t offsetHours);
generic::DateTime DayStart(std::int64_t day, std::int32_t offsetHours);

}  // namespace orvik::model::periods
