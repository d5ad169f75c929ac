/*
 * Turns a JSON object or array into compact text through one recursive walk. The two public
 * methods check the kind of the root and start the walk; AppendValue then picks a writer for each
 * nested value, and all writers append to the same string. Keys and texts take the escaping path
 * here, while the remaining kinds go to the generic writer.
 */
#include "backend_sdk/core/light_json.h"

#include "backend_sdk/core/json_builder.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::JsonKind;

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  // Keys and texts come from outside, so every character JSON forbids raw is escaped, not only quotes.
  JsonBuilderHelpers::AppendEscaped(out, text);
  out += '"';
}

// Declared ahead because AppendValue and these two call each other.
void AppendMembers(std::string& out, const Json& pairs);
void AppendElements(std::string& out, const Json& values);

void AppendValue(std::string& out, const Json& value) {
  switch (value.Kind()) {
    case JsonKind::String:
      AppendQuoted(out, value.AsString());
      return;
    case JsonKind::Object:
      AppendMembers(out, value);
      return;
    case JsonKind::Array:
      AppendElements(out, value);
      return;
    default:
      // Kinds with no text or members of their own to walk, such as numbers.
      orvik::generic::AppendJson(out, value);
      return;
  }
}

void AppendMembers(std::string& out, const Json& pairs) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : pairs.AsObject()) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, key);
    out += ':';
    AppendValue(out, value);
  }
  out += '}';
}

void AppendElements(std::string& out, const Json& values) {
  out += '[';
  bool first = true;
  for (const Json& value : values.AsArray()) {
    if (!first) out += ',';
    first = false;
    AppendValue(out, value);
  }
  out += ']';
}

}  // namespace

std::optional<std::string> LightJson::ToJson(const Json& pairs) {
  // A wrong kind gives none, which a caller can tell from the "{}" of an empty object.
  if (!pairs.IsObject()) return std::nullopt;
  std::string out;
  AppendMembers(out, pairs);
  return out;
}

std::optional<std::string> LightJson::ToJsonArray(const Json& values) {
  if (!values.IsArray()) return std::nullopt;
  std::string out;
  AppendElements(out, values);
  return out;
}

}  // namespace ostrel
