/*
 * Appends JSON text piece by piece to _out, without building a Json tree first. Separate runs
 * before every opening bracket, key and value, and _comma carries the state between calls: false
 * after an opening bracket or a key, true after a finished value. Nesting is not tracked here, so
 * the caller must pair brackets and keys correctly.
 */
#include "generic/json/json_writer.h"

#include <charconv>

namespace orvik::generic {

JsonWriter& JsonWriter::Open(char bracket) {
  Separate();
  _out.push_back(bracket);
  _comma = false;
  return *this;
}

// No Separate here: nothing may come between the last item and its bracket. The closed container
// then counts as a finished value.
JsonWriter& JsonWriter::Close(char bracket) {
  _out.push_back(bracket);
  _comma = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Separate();
  AppendJsonString(_out, key, _options);
  _out.push_back(':');
  _comma = false;
  return *this;
}

JsonWriter& JsonWriter::Literal(std::string_view text) {
  Separate();
  _out.append(text);
  _comma = true;
  return *this;
}

JsonWriter& JsonWriter::Null() { return Literal("null"); }

JsonWriter& JsonWriter::Signed(std::int64_t value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Literal(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Literal(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

JsonWriter& JsonWriter::Value(double value) {
  Separate();
  AppendJsonDouble(_out, value);
  _comma = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  Separate();
  AppendJsonString(_out, text, _options);
  _comma = true;
  return *this;
}

JsonWriter& JsonWriter::Value(const Json& value) {
  Separate();
  AppendJson(_out, value, _options);
  _comma = true;
  return *this;
}

// The text goes out unescaped and unchecked, so it must be exactly one complete JSON value.
JsonWriter& JsonWriter::Raw(std::string_view json) { return Literal(json); }

}  // namespace orvik::generic
