/*
 * Does span arithmetic that clamps instead of overflowing, keeping clamped results off the two
 * marker values.
 */
#include "idle_builder/core/rh_time.h"

#include <cmath>

namespace orvik::idle_builder::rh_time {
namespace {

constexpr double kLargest = 9.2e18;  // below 2^63, so that the cast is defined

// The cast cuts off fractions, so callers round first.
RhSpan Saturate(double ticks) {
  if (std::isnan(ticks)) return 0;
  if (ticks >= kLargest) return Never - 1;
  if (ticks <= -kLargest) return Unset + 1;
  return static_cast<RhSpan>(ticks);
}

}  // namespace

RhSpan FromSeconds(double seconds) {
  // For example, 0.0625 s is 62.5 ms, which rounds to 63 ms or 630,000 ticks.
  double millis = std::round(seconds * 1000.0);
  return Saturate(millis * static_cast<double>(TicksPerMillisecond));
}

RhSpan Scale(RhSpan span, double factor) {
  return Saturate(std::nearbyint(static_cast<double>(span) * factor));
}

RhSpan Divide(RhSpan span, double divisor) {
  return Saturate(std::nearbyint(static_cast<double>(span) / divisor));
}

RhSpan Add(RhSpan a, RhSpan b) {
  // The first operand's marker wins when both are markers.
  if (!IsSet(a) || a == Never) return a;
  if (!IsSet(b) || b == Never) return b;
  RhSpan sum = 0;
  // A sum can also land exactly on a marker without overflowing. Either way both operands have the
  // same sign, so b alone tells which end was passed.
  if (__builtin_add_overflow(a, b, &sum) || sum == Unset || sum == Never) {
    return b > 0 ? Never - 1 : Unset + 1;
  }
  return sum;
}

RhSpan Between(RhSpan later, RhSpan earlier) {
  if (!IsSet(later) || !IsSet(earlier) || later == Never || earlier == Never) return 0;
  RhSpan difference = 0;
  if (__builtin_sub_overflow(later, earlier, &difference)) return later > earlier ? Never - 1 : Unset + 1;
  return difference;
}

}  // namespace orvik::idle_builder::rh_time
