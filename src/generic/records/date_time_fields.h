#pragma once

#include <string>
#include <string_view>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::generic {

// Date-time members of records, in universal time: written as "yyyy-MM-dd HH:mm:ssZ" without the
// fraction of a second; read from the same places of a text (year, month, day, hour, minute, second),
// anything after the seconds ignored. A text too short or with a non-digit there fails with JsonError.
void ReadJsonValue(const Json& json, DateTime& value);
Json ToJsonValue(const DateTime& value);
bool ReadTextValue(std::string_view text, DateTime& value);
std::string ToTextValue(const DateTime& value);

}  // namespace orvik::generic
