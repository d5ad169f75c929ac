// Writing a value as compact, fully escaped JSON text.
#include "generic/json/json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvik::generic {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscape16(std::string& out, std::uint32_t unit) {
  char buffer[6] = {'\\',
                    'u',
                    kHex[(unit >> 12) & 0xF],
                    kHex[(unit >> 8) & 0xF],
                    kHex[(unit >> 4) & 0xF],
                    kHex[unit & 0xF]};
  out.append(buffer, 6);
}

// Decodes one UTF-8 character at text[i]; gives U+FFFD and one byte for a malformed sequence.
std::uint32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  // The cast to unsigned matters where char is signed: a lead byte such as 0xE2 would otherwise be
  // negative and miss every range below.
  auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  unsigned char lead = byte(i);
  int length = 0;
  std::uint32_t code = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII, and leads
  // above 0xF4 because they would exceed 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // A character cut off by the end of the text is malformed too; testing here keeps the loop below
  // from reading past the end.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // These can only be judged on the finished code: E0 80 80 would be an overlong zero, and ED A0
  // 80 would be the surrogate 0xD800.
  bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(length);
  return code;
}

// What a byte is to a JSON string: 1 for printable ASCII but the quote and the backslash, 2 for a
// byte of a longer UTF-8 character, 0 for a byte that is always escaped.
constexpr std::array<std::uint8_t, 256> kByteKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  // The values 1 and 2 are separate bits, so that AppendString can select either or both with one
  // mask. Bytes below 0x20 keep the 0 the array starts with.
  for (std::size_t c = 0x20; c < kinds.size(); ++c) kinds[c] = c == '"' || c == '\\' ? 0 : c < 0x80 ? 1 : 2;
  return kinds;
}();

void AppendString(std::string& out, std::string_view text, bool escapeUnicode) {
  out.push_back('"');
  // The kinds of byte that go out as they are.
  const std::uint8_t plain = escapeUnicode ? 1 : 3;
  std::size_t i = 0;
  while (i < text.size()) {
    // Bytes that need no escape are appended as one run, so ordinary text costs a table lookup per
    // byte and a single append.
    std::size_t run = i;
    while (i < text.size() && (kByteKinds[static_cast<unsigned char>(text[i])] & plain) != 0) ++i;
    out.append(text.data() + run, i - run);
    if (i == text.size()) break;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
      ++i;
    } else if (c == '\t') {
      out.append("\\t");
      ++i;
    } else if (c == '\n') {
      out.append("\\n");
      ++i;
    } else if (c == '\r') {
      out.append("\\r");
      ++i;
    } else if (c < 0x20) {
      AppendEscape16(out, c);
      ++i;
    } else {
      // Reached only when escapeUnicode is set, since otherwise the mask lets bytes from 0x80 up
      // pass in the run above. DecodeUtf8 moves i forward by at least one byte, so the loop always
      // advances.
      std::uint32_t code = DecodeUtf8(text, i);
      if (code >= 0x10000) {
        // Splits the character into two surrogates of ten bits each: 0x1F600 leaves 0xF600, which
        // gives D83D and DE00.
        code -= 0x10000;
        AppendEscape16(out, 0xD800 + (code >> 10));
        AppendEscape16(out, 0xDC00 + (code & 0x3FF));
      } else {
        AppendEscape16(out, code);
      }
    }
  }
  out.push_back('"');
}

// The kind tested by the switch guarantees that the matching If... pointer is not null, which is
// why it is dereferenced unchecked. A new kind needs a case here, or nothing would be written for
// it.
void AppendValue(std::string& out, const Json& value, const JsonWriteOptions& options) {
  switch (value.Kind()) {
    case JsonKind::Null:
      out.append("null");
      return;
    case JsonKind::Bool:
      out.append(*value.IfBool() ? "true" : "false");
      return;
    case JsonKind::Int: {
      // The longest 64-bit integer, signed or unsigned, takes 20 characters, so the conversion
      // cannot run out of room and its error is not looked at.
      char buffer[24];
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value.IfInt());
      out.append(buffer, end);
      return;
    }
    case JsonKind::UInt: {
      char buffer[24];
      auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *value.IfUInt());
      out.append(buffer, end);
      return;
    }
    case JsonKind::Double:
      AppendJsonDouble(out, *value.IfDouble());
      return;
    case JsonKind::String:
      AppendString(out, *value.IfString(), options.escapeUnicode);
      return;
    case JsonKind::Array: {
      out.push_back('[');
      bool first = true;
      for (const Json& item : *value.IfArray()) {
        if (!first) out.push_back(',');
        first = false;
        AppendValue(out, item, options);
      }
      out.push_back(']');
      return;
    }
    case JsonKind::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, item] : *value.IfObject()) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(out, key, options.escapeUnicode);
        out.push_back(':');
        AppendValue(out, item, options);
      }
      out.push_back('}');
      return;
    }
  }
}

}  // namespace

void AppendJsonDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    // JSON has no spelling for these.
    out.append("null");
    return;
  }
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out.append(text);
  // The suffix keeps the kind when the text is read back, because the parser makes a double only
  // of numbers with a point or an exponent. So 5.0 is written as "5.0" and not "5", while "1e+30"
  // needs nothing added.
  if (text.find_first_of(".eE") == std::string_view::npos) out.append(".0");
}

void AppendJsonString(std::string& out, std::string_view text, const JsonWriteOptions& options) {
  AppendString(out, text, options.escapeUnicode);
}

void AppendJson(std::string& out, const Json& value, const JsonWriteOptions& options) {
  AppendValue(out, value, options);
}

std::string WriteJson(const Json& value, const JsonWriteOptions& options) {
  std::string out;
  AppendValue(out, value, options);
  return out;
}

}  // namespace orvik::generic
