#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend_sdk/core/guid.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// The SDK's date text, "yyyy-MM-ddTHH:mm:ss.fffZ" in universal time.
struct DateHelper {
  static std::string DateToString(orvik::generic::DateTime date);
  // The minimum date for a text that is not a date.
  static orvik::generic::DateTime DateFromString(std::string_view text);
};

// Typed reads from a JSON object. The mandatory forms log "Missing entry: <key>" when the member is
// missing or null and give the default; the optional forms log nothing.
struct JsonUtils {
  using Json = orvik::generic::Json;

  // A member's value as text: strings as they are, other scalars in their JSON form.
  static std::optional<std::string> TextOf(const Json& value);

  static std::optional<std::string> GetString(const Json& json, std::string_view key);
  static std::int64_t GetLong(const Json& json, std::string_view key);
  static bool GetBool(const Json& json, std::string_view key);
  static orvik::generic::DateTime GetDate(const Json& json, std::string_view key);
  // Throws XelException for a malformed GUID text.
  static Guid GetUid(const Json& json, std::string_view key);

  static std::optional<std::string> GetOptString(const Json& json, std::string_view key,
                                                 std::optional<std::string> fallback = std::nullopt);
  static bool GetOptBool(const Json& json, std::string_view key, bool fallback);
  static std::int32_t GetOptInt(const Json& json, std::string_view key, std::int32_t fallback);
  static float GetOptFloat(const Json& json, std::string_view key, float fallback);
  static orvik::generic::DateTime GetOptDate(const Json& json, std::string_view key,
                                             orvik::generic::DateTime fallback = {});
};

}  // namespace ostrel
