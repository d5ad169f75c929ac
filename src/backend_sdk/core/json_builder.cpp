#include "backend_sdk/core/json_builder.h"

#include <array>
#include <cstdio>

#include "backend_sdk/core/json_utils.h"

namespace ostrel {

using orvik::generic::DateTime;
using orvik::generic::Json;

namespace {

// The replacement of each character that may not appear raw in a JSON string; empty for the rest.
const std::array<std::string, 128>& Replacements() {
  static const std::array<std::string, 128> table = [] {
    std::array<std::string, 128> t;
    t['\\'] = "\\\\";
    t['/'] = "\\/";
    t['"'] = "\\\"";
    for (int code = 0; code < 32; ++code) {
      char text[8];
      std::snprintf(text, sizeof text, "\\u%04X", code);
      t[code] = text;
    }
    t['\b'] = "\\b";
    t['\t'] = "\\t";
    t['\n'] = "\\n";
    t['\f'] = "\\f";
    t['\r'] = "\\r";
    return t;
  }();
  return table;
}

const std::string* ReplacementOf(char character) {
  auto code = static_cast<unsigned char>(character);
  if (code >= 128) return nullptr;
  const std::string& replacement = Replacements()[code];
  return replacement.empty() ? nullptr : &replacement;
}

const char* KindName(JsonBuilder::Context kind) {
  return kind == JsonBuilder::Context::Dictionary ? "Dictionary" : "Array";
}

}  // namespace

std::string& JsonBuilderHelpers::AppendEscaped(std::string& buffer, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::string* replacement = ReplacementOf(text[i])) {
      buffer.append(text.substr(start, i - start));
      buffer += *replacement;
      start = i + 1;
    }
  }
  buffer.append(text.substr(start));
  return buffer;
}

std::string& JsonBuilderHelpers::AppendEscaped(std::string& buffer, char character) {
  if (const std::string* replacement = ReplacementOf(character)) {
    buffer += *replacement;
  } else {
    buffer += character;
  }
  return buffer;
}

void JsonBuilder::CheckContext(Context needed) const {
  Context open = At(_indent);
  if (open != needed) {
    throw JsonBuilderError(std::string("Calling ") + KindName(needed) + " method in " + KindName(open) +
                           " context");
  }
}

void JsonBuilder::Indent(int depth) {
  if (Pretty()) _sb.append(static_cast<std::size_t>(depth), '\t');
}

void JsonBuilder::WriteName(std::string_view name) {
  _sb += '"';
  _sb += name;
  _sb += '"';
  _sb += Pretty() ? ": " : ":";
}

void JsonBuilder::BeginValue(Name name) {
  CheckContext(name ? Context::Dictionary : Context::Array);
  if (_needColon) {
    _sb += ',';
  } else {
    _needColon = true;
  }
  if (Pretty() && !_first) _sb += '\n';
  _first = false;
  Indent(_indent);
  if (name) WriteName(*name);
}

void JsonBuilder::Open(Context kind) {
  if (_indent >= MaxDepth) throw JsonBuilderError("Too deep nesting");
  _sb += kind == Context::Dictionary ? '{' : '[';
  _needColon = false;
  ++_indent;
  std::uint64_t below = (std::uint64_t{1} << _indent) - 1;
  _context = (_context & below) | (kind == Context::Dictionary ? std::uint64_t{1} << _indent : 0);
}

void JsonBuilder::Close(Context kind) {
  if (_indent == 0) throw JsonBuilderError("Too much ends");
  Context open = At(_indent);
  if (open != kind) {
    throw JsonBuilderError(std::string("Calling ") + KindName(kind) + " method in " + KindName(open) +
                           " context");
  }
  --_indent;
  if (_needColon && Pretty()) {
    _sb += '\n';
    Indent(_indent);
  }
  _sb += kind == Context::Dictionary ? '}' : ']';
  _needColon = true;
}

JsonBuilder& JsonBuilder::Begin(Name name, Context kind) {
  CheckContext(name ? Context::Dictionary : Context::Array);
  if (_indent >= MaxDepth) throw JsonBuilderError("Too deep nesting");
  if (_needColon) {
    _sb += ',';
    if (Pretty()) _sb += '\n';
  } else {
    _needColon = true;
  }
  Indent(_indent);
  if (name) WriteName(*name);
  Open(kind);
  return *this;
}

JsonBuilder& JsonBuilder::Dictionary(Name name) { return Begin(name, Context::Dictionary); }

JsonBuilder& JsonBuilder::Array(Name name) { return Begin(name, Context::Array); }

JsonBuilder& JsonBuilder::EndDictionary(Name) {
  Close(Context::Dictionary);
  return *this;
}

JsonBuilder& JsonBuilder::EndArray() {
  Close(Context::Array);
  return *this;
}

void JsonBuilder::Render(const Json& value) {
  switch (value.Kind()) {
    case orvik::generic::JsonKind::Null:
      _sb += "null";
      return;
    case orvik::generic::JsonKind::Bool:
      _sb += value.AsBool() ? "true" : "false";
      return;
    case orvik::generic::JsonKind::Int:
    case orvik::generic::JsonKind::UInt:
    case orvik::generic::JsonKind::Double:
      orvik::generic::AppendJson(_sb, value);
      return;
    case orvik::generic::JsonKind::String:
      _sb += '"';
      JsonBuilderHelpers::AppendEscaped(_sb, value.AsString());
      _sb += '"';
      return;
    case orvik::generic::JsonKind::Array:
      Open(Context::Array);
      for (const Json& element : value.AsArray()) Value(element);
      Close(Context::Array);
      return;
    case orvik::generic::JsonKind::Object:
      Open(Context::Dictionary);
      for (const auto& [key, member] : value.AsObject()) Value(key, member);
      Close(Context::Dictionary);
      return;
  }
}

JsonBuilder& JsonBuilder::Value(std::string_view name, const Json& value) {
  BeginValue(name);
  Render(value);
  return *this;
}

JsonBuilder& JsonBuilder::Value(const Json& value) {
  BeginValue(std::nullopt);
  Render(value);
  return *this;
}

JsonBuilder& JsonBuilder::Value(std::string_view name, const JsonBuilder& value) {
  std::string text = value.ToString();
  BeginValue(name);
  _sb += text;
  return *this;
}

JsonBuilder& JsonBuilder::Value(const JsonBuilder& value) {
  std::string text = value.ToString();
  BeginValue(std::nullopt);
  _sb += text;
  return *this;
}

JsonBuilder& JsonBuilder::Value(std::string_view name, const IJsonable& value) {
  BeginValue(name);
  _sb += value.ToJSON();
  return *this;
}

JsonBuilder& JsonBuilder::Value(const IJsonable& value) {
  BeginValue(std::nullopt);
  _sb += value.ToJSON();
  return *this;
}

JsonBuilder& JsonBuilder::CharValue(Name name, char value) {
  BeginValue(name);
  _sb += '"';
  JsonBuilderHelpers::AppendEscaped(_sb, value);
  _sb += '"';
  return *this;
}

JsonBuilder& JsonBuilder::DateValue(Name name, DateTime value) {
  BeginValue(name);
  _sb += '"' + DateHelper::StringFromDate(value) + '"';
  return *this;
}

std::string JsonBuilder::ToString() const {
  if (_indent != 0) throw JsonBuilderError("Mismatch blocks begins/ends");
  return _sb;
}

std::string JsonBuilder::ToString(const Json& value, Option options) {
  return JsonBuilder(value, options).ToString();
}

}  // namespace ostrel
