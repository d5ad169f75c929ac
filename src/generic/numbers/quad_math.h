#pragma once

#include <cstdint>
#include <functional>

#include "generic/numbers/quad.h"

namespace orvik::generic {

// value when the predicate accepts it, else saneValue.
Quad Sanitize(Quad value, const std::function<bool(Quad)>& predicate, Quad saneValue);
// Bounds in either order; a NaN value is returned as it is.
Quad Clamp(Quad value, Quad first, Quad second);
// Saturating conversions; NaN still throws std::domain_error.
std::int32_t ClampToInt(Quad value);
std::int64_t ClampToLong(Quad value);
// The value as a double, saturating to the largest finite double instead of the infinities.
double ToDouble(Quad value);
// value * 100 as a whole number; 0 for values at or below zero.
std::int64_t ToPercents(Quad value);

// Minimum and maximum of Quads and of a Quad with a plain number (a negative bound counts as 0).
struct QuadMath {
  static Quad Min(Quad a, Quad b) { return a > b ? b : a; }
  static Quad Max(Quad a, Quad b) { return a > b ? a : b; }
  static std::int32_t Min(Quad a, std::int32_t b);
  static std::int64_t Min(Quad a, std::int64_t b);
  static float Min(Quad a, float b);
};

}  // namespace orvik::generic
