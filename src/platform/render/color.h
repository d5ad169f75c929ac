#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "generic/math/color.h"

namespace orvik::platform {

// Colours are the shared four-channel colour, straight (not premultiplied) alpha.
using Color = generic::Color;

namespace colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace colors

constexpr Color ColorFromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (the "#" may be left out, the text may be quoted) or a
// name such as "white", as rich text and templates write them.
std::optional<Color> ParseColor(std::string_view text);

// A colour packed into four bytes, as vertices carry it.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static Rgba8 From(const Color& c);
  bool operator==(const Rgba8&) const = default;
};

}  // namespace orvik::platform
