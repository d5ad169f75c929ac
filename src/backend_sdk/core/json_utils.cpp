#include "backend_sdk/core/json_utils.h"

#include <cctype>
#include <cstdio>

#include "backend_sdk/core/log.h"
#include "generic/text/parsing.h"

namespace ostrel {

using orvik::generic::DateTime;
using orvik::generic::Json;

std::string DateHelper::DateToString(DateTime date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.Year(), date.Month(),
                date.Day(), date.Hour(), date.Minute(), date.Second(), date.Millisecond());
  return text;
}

DateTime DateHelper::DateFromString(std::string_view text) {
  if (auto date = DateTime::TryParse(text)) return *date;
  Log::Error("Failed to parse date '" + std::string(text) + "'");
  return DateTime();
}

DateTime DateHelper::FromUnixTime(std::int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }

std::optional<std::string> JsonUtils::TextOf(const Json& value) {
  if (value.IsNull()) return std::nullopt;
  if (const std::string* text = value.IfString()) return *text;
  return orvik::generic::WriteJson(value);
}

bool JsonUtils::StringIsNotNull(const std::optional<std::string>& text) {
  if (!text || text->empty()) return false;
  if (text->size() != 4) return true;
  std::string lower = *text;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower != "null";
}

namespace {

const Json* Member(const Json& json, std::string_view key) {
  const Json* value = json.IsObject() ? json.Find(key) : nullptr;
  return value == nullptr || value->IsNull() ? nullptr : value;
}

void LogMissing(std::string_view key, bool mandatory) {
  if (mandatory) Log::Error("Missing entry: " + std::string(key));
}

// The text of a value that is to be parsed; none when it counts as missing.
std::optional<std::string> ParsableText(const Json& value) {
  auto text = JsonUtils::TextOf(value);
  return JsonUtils::StringIsNotNull(text) ? text : std::nullopt;
}

std::string Trimmed(std::string text) {
  auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::optional<bool> ReadBool(const Json& value) {
  if (const bool* flag = value.IfBool()) return *flag;
  auto text = ParsableText(value);
  if (!text) return std::nullopt;
  std::string lower = Trimmed(*text);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  Log::Error("Can't parse '" + *text + "' as bool");
  return std::nullopt;
}

std::optional<std::int32_t> ReadInt(const Json& value) {
  if (const std::int64_t* number = value.IfInt()) {
    if (*number >= INT32_MIN && *number <= INT32_MAX) return static_cast<std::int32_t>(*number);
  }
  auto text = ParsableText(value);
  if (!text) return std::nullopt;
  if (auto number = orvik::generic::try_parse::ToInt(*text)) return number;
  Log::Error("Can't parse '" + *text + "' as int");
  return std::nullopt;
}

std::optional<std::int64_t> ReadLong(const Json& value) {
  if (const std::int64_t* number = value.IfInt()) return *number;
  auto text = ParsableText(value);
  if (!text) return std::nullopt;
  if (auto number = orvik::generic::try_parse::ToLong(*text)) return number;
  Log::Error("Can't parse '" + *text + "' as long");
  return std::nullopt;
}

std::optional<float> ReadFloat(const Json& value) {
  if (value.IsNumber()) return static_cast<float>(value.AsDouble());
  auto text = ParsableText(value);
  if (!text) return std::nullopt;
  if (auto number = orvik::generic::try_parse::ToFloat(*text)) return number;
  Log::Error("Can't parse '" + *text + "' as float, long or int. Not a number");
  return std::nullopt;
}

std::optional<DateTime> ReadDate(const Json& value) {
  auto text = ParsableText(value);
  if (!text) return std::nullopt;
  return DateHelper::DateFromString(*text);
}

const Json* ReadBlock(const Json& json, std::string_view key, bool object, bool mandatory,
                      const Json* fallback) {
  const Json* value = Member(json, key);
  if (value && (object ? value->IsObject() : value->IsArray())) return value;
  if (value) {
    Log::Error("Can't cast " + JsonUtils::TextOf(*value).value_or("") +
               (object ? " to Dictionary<string, object>" : " to List<string, object>"));
  }
  LogMissing(key, mandatory);
  return fallback;
}

// The shared routine behind each pair of accessors: a value that does not convert counts as missing.
template <typename T, typename Read>
T Get(const Json& json, std::string_view key, T fallback, bool mandatory, Read read) {
  if (const Json* value = Member(json, key)) {
    if (auto result = read(*value)) return *result;
  }
  LogMissing(key, mandatory);
  return fallback;
}

}  // namespace

std::optional<std::string> JsonUtils::MemberText(const Json& json, std::string_view key) {
  const Json* value = Member(json, key);
  return value ? TextOf(*value) : std::nullopt;
}

void JsonUtils::LogUnparsable(std::string_view text, std::string_view typeName) {
  Log::Error("Can't parse " + std::string(text) + " as " + std::string(typeName));
}

std::optional<std::string> JsonUtils::GetString(const Json& json, std::string_view key) {
  const Json* value = Member(json, key);
  if (!value) LogMissing(key, true);
  return value ? TextOf(*value) : std::nullopt;
}

std::int64_t JsonUtils::GetLong(const Json& json, std::string_view key) {
  return Get<std::int64_t>(json, key, 0, true, ReadLong);
}

std::int32_t JsonUtils::GetInt(const Json& json, std::string_view key) {
  return Get<std::int32_t>(json, key, 0, true, ReadInt);
}

std::optional<std::int32_t> JsonUtils::GetIntNullable(const Json& json, std::string_view key) {
  const Json* value = Member(json, key);
  return value ? ReadInt(*value) : std::nullopt;
}

float JsonUtils::GetFloat(const Json& json, std::string_view key) {
  return Get<float>(json, key, 0.0f, true, ReadFloat);
}

bool JsonUtils::GetBool(const Json& json, std::string_view key) {
  return Get(json, key, false, true, ReadBool);
}

DateTime JsonUtils::GetDate(const Json& json, std::string_view key) {
  return Get(json, key, DateTime(), true, ReadDate);
}

Guid JsonUtils::GetUid(const Json& json, std::string_view key) {
  const Json* value = Member(json, key);
  if (!value) LogMissing(key, true);
  return value ? Guid::Parse(TextOf(*value).value_or("")) : Guid();
}

const Json* JsonUtils::GetDictionary(const Json& json, std::string_view key) {
  return ReadBlock(json, key, true, true, nullptr);
}

const Json* JsonUtils::GetArray(const Json& json, std::string_view key) {
  return ReadBlock(json, key, false, true, nullptr);
}

std::optional<std::string> JsonUtils::GetOptString(const Json& json, std::string_view key,
                                                   std::optional<std::string> fallback) {
  const Json* value = Member(json, key);
  return value ? TextOf(*value) : fallback;
}

bool JsonUtils::GetOptBool(const Json& json, std::string_view key, bool fallback) {
  return Get(json, key, fallback, false, ReadBool);
}

std::int32_t JsonUtils::GetOptInt(const Json& json, std::string_view key, std::int32_t fallback) {
  return Get(json, key, fallback, false, ReadInt);
}

std::int64_t JsonUtils::GetOptLong(const Json& json, std::string_view key, std::int64_t fallback) {
  return Get(json, key, fallback, false, ReadLong);
}

float JsonUtils::GetOptFloat(const Json& json, std::string_view key, float fallback) {
  return Get(json, key, fallback, false, ReadFloat);
}

DateTime JsonUtils::GetOptDate(const Json& json, std::string_view key, DateTime fallback) {
  return Get(json, key, fallback, false, ReadDate);
}

std::optional<DateTime> JsonUtils::GetOptDateNullable(const Json& json, std::string_view key,
                                                      std::optional<DateTime> fallback) {
  const Json* value = Member(json, key);
  if (!value) return fallback;
  return ReadDate(*value);
}

Guid JsonUtils::GetOptUid(const Json& json, std::string_view key, Guid fallback) {
  const Json* value = Member(json, key);
  return value ? Guid::Parse(TextOf(*value).value_or("")) : fallback;
}

const Json* JsonUtils::GetOptDictionary(const Json& json, std::string_view key, const Json* fallback) {
  return ReadBlock(json, key, true, false, fallback);
}

const Json* JsonUtils::GetOptArray(const Json& json, std::string_view key, const Json* fallback) {
  return ReadBlock(json, key, false, false, fallback);
}

}  // namespace ostrel
