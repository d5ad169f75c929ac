#pragma once
// Typed reads of battle-log dictionaries: defaults for missing keys and JSON nulls, the conversion
// rules of the log, the list-of-dictionaries view and the content-type guard.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle_engine/enums.h"
#include "battle_engine/errors.h"
#include "generic/json/json.h"

namespace orvik::battle_engine {

using generic::Json;

// The value under `key`, or null when the key is missing or holds JSON null.
const Json* ValueAt(const Json& dict, std::string_view key);
bool Has(const Json& dict, std::string_view key);

// Conversions of one value; a value of the wrong kind raises InvalidCastError, a text that holds
// no number FormatError, a number outside the range OverflowError. Doubles round half to even.
int64_t ToInt64(const Json& value);
int32_t ToInt32(const Json& value);
double ToDouble(const Json& value);
bool ToBool(const Json& value);
// Any scalar as the text the log's writers use for it (numbers in decimal).
std::string ToText(const Json& value);

// An enumeration from a number (any value, named or not) or from member names compared without
// regard to case, several joined by commas combining as flags.
template <typename E>
E ToEnum(const Json& value);

// The same, with a parser for text values.
template <typename E, typename Parser>
E ToEnum(const Json& value, Parser parser) {
  if (auto* text = value.IfString()) return parser(std::string_view(*text));
  return ToEnum<E>(value);
}

template <typename E>
E ToEnum(const Json& value) {
  using U = std::underlying_type_t<E>;
  if (auto* text = value.IfString()) {
    auto parsed = generic::EnumTableOf<E>().Parse(*text, true);
    if (!parsed) throw ArgumentError("Requested value '" + *text + "' was not found.");
    return generic::EnumFromRaw<E>(*parsed);
  }
  if constexpr (sizeof(U) == 4) return static_cast<E>(ToInt32(value));
  return static_cast<E>(ToInt64(value));
}

// Keyed reads with defaults.
int32_t GetInt(const Json& dict, std::string_view key, int32_t defaultValue);
int64_t GetLong(const Json& dict, std::string_view key, int64_t defaultValue);
double GetDouble(const Json& dict, std::string_view key, double defaultValue);
bool GetBool(const Json& dict, std::string_view key, bool defaultValue);

template <typename E>
E GetEnum(const Json& dict, std::string_view key, E defaultValue) {
  const Json* v = ValueAt(dict, key);
  return v ? ToEnum<E>(*v) : defaultValue;
}
template <typename E, typename Parser>
E GetEnum(const Json& dict, std::string_view key, Parser parser, E defaultValue) {
  const Json* v = ValueAt(dict, key);
  return v ? ToEnum<E>(*v, parser) : defaultValue;
}

// The list under `key`, or null; InvalidCastError when it holds another kind.
const Json::Array* GetList(const Json& dict, std::string_view key);
// The list under `key`; a missing one raises NullValueError naming the key.
const Json::Array& RequireList(const Json& dict, std::string_view key);
// The dictionary under `key`, or null; InvalidCastError when it holds another kind.
const Json* GetDictionary(const Json& dict, std::string_view key);
const Json& RequireDictionary(const Json& dict, std::string_view key);

// One list element viewed as a dictionary: null stays null, any other kind raises InvalidCastError.
const Json* AsDictionary(const Json& element);
// The same, where a null element is as bad as any other kind.
const Json& RequireDictionaryElement(const Json& element);

// A list of card positions; a null element reads as position 0.
std::vector<int32_t> ReadPositions(const Json::Array& list);
Json WritePositions(const std::vector<int32_t>& positions);

// A list of records, each written by its own WriteTo into an object.
template <typename Ptr>
Json WriteRecords(const std::vector<Ptr>& records) {
  Json::Array out;
  out.reserve(records.size());
  for (const auto& record : records) {
    Json item = Json::MakeObject();
    record->WriteTo(item);
    out.push_back(std::move(item));
  }
  return Json(std::move(out));
}

// The kind named by "content_type" (0 when absent); a different kind than `expected` raises
// WrongContentTypeException<T>.
ContentType ReadContentType(const Json& dict);
AbilityType ReadAbilityType(const Json& dict);

template <typename T>
void BeginDeserialization(const Json& dict, T expected) {
  T received;
  if constexpr (std::is_same_v<T, AbilityType>) {
    received = ReadAbilityType(dict);
  } else {
    received = GetEnum<T>(dict, "content_type", T{});
  }
  if (received != expected) throw WrongContentTypeException<T>(received, expected);
}

}  // namespace orvik::battle_engine
