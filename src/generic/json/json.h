#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generic/collections/ordered_map.h"

namespace orvik::generic {

enum class JsonKind : std::uint8_t { Null, Bool, Int, UInt, Double, String, Array, Object };

// The name of a kind as error messages print it ("object", "64-bit integer", ...).
std::string_view JsonKindName(JsonKind kind);

// A failure to read or write JSON; Position() is the byte offset in the text, or npos.
class JsonError : public std::runtime_error {
 public:
  explicit JsonError(const std::string& message, std::size_t position = std::string::npos)
      : std::runtime_error(message), _position(position) {}
  std::size_t Position() const { return _position; }

 private:
  std::size_t _position;
};

// One JSON value: null, boolean, signed or unsigned 64-bit integer, double, text, array, or an
// object whose keys keep their insertion order. Integers are held as integers, never as doubles.
class Json {
 public:
  using Array = std::vector<Json>;
  using Object = OrderedMap<std::string, Json>;

  Json() {}
  Json(std::nullptr_t) {}
  // Exactly bool, so that a pointer never turns into one.
  template <std::same_as<bool> B>
  Json(B value) : _kind(JsonKind::Bool) {
    _bool = value;
  }
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t>)
  Json(T value) {
    if constexpr (std::is_signed_v<T>) {
      _kind = JsonKind::Int;
      _int = static_cast<std::int64_t>(value);
    } else {
      _kind = JsonKind::UInt;
      _uint = static_cast<std::uint64_t>(value);
    }
  }
  Json(double value) : _kind(JsonKind::Double) { _double = value; }
  Json(float value) : _kind(JsonKind::Double) { _double = static_cast<double>(value); }
  Json(std::string value) : _kind(JsonKind::String) { new (&_string) std::string(std::move(value)); }
  Json(std::string_view value) : _kind(JsonKind::String) { new (&_string) std::string(value); }
  Json(const char* value) : _kind(JsonKind::String) { new (&_string) std::string(value); }
  Json(Array value) : _kind(JsonKind::Array) { new (&_array) Array(std::move(value)); }
  Json(Object value) : _kind(JsonKind::Object) { new (&_object) Object(std::move(value)); }

  Json(const Json& other) { CopyFrom(other); }
  Json(Json&& other) noexcept { MoveFrom(std::move(other)); }
  Json& operator=(const Json& other) {
    if (this != &other) {
      Json copy(other);
      Reset();
      MoveFrom(std::move(copy));
    }
    return *this;
  }
  Json& operator=(Json&& other) noexcept {
    if (this != &other) {
      // The other value may live inside this one; take it out before letting go of this.
      Json taken(std::move(other));
      Reset();
      MoveFrom(std::move(taken));
    }
    return *this;
  }
  ~Json() { Reset(); }

  static Json MakeArray() { return Json(Array{}); }
  static Json MakeObject() { return Json(Object{}); }

  JsonKind Kind() const { return _kind; }
  bool IsNull() const { return Kind() == JsonKind::Null; }
  bool IsBool() const { return Kind() == JsonKind::Bool; }
  // A signed or an unsigned 64-bit integer.
  bool IsInteger() const { return Kind() == JsonKind::Int || Kind() == JsonKind::UInt; }
  bool IsDouble() const { return Kind() == JsonKind::Double; }
  bool IsNumber() const { return IsInteger() || IsDouble(); }
  bool IsString() const { return Kind() == JsonKind::String; }
  bool IsArray() const { return Kind() == JsonKind::Array; }
  bool IsObject() const { return Kind() == JsonKind::Object; }

  // The value when it is of exactly that kind, else null.
  const bool* IfBool() const { return _kind == JsonKind::Bool ? &_bool : nullptr; }
  const std::int64_t* IfInt() const { return _kind == JsonKind::Int ? &_int : nullptr; }
  const std::uint64_t* IfUInt() const { return _kind == JsonKind::UInt ? &_uint : nullptr; }
  const double* IfDouble() const { return _kind == JsonKind::Double ? &_double : nullptr; }
  const std::string* IfString() const { return _kind == JsonKind::String ? &_string : nullptr; }
  const Array* IfArray() const { return _kind == JsonKind::Array ? &_array : nullptr; }
  Array* IfArray() { return _kind == JsonKind::Array ? &_array : nullptr; }
  const Object* IfObject() const { return _kind == JsonKind::Object ? &_object : nullptr; }
  Object* IfObject() { return _kind == JsonKind::Object ? &_object : nullptr; }

