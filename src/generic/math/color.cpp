/*
 * Converts between a four-channel colour and its hexadecimal text. Writing rounds each channel to
 * a byte and emits two digits for it in r, g, b, a order; reading cuts the text into two-character
 * pairs and divides each byte by 255. The three colour pairs must parse, while a failed alpha pair
 * falls back to opaque.
 */
#include "generic/math/color.h"

#include <cmath>
#include <optional>

#include "generic/debug/errors.h"

namespace orvik::generic::color_utils {
namespace {

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two characters as a hexadecimal byte; blanks around the digits are allowed.
std::optional<int> Pair(std::string_view hex, size_t at) {
  if (hex.size() < at + 2) return std::nullopt;
  int value = 0;
  int digits = 0;
  for (char c : hex.substr(at, 2)) {
    // A blank adds no digit, so " F" and "F " both give 15.
    if (c == ' ' || c == '\t') continue;
    int d = Digit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

// Clamps before the cast: 0.5 gives 128, and 1.2 gives 306 and then 255.
uint8_t Byte(float channel) {
  float scaled = std::round(channel * 255.0f);
  return static_cast<uint8_t>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
}

}  // namespace

std::string ColorToHex(const Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (float channel : {color.r, color.g, color.b, color.a}) {
    uint8_t byte = Byte(channel);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

Color HexToColor(std::string_view hex) {
  if (hex.size() < 6) throw FormatError("Not a colour: '" + std::string(hex) + "'");
  std::optional<int> r = Pair(hex, 0);
  std::optional<int> g = Pair(hex, 2);
  std::optional<int> b = Pair(hex, 4);
  if (!r || !g || !b) throw FormatError("Not a colour: '" + std::string(hex) + "'");
  // Seven characters leave this pair one short, so alpha becomes 255.
  std::optional<int> a = Pair(hex, 6);
  return Color{static_cast<float>(*r) / 255.0f, static_cast<float>(*g) / 255.0f,
               static_cast<float>(*b) / 255.0f, static_cast<float>(a.value_or(255)) / 255.0f};
}

}  // namespace orvik::generic::color_utils
