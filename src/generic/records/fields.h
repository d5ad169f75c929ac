#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/json/json.h"

namespace orvik::generic {

enum class Presence : std::uint8_t { Optional, Required };

// The conversions of one scalar member type; records, lists, maps, optionals and enumerations are
// built from these below. Reading fails with JsonError on a value of the wrong kind or range.
void ReadJsonValue(const Json& json, bool& value);
void ReadJsonValue(const Json& json, std::int8_t& value);
void ReadJsonValue(const Json& json, std::int16_t& value);
void ReadJsonValue(const Json& json, std::int32_t& value);
void ReadJsonValue(const Json& json, std::int64_t& value);
void ReadJsonValue(const Json& json, std::uint8_t& value);
void ReadJsonValue(const Json& json, std::uint16_t& value);
void ReadJsonValue(const Json& json, std::uint32_t& value);
void ReadJsonValue(const Json& json, std::uint64_t& value);
void ReadJsonValue(const Json& json, float& value);
void ReadJsonValue(const Json& json, double& value);
void ReadJsonValue(const Json& json, std::string& value);
void ReadJsonValue(const Json& json, Json& value);
inline Json ToJsonValue(bool value) { return Json(value); }
inline Json ToJsonValue(std::int64_t value) { return Json(value); }
inline Json ToJsonValue(std::int32_t value) { return Json(value); }
inline Json ToJsonValue(std::int16_t value) { return Json(value); }
inline Json ToJsonValue(std::int8_t value) { return Json(value); }
inline Json ToJsonValue(std::uint64_t value) { return Json(value); }
inline Json ToJsonValue(std::uint32_t value) { return Json(value); }
inline Json ToJsonValue(std::uint16_t value) { return Json(value); }
inline Json ToJsonValue(std::uint8_t value) { return Json(value); }
inline Json ToJsonValue(float value) { return Json(value); }
inline Json ToJsonValue(double value) { return Json(value); }
inline Json ToJsonValue(const std::string& value) { return Json(value); }
inline Json ToJsonValue(const Json& value) { return value; }

// Text forms, for records filled from text maps: numbers without the locale, booleans as true or
// false in any case, texts as they are. Reading gives false for a text that does not convert.
bool ReadTextValue(std::string_view text, bool& value);
bool ReadTextValue(std::string_view text, std::int8_t& value);
bool ReadTextValue(std::string_view text, std::int16_t& value);
bool ReadTextValue(std::string_view text, std::int32_t& value);
bool ReadTextValue(std::string_view text, std::int64_t& value);
bool ReadTextValue(std::string_view text, std::uint8_t& value);
bool ReadTextValue(std::string_view text, std::uint16_t& value);
bool ReadTextValue(std::string_view text, std::uint32_t& value);
bool ReadTextValue(std::string_view text, std::uint64_t& value);
bool ReadTextValue(std::string_view text, float& value);
bool ReadTextValue(std::string_view text, double& value);
bool ReadTextValue(std::string_view text, std::string& value);
std::string ToTextValue(bool value);
std::string ToTextValue(std::int64_t value);
std::string ToTextValue(std::uint64_t value);
inline std::string ToTextValue(std::int32_t value) { return ToTextValue(static_cast<std::int64_t>(value)); }
inline std::string ToTextValue(std::int16_t value) { return ToTextValue(static_cast<std::int64_t>(value)); }
inline std::string ToTextValue(std::int8_t value) { return ToTextValue(static_cast<std::int64_t>(value)); }
inline std::string ToTextValue(std::uint32_t value) { return ToTextValue(static_cast<std::uint64_t>(value)); }
inline std::string ToTextValue(std::uint16_t value) { return ToTextValue(static_cast<std::uint64_t>(value)); }
inline std::string ToTextValue(std::uint8_t value) { return ToTextValue(static_cast<std::uint64_t>(value)); }
std::string ToTextValue(double value);
inline std::string ToTextValue(float value) { return ToTextValue(static_cast<double>(value)); }
inline std::string ToTextValue(const std::string& value) { return value; }

class RecordFields;

// A record lists its fields once, with ORVIK_FIELDS; that list reads, writes, copies and fills it.
template <class T>
concept HasFields = requires {
  { T::Fields() } -> std::same_as<const RecordFields&>;
};

// How a member of some type is read, written, copied and converted to and from text.
struct FieldCodec {
  void (*read)(const Json& json, void* member);
  Json (*write)(const void* member);
  void (*copy)(void* to, const void* from);
  bool (*fromText)(std::string_view text, void* member);
  std::string (*toText)(const void* member);
  void (*reset)(void* member);
};

// One field of a record: its JSON key, whether it must be present, and how to reach the member.
struct FieldInfo {
  std::string_view key;
  Presence presence = Presence::Optional;
  const FieldCodec* codec = nullptr;
  void* (*access)(void* record, const void* memberPointer) = nullptr;
  alignas(std::ptrdiff_t) unsigned char memberPointer[sizeof(std::ptrdiff_t)] = {};

