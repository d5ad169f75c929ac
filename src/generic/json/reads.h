#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"

namespace orvik::generic {

class DateTime;

// Typed reads of values out of a parsed JSON object, in three styles with three names:
//
//   ReadStrict   a missing key or null gives the type's zero; any other value is converted, and a
//                value that does not convert throws JsonError ("12" reads as 12, "x" throws).
//   ReadOr       a missing key, null, or a value of a kind the type does not take gives the caller's
//                default and tells onDefault; only an overflowing numeric conversion throws.
//   ReadOrZero   a missing key or null gives the caller's default; a value that does not convert
//                gives the type's zero, never the default, and nothing throws.
//
// Numbers round to the nearest whole number, ties to even, where an integer is wanted.

// Told the key and the value found (null when the key is absent) when a lenient read takes its default.
using OnDefault = std::function<void(std::string_view key, const Json* found)>;

// The conversions of one value, for each target type the reads support.
std::int32_t ConvertStrict(const Json& value, std::type_identity<std::int32_t>);
std::uint32_t ConvertStrict(const Json& value, std::type_identity<std::uint32_t>);
std::int64_t ConvertStrict(const Json& value, std::type_identity<std::int64_t>);
std::uint64_t ConvertStrict(const Json& value, std::type_identity<std::uint64_t>);
float ConvertStrict(const Json& value, std::type_identity<float>);
double ConvertStrict(const Json& value, std::type_identity<double>);
bool ConvertStrict(const Json& value, std::type_identity<bool>);
std::string ConvertStrict(const Json& value, std::type_identity<std::string>);
Quad ConvertStrict(const Json& value, std::type_identity<Quad>);
DateTime ConvertStrict(const Json& value, std::type_identity<DateTime>);
std::int64_t ConvertStrictEnum(const Json& value, const EnumTable& table);

// The enumeration value of a name (any letter case), a decimal or names joined by ','; or of an
// integer of any size, named or not, when it fits (an integer that does not fit throws JsonError).
// Doubles, booleans, objects and arrays give false.
bool TryReadEnumRaw(const Json& value, const EnumTable& table, std::int64_t& raw);

template <class T>
T ConvertStrict(const Json& value) {
  if constexpr (NamedEnum<T>) {
    return value.IsNull() ? T{} : EnumFromRaw<T>(ConvertStrictEnum(value, EnumTableOf<T>()));
  } else {
    return ConvertStrict(value, std::type_identity<T>{});
  }
}

template <class T>
T ReadStrict(const Json& object, std::string_view key) {
  const Json* value = object.Find(key);
  return ConvertStrict<T>(value ? *value : Json::Null());
}

// An item of an array; out of range gives the zero value.
template <class T>
T ReadStrict(const Json& array, std::size_t index) {
  return ConvertStrict<T>(array[index]);
}

// Each item converted strictly; nullopt when the key is missing or holds no array.
template <class T>
std::optional<std::vector<T>> ReadListStrict(const Json& object, std::string_view key) {
  const Json* value = object.Find(key);
  if (!value || !value->IsArray()) return std::nullopt;
  std::vector<T> result;
  result.reserve(value->Size());
  for (const Json& item : value->AsArray()) result.push_back(ConvertStrict<T>(item));
  return result;
}

// A map sent either as an object keyed by the keys' text or as a list of {"k": key, "v": value};
// nullopt when the key holds neither. A repeated key, or a pair lacking "k" or "v", throws JsonError.
void ForEachMapPair(const Json& value, const std::function<void(const Json& key, const Json& value)>& visit);

template <class K, class V>
std::optional<OrderedMap<K, V>> ReadMapStrict(const Json& object, std::string_view key) {
  const Json* value = object.Find(key);
  if (!value || !(value->IsArray() || value->IsObject())) return std::nullopt;
  OrderedMap<K, V> result;
  ForEachMapPair(*value, [&](const Json& k, const Json& v) {
    if (!result.TryAdd(ConvertStrict<K>(k), ConvertStrict<V>(v))) throw JsonError("A map key is repeated");
  });
  return result;
}

// Lenient reads.
std::int32_t ReadOr(const Json& object, std::string_view key, std::int32_t defaultValue,
                    const OnDefault& onDefault = {});
std::uint32_t ReadOr(const Json& object, std::string_view key, std::uint32_t defaultValue,
                     const OnDefault& onDefault = {});
std::int64_t ReadOr(const Json& object, std::string_view key, std::int64_t defaultValue,
                    const OnDefault& onDefault = {});
std::uint64_t ReadOr(const Json& object, std::string_view key, std::uint64_t defaultValue,
                     const OnDefault& onDefault = {});
float ReadOr(const Json& object, std::string_view key, float defaultValue, const OnDefault& onDefault = {});
double ReadOr(const Json& object, std::string_view key, double defaultValue, const OnDefault& onDefault = {});
bool ReadOr(const Json& object, std::string_view key, bool defaultValue, const OnDefault& onDefault = {});
// A null under a present key gives an empty text, without the callback.
std::string ReadOr(const Json& object, std::string_view key, std::string_view defaultValue,
                   const OnDefault& onDefault = {});
inline std::string ReadOr(const Json& object, std::string_view key, const char* defaultValue,
                          const OnDefault& onDefault = {}) {
  return ReadOr(object, key, std::string_view(defaultValue), onDefault);
}
DateTime ReadOr(const Json& object, std::string_view key, const DateTime& defaultValue,
                const OnDefault& onDefault = {});
std::int64_t ReadEnumOrRaw(const Json& object, std::string_view key, const EnumTable& table,
                           std::int64_t defaultValue, const OnDefault& onDefault);

template <NamedEnum E>
E ReadEnumOr(const Json& object, std::string_view key, E defaultValue, const OnDefault& onDefault = {}) {
  return EnumFromRaw<E>(ReadEnumOrRaw(object, key, EnumTableOf<E>(), EnumToRaw(defaultValue), onDefault));
}

template <NamedEnum E>
bool TryReadEnum(const Json& value, E& result) {
  std::int64_t raw = 0;
  bool ok = TryReadEnumRaw(value, EnumTableOf<E>(), raw);
  result = EnumFromRaw<E>(raw);
  return ok;
}

// The object or array under the key, or the fallback when the key holds something else.
const Json& ReadObjectOr(const Json& object, std::string_view key, const Json& fallback = Json::Null());
const Json& ReadArrayOr(const Json& object, std::string_view key, const Json& fallback = Json::Null());

// The date-time under the key in universal time; the smallest or, with max, the largest date-time
// when the key is missing or does not read.
DateTime ReadUniversalTime(const Json& object, std::string_view key, bool max);

// Forgiving reads: failures give the zero of the type.
std::int32_t ConvertOrZero(const Json& value, std::type_identity<std::int32_t>);
std::uint32_t ConvertOrZero(const Json& value, std::type_identity<std::uint32_t>);
std::int64_t ConvertOrZero(const Json& value, std::type_identity<std::int64_t>);
std::uint64_t ConvertOrZero(const Json& value, std::type_identity<std::uint64_t>);
float ConvertOrZero(const Json& value, std::type_identity<float>);
double ConvertOrZero(const Json& value, std::type_identity<double>);
bool ConvertOrZero(const Json& value, std::type_identity<bool>);
std::string ConvertOrZero(const Json& value, std::type_identity<std::string>);
std::int64_t ConvertOrZeroEnum(const Json& value, const EnumTable& table);

template <class T>
T ConvertOrZero(const Json& value) {
  if constexpr (NamedEnum<T>) {
    return EnumFromRaw<T>(ConvertOrZeroEnum(value, EnumTableOf<T>()));
  } else {
    return ConvertOrZero(value, std::type_identity<T>{});
  }
}

template <class T>
T ReadOrZero(const Json& object, std::string_view key, T defaultValue) {
  const Json* value = object.Find(key);
  if (!value || value->IsNull()) return defaultValue;
  return ConvertOrZero<T>(*value);
}

// Each item of the array under the key converted forgivingly; empty when the key is missing or null.
// A value that is present but not an array throws JsonError.
const Json::Array& ReadCollectionItems(const Json& object, std::string_view key);

template <class T>
std::vector<T> ReadCollectionOrZero(const Json& object, std::string_view key) {
  const Json::Array& items = ReadCollectionItems(object, key);
  std::vector<T> result;
  result.reserve(items.size());
  for (const Json& item : items) result.push_back(ConvertOrZero<T>(item));
  return result;
}

}  // namespace orvik::generic
