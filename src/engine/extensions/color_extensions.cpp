/*
 * Packs, prints and brightens colours, and converts channels between linear and sRGB values.
 * Brightness changes go through HSV: the colour is split into hue, saturation and value, the value
 * is replaced, and the colour is rebuilt with its old alpha. Hex output goes through 8-bit
 * channels, and the text markup builds on it.
 */
#include "engine/extensions/color_extensions.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace orvik::engine::color_extensions {
namespace {

// Hue runs from 0 to 1 for the full circle, and v may exceed 1 for HDR colours.
struct Hsv {
  float h, s, v;
};

// The largest channel picks the sector of the hue circle. Green (0, 1, 0) gives 0 + 2 = 2, divided
// by 6 is 1/3. For (1, 0, 0.5) the red branch gives -0.5, or about -0.083 after the division,
// which wraps to 0.917. Greys have no hue and keep 0.
Hsv ToHsv(platform::Color c) {
  float maxC = std::max({c.r, c.g, c.b}), minC = std::min({c.r, c.g, c.b});
  float delta = maxC - minC;
  float h = 0;
  if (delta > 0) {
    if (maxC == c.r) {
      h = std::fmod((c.g - c.b) / delta, 6.0f);
    } else if (maxC == c.g) {
      h = (c.b - c.r) / delta + 2;
    } else {
      h = (c.r - c.g) / delta + 4;
    }
    h /= 6;
    if (h < 0) h += 1;
  }
  return {h, maxC > 0 ? delta / maxC : 0, maxC};
}

// The inverse of ToHsv: c is the spread between the channels, x the middle channel and m the
// offset added to all three. A hue of 0.917 with s and v of 1 gives h = 5.5, x = 0.5 and the
// default case, so (1, 0, 0.5) again.
platform::Color FromHsv(Hsv hsv, float alpha) {
  float h = hsv.h * 6, c = hsv.v * hsv.s;
  float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float m = hsv.v - c;
  float r = 0, g = 0, b = 0;
  // The remainder maps a hue of exactly 1, which is 6 here, back to the red sector.
  switch (static_cast<int>(h) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, alpha};
}

// Works in double so that scaling by 1000 loses no precision: 1.23456 becomes 1234.56, then 1235,
// then 1.235.
float RoundedBrightness(float value) {
  double clamped = std::clamp(static_cast<double>(value), 0.0, 99.0);
  return static_cast<float>(std::nearbyint(clamped * 1000.0) / 1000.0);
}

}  // namespace

platform::Color SetAlpha(platform::Color color, float alpha) { return platform::WithAlpha(color, alpha); }

platform::Color SetARGB(std::uint32_t value) {
  // Each cast keeps the lowest byte of the shifted value: 0x80FF4020 shifted by 16 is 0x80FF,
  // which leaves 0xFF for red.
  return platform::ColorFromBytes(static_cast<std::uint8_t>(value >> 16),
                                  static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value),
                                  static_cast<std::uint8_t>(value >> 24));
}

platform::Rgba8 SetARGB8(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
}

std::string ToStringHexRGB(platform::Color color) {
  platform::Rgba8 c = platform::Rgba8::From(color);
  return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

std::string ToStringHexARGB(platform::Color color) {
  platform::Rgba8 c = platform::Rgba8::From(color);
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.a, c.r, c.g, c.b);
}

std::string ToStringHexRGBA(platform::Color color) {
  platform::Rgba8 c = platform::Rgba8::From(color);
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

// Black has no saturation, so a brightness of 2 turns it into the grey (2, 2, 2).
platform::Color GetHdrColor(platform::Color baseColor, float newBrightness) {
  Hsv hsv = ToHsv(baseColor);
  hsv.v = RoundedBrightness(newBrightness);
  return FromHsv(hsv, baseColor.a);
}

// Hue and channel ratios are kept: (0.5, 0.25, 0) times 2 gives (1, 0.5, 0). Black stays black
// under a finite multiplier.
platform::Color IncreaseBrightness(platform::Color baseColor, float brightnessMultiplier) {
  return GetHdrColor(baseColor, ToHsv(baseColor).v * brightnessMultiplier);
}

std::string Colorize(std::string_view text, platform::Color color) {
  return "<color=#" + ToStringHexRGBA(color) + ">" + std::string(text) + "</color>";
}

std::string Colorize(std::string_view text, std::uint32_t argb) { return Colorize(text, SetARGB(argb)); }

}  // namespace orvik::engine::color_extensions

namespace orvik::engine {

// The sRGB encoding curve: a linear 0.5 comes out as about 0.735. The straight part near zero also
// keeps negative input away from pow.
float ColorConverter::ToLinear(float t) {
  return t <= 0.0031308f ? t * 12.92f : 1.055f * std::pow(t, 0.41666666f) - 0.055f;
}

platform::Color ColorConverter::ToLinear(platform::Color t) {
  return {ToLinear(t.r), ToLinear(t.g), ToLinear(t.b), t.a};
}

// The sRGB decoding curve, undoing ToLinear: 0.5 comes out as about 0.214.
float ColorConverter::FromLinear(float t) {
  return t <= 0.04045f ? t / 12.92f : std::pow((t + 0.055f) / 1.055f, 2.4f);
}

platform::Color ColorConverter::FromLinear(platform::Color t, bool alpha) {
  return {FromLinear(t.r), FromLinear(t.g), FromLinear(t.b), alpha ? FromLinear(t.a) : t.a};
}

// Alpha plays no part, and equal brightness counts as not darker. Pure blue weighs 0.114 and is
// darker than a 0.5 grey; pure green at 0.587 is not.
bool ShouldConvertText(platform::Color color, platform::Color split) {
  auto brightness = [](platform::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
  return brightness(color) < brightness(split);
}

}  // namespace orvik::engine
