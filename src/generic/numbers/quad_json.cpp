/*
 * Converts Quad values to and from JSON as significand bits plus exponent rather than as a decimal
 * number, and forwards plain text to Quad's own parser and printer. ToJsonValue writes through
 * ToDict, while ReadJsonValue sends objects to the lenient ParseDictionary and arrays to the
 * strict DeserializeQuad. On an unrecognised shape ParseDictionary gives Zero but DeserializeQuad
 * gives NaN. A part of the wrong kind raises JsonError in both.
 */
#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"

namespace orvik::generic {

namespace {

// The general numeric conversion of the dictionary form: integers as they are, a double rounded to
// the nearest integer (ties to even), a numeric text; null gives 0.
template <class T>
T ConvertNumber(const Json& json, std::string_view key) {
  auto outOfRange = [&]() -> T { throw JsonError(fmt::format("Quad \"{}\": value is out of range", key)); };
  if (json.IsNull()) return 0;
  if (const std::int64_t* value = json.IfInt()) {
    if constexpr (std::is_unsigned_v<T>) {
      if (*value < 0) return outOfRange();
    }
    return static_cast<T>(*value);
  }
  if (const std::uint64_t* value = json.IfUInt()) {
    if (*value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return outOfRange();
    return static_cast<T>(*value);
  }
  if (const double* value = json.IfDouble()) {
    double rounded = std::nearbyint(*value);
    // Both limits are exact powers of two as doubles; the upper one is excluded.
    double low = std::is_unsigned_v<T> ? 0.0 : -9223372036854775808.0;
    double high = std::is_unsigned_v<T> ? 18446744073709551616.0 : 9223372036854775808.0;
    // The negated test also refuses NaN, for which both comparisons are false. Outside these
    // limits the cast below would be undefined.
    if (!(rounded >= low && rounded < high)) return outOfRange();
    return static_cast<T>(rounded);
  }
  if (const std::string* text = json.IfString()) {
    std::string_view digits = *text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    T value = 0;
    // from_chars accepts neither leading spaces nor a plus sign, hence the trimming above, and for
    // an unsigned T it refuses a minus sign too. It stops at the first foreign character, so 12x
    // reads as 12 and only the check of end rejects it.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) return outOfRange();
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
      throw JsonError(fmt::format("Quad \"{}\": '{}' is not a number", key, *text));
    }
    return value;
  }
  throw JsonError(fmt::format("Quad \"{}\": expected a number but found {}", key, JsonKindName(json.Kind())));
}

Quad FromPair(const Json& bits, std::string_view bitsKey, const Json& exponent,
              std::string_view exponentKey) {
  return Quad::FromBits(ConvertNumber<std::uint64_t>(bits, bitsKey),
                        ConvertNumber<std::int64_t>(exponent, exponentKey));
}

}  // namespace

Json Quad::ToDict() const {
  Json::Object dict;
  // Zero bits do not mean a zero value: the top bit holds the sign and the leading one is implied,
  // so the number 1 has bits 0 and exponent -63. The exponent is then written even when it is 0,
  // so the dictionary is never empty.
  if (_significandBits != 0) {
    dict.Set("b", Json(_significandBits));
    dict.Set("s", Json(_significandBits));
  }
  if (Exponent() != 0 || _significandBits == 0) dict.Set("e", Json(Exponent()));
  return Json(std::move(dict));
}

Quad Quad::ParseDictionary(const Json& dict) {
  if (!dict.IsObject()) return Zero;
  const Json* b = dict.Find("b");
  const Json* e = dict.Find("e");
  // One short key is enough because ToDict can leave either part out; the missing one is passed as
  // null, which ConvertNumber reads as 0. The longer spellings below need both keys.
  if (b || e) return FromPair(b ? *b : Json::Null(), "b", e ? *e : Json::Null(), "e");
  const Json* bits = dict.Find("SignificandBits");
  const Json* exponent = dict.Find("Exponent");
  if (bits && exponent) return FromPair(*bits, "SignificandBits", *exponent, "Exponent");
  bits = dict.Find("significant_bits");
  exponent = dict.Find("exponent");
  if (bits && exponent) return FromPair(*bits, "significant_bits", *exponent, "exponent");
  return Zero;
}

std::array<std::int64_t, 2> SerializeQuad(Quad value) {
  // The bits keep their pattern as a signed integer, so those of a negative Quad appear as a
  // negative number; DeserializeQuad casts them back.
  return {static_cast<std::int64_t>(value.SignificandBits()), value.Exponent()};
}

Quad DeserializeQuad(std::span<const std::int64_t> values) {
  if (values.size() != 2) return Quad::NaN;
  return Quad::FromBits(static_cast<std::uint64_t>(values[0]), values[1]);
}

namespace {

std::int64_t BoxedInteger(const Json& json) {
  if (const std::int64_t* value = json.IfInt()) return *value;
  throw JsonError(fmt::format("Quad: expected a 64-bit integer but found {}", JsonKindName(json.Kind())));
}

}  // namespace

Quad DeserializeQuad(const Json& json) {
  if (const Json::Array* array = json.IfArray()) {
    if (array->size() != 2) return Quad::NaN;
    std::int64_t values[2] = {BoxedInteger((*array)[0]), BoxedInteger((*array)[1])};
    return DeserializeQuad(values);
  }
  if (const Json::Object* object = json.IfObject()) {
    const Json* bits = object->Find("significant_bits");
    const Json* exponent = object->Find("exponent");
    if (object->size() != 2 || !bits || !exponent) return Quad::NaN;
    return Quad::FromBits(static_cast<std::uint64_t>(BoxedInteger(*bits)), BoxedInteger(*exponent));
  }
  return Quad::NaN;
}

void ReadJsonValue(const Json& json, Quad& value) {
  if (json.IsArray()) {
    // DeserializeQuad would turn a wrong length into NaN without an error, so it is refused here
    // first. A throw leaves value unchanged.
    if (json.Size() != 2) throw JsonError("Quad: expected an array of two integers");
    value = DeserializeQuad(json);
    return;
  }
  if (!json.IsObject()) {
    throw JsonError(fmt::format("Quad: expected an object but found {}", JsonKindName(json.Kind())));
  }
  value = Quad::ParseDictionary(json);
}

Json ToJsonValue(Quad value) { return value.ToDict(); }

// On failure value loses its old content, since TryParse sets it to Zero first.
bool ReadTextValue(std::string_view text, Quad& value) { return Quad::TryParse(text, value); }

std::string ToTextValue(Quad value) { return value.ToString(); }

}  // namespace orvik::generic
