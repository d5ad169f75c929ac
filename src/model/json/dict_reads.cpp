/*
 * Turns loosely typed JSON values into plain C++ values in two layers. ToLong and ToInt pick a
 * rule by the stored kind, leaning on small helpers for text and range; the keyed getters find the
 * member and fall back to the default when the conversion gives nothing. Numbers and texts differ
 * when out of range: a number is wrapped or saturated, a text is rejected. No state is kept
 * between calls.
 */
#include "model/json/dict_reads.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvik::model::dict {
namespace {

using generic::Json;

// The result is a view into the caller's characters, so the text must outlive it. A text of blanks
// alone becomes empty.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text must be one integer: " +42 " gives 42, while "12a", "1.5" and "" give nothing.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a leading minus but not a plus, so the plus is taken off first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  std::int64_t result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The error covers overflow, so "9223372036854775808" gives nothing instead of saturating; the
  // end check rejects trailing characters.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return result;
}

std::int64_t SaturateDouble(double value) {
  // Must come first: comparisons with NaN are false, so it would slip past both limits into a cast
  // with undefined behaviour.
  if (std::isnan(value)) return 0;
  // Two to the 63rd, which a double holds exactly. The largest 64-bit integer is one less and has
  // no exact double, hence the >= test below.
  constexpr double high = 9223372036854775808.0;
  if (value >= high) return std::numeric_limits<std::int64_t>::max();
  // Strict, because -high itself is a valid 64-bit integer and the cast handles it.
  if (value < -high) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::optional<std::int64_t> ToLong(const Json& value) {
  if (const std::int64_t* v = value.IfInt()) return *v;
  // A value above the signed maximum wraps: 18446744073709551615 becomes -1.
  if (const std::uint64_t* v = value.IfUInt()) return static_cast<std::int64_t>(*v);
  if (const double* v = value.IfDouble()) return SaturateDouble(*v);
  if (const std::string* text = value.IfString()) return ParseDecimal(*text);
  return std::nullopt;
}

std::optional<std::int32_t> ToInt(const Json& value) {
  // Doubles are settled here and not through ToLong, whose result would be wrapped below: 1e10
  // gives 2147483647 here, but would come out as 1410065408 that way.
  if (value.IsDouble()) {
    double v = *value.IfDouble();
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
  }
  if (value.IsString()) {
    std::optional<std::int64_t> parsed = ParseDecimal(*value.IfString());
    // A text out of range counts as unreadable: "3000000000" gives nothing, while the number
    // 3000000000 wraps to -1294967296.
    if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
        *parsed > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(*parsed);
  }
  std::optional<std::int64_t> wide = ToLong(value);
  if (!wide) return std::nullopt;
  // Keeps the low 32 bits, so 4294967301 becomes 5.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*wide)));
}

std::int32_t GetInt(const Json& object, std::string_view key, std::int32_t defaultValue) {
  const Json* value = object.Find(key);
  // The default serves both a missing key and a value that does not convert.
  return value ? ToInt(*value).value_or(defaultValue) : defaultValue;
}

std::int64_t GetLong(const Json& object, std::string_view key, std::int64_t defaultValue) {
  const Json* value = object.Find(key);
  return value ? ToLong(*value).value_or(defaultValue) : defaultValue;
}

double GetDouble(const Json& object, std::string_view key, double defaultValue) {
  const Json* value = object.Find(key);
  if (!value) return defaultValue;
  if (value->IsNumber()) return value->AsDouble();
  if (const std::string* text = value->IfString()) {
    std::string_view trimmed = Trim(*text);
    double result = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), result);
    // The text must parse to its end, so "1.5x" gives the default. std::from_chars also reads
    // "inf" and "nan", so the result need not be finite.
    if (!trimmed.empty() && error == std::errc() && end == trimmed.data() + trimmed.size()) return result;
  }
  return defaultValue;
}

bool GetBool(const Json& object, std::string_view key, bool defaultValue) {
  const Json* value = object.Find(key);
  if (!value) return defaultValue;
  if (const bool* b = value->IfBool()) return *b;
  if (const std::string* text = value->IfString()) {
    std::string lower;
    // Lowers ASCII letters only, so the locale has no influence.
    for (char c : Trim(*text)) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
  }
  // Numbers and other texts, such as 1 or "1", end up here.
  return defaultValue;
}

std::optional<std::string> GetText(const Json& object, std::string_view key,
                                   std::optional<std::string> defaultValue) {
  const Json* value = object.Find(key);
  if (!value) return defaultValue;
  // A present null overrides the default; only a missing key or another kind of value uses it.
  if (value->IsNull()) return std::nullopt;
  if (const std::string* text = value->IfString()) return *text;
  return defaultValue;
}

generic::DateTime GetUniversalTime(const Json& object, std::string_view key) {
  return GetUniversalTime(object, key, generic::DateTime::MinValue());
}

generic::DateTime GetUniversalTime(const Json& object, std::string_view key,
                                   const generic::DateTime& defaultValue) {
  const Json* value = object.Find(key);
  if (!value) return defaultValue;
  if (const std::string* text = value->IfString()) {
    if (std::optional<generic::DateTime> parsed = generic::DateTime::TryParse(*text)) return *parsed;
  }
  return defaultValue;
}

const Json* GetObject(const Json& object, std::string_view key) {
  const Json* value = object.Find(key);
  // Null stands for both a missing key and a value of another kind, so callers cannot tell the two
  // apart.
  return value && value->IsObject() ? value : nullptr;
}

const Json* GetList(const Json& object, std::string_view key) {
  const Json* value = object.Find(key);
  return value && value->IsArray() ? value : nullptr;
}

generic::Quad GetQuad(const Json& object, std::string_view key) {
  const Json* value = GetObject(object, key);
  if (value == nullptr) return generic::Quad::Zero;
  try {
    return generic::Quad::ParseDictionary(*value);
  } catch (const generic::JsonError&) {
    return generic::Quad::Zero;
  }
}

}  // namespace orvik::model::dict
