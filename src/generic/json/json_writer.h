#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "generic/json/json.h"

namespace orvik::generic {

// Writes compact JSON straight into a text, member by member, exactly as WriteJson writes the same
// value built first: for records that are only stored, so that no tree of values is made and let go.
// The caller keeps the nesting right; keys are written as given, so each object's keys must differ.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out, const JsonWriteOptions& options = {})
      : _out(out), _options(options) {}

  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  // The key of the next value of an object.
  JsonWriter& Key(std::string_view key);

  JsonWriter& Null();
  template <std::same_as<bool> B>
  JsonWriter& Value(B value) {
    return Literal(value ? "true" : "false");
  }
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t>)
  JsonWriter& Value(T value) {
    if constexpr (std::is_signed_v<T>)
      return Signed(static_cast<std::int64_t>(value));
    else
      return Unsigned(static_cast<std::uint64_t>(value));
  }
  JsonWriter& Value(double value);
  JsonWriter& Value(std::string_view text);
  JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
  JsonWriter& Value(const std::string& text) { return Value(std::string_view(text)); }
  JsonWriter& Value(const Json& value);
  // A value already written as JSON text by this writer's options.
  JsonWriter& Raw(std::string_view json);

  // A member of an object: its key, then its value.
  template <class T>
  JsonWriter& Member(std::string_view key, const T& value) {
    Key(key);
    return Value(value);
  }

 private:
  void Separate() {
    if (_comma) _out.push_back(',');
  }
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  JsonWriter& Literal(std::string_view text);
  JsonWriter& Signed(std::int64_t value);
  JsonWriter& Unsigned(std::uint64_t value);

  std::string& _out;
  JsonWriteOptions _options;
  // Whether the next item needs a comma before it: after any value, never after an opening or a key.
  bool _comma = false;
};

}  // namespace orvik::generic