  void* Member(void* record) const { return access(record, memberPointer); }
  const void* Member(const void* record) const { return access(const_cast<void*>(record), memberPointer); }
};

template <class M>
struct FieldCodecFor;

// The field list of one record type.
class RecordFields {
 public:
  template <class C>
  struct Field {
    template <class M, class Base>
      requires std::derived_from<C, Base>
    Field(std::string_view key, M Base::* member, Presence presence = Presence::Optional) {
      M C::* pointer = member;
      static_assert(sizeof(pointer) == sizeof(info.memberPointer));
      info.key = key;
      info.presence = presence;
      info.codec = &FieldCodecFor<M>::codec;
      info.access = &Access<M>;
      std::memcpy(info.memberPointer, &pointer, sizeof(pointer));
    }

    template <class M>
    static void* Access(void* record, const void* memberPointer) {
      M C::* pointer;
      std::memcpy(&pointer, memberPointer, sizeof(pointer));
      return &(static_cast<C*>(record)->*pointer);
    }

    FieldInfo info;
  };

  template <class C>
  static RecordFields Of(std::string_view recordName, std::initializer_list<Field<C>> list) {
    std::vector<FieldInfo> fields;
    fields.reserve(list.size());
    for (const Field<C>& field : list) fields.push_back(field.info);
    return RecordFields(recordName, std::move(fields));
  }

  RecordFields(std::string_view recordName, std::vector<FieldInfo> fields);

  std::string_view RecordName() const { return _recordName; }
  std::span<const FieldInfo> Fields() const { return _fields; }
  const FieldInfo* Find(std::string_view key) const;

  // Fills the listed members from a JSON object. Keys that are not listed ("$type" among them) and
  // null values are skipped, so the member keeps its value; a missing required field, or a value of
  // the wrong kind, fails with JsonError naming the field.
  void Read(const Json& json, void* record) const;
  // An object with every listed field in list order.
  Json Write(const void* record) const;
  void Copy(const void* from, void* to) const;
  // Members named in the map get its text converted; a text that does not convert gives the
  // member's type its default value. Names that match no field are ignored.
  void FillFromText(const std::map<std::string, std::string, std::less<>>& texts, void* record) const;
  void DumpToText(const void* record, std::map<std::string, std::string, std::less<>>& texts) const;

