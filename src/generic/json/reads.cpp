/*
 * Converts parsed JSON values into integers, floating numbers, booleans, text, date-times, quads
 * and enumeration values, with three ways of treating a value that does not fit. The strict
 * conversions throw JsonError, the ReadOr family looks up a key and falls back to the caller's
 * default, and the OrZero family mostly runs a strict conversion and turns its JsonError into
 * zero. Integer reads of all three share CheckedInteger for numbers and booleans and ParseInteger
 * for text. Both throw on overflow and return nullopt for input they do not take, which leaves the
 * choice between an error and a default to the caller. Nothing here keeps state between calls.
 */
#include "generic/json/reads.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "generic/numbers/double_text.h"
#include "generic/text/string_extensions.h"
#include "generic/time/date_time.h"

namespace orvik::generic {

namespace {

// Shortens the view from both ends without copying, so the result points into the caller's text.
// Text made up of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Being noreturn, this may stand as the last statement of the conversions below, which then need
// no return value after it.
[[noreturn]] void ThrowInvalidCast(const Json& value, std::string_view target) {
  throw JsonError(fmt::format("Invalid cast from {} to {}", JsonKindName(value.Kind()), target));
}

[[noreturn]] void ThrowOverflow(std::string_view target) {
  throw JsonError(fmt::format("Value was either too large or too small for {}", target));
}

// The article is part of the name because it is placed straight into messages such as "'x' is not
// a 32-bit integer". The last branch takes whatever type is left, so a new integer type needs its
// own branch to be named correctly.
template <class T>
constexpr std::string_view TargetName() {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return "a 32-bit integer";
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return "an unsigned 32-bit integer";
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return "a 64-bit integer";
  } else {
    return "an unsigned 64-bit integer";
  }
}

// The checked conversion of a number or boolean to an integer type: doubles round half to even,
// and a value outside the type overflows.
template <class T>
std::optional<T> CheckedInteger(const Json& value) {
  if (const std::int64_t* v = value.IfInt()) {
    // The limits are compared in two halves so that one test serves all four types. Without the *v
    // > 0 guard, -1 read as a 32-bit integer would turn into 18446744073709551615 in the unsigned
    // comparison and be refused. For an unsigned target the minimum is 0, so the first half
    // refuses negative values.
    if (*v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (*v > 0 &&
         static_cast<std::uint64_t>(*v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
      ThrowOverflow(TargetName<T>());
    }
    return static_cast<T>(*v);
  }
  if (const std::uint64_t* v = value.IfUInt()) {
    // An unsigned value cannot lie below the minimum of any target, so the upper limit is enough.
    if (*v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) ThrowOverflow(TargetName<T>());
    return static_cast<T>(*v);
  }
  if (const double* v = value.IfDouble()) {
    // Rounding comes before the range test, so the rounded value is what must fit: for a 32-bit
    // integer 2147483647.4 becomes 2147483647 and passes, while 2147483647.5 becomes 2147483648
    // and overflows. For an unsigned target -0.5 rounds to negative zero and reads as 0.
    double rounded = std::nearbyint(*v);
    // Limits as exact doubles: the low one is included, the high one (a power of two) is not.
    double low = static_cast<double>(std::numeric_limits<T>::min());
    // A signed type's upper bound is its negated minimum, 2147483648 for 32 bits. For an unsigned
    // type, halving the maximum first keeps the sum exact: 4294967295 / 2 is 2147483647, plus 1
    // and doubled is 4294967296. The 64-bit maximum has no exact double, which is why the bound is
    // one past it and excluded.
    double high =
        std::is_signed_v<T> ? -low : 2.0 * (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1);
    // Written as a negated "in range" so that NaN, for which both comparisons are false, also
    // overflows instead of reaching the cast.
    if (!(rounded >= low && rounded < high)) ThrowOverflow(TargetName<T>());
    return static_cast<T>(rounded);
  }
  if (const bool* v = value.IfBool()) return static_cast<T>(*v ? 1 : 0);
  // Null, text, objects and arrays end here; the caller decides what they mean.
  return std::nullopt;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus sign, so one is removed by hand.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  T result = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
  // Overflow is tested before the check for leftover characters, so digits too large for the type
  // throw even when other text follows them. A minus sign before an unsigned target is no
  // overflow: it fails to parse and gives nullopt.
  if (error == std::errc::result_out_of_range) ThrowOverflow(TargetName<T>());
  // The whole trimmed text must be digits with an optional sign: " 12 " gives 12, but "12.0" and
  // "1 2" give nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return result;
}

// Takes the two words in any letter case with blanks around them; "1" and "0" are not booleans
// here.
std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

// Floating text with the decimal point and, as the number format allows, group separators.
std::optional<double> ParseFloating(std::string_view text) {
  std::string digits;
  for (char c : text) {
    // Commas are dropped wherever they stand, without checking the size of the groups: "1,234.5"
    // is parsed as "1234.5" and "1,5" as "15".
    if (c != ',') digits.push_back(c);
  }
  return ParseDoubleWith(digits, '.');
}

// Null must be handled first, since CheckedInteger gives nullopt for it and it would otherwise
// reach the invalid cast at the end, as objects and arrays do.
template <class T>
T StrictInteger(const Json& value) {
  if (value.IsNull()) return 0;
  if (std::optional<T> number = CheckedInteger<T>(value)) return *number;
  if (const std::string* text = value.IfString()) {
    if (std::optional<T> parsed = ParseInteger<T>(*text)) return *parsed;
    throw JsonError(fmt::format("'{}' is not {}", *text, TargetName<T>()));
  }
  ThrowInvalidCast(value, TargetName<T>());
}

double StrictDouble(const Json& value) {
  if (value.IsNull()) return 0;
  if (value.IsNumber()) return value.AsDouble();
  if (const bool* b = value.IfBool()) return *b ? 1 : 0;
  if (const std::string* text = value.IfString()) {
    if (std::optional<double> parsed = ParseFloating(*text)) return *parsed;
    throw JsonError(fmt::format("'{}' is not a number", *text));
  }
  ThrowInvalidCast(value, "a double");
}

}  // namespace

std::int32_t ConvertStrict(const Json& value, std::type_identity<std::int32_t>) {
  return StrictInteger<std::int32_t>(value);
}
std::uint32_t ConvertStrict(const Json& value, std::type_identity<std::uint32_t>) {
  return StrictInteger<std::uint32_t>(value);
}
std::int64_t ConvertStrict(const Json& value, std::type_identity<std::int64_t>) {
  return StrictInteger<std::int64_t>(value);
}
std::uint64_t ConvertStrict(const Json& value, std::type_identity<std::uint64_t>) {
  return StrictInteger<std::uint64_t>(value);
}
float ConvertStrict(const Json& value, std::type_identity<float>) {
  return static_cast<float>(StrictDouble(value));
}
double ConvertStrict(const Json& value, std::type_identity<double>) { return StrictDouble(value); }

bool ConvertStrict(const Json& value, std::type_identity<bool>) {
  if (value.IsNull()) return false;
  if (const bool* b = value.IfBool()) return *b;
  // A number is true unless it equals zero, so 0.5 is true. Text follows a narrower rule: the
  // number 1 converts, the text "1" throws.
  if (value.IsNumber()) return value.AsDouble() != 0;
  if (const std::string* text = value.IfString()) {
    if (std::optional<bool> parsed = ParseBool(*text)) return *parsed;
    throw JsonError(fmt::format("'{}' is not a boolean", *text));
  }
  ThrowInvalidCast(value, "a boolean");
}

std::string ConvertStrict(const Json& value, std::type_identity<std::string>) {
  // Text is taken as it is; nothing else becomes text.
  if (const std::string* text = value.IfString()) return *text;
  // Null, numbers, booleans, objects and arrays all give empty text without an exception, unlike
  // the other strict conversions, which throw for a kind they do not take.
  return {};
}

Quad ConvertStrict(const Json& value, std::type_identity<Quad>) {
  if (value.IsNull()) return Quad::Zero;
  if (value.IsObject()) return Quad::ParseDictionary(value);
  ThrowInvalidCast(value, "Quad");
}

DateTime ConvertStrict(const Json& value, std::type_identity<DateTime>) {
  if (value.IsNull()) return DateTime();
  if (const std::string* text = value.IfString()) {
    if (std::optional<DateTime> parsed = DateTime::TryParse(*text)) return *parsed;
    throw JsonError(fmt::format("'{}' is not a date-time", *text));
  }
  ThrowInvalidCast(value, "a date-time");
}

bool TryReadEnumRaw(const Json& value, const EnumTable& table, std::int64_t& raw) {
  // Cleared before anything can fail, because TryReadEnum converts raw to the enumeration even
  // when the result is false.
  raw = 0;
  if (const std::string* text = value.IfString()) {
    std::optional<std::int64_t> parsed = table.Parse(*text, true);
    if (!parsed) return false;
    raw = *parsed;
    return true;
  }
  if (value.IsInteger()) {
    // The integer is turned into decimal text so that the table's own parser decides whether it
    // fits, for signed and unsigned values alike. Text that does not parse returns false above,
    // whereas an integer that does not parse throws.
    std::string digits = value.IfInt() ? std::to_string(*value.IfInt()) : std::to_string(*value.IfUInt());
    std::optional<std::int64_t> parsed = table.Parse(digits, false);
    if (!parsed) ThrowOverflow(table.TypeName());
    raw = *parsed;
    return true;
  }
  return false;
}

// Null gives false from TryReadEnumRaw and so throws here; the ConvertStrict template answers null
// with zero before it calls this.
std::int64_t ConvertStrictEnum(const Json& value, const EnumTable& table) {
  std::int64_t raw = 0;
  if (TryReadEnumRaw(value, table, raw)) return raw;
  ThrowInvalidCast(value, table.TypeName());
}

void ForEachMapPair(const Json& value, const std::function<void(const Json& key, const Json& value)>& visit) {
  if (const Json::Object* object = value.IfObject()) {
    // The key is wrapped as a JSON text so that the visitor converts it like any other value: with
    // integer keys, "12" becomes 12 through ParseInteger.
    for (const auto& [key, item] : *object) visit(Json(key), item);
    return;
  }
  for (const Json& item : value.AsArray()) {
    // Items that are not objects are skipped silently, while an object lacking a member throws.
    // Pairs before the faulty one have been visited by then.
    if (!item.IsObject()) continue;
    const Json* k = item.Find("k");
    const Json* v = item.Find("v");
    if (!k || !v) throw JsonError(fmt::format("A map pair lacks \"{}\"", k ? "v" : "k"));
    visit(*k, *v);
  }
}

namespace {

// The lenient integer reads. A 64-bit signed value is narrowed to the low bits of a 32-bit target
// without a range check, as the peers expect; everything else numeric is checked.
template <class T>
T LenientInteger(const Json& object, std::string_view key, T defaultValue, const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  // The callback gets the found value as well, so it can tell an absent key (null pointer) from a
  // value that was refused.
  auto fallback = [&] {
    if (onDefault) onDefault(key, value);
    return defaultValue;
  };
  if (!value || value->IsNull()) return fallback();
  if (const std::int64_t* v = value->IfInt()) {
    // Passing through the unsigned 64-bit type keeps the low bits: 4294967297 read as a 32-bit
    // integer gives 1, and -1 read as an unsigned one gives 4294967295. An unsigned 64-bit target
    // takes this path too, so negative values wrap there.
    if constexpr (sizeof(T) < 8 || std::is_unsigned_v<T>)
      return static_cast<T>(static_cast<std::uint64_t>(*v));
    return static_cast<T>(*v);
  }
  // Doubles, unsigned values and, below, text can still throw on overflow; the default replaces
  // values that are missing or not convertible, not those that are too large.
  if (std::optional<T> number = CheckedInteger<T>(*value)) return *number;
  if (const std::string* text = value->IfString()) {
    if (std::optional<T> parsed = ParseInteger<T>(*text)) return *parsed;
  }
  return fallback();
}

template <class T>
T Fallback(std::string_view key, const Json* value, T defaultValue, const OnDefault& onDefault) {
  if (onDefault) onDefault(key, value);
  return defaultValue;
}

}  // namespace

std::int32_t ReadOr(const Json& object, std::string_view key, std::int32_t defaultValue,
                    const OnDefault& onDefault) {
  return LenientInteger(object, key, defaultValue, onDefault);
}
std::uint32_t ReadOr(const Json& object, std::string_view key, std::uint32_t defaultValue,
                     const OnDefault& onDefault) {
  return LenientInteger(object, key, defaultValue, onDefault);
}
std::int64_t ReadOr(const Json& object, std::string_view key, std::int64_t defaultValue,
                    const OnDefault& onDefault) {
  return LenientInteger(object, key, defaultValue, onDefault);
}
std::uint64_t ReadOr(const Json& object, std::string_view key, std::uint64_t defaultValue,
                     const OnDefault& onDefault) {
  return LenientInteger(object, key, defaultValue, onDefault);
}

float ReadOr(const Json& object, std::string_view key, float defaultValue, const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  if (value && value->IsNumber()) return static_cast<float>(value->AsDouble());
  if (value && value->IsBool()) return *value->IfBool() ? 1.0f : 0.0f;
  // Text is not parsed for a float.
  return Fallback(key, value, defaultValue, onDefault);
}

// Unlike the float overload, this one parses text, so "1.5" reads as 1.5 here and gives the
// default there.
double ReadOr(const Json& object, std::string_view key, double defaultValue, const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  if (value && value->IsNumber()) return value->AsDouble();
  if (value && value->IsBool()) return *value->IfBool() ? 1.0 : 0.0;
  if (const std::string* text = value ? value->IfString() : nullptr) {
    if (std::optional<double> parsed = ParseFloating(*text)) return *parsed;
  }
  return Fallback(key, value, defaultValue, onDefault);
}

// Numbers are not taken as booleans in this style: 1 gives the default and a callback, where the
// strict conversion gives true.
bool ReadOr(const Json& object, std::string_view key, bool defaultValue, const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  if (const bool* b = value ? value->IfBool() : nullptr) return *b;
  if (const std::string* text = value ? value->IfString() : nullptr) {
    if (std::optional<bool> parsed = ParseBool(*text)) return *parsed;
  }
  return Fallback(key, value, defaultValue, onDefault);
}

std::string ReadOr(const Json& object, std::string_view key, std::string_view defaultValue,
                   const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  if (value && value->IsNull()) return {};
  if (const std::string* text = value ? value->IfString() : nullptr) return *text;
  // Fallback handles the default as a view; its characters are copied into a string of their own
  // at this return.
  return std::string(Fallback(key, value, defaultValue, onDefault));
}

DateTime ReadOr(const Json& object, std::string_view key, const DateTime& defaultValue,
                const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  if (const std::string* text = value ? value->IfString() : nullptr) {
    if (std::optional<DateTime> parsed = DateTime::TryParse(*text)) return *parsed;
  }
  return Fallback(key, value, defaultValue, onDefault);
}

std::int64_t ReadEnumOrRaw(const Json& object, std::string_view key, const EnumTable& table,
                           std::int64_t defaultValue, const OnDefault& onDefault) {
  const Json* value = object.Find(key);
  std::int64_t raw = 0;
  // An integer the table cannot hold throws out of this call instead of giving the default.
  if (value && TryReadEnumRaw(*value, table, raw)) return raw;
  return Fallback(key, value, defaultValue, onDefault);
}

// The result refers either into object or to fallback, so whichever was returned must outlive its
// use.
const Json& ReadObjectOr(const Json& object, std::string_view key, const Json& fallback) {
  const Json* value = object.Find(key);
  return value && value->IsObject() ? *value : fallback;
}

const Json& ReadArrayOr(const Json& object, std::string_view key, const Json& fallback) {
  const Json* value = object.Find(key);
  return value && value->IsArray() ? *value : fallback;
}

DateTime ReadUniversalTime(const Json& object, std::string_view key, bool max) {
  // The parsed date-time is already universal time: a zone or offset in the text is applied.
  return ReadOr(object, key, max ? DateTime::MaxValue() : DateTime::MinValue());
}

namespace {

// Overflow is a JsonError as well, so 3000000000 read as a 32-bit integer gives 0 here, while
// ReadOr would keep its low bits and give -1294967296. Other exceptions pass through.
template <class T>
T OrZero(const Json& value) {
  try {
    return ConvertStrict(value, std::type_identity<T>{});
  } catch (const JsonError&) {
    return T{};
  }
}

}  // namespace

std::int32_t ConvertOrZero(const Json& value, std::type_identity<std::int32_t>) {
  return OrZero<std::int32_t>(value);
}
std::uint32_t ConvertOrZero(const Json& value, std::type_identity<std::uint32_t>) {
  return OrZero<std::uint32_t>(value);
}
std::int64_t ConvertOrZero(const Json& value, std::type_identity<std::int64_t>) {
  return OrZero<std::int64_t>(value);
}
std::uint64_t ConvertOrZero(const Json& value, std::type_identity<std::uint64_t>) {
  return OrZero<std::uint64_t>(value);
}
float ConvertOrZero(const Json& value, std::type_identity<float>) { return OrZero<float>(value); }
double ConvertOrZero(const Json& value, std::type_identity<double>) { return OrZero<double>(value); }
bool ConvertOrZero(const Json& value, std::type_identity<bool>) { return OrZero<bool>(value); }

std::string ConvertOrZero(const Json& value, std::type_identity<std::string>) {
  // The standard conversion gives the text of a number or a boolean.
  switch (value.Kind()) {
    case JsonKind::String:
      return *value.IfString();
    case JsonKind::Bool:
      return *value.IfBool() ? "True" : "False";
    case JsonKind::Int:
      return std::to_string(*value.IfInt());
    case JsonKind::UInt:
      return std::to_string(*value.IfUInt());
    case JsonKind::Double:
      return FormatDouble(*value.IfDouble());
    default:
      return {};
  }
}

std::int64_t ConvertOrZeroEnum(const Json& value, const EnumTable& table) {
  try {
    if (const std::string* text = value.IfString()) return table.Parse(*text, true).value_or(0);
    // Any other value converts as the underlying integer would.
    std::int64_t raw =
        table.IsSigned()
            ? ConvertStrict(value, std::type_identity<std::int64_t>{})
            : static_cast<std::int64_t>(ConvertStrict(value, std::type_identity<std::uint64_t>{}));
    // The cast back to unsigned restores values above the signed maximum: 18446744073709551615 is
    // held in raw as -1 and is printed with its own digits again. The table then checks the range,
    // and a value it refuses gives 0.
    return table
        .Parse(table.IsSigned() ? std::to_string(raw) : std::to_string(static_cast<std::uint64_t>(raw)),
               false)
        .value_or(0);
  } catch (const JsonError&) {
    return 0;
  }
}

// Returns a reference, not a copy: into object when an array is found, or to the static empty
// list, which stays valid after the call.
const Json::Array& ReadCollectionItems(const Json& object, std::string_view key) {
  static const Json::Array empty;
  const Json* value = object.Find(key);
  if (!value || value->IsNull()) return empty;
  if (const Json::Array* array = value->IfArray()) return *array;
  throw JsonError(fmt::format("\"{}\" holds {}, not a list", key, JsonKindName(value->Kind())));
}

}  // namespace orvik::generic
