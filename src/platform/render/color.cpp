/*
 * Turns colour text into float channels and float channels into bytes. ParseColor tries the names
 * first, then hex digits, and answers text that is neither with an empty optional. Hex text passes
 * through bytes, so both directions share the 0 to 255 scale.
 */
#include "platform/render/color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvik::platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamps before scaling so that a channel above 1 or below 0 can't wrap in the cast; 0.5 gives
// 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array kNames{
    NamedColor{"white", {1, 1, 1, 1}},         NamedColor{"black", {0, 0, 0, 1}},
    NamedColor{"red", {1, 0, 0, 1}},           NamedColor{"green", {0, 1, 0, 1}},
    NamedColor{"blue", {0, 0, 1, 1}},          NamedColor{"yellow", {1, 0.92f, 0.016f, 1}},
    NamedColor{"orange", {1, 0.5f, 0, 1}},     NamedColor{"purple", {0.63f, 0.13f, 0.94f, 1}},
    NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1}}, NamedColor{"gray", {0.5f, 0.5f, 0.5f, 1}},
    NamedColor{"cyan", {0, 1, 1, 1}},          NamedColor{"magenta", {1, 0, 1, 1}},
    NamedColor{"clear", {0, 0, 0, 0}},
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  for (const auto& named : kNames) {
    // Setting bit 0x20 lowers an ASCII capital, so "White" matches; names in the table must
    // therefore stay lower case.
    if (named.name.size() == text.size() && std::equal(text.begin(), text.end(), named.name.begin(),
                                                       [](char a, char b) { return (a | 0x20) == b; })) {
      return named.color;
    }
  }
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  std::array<int, 8> digits{};
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  std::array<uint8_t, 4> bytes{0, 0, 0, 255};
  if (text.size() <= 4) {
    // Multiplying by 17 repeats the digit, so "f80" gives 255, 136, 0 just as "ff8800" does; with
    // three digits alpha keeps its 255.
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<uint8_t>(digits[i] * 17);
  } else {
    for (size_t i = 0; i < text.size() / 2; ++i)
      bytes[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
  }
  return ColorFromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Rgba8 Rgba8::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace orvik::platform