 private:
  std::string_view _recordName;
  std::vector<FieldInfo> _fields;
};

// Declares the static Fields() of a record, one {key, member, [Required]} a field:
//   ORVIK_FIELDS(MailEntry, {"id", &MailEntry::id, Required}, {"title", &MailEntry::title})
#define ORVIK_FIELDS(Record, ...)                                           \
  static const ::orvik::generic::RecordFields& Fields() {                   \
    using enum ::orvik::generic::Presence;                                  \
    static const ::orvik::generic::RecordFields fields =                    \
        ::orvik::generic::RecordFields::Of<Record>(#Record, {__VA_ARGS__}); \
    return fields;                                                          \
  }

template <HasFields T>
void FillRecord(const Json& json, T& record) {
  T::Fields().Read(json, &record);
}

template <HasFields T>
T ReadRecord(const Json& json) {
  T record{};
  T::Fields().Read(json, &record);
  return record;
}

template <HasFields T>
Json WriteRecord(const T& record) {
  return T::Fields().Write(&record);
}

// Fills the record from JSON text; false, with the record unchanged, when the text holds no object.
// Failures to parse or convert throw JsonError.
template <HasFields T>
bool FillRecordFromText(std::string_view text, T& record) {
  Json json = ParseJson(text);
  if (!json.IsObject()) return false;
  T::Fields().Read(json, &record);
  return true;
}

// Copies the listed fields only.
template <HasFields T>
void CopyFields(const T& from, T& to) {
  T::Fields().Copy(&from, &to);
}

// Composite members. Declared before the codec so that nesting finds them.
template <HasFields T>
void ReadJsonValue(const Json& json, T& value) {
  T::Fields().Read(json, &value);
}
template <HasFields T>
Json ToJsonValue(const T& value) {
  return T::Fields().Write(&value);
}

void ReadEnumJsonValue(const Json& json, const EnumTable& table, std::int64_t& raw);
Json EnumToJsonValue(const EnumTable& table, std::int64_t raw);

template <NamedEnum E>
void ReadJsonValue(const Json& json, E& value) {
  std::int64_t raw = EnumToRaw(value);
  ReadEnumJsonValue(json, EnumTableOf<E>(), raw);
  value = EnumFromRaw<E>(raw);
}
template <NamedEnum E>
Json ToJsonValue(E value) {
  return EnumToJsonValue(EnumTableOf<E>(), EnumToRaw(value));
}
template <NamedEnum E>
bool ReadTextValue(std::string_view text, E& value) {
  std::optional<E> parsed = TryParseEnum<E>(text, true);
  if (parsed) value = *parsed;
  return parsed.has_value();
}
template <NamedEnum E>
std::string ToTextValue(E value) {
  return EnumToString(value);
}

const Json::Array& ExpectJsonArray(const Json& json);
const Json::Object& ExpectJsonObject(const Json& json);
// Runs read on the item, naming its position in any failure.
void ReadJsonItem(std::size_t index, const std::function<void()>& read);

// Declared ahead so that lists of optional values find them.
template <class T>
void ReadJsonValue(const Json& json, std::optional<T>& value);
template <class T>
Json ToJsonValue(const std::optional<T>& value);

template <class T>
void ReadJsonValue(const Json& json, std::vector<T>& value) {
  const Json::Array& array = ExpectJsonArray(json);
  std::vector<T> result(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (array[i].IsNull()) continue;
    ReadJsonItem(i, [&] { ReadJsonValue(array[i], result[i]); });
  }
  value = std::move(result);
}
template <class T>
Json ToJsonValue(const std::vector<T>& value) {
  Json::Array array;
  array.reserve(value.size());
  for (const T& item : value) array.push_back(ToJsonValue(item));
  return Json(std::move(array));
}

template <class T>
void ReadJsonValue(const Json& json, std::optional<T>& value) {
  if (json.IsNull()) {
    value.reset();
    return;
  }
  T item{};
  ReadJsonValue(json, item);
  value = std::move(item);
}
template <class T>
Json ToJsonValue(const std::optional<T>& value) {
  return value ? ToJsonValue(*value) : Json();
}

template <class T>
void ReadJsonValue(const Json& json, OrderedMap<std::string, T>& value) {
  OrderedMap<std::string, T> result;
  for (const auto& [key, item] : ExpectJsonObject(json)) {
    T converted{};
    if (!item.IsNull()) ReadJsonValue(item, converted);
    result.Set(key, std::move(converted));
  }
  value = std::move(result);
}
template <class T>
Json ToJsonValue(const OrderedMap<std::string, T>& value) {
  Json::Object object;
  for (const auto& [key, item] : value) object.Set(key, ToJsonValue(item));
  return Json(std::move(object));
}

// Parses the text as JSON and reads it; false when either step fails.
bool ReadJsonFromText(std::string_view text, const std::function<void(const Json&)>& read);

// A map whose keys are not text: written as a list of {"k": key, "v": value}, read from that list
// or from an object whose keys are the keys' text.
void ForEachJsonPair(const Json& json, const std::function<void(const Json& key, const Json& value)>& visit);

template <class K, class T>
  requires(!std::same_as<K, std::string>)
void ReadJsonValue(const Json& json, OrderedMap<K, T>& value) {
  OrderedMap<K, T> result;
  ForEachJsonPair(json, [&](const Json& key, const Json& item) {
    K convertedKey{};
    if (const std::string* text = key.IfString(); text && !json.IsArray()) {
      if (!ReadTextValue(*text, convertedKey))
        throw JsonError("The map key '" + *text + "' does not convert");
    } else {
      ReadJsonValue(key, convertedKey);
    }
    T converted{};
    if (!item.IsNull()) ReadJsonValue(item, converted);
    if (!result.TryAdd(std::move(convertedKey), std::move(converted)))
      throw JsonError("A map key is repeated");
  });
  value = std::move(result);
}
template <class K, class T>
  requires(!std::same_as<K, std::string>)
Json ToJsonValue(const OrderedMap<K, T>& value) {
  Json::Array pairs;
  pairs.reserve(value.size());
  for (const auto& [key, item] : value) {
    Json::Object pair;
    pair.Set("k", ToJsonValue(key));
    pair.Set("v", ToJsonValue(item));
    pairs.emplace_back(std::move(pair));
  }
  return Json(std::move(pairs));
}

template <class M>
struct FieldCodecFor {
  static void Read(const Json& json, void* member) { ReadJsonValue(json, *static_cast<M*>(member)); }
  static Json Write(const void* member) { return ToJsonValue(*static_cast<const M*>(member)); }
  static void Copy(void* to, const void* from) { *static_cast<M*>(to) = *static_cast<const M*>(from); }
  static bool FromText(std::string_view text, void* member) {
    if constexpr (requires(M& m) { ReadTextValue(text, m); }) {
      return ReadTextValue(text, *static_cast<M*>(member));
    } else {
      return ReadJsonFromText(text, [member](const Json& json) { Read(json, member); });
    }
  }
  static std::string ToText(const void* member) {
    if constexpr (requires(const M& m) { ToTextValue(m); }) {
      return ToTextValue(*static_cast<const M*>(member));
    } else {
      return WriteJson(Write(member));
    }
  }
  static void Reset(void* member) { *static_cast<M*>(member) = M{}; }

  static constexpr FieldCodec codec{&Read, &Write, &Copy, &FromText, &ToText, &Reset};
};

}  // namespace orvik::generic
