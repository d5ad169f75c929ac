/*
 * Clamps Quads and converts them to plain numbers, saturating at the limits of the target type.
 * The conversions compare with those limits while still in Quad form and cast only what lies
 * between them; the Min overloads build on them. A NaN fails these comparisons and so reaches the
 * cast.
 */
#include "generic/numbers/quad_math.h"

#include <limits>

namespace orvik::generic {

Quad Sanitize(Quad value, const std::function<bool(Quad)>& predicate, Quad saneValue) {
  return predicate(value) ? value : saneValue;
}

Quad Clamp(Quad value, Quad first, Quad second) {
  if (first <= second) {
    if (value < first) return first;
    if (value > second) return second;
    return value;
  }
  // Here first is the upper bound: Clamp(5, 3, 1) gives 3.
  if (value > first) return first;
  if (value < second) return second;
  return value;
}

std::int32_t ClampToInt(Quad value) {
  if (value >= Quad(INT32_MAX)) return INT32_MAX;
  if (value <= Quad(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value));
}

std::int64_t ClampToLong(Quad value) {
  if (value >= Quad::FromUnsigned(static_cast<std::uint64_t>(INT64_MAX))) return INT64_MAX;
  if (value <= Quad(INT64_MIN)) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

double ToDouble(Quad value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  if (value >= Quad(kLargest)) return kLargest;
  if (value <= Quad(-kLargest)) return -kLargest;
  return static_cast<double>(value);
}

std::int64_t ToPercents(Quad value) {
  if (value <= Quad::Zero) return 0;
  return ClampToLong(value * Quad(100));
}

std::int32_t QuadMath::Min(Quad a, std::int32_t b) {
  // Only the bound is raised to 0, not the result: Min(5, -3) gives 0, while Min(-5, -3) still
  // gives -5.
  if (b < 0) b = 0;
  return a > Quad(b) ? b : ClampToInt(a);
}

std::int64_t QuadMath::Min(Quad a, std::int64_t b) {
  if (b < 0) b = 0;
  return a > Quad(b) ? b : ClampToLong(a);
}

float QuadMath::Min(Quad a, float b) {
  if (b < 0) b = 0;
  if (a > Quad(static_cast<double>(b))) return b;
  double r = ToDouble(a);
  // Rounding to double can lift r above b although a was not above it, so the bound is tested
  // again.
  if (static_cast<double>(b) < r) return b;
  constexpr double kLargestFloat = 3.4028234663852886e38;
  if (r >= kLargestFloat) return std::numeric_limits<float>::max();
  if (r <= -kLargestFloat) return -std::numeric_limits<float>::max();
  return static_cast<float>(r);
}

}  // namespace orvik::generic
