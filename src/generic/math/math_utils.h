// Small numeric helpers with their exact formulas, bounds and rounding: clamps, re-ranging,
// angles, range tests, rounding to divisors and saturating conversions.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>

namespace orvik::generic {

enum class IncludeBoundaries : int32_t { None = 0, Lower = 1, Upper = 2, Both = 4 };

namespace math_utils {

template <typename T>
bool UpdateMin(T& v, T x) {
  if (!(x < v)) return false;
  v = x;
  return true;
}
template <typename T>
bool UpdateMax(T& v, T x) {
  if (!(x > v)) return false;
  v = x;
  return true;
}
// `v` within the interval between the two bounds, given in either order.
template <typename T>
T Clamp(T v, T first, T second) {
  const T low = first < second ? first : second;
  const T high = first < second ? second : first;
  return v < low ? low : v > high ? high : v;
}
// (v - x1) * (y2 - y1) / (x2 - x1) + y1, not clamped.
inline float Rerange(float v, float x1, float x2, float y1, float y2) {
  return (v - x1) * (y2 - y1) / (x2 - x1) + y1;
}
// The same with the position between x1 and x2 limited to [0, 1].
inline float RerangeClamp(float v, float x1, float x2, float y1, float y2) {
  float t = (v - x1) / (x2 - x1);
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return (y2 - y1) * t + y1;
}
// `v` less its integer part, negative for negative `v`.
inline double Fpart(double v) { return v - std::trunc(v); }
inline float Fpart(float v) { return v - std::trunc(v); }

// Into [-pi, pi]: the additions in single precision, the comparisons in double.
inline float AngleNormalize(float a) {
  constexpr double kPi = 3.141592653589793;
  constexpr float kTwoPi = 6.2831855f;
  while (static_cast<double>(a) < -kPi) a += kTwoPi;
  while (static_cast<double>(a) > kPi) a -= kTwoPi;
  return a;
}
// Into [0, 2 pi].
inline float AngleNormalize2PI(float a) {
  constexpr double kTwoPiDouble = 6.283185307179586;
  constexpr float kTwoPi = 6.2831855f;
  while (a < 0) a += kTwoPi;
  while (static_cast<double>(a) > kTwoPiDouble) a -= kTwoPi;
  return a;
}
inline float AngleDiff(float a, float b) { return AngleNormalize(b - a); }

// The bounds in either order; only the Lower and Upper bits of `include` are read.
template <typename T>
bool IsWithinRange(T value, T first, T second, IncludeBoundaries include) {
  const T lower = first < second ? first : second;
  const T upper = first < second ? second : first;
  const auto bits = static_cast<int32_t>(include);
  const bool aboveLower = (bits & 1) != 0 ? value >= lower : value > lower;
  const bool belowUpper = (bits & 2) != 0 ? value <= upper : value < upper;
  return aboveLower && belowUpper;
}

// Calls `action` `count` times, with the index when it takes one.
template <typename F>
void Times(int32_t count, const F& action) {
  for (int32_t i = 0; i < count; ++i) {
    if constexpr (std::is_invocable_v<const F&, int32_t>) {
      action(i);
    } else {
      action();
    }
  }
}
// Every integer from `from` to `to`, both included, counting down when `to` is below.
template <typename F>
void To(int32_t from, int32_t to, const F& action) {
  if (from <= to) {
    for (int64_t i = from; i <= to; ++i) action(static_cast<int32_t>(i));
  } else {
    for (int64_t i = from; i >= to; --i) action(static_cast<int32_t>(i));
  }
}
inline int32_t PositiveOrZero(int32_t value) { return value < 0 ? 0 : value; }
template <typename T, typename P>
T Sanitize(T value, const P& predicate, T saneValue) {
  return predicate(value) ? value : saneValue;
}

// The quotient truncated toward zero, plus one when there is a remainder.
inline int64_t CeilingFraction(int64_t value, int64_t denominator) {
  return value / denominator + (value % denominator != 0 ? 1 : 0);
}
inline int32_t ClampToInt(int64_t value) {
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}
// Saturating conversions from floating point, truncating toward zero; NaN gives 0.
inline int32_t ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(value);
}
inline int64_t ClampToLong(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  if (value >= 9223372036854775808.0) return INT64_MAX;
  return static_cast<int64_t>(value);
}
// Eight bytes from `offset`, the first most significant; bytes past the end count as 0.
inline uint64_t ToUlong(std::span<const uint8_t> data, int32_t offset) {
  if (data.empty() || offset < 0 || offset > 2147483639) return 0;
  uint64_t value = 0;
  for (int32_t i = 0; i < 8; ++i) {
    const auto at = static_cast<size_t>(offset) + static_cast<size_t>(i);
    value = (value << 8) | (at < data.size() ? data[at] : 0);
  }
  return value;
}

// Halves go to the even neighbour.
inline double Round(double value) { return std::nearbyint(value); }
// Positive values to the nearest multiple, halves up; negative ones toward zero.
inline double RoundToDivisor(double value, double divisor) {
  const double q = std::trunc(value / divisor);
  const double r = std::fmod(value, divisor);
  return q * divisor + (r >= static_cast<double>(static_cast<float>(divisor) / 2.0f) ? divisor : 0);
}
// The digits before the point for values of at least 1; 0 for 0 and for negative values.
inline int32_t PlacesCount(double value) {
  if (value == 0 || value < 0) return 0;
  return static_cast<int32_t>(std::abs(std::floor(std::log10(value) + 1)));
}
// Strictly between or on the bounds, given in either order; false for equal bounds.
inline bool IsWithinRange(double value, double first, double second) {
  if (first < second) return first <= value && value <= second;
  if (first > second) return second <= value && value <= first;
  return false;
}

inline bool GetBit(uint8_t b, int32_t bit) { return bit >= 0 && bit < 8 && ((b >> bit) & 1) != 0; }
inline uint8_t SetBit(uint8_t b, int32_t bit, bool set) {
  if (bit < 0 || bit >= 8) return b;
  return static_cast<uint8_t>(set ? b | (1u << bit) : b & ~(1u << bit));
}

}  // namespace math_utils
}  // namespace orvik::generic
