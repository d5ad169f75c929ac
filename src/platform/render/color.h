#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::platform {

// A colour in straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" (the "#" may be left out) or a name such as "white".
  static std::optional<Color> Parse(std::string_view text);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

// A colour packed into four bytes, as vertices carry it.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static Rgba8 From(const Color& c);
  bool operator==(const Rgba8&) const = default;
};

}  // namespace orvik::platform
