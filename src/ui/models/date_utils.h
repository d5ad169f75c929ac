#pragma once

#include <string>
#include <string_view>

#include "generic/time/date_time.h"

namespace orvik::ui::date_utils {

// How long ago something happened, from 10 (under half a minute) down to 1 (three weeks or more, or
// a date that was never set).
int GetFreshness(generic::DateTime dt, generic::DateTime now);
// The text key of a freshness grade; a grade outside 2 to 10 takes the key of grade 1.
std::string_view GetFreshnessLocalizationKey(int freshness);
std::string_view GetFreshnessLocalizationKey(generic::DateTime dt, generic::DateTime now);

// The short local time in the language's culture, then ", " and the date unless `timeOnly`.
std::string FormatLocalTime(generic::DateTime time, bool timeOnly);
// "dd MMMM yyyy" in the language's culture, such as "05 March 2026".
std::string FormatLocalDate(generic::DateTime time);
// The same with the culture named, as "en-US" or "de"; an unknown culture writes the invariant form.
std::string FormatLocalTime(generic::DateTime time, bool timeOnly, std::string_view culture);
std::string FormatLocalDate(generic::DateTime time, std::string_view culture);

}  // namespace orvik::ui::date_utils
