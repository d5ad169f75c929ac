#pragma once

#include <string_view>

#include "generic/time/date_time.h"

namespace orvik::ui::date_utils {

// How long ago something happened, from 10 (under half a minute) down to 1 (three weeks or more, or
// a date that was never set).
int GetFreshness(generic::DateTime dt, generic::DateTime now);
// The text key of a freshness grade; a grade outside 2 to 10 takes the key of grade 1.
std::string_view GetFreshnessLocalizationKey(int freshness);
std::string_view GetFreshnessLocalizationKey(generic::DateTime dt, generic::DateTime now);

}  // namespace orvik::ui::date_utils
