/*
 * Gives checked access to a JSON value, and builds and compares such values. The typed accessors
 * throw JsonError on a kind they cannot convert, while const lookups by key or index fall back to
 * one shared null, so a chain of them over absent members ends in null. Access by key on a mutable
 * value, like setting and pushing, first turns a null into the container it needs, so a nested
 * document can grow from an empty value. Integers are held as signed or unsigned, and the
 * accessors and equality bridge the two by value.
 */
#include "generic/json/json.h"

#include <fmt/core.h>

#include <limits>

namespace orvik::generic {

std::string_view JsonKindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Null:
      return "null";
    case JsonKind::Bool:
      return "boolean";
    case JsonKind::Int:
      return "64-bit integer";
    case JsonKind::UInt:
      return "unsigned 64-bit integer";
    case JsonKind::Double:
      return "double";
    case JsonKind::String:
      return "text";
    case JsonKind::Array:
      return "array";
    case JsonKind::Object:
      return "object";
  }
  // Reached only by a value outside the enumerators; it keeps error messages printable.
  return "unknown";
}

namespace {

// Being noreturn, it lets the accessors below end with this call instead of a return.
[[noreturn]] void ThrowKind(JsonKind wanted, JsonKind found) {
  throw JsonError(fmt::format("Expected {} but found {}", JsonKindName(wanted), JsonKindName(found)));
}

}  // namespace

// A reference to this one object stands for whatever is absent, so const lookups cannot tell a
// missing member from one stored as null; Find can.
const Json& Json::Null() {
  static const Json null;
  return null;
}

bool Json::AsBool() const {
  if (const bool* value = IfBool()) return *value;
  ThrowKind(JsonKind::Bool, Kind());
}

std::int64_t Json::AsInt() const {
  if (const std::int64_t* value = IfInt()) return *value;
  if (const std::uint64_t* value = IfUInt()) {
    // 9223372036854775807 still converts; one more throws instead of wrapping to a negative
    // number. A double is never converted, not even 3.0.
    if (*value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(*value);
    }
    throw JsonError(fmt::format("Value {} is too large for a 64-bit integer", *value));
  }
  ThrowKind(JsonKind::Int, Kind());
}

std::uint64_t Json::AsUInt() const {
  if (const std::uint64_t* value = IfUInt()) return *value;
  if (const std::int64_t* value = IfInt()) {
    if (*value >= 0) return static_cast<std::uint64_t>(*value);
    throw JsonError(fmt::format("Value {} is negative for an unsigned 64-bit integer", *value));
  }
  ThrowKind(JsonKind::UInt, Kind());
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
double Json::AsDouble() const {
  if (const double* value = IfDouble()) return *value;
  if (const std::int64_t* value = IfInt()) return static_cast<double>(*value);
  if (const std::uint64_t* value = IfUInt()) return static_cast<double>(*value);
  ThrowKind(JsonKind::Double, Kind());
}

const std::string& Json::AsString() const {
  if (const std::string* value = IfString()) return *value;
  ThrowKind(JsonKind::String, Kind());
}

const Json::Array& Json::AsArray() const {
  if (const Array* value = IfArray()) return *value;
  ThrowKind(JsonKind::Array, Kind());
}

Json::Array& Json::AsArray() {
  if (Array* value = IfArray()) return *value;
  ThrowKind(JsonKind::Array, Kind());
}

const Json::Object& Json::AsObject() const {
  if (const Object* value = IfObject()) return *value;
  ThrowKind(JsonKind::Object, Kind());
}

Json::Object& Json::AsObject() {
  if (Object* value = IfObject()) return *value;
  ThrowKind(JsonKind::Object, Kind());
}

const Json* Json::Find(std::string_view key) const {
  const Object* object = IfObject();
  return object ? object->Find(key) : nullptr;
}

Json* Json::Find(std::string_view key) {
  Object* object = IfObject();
  return object ? object->Find(key) : nullptr;
}

const Json& Json::operator[](std::string_view key) const {
  const Json* found = Find(key);
  return found ? *found : Null();
}

// Asking for a missing key inserts a null under it, so even a read through a mutable value can
// change the object. Kinds other than null and object throw.
Json& Json::operator[](std::string_view key) {
  if (IsNull()) *this = Json(Object{});
  Object& object = AsObject();
  if (Json* found = object.Find(key)) return *found;
  return object.Set(std::string(key), Json());
}

Json& Json::Set(std::string key, Json value) {
  if (IsNull()) *this = Json(Object{});
  return AsObject().Set(std::move(key), std::move(value));
}

const Json& Json::operator[](std::size_t index) const {
  const Array* array = IfArray();
  return array && index < array->size() ? (*array)[index] : Null();
}

// Unlike access by key, this never grows the container, and a null throws too.
Json& Json::operator[](std::size_t index) {
  Array& array = AsArray();
  if (index >= array.size()) {
    throw JsonError(fmt::format("Index {} is out of range for an array of {}", index, array.size()));
  }
  return array[index];
}

// The value is taken by copy or move before the array changes, so passing an element of this same
// array works.
Json& Json::Push(Json value) {
  if (IsNull()) *this = Json(Array{});
  Array& array = AsArray();
  array.push_back(std::move(value));
  return array.back();
}

// Scalars count as 0, text included, whatever its length.
std::size_t Json::Size() const {
  if (const Array* array = IfArray()) return array->size();
  if (const Object* object = IfObject()) return object->size();
  return 0;
}

bool operator==(const Json& a, const Json& b) {
  if (a.IsInteger() && b.IsInteger()) {
    const std::int64_t* ai = a.IfInt();
    const std::int64_t* bi = b.IfInt();
    if (ai && bi) return *ai == *bi;
    const std::uint64_t* au = a.IfUInt();
    const std::uint64_t* bu = b.IfUInt();
    if (au && bu) return *au == *bu;
    // One signed, one unsigned: equal only when the signed one is not negative.
    std::int64_t signedValue = ai ? *ai : *bi;
    // One side is signed and the other unsigned here, so each fallback pointer is set. The sign is
    // tested before the cast because -1 would become 18446744073709551615 and match that unsigned
    // value.
    std::uint64_t unsignedValue = au ? *au : *bu;
    return signedValue >= 0 && static_cast<std::uint64_t>(signedValue) == unsignedValue;
  }
  // Integers never equal doubles: 5 and 5.0 differ in kind.
  if (a.Kind() != b.Kind()) return false;
  switch (a.Kind()) {
    case JsonKind::Null:
      return true;
    case JsonKind::Bool:
      return *a.IfBool() == *b.IfBool();
    case JsonKind::Double:
      return *a.IfDouble() == *b.IfDouble();
    case JsonKind::String:
      return *a.IfString() == *b.IfString();
    case JsonKind::Array:
      return *a.IfArray() == *b.IfArray();
    case JsonKind::Object:
      return *a.IfObject() == *b.IfObject();
    default:
      return false;
  }
}

}  // namespace orvik::generic