  // Exact reads: JsonError when the kind differs. AsInt and AsUInt accept either integer kind
  // when the value fits; AsDouble accepts any number.
  bool AsBool() const;
  std::int64_t AsInt() const;
  std::uint64_t AsUInt() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  Array& AsArray();
  const Object& AsObject() const;
  Object& AsObject();

  // Object access. Find gives null when this is not an object or lacks the key. The const
  // index gives a null value then, so that chains of reads stay safe. The mutable index turns a
  // null value into an empty object first, and fails on any other kind.
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  const Json& operator[](std::string_view key) const;
  Json& operator[](std::string_view key);
  // Stores under the key (an existing key keeps its place); a null value becomes an object first.
  Json& Set(std::string key, Json value);

  // Array access. The const index gives a null value out of range; Push turns null into an array.
  const Json& operator[](std::size_t index) const;
  Json& operator[](std::size_t index);
  Json& Push(Json value);

  // Entries of an object or items of an array; 0 for every other kind.
  std::size_t Size() const;

  // Integers compare by value across the two integer kinds; otherwise kinds must match.
  friend bool operator==(const Json& a, const Json& b);

  static const Json& Null();

 private:
  void Reset() noexcept {
    switch (_kind) {
      case JsonKind::String:
        _string.~basic_string();
        break;
      case JsonKind::Array:
        _array.~Array();
        break;
      case JsonKind::Object:
        _object.~Object();
        break;
      default:
        break;
    }
    _kind = JsonKind::Null;
  }
  // Both expect this value to hold nothing.
  void MoveFrom(Json&& other) noexcept {
    _kind = other._kind;
    switch (_kind) {
      case JsonKind::String:
        new (&_string) std::string(std::move(other._string));
        break;
      case JsonKind::Array:
        new (&_array) Array(std::move(other._array));
        break;
      case JsonKind::Object:
        new (&_object) Object(std::move(other._object));
        break;
      default:
        _uint = other._uint;
        break;
    }
  }
  void CopyFrom(const Json& other) {
    switch (other._kind) {
      case JsonKind::String:
        new (&_string) std::string(other._string);
        break;
      case JsonKind::Array:
        new (&_array) Array(other._array);
        break;
      case JsonKind::Object:
        new (&_object) Object(other._object);
        break;
      default:
        _uint = other._uint;
        break;
    }
    _kind = other._kind;
  }

  JsonKind _kind = JsonKind::Null;
  union {
    bool _bool;
    std::int64_t _int;
    std::uint64_t _uint = 0;
    double _double;
    std::string _string;
    Array _array;
    Object _object;
  };
};

struct JsonParseOptions {
  // Arrays and objects nested deeper than this fail, so that hostile text cannot exhaust the stack.
  int maxDepth = 256;
  // Object keys are lower-cased (ASCII) as they are read.
  bool lowerCaseKeys = false;
  // Numbers only in JSON's own form: no leading '+', '.' or zero before other digits ("01"), digits on
  // both sides of a point and after an exponent's sign.
  bool strictNumbers = false;
};

// Reads one value. Beyond standard JSON it tolerates repeated and trailing commas, a missing
// comma between members, a leading '+' or '.' in numbers (unless `strictNumbers`), and text after
// the first value.
Json ParseJson(std::string_view text, const JsonParseOptions& options = {});

struct JsonWriteOptions {
  // Characters outside printable ASCII are written as \u escapes (UTF-16, upper-case hex).
  bool escapeUnicode = true;
};

// Writes compact JSON; text and keys are fully escaped, and a non-finite double is written as null.
std::string WriteJson(const Json& value, const JsonWriteOptions& options = {});
void AppendJson(std::string& out, const Json& value, const JsonWriteOptions& options = {});

// Appends the text as a JSON string, quoted and escaped as WriteJson writes it.
void AppendJsonString(std::string& out, std::string_view text, const JsonWriteOptions& options = {});

// Appends the double's shortest round-trip text, with ".0" added where it would read as an integer.
void AppendJsonDouble(std::string& out, double value);

}  // namespace orvik::generic
