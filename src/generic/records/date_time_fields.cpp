#include "generic/records/date_time_fields.h"

#include <fmt/core.h>

#include <optional>
#include <stdexcept>

namespace orvik::generic {

namespace {

std::optional<DateTime> ReadPlaces(std::string_view text) {
  if (text.size() < 19) return std::nullopt;
  auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  std::optional<int> year = number(0, 4);
  std::optional<int> month = number(5, 2);
  std::optional<int> day = number(8, 2);
  std::optional<int> hour = number(11, 2);
  std::optional<int> minute = number(14, 2);
  std::optional<int> second = number(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  try {
    return DateTime(*year, *month, *day, *hour, *minute, *second);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace

void ReadJsonValue(const Json& json, DateTime& value) {
  const std::string* text = json.IfString();
  if (!text)
    throw JsonError(fmt::format("Expected a date-time text but found {}", JsonKindName(json.Kind())));
  std::optional<DateTime> parsed = ReadPlaces(*text);
  if (!parsed) throw JsonError(fmt::format("'{}' is not a date-time", *text));
  value = *parsed;
}

Json ToJsonValue(const DateTime& value) { return Json(ToTextValue(value)); }

bool ReadTextValue(std::string_view text, DateTime& value) {
  std::optional<DateTime> parsed = ReadPlaces(text);
  if (!parsed) parsed = DateTime::TryParse(text);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

std::string ToTextValue(const DateTime& value) { return value.Format("yyyy-MM-dd HH:mm:ss") + "Z"; }

}  // namespace orvik::generic
