#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/time/date_time.h"

namespace orvik::ui::date_utils {

// How long ago something happened, from the freshest grade down; a grade compares as its number, so
// a fresher one is the greater.
ORVIK_ENUM(Freshness, std::int32_t, None = 0, VeryOld = 1, Old = 2, Week = 3, FewDays = 4, Day = 5,
           FewHours = 6, Hour = 7, HalfHour = 8, FewMinutes = 9, JustNow = 10)

// The grade of the time since `dt`: `VeryOld` from three weeks or for a date that was never set, down
// to `JustNow` under half a minute.
Freshness GetFreshness(generic::DateTime dt, generic::DateTime now);
// The text key of a freshness grade; `None`, `VeryOld` and any value without a key of its own take
// the very-old key.
std::string_view GetFreshnessLocalizationKey(Freshness freshness);
std::string_view GetFreshnessLocalizationKey(generic::DateTime dt, generic::DateTime now);

// The short local time in the language's culture, then ", " and the date unless `timeOnly`.
std::string FormatLocalTime(generic::DateTime time, bool timeOnly);
// "dd MMMM yyyy" in the language's culture, such as "05 March 2026".
std::string FormatLocalDate(generic::DateTime time);
// The same with the culture named, as "en-US" or "de"; an unknown culture writes the invariant form.
std::string FormatLocalTime(generic::DateTime time, bool timeOnly, std::string_view culture);
std::string FormatLocalDate(generic::DateTime time, std::string_view culture);

}  // namespace orvik::ui::date_utils
