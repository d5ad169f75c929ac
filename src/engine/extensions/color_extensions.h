#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/color.h"

namespace orvik::engine::color_extensions {

platform::Color SetAlpha(platform::Color color, float alpha);
// From a packed 0xAARRGGBB value.
platform::Color SetARGB(std::uint32_t value);
platform::Rgba8 SetARGB8(std::uint32_t value);
std::string ToStringHexRGB(platform::Color color);
std::string ToStringHexARGB(platform::Color color);
std::string ToStringHexRGBA(platform::Color color);
// The colour with its HSV value replaced (clamped to 0..99, three decimals), not limited to 1.
platform::Color GetHdrColor(platform::Color baseColor, float newBrightness);
platform::Color IncreaseBrightness(platform::Color baseColor, float brightnessMultiplier);

// "<color=#RRGGBBAA>" + text + "</color>", the text as it stands.
std::string Colorize(std::string_view text, platform::Color color);
std::string Colorize(std::string_view text, std::uint32_t argb);

}  // namespace orvik::engine::color_extensions

namespace orvik::engine {

// The two sRGB transfer curves, for fade curves and list colours.
class ColorConverter {
 public:
  static float ToLinear(float t);
  static platform::Color ToLinear(platform::Color t);
  static float FromLinear(float t);
  static platform::Color FromLinear(platform::Color t, bool alpha);
};

// Whether a colour is darker than the threshold by its perceived brightness.
bool ShouldConvertText(platform::Color color, platform::Color split);

}  // namespace orvik::engine
