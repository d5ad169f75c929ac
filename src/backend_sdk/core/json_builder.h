#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace ostrel {

// A record that renders itself as JSON text.
class IJsonable {
 public:
  virtual ~IJsonable() = default;
  virtual std::string ToJSON() const = 0;
};

// Raised by the JSON writer on a name, context or nesting mistake of its caller.
class JsonBuilderError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The escapes of the JSON writer: backslash, slash, double quote and every control character.
struct JsonBuilderHelpers {
  static std::string& AppendEscaped(std::string& buffer, std::string_view text);
  static std::string& AppendEscaped(std::string& buffer, char character);
};

// A streaming JSON writer: blocks are opened and closed by hand and values are written in between.
class JsonBuilder {
 public:
  enum class Option : std::uint8_t { None = 0, Pretty = 1 };
  enum class Context : std::uint8_t { Array = 0, Dictionary = 1 };
  using Json = orvik::generic::Json;
  using Name = std::optional<std::string_view>;

  explicit JsonBuilder(Option options = Option::None) : _options(options) {}
  explicit JsonBuilder(const Json& value, Option options = Option::None) : _options(options) { Value(value); }

  JsonBuilder& Dictionary(Name name = std::nullopt);
  JsonBuilder& Array(Name name = std::nullopt);
  // The name is accepted for symmetry with Dictionary and ignored.
  JsonBuilder& EndDictionary(Name name = std::nullopt);
  JsonBuilder& EndArray();

  JsonBuilder& Value(std::string_view name, const Json& value);
  JsonBuilder& Value(const Json& value);
  JsonBuilder& Value(std::string_view name, const JsonBuilder& value);
  JsonBuilder& Value(const JsonBuilder& value);
  JsonBuilder& Value(std::string_view name, const IJsonable& value);
  JsonBuilder& Value(const IJsonable& value);
  // Only a true character or date takes these forms, so that a number never becomes either.
  template <std::same_as<char> C>
  JsonBuilder& Value(std::string_view name, C value) {
    return CharValue(name, value);
  }
  template <std::same_as<char> C>
  JsonBuilder& Value(C value) {
    return CharValue(std::nullopt, value);
  }
  template <std::same_as<orvik::generic::DateTime> D>
  JsonBuilder& Value(std::string_view name, D value) {
    return DateValue(name, value);
  }
  template <std::same_as<orvik::generic::DateTime> D>
  JsonBuilder& Value(D value) {
    return DateValue(std::nullopt, value);
  }

  // Throws while any block is still open.
  std::string ToString() const;
  static std::string ToString(const Json& value, Option options = Option::None);

  // One bit a depth; depth 0 is the top level.
  static constexpr int MaxDepth = 63;

 private:
  bool Pretty() const { return _options == Option::Pretty; }
  Context At(int depth) const {
    return ((_context >> depth) & 1U) != 0 ? Context::Dictionary : Context::Array;
  }
  void CheckContext(Context needed) const;
  void BeginValue(Name name);
  void WriteName(std::string_view name);
  void Indent(int depth);
  // Starts a dictionary or array as the next value, after its name inside a dictionary.
  JsonBuilder& Begin(Name name, Context kind);
  void Open(Context kind);
  void Close(Context kind);
  void Render(const Json& value);
  JsonBuilder& CharValue(Name name, char value);
  JsonBuilder& DateValue(Name name, orvik::generic::DateTime value);

  std::string _sb;
  Option _options;
  bool _needColon = false;
  bool _first = true;
  int _indent = 0;
  std::uint64_t _context = 0;
};

}  // namespace ostrel
