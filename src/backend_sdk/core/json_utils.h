#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backend_sdk/core/guid.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// The SDK's date text, "yyyy-MM-ddTHH:mm:ss.fffZ" in universal time.
struct DateHelper {
  static constexpr orvik::generic::DateTime Epoch() { return orvik::generic::DateTime::UnixEpoch(); }
  static std::string DateToString(orvik::generic::DateTime date);
  static std::string StringFromDate(orvik::generic::DateTime date) { return DateToString(date); }
  // Logs and gives the minimum date for a text that is not a date.
  static orvik::generic::DateTime DateFromString(std::string_view text);
  static orvik::generic::DateTime FromUnixTime(std::int64_t seconds);
};

// The text form of an optional GUID, or none.
struct NullableGuidToString {
  static std::optional<std::string> ToStringOrNull(const std::optional<Guid>& id) {
    return id ? std::optional<std::string>(id->ToString()) : std::nullopt;
  }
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

  static std::int32_t GetInt(const Json& json, std::string_view key);
  static std::optional<std::int32_t> GetIntNullable(const Json& json, std::string_view key);
  static float GetFloat(const Json& json, std::string_view key);
  // The member as an object or a list; null when it is missing or of another kind (which is logged).
  static const Json* GetDictionary(const Json& json, std::string_view key);
  static const Json* GetArray(const Json& json, std::string_view key);

  static std::optional<std::string> GetOptString(const Json& json, std::string_view key,
                                                 std::optional<std::string> fallback = std::nullopt);
  static bool GetOptBool(const Json& json, std::string_view key, bool fallback);
  static std::int32_t GetOptInt(const Json& json, std::string_view key, std::int32_t fallback);
  static float GetOptFloat(const Json& json, std::string_view key, float fallback);
  static orvik::generic::DateTime GetOptDate(const Json& json, std::string_view key,
                                             orvik::generic::DateTime fallback = {});
  static std::int64_t GetOptLong(const Json& json, std::string_view key, std::int64_t fallback = 0);
  // An empty or "null" text gives no date at once, whatever the fallback.
  static std::optional<orvik::generic::DateTime> GetOptDateNullable(
      const Json& json, std::string_view key,
      std::optional<orvik::generic::DateTime> fallback = std::nullopt);
  static Guid GetOptUid(const Json& json, std::string_view key, Guid fallback = {});
  static const Json* GetOptDictionary(const Json& json, std::string_view key, const Json* fallback = nullptr);
  static const Json* GetOptArray(const Json& json, std::string_view key, const Json* fallback = nullptr);

  // An enumeration by its name or number; a missing entry is not logged, a text that names no value
  // is ("Can't parse <text> as <type>"). Either gives the zero value, or the fallback.
  template <orvik::generic::NamedEnum E>
  static E GetEnum(const Json& json, std::string_view key) {
    return GetOptEnum<E>(json, key, E{});
  }
  template <orvik::generic::NamedEnum E>
  static E GetOptEnum(const Json& json, std::string_view key, E fallback) {
    std::optional<std::string> text = MemberText(json, key);
    if (!text) return fallback;
    if (auto value = orvik::generic::TryParseEnum<E>(*text)) return *value;
    LogUnparsable(*text, orvik::generic::EnumTableOf<E>().TypeName());
    return fallback;
  }

  // False for no text, the empty text and "null" in any case.
  static bool StringIsNotNull(const std::optional<std::string>& text);

 private:
  // The member's text when it is there and not null.
  static std::optional<std::string> MemberText(const Json& json, std::string_view key);
  static void LogUnparsable(std::string_view text, std::string_view typeName);
};

}  // namespace ostrel
