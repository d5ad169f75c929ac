#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"

// The forgiving reads of server dictionaries: a missing key or a value of the wrong kind gives the
// default, and nothing throws.
namespace orvik::model::dict {

// Any number (an integer wraps to 32 bits, a fraction is cut toward zero and saturates) or a decimal
// text; else the default.
std::int32_t GetInt(const generic::Json& object, std::string_view key, std::int32_t defaultValue = 0);
std::int64_t GetLong(const generic::Json& object, std::string_view key, std::int64_t defaultValue = 0);
double GetDouble(const generic::Json& object, std::string_view key, double defaultValue = 0);
// A boolean, or the texts "true" and "false" in any letter case.
bool GetBool(const generic::Json& object, std::string_view key, bool defaultValue = false);
// A text; a null reads as none; any other kind gives the default.
std::optional<std::string> GetText(const generic::Json& object, std::string_view key,
                                   std::optional<std::string> defaultValue = std::nullopt);
// A date-time text in universal time; the smallest date-time when missing or unreadable.
generic::DateTime GetUniversalTime(const generic::Json& object, std::string_view key);
// The same date-time read with a chosen default.
generic::DateTime GetUniversalTime(const generic::Json& object, std::string_view key,
                                   const generic::DateTime& defaultValue);
// The object or array under the key, or null.
const generic::Json* GetObject(const generic::Json& object, std::string_view key);
const generic::Json* GetList(const generic::Json& object, std::string_view key);

// The amount in the dictionary form under the key; zero when missing or malformed.
generic::Quad GetQuad(const generic::Json& object, std::string_view key);

// The conversions of a single value; nullopt where the value does not convert.
std::optional<std::int32_t> ToInt(const generic::Json& value);
std::optional<std::int64_t> ToLong(const generic::Json& value);

// A named value written by its name in any letter case, or by its number; else the default.
template <class E>
E GetEnum(const generic::Json& object, std::string_view key, E defaultValue) {
  const generic::Json* value = object.Find(key);
  if (value == nullptr) return defaultValue;
  if (const std::string* name = value->IfString()) {
    if (auto named = generic::TryParseEnum<E>(*name, true)) return *named;
  }
  if (std::optional<std::int32_t> number = ToInt(*value)) return static_cast<E>(*number);
  return defaultValue;
}

}  // namespace orvik::model::dict
