#include "generic/records/fields.h"

#include <fmt/core.h>

#include <charconv>
#include <limits>

#include "generic/text/string_extensions.h"

namespace orvik::generic {

namespace {

[[noreturn]] void ThrowKind(std::string_view wanted, const Json& json) {
  throw JsonError(fmt::format("Expected {} but found {}", wanted, JsonKindName(json.Kind())));
}

template <class T>
void ReadInteger(const Json& json, T& value) {
  if (const std::int64_t* signedValue = json.IfInt()) {
    if (*signedValue < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (*signedValue > 0 && static_cast<std::uint64_t>(*signedValue) >
                                 static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
      throw JsonError(fmt::format("Value {} is out of range", *signedValue));
    }
    value = static_cast<T>(*signedValue);
    return;
  }
  if (const std::uint64_t* unsignedValue = json.IfUInt()) {
    if (*unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      throw JsonError(fmt::format("Value {} is out of range", *unsignedValue));
    }
    value = static_cast<T>(*unsignedValue);
    return;
  }
  ThrowKind("an integer", json);
}

template <class T>
bool ReadIntegerText(std::string_view text, T& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void ReadJsonValue(const Json& json, bool& value) {
  if (const bool* b = json.IfBool()) {
    value = *b;
    return;
  }
  ThrowKind("a boolean", json);
}
void ReadJsonValue(const Json& json, std::int8_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::int16_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::int32_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::int64_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::uint8_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::uint16_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::uint32_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, std::uint64_t& value) { ReadInteger(json, value); }
void ReadJsonValue(const Json& json, float& value) {
  if (!json.IsNumber()) ThrowKind("a number", json);
  value = static_cast<float>(json.AsDouble());
}
void ReadJsonValue(const Json& json, double& value) {
  if (!json.IsNumber()) ThrowKind("a number", json);
  value = json.AsDouble();
}
void ReadJsonValue(const Json& json, std::string& value) {
  if (const std::string* text = json.IfString()) {
    value = *text;
    return;
  }
  ThrowKind("text", json);
}
void ReadJsonValue(const Json& json, Json& value) { value = json; }

bool ReadTextValue(std::string_view text, bool& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (EqualsIgnoreCase(text, "true")) {
    value = true;
    return true;
  }
  if (EqualsIgnoreCase(text, "false")) {
    value = false;
    return true;
  }
  return false;
}
bool ReadTextValue(std::string_view text, std::int8_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::int16_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::int32_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::int64_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::uint8_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::uint16_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::uint32_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, std::uint64_t& value) { return ReadIntegerText(text, value); }
bool ReadTextValue(std::string_view text, double& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}
bool ReadTextValue(std::string_view text, float& value) {
  double wide = 0;
  if (!ReadTextValue(text, wide)) return false;
  value = static_cast<float>(wide);
  return true;
}
bool ReadTextValue(std::string_view text, std::string& value) {
  value = std::string(text);
  return true;
}

std::string ToTextValue(bool value) { return value ? "True" : "False"; }
std::string ToTextValue(std::int64_t value) { return std::to_string(value); }
std::string ToTextValue(std::uint64_t value) { return std::to_string(value); }
std::string ToTextValue(double value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

void ReadEnumJsonValue(const Json& json, const EnumTable& table, std::int64_t& raw) {
  if (const std::string* text = json.IfString()) {
    std::optional<std::int64_t> parsed = table.Parse(*text, true);
    if (!parsed) throw JsonError(fmt::format("'{}' is not a value of {}", *text, table.TypeName()));
    raw = *parsed;
    return;
  }
  if (json.IsInteger()) {
    // A number is read as the value itself, named or not, when it fits the type.
    std::optional<std::int64_t> parsed =
        table.Parse(json.IfInt() ? std::to_string(*json.IfInt()) : std::to_string(*json.IfUInt()), false);
    if (!parsed) throw JsonError(fmt::format("Value is out of range for {}", table.TypeName()));
    raw = *parsed;
    return;
  }
  ThrowKind("a name of " + std::string(table.TypeName()), json);
}

Json EnumToJsonValue(const EnumTable& table, std::int64_t raw) { return Json(table.ToString(raw)); }

const Json::Array& ExpectJsonArray(const Json& json) {
  if (const Json::Array* array = json.IfArray()) return *array;
  ThrowKind("an array", json);
}

const Json::Object& ExpectJsonObject(const Json& json) {
  if (const Json::Object* object = json.IfObject()) return *object;
  ThrowKind("an object", json);
}

void ReadJsonItem(std::size_t index, const std::function<void()>& read) {
  try {
    read();
  } catch (const JsonError& error) {
    throw JsonError(fmt::format("[{}]: {}", index, error.what()));
  }
}

void ForEachJsonPair(const Json& json, const std::function<void(const Json& key, const Json& value)>& visit) {
  if (const Json::Object* object = json.IfObject()) {
    for (const auto& [key, item] : *object) visit(Json(key), item);
    return;
  }
  for (const Json& item : ExpectJsonArray(json)) {
    const Json* key = item.Find("k");
    const Json* value = item.Find("v");
    if (!key || !value) throw JsonError(fmt::format("A map pair lacks \"{}\"", key ? "v" : "k"));
    visit(*key, *value);
  }
}

bool ReadJsonFromText(std::string_view text, const std::function<void(const Json&)>& read) {
  try {
    read(ParseJson(text));
    return true;
  } catch (const JsonError&) {
    return false;
  }
}

RecordFields::RecordFields(std::string_view recordName, std::vector<FieldInfo> fields)
    : _recordName(recordName), _fields(std::move(fields)) {
  for (std::size_t i = 0; i < _fields.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (_fields[i].key == _fields[j].key) {
        throw std::logic_error(
            fmt::format("Record {} lists the key '{}' twice", _recordName, _fields[i].key));
      }
    }
  }
}

const FieldInfo* RecordFields::Find(std::string_view key) const {
  for (const FieldInfo& field : _fields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

void RecordFields::Read(const Json& json, void* record) const {
  const Json::Object* object = json.IfObject();
  if (!object) {
    throw JsonError(
        fmt::format("{}: expected an object but found {}", _recordName, JsonKindName(json.Kind())));
  }
  for (const FieldInfo& field : _fields) {
    const Json* value = object->Find(field.key);
    if (!value || value->IsNull()) {
      if (field.presence == Presence::Required) {
        throw JsonError(fmt::format("{}: the required field '{}' is missing", _recordName, field.key));
      }
      continue;
    }
    try {
      field.codec->read(*value, field.Member(record));
    } catch (const JsonError& error) {
      throw JsonError(fmt::format("{}.{}: {}", _recordName, field.key, error.what()));
    }
  }
}

Json RecordFields::Write(const void* record) const {
  Json::Object object;
  object.Reserve(_fields.size());
  for (const FieldInfo& field : _fields)
    object.Set(std::string(field.key), field.codec->write(field.Member(record)));
  return Json(std::move(object));
}

void RecordFields::Copy(const void* from, void* to) const {
  for (const FieldInfo& field : _fields) field.codec->copy(field.Member(to), field.Member(from));
}

void RecordFields::FillFromText(const std::map<std::string, std::string, std::less<>>& texts,
                                void* record) const {
  for (const FieldInfo& field : _fields) {
    auto found = texts.find(field.key);
    if (found == texts.end()) continue;
    void* member = field.Member(record);
    field.codec->reset(member);
    if (!field.codec->fromText(found->second, member)) field.codec->reset(member);
  }
}

void RecordFields::DumpToText(const void* record,
                              std::map<std::string, std::string, std::less<>>& texts) const {
  for (const FieldInfo& field : _fields) {
    texts.insert_or_assign(std::string(field.key), field.codec->toText(field.Member(record)));
  }
}

}  // namespace orvik::generic
