/*
 * Reads typed values out of parsed battle-log JSON and turns bad data into exceptions. Keyed reads
 * go through ValueAt, which treats a missing key and a JSON null alike, and then hand the value to
 * one of the converters or to a kind check. The converters test the stored kind branch by branch
 * and end in InvalidCast when none fits. No state is kept between calls, and the dictionary is not
 * changed.
 */
#include "battle_engine/log_json.h"

#include <cmath>
#include <limits>

#include "battle_engine/number_text.h"
#include "battle_engine/parsers.h"

namespace orvik::battle_engine {

namespace {

std::string KindName(const Json& value) { return std::string(generic::JsonKindName(value.Kind())); }

[[noreturn]] void InvalidCast(const Json& value, std::string_view target) {
  throw InvalidCastError("Unable to cast " + KindName(value) + " to " + std::string(target));
}

[[noreturn]] void Overflow() { throw OverflowError("Value was either too large or too small."); }

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
int64_t RoundToInt64(double d) {
  double r = std::nearbyint(d);  // The default rounding mode rounds half to even.
  // The upper bound is exclusive because 2^63 is a valid double but one more than int64_t can
  // hold. The negated form also catches NaN, for which both comparisons are false; casting such
  // values would be undefined.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) Overflow();
  return static_cast<int64_t>(r);
}

}  // namespace

const Json* ValueAt(const Json& dict, std::string_view key) {
  const Json* v = dict.Find(key);
  return v && !v->IsNull() ? v : nullptr;
}

bool Has(const Json& dict, std::string_view key) { return ValueAt(dict, key) != nullptr; }

int64_t ToInt64(const Json& value) {
  if (auto* i = value.IfInt()) return *i;
  if (auto* u = value.IfUInt()) {
    // Unsigned values up to 9223372036854775807 pass; the next one would turn negative in the
    // cast.
    if (*u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Overflow();
    return static_cast<int64_t>(*u);
  }
  if (auto* d = value.IfDouble()) return RoundToInt64(*d);
  if (auto* b = value.IfBool()) return *b ? 1 : 0;
  if (auto* s = value.IfString()) {
    int64_t out = 0;
    if (ParseInt64(*s, out)) return out;
    uint64_t big = 0;
    // Text that fails as signed but parses as unsigned is a number that is too large, such as
    // "9223372036854775808", so it is reported as overflow and not as bad format.
    if (ParseUInt64(*s, big)) Overflow();
    throw FormatError("The input string '" + *s + "' was not in a correct format.");
  }
  InvalidCast(value, "64-bit integer");
}

// Narrows the result of ToInt64, so rounding and text parsing follow the same rules; 2147483648
// converts there and is then refused here.
int32_t ToInt32(const Json& value) {
  int64_t v = ToInt64(value);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) Overflow();
  return static_cast<int32_t>(v);
}

double ToDouble(const Json& value) {
  if (auto* d = value.IfDouble()) return *d;
  // Integers beyond 2^53 may lose their lowest digits here: 9007199254740993 becomes
  // 9007199254740992.
  if (auto* i = value.IfInt()) return static_cast<double>(*i);
  if (auto* u = value.IfUInt()) return static_cast<double>(*u);
  if (auto* b = value.IfBool()) return *b ? 1.0 : 0.0;
  if (auto* s = value.IfString()) {
    double out = 0;
    if (ParseDouble(*s, out)) return out;
    throw FormatError("The input string '" + *s + "' was not in a correct format.");
  }
  InvalidCast(value, "double");
}

bool ToBool(const Json& value) {
  if (auto* b = value.IfBool()) return *b;
  if (auto* i = value.IfInt()) return *i != 0;
  if (auto* u = value.IfUInt()) return *u != 0;
  if (auto* d = value.IfDouble()) return *d != 0.0;
  if (auto* s = value.IfString()) {
    // Text is trimmed and lowered first, so " True " is accepted, but the text "1" raises
    // FormatError although the number 1 reads as true.
    auto lower = Strings::ToLower(TrimWhiteSpace(*s));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw FormatError("String '" + *s + "' was not recognized as a valid Boolean.");
  }
  InvalidCast(value, "boolean");
}

std::string ToText(const Json& value) {
  if (auto* s = value.IfString()) return *s;
  if (auto* i = value.IfInt()) return std::to_string(*i);
  if (auto* u = value.IfUInt()) return std::to_string(*u);
  // The capitalised words still read back through ToBool, which ignores case.
  if (auto* b = value.IfBool()) return *b ? "True" : "False";
  if (value.IsDouble()) {
    std::string out;
    generic::AppendJsonDouble(out, *value.IfDouble());
    return out;
  }
  InvalidCast(value, "text");
}

// The default stands in only for a missing key or a null. A value of the wrong kind or range still
// raises, here and in the other keyed reads.
int32_t GetInt(const Json& dict, std::string_view key, int32_t defaultValue) {
  const Json* v = ValueAt(dict, key);
  return v ? ToInt32(*v) : defaultValue;
}
int64_t GetLong(const Json& dict, std::string_view key, int64_t defaultValue) {
  const Json* v = ValueAt(dict, key);
  return v ? ToInt64(*v) : defaultValue;
}
double GetDouble(const Json& dict, std::string_view key, double defaultValue) {
  const Json* v = ValueAt(dict, key);
  return v ? ToDouble(*v) : defaultValue;
}
bool GetBool(const Json& dict, std::string_view key, bool defaultValue) {
  const Json* v = ValueAt(dict, key);
  return v ? ToBool(*v) : defaultValue;
}

const Json::Array* GetList(const Json& dict, std::string_view key) {
  const Json* v = ValueAt(dict, key);
  if (!v) return nullptr;
  if (auto* a = v->IfArray()) return a;
  InvalidCast(*v, "list");
}

const Json::Array& RequireList(const Json& dict, std::string_view key) {
  if (auto* a = GetList(dict, key)) return *a;
  throw NullValueError("Value cannot be null: \"" + std::string(key) + "\"");
}

const Json* GetDictionary(const Json& dict, std::string_view key) {
  const Json* v = ValueAt(dict, key);
  if (!v) return nullptr;
  if (v->IsObject()) return v;
  InvalidCast(*v, "dictionary");
}

const Json& RequireDictionary(const Json& dict, std::string_view key) {
  if (auto* d = GetDictionary(dict, key)) return *d;
  throw NullValueError("Value cannot be null: \"" + std::string(key) + "\"");
}

// The result points at `element` itself, so it is valid only while the caller's value lives.
const Json* AsDictionary(const Json& element) {
  if (element.IsNull()) return nullptr;
  if (element.IsObject()) return &element;
  InvalidCast(element, "dictionary");
}

std::vector<int32_t> ReadPositions(const Json::Array& list) {
  std::vector<int32_t> out;
  out.reserve(list.size());
  for (const Json& e : list) out.push_back(e.IsNull() ? 0 : ToInt32(e));
  return out;
}

Json WritePositions(const std::vector<int32_t>& positions) {
  Json::Array out;
  out.reserve(positions.size());
  for (int32_t p : positions) out.emplace_back(p);
  return Json(std::move(out));
}

const Json& RequireDictionaryElement(const Json& element) {
  if (element.IsObject()) return element;
  // Null gets its own exception type, so a caller can tell an empty slot from an element of the
  // wrong kind.
  if (element.IsNull()) throw NullValueError("Object reference not set to an instance of an object.");
  InvalidCast(element, "dictionary");
}

ContentType ReadContentType(const Json& dict) {
  return GetEnum<ContentType>(dict, "content_type", ContentType{});
}

AbilityType ReadAbilityType(const Json& dict) {
  const Json* v = ValueAt(dict, "content_type");
  // An absent type means PhysicalAttack here, whereas ReadContentType falls back to the zero
  // value.
  if (!v) return AbilityType::PhysicalAttack;
  if (auto* text = v->IfString()) {
    // The dispatcher takes snake-case names, so the readers' own check takes them as well.
    AbilityType parsed{};
    if (AbilityTypes::TryParse(*text, parsed)) return parsed;
  }
  // Reached by numbers and by text that TryParse refused; text that matches no member name either
  // raises ArgumentError.
  return ToEnum<AbilityType>(*v);
}

}  // namespace orvik::battle_engine
