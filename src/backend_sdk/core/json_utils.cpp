#include "backend_sdk/core/json_utils.h"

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
  return DateTime();
}

std::optional<std::string> JsonUtils::TextOf(const Json& value) {
  if (value.IsNull()) return std::nullopt;
  if (const std::string* text = value.IfString()) return *text;
  if (value.IsObject() || value.IsArray()) return orvik::generic::WriteJson(value);
  return orvik::generic::WriteJson(value);
}

namespace {

const Json* Member(const Json& json, std::string_view key, bool mandatory) {
  const Json* value = json.IsObject() ? json.Find(key) : nullptr;
  if (value == nullptr || value->IsNull()) {
    if (mandatory) Log::Error("Missing entry: " + std::string(key));
    return nullptr;
  }
  return value;
}

std::optional<bool> ReadBool(const Json& value) {
  if (const bool* flag = value.IfBool()) return *flag;
  std::string text = JsonUtils::TextOf(value).value_or("");
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "true") return true;
  if (text == "false") return false;
  Log::Error("Can't parse '" + text + "' as bool");
  return std::nullopt;
}

}  // namespace

std::optional<std::string> JsonUtils::GetString(const Json& json, std::string_view key) {
  const Json* value = Member(json, key, true);
  return value ? TextOf(*value) : std::nullopt;
}

std::int64_t JsonUtils::GetLong(const Json& json, std::string_view key) {
  const Json* value = Member(json, key, true);
  if (!value) return 0;
  if (const std::int64_t* number = value->IfInt()) return *number;
  return orvik::generic::try_parse::ToLong(TextOf(*value).value_or("")).value_or(0);
}

bool JsonUtils::GetBool(const Json& json, std::string_view key) {
  const Json* value = Member(json, key, true);
  return value ? ReadBool(*value).value_or(false) : false;
}

DateTime JsonUtils::GetDate(const Json& json, std::string_view key) {
  const Json* value = Member(json, key, true);
  return value ? DateHelper::DateFromString(TextOf(*value).value_or("")) : DateTime();
}

Guid JsonUtils::GetUid(const Json& json, std::string_view key) {
  const Json* value = Member(json, key, true);
  return value ? Guid::Parse(TextOf(*value).value_or("")) : Guid();
}

std::optional<std::string> JsonUtils::GetOptString(const Json& json, std::string_view key,
                                                   std::optional<std::string> fallback) {
  const Json* value = Member(json, key, false);
  return value ? TextOf(*value) : fallback;
}

bool JsonUtils::GetOptBool(const Json& json, std::string_view key, bool fallback) {
  const Json* value = Member(json, key, false);
  return value ? ReadBool(*value).value_or(fallback) : fallback;
}

std::int32_t JsonUtils::GetOptInt(const Json& json, std::string_view key, std::int32_t fallback) {
  const Json* value = Member(json, key, false);
  if (!value) return fallback;
  if (const std::int64_t* number = value->IfInt()) return static_cast<std::int32_t>(*number);
  return orvik::generic::try_parse::ToInt(TextOf(*value).value_or("")).value_or(fallback);
}

float JsonUtils::GetOptFloat(const Json& json, std::string_view key, float fallback) {
  const Json* value = Member(json, key, false);
  if (!value) return fallback;
  if (value->IsNumber()) return static_cast<float>(value->AsDouble());
  std::string text = TextOf(*value).value_or("");
  if (auto number = orvik::generic::try_parse::ToFloat(text)) return *number;
  Log::Error("Can't parse '" + text + "' as float, long or int. ");
  return fallback;
}

DateTime JsonUtils::GetOptDate(const Json& json, std::string_view key, DateTime fallback) {
  const Json* value = Member(json, key, false);
  return value ? DateHelper::DateFromString(TextOf(*value).value_or("")) : fallback;
}

}  // namespace ostrel
