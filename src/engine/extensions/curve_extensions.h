#pragma once

#include <vector>

#include "platform/animation/curve.h"

namespace orvik::engine::curve_extensions {

// A float interval.
struct FloatRange {
  float Lower = 0, Upper = 0;
  float Distance() const { return Upper - Lower; }
};

float Duration(const platform::Curve* curve);
// Time and value swapped for every key, tangents smoothed.
platform::Curve Inverse(const platform::Curve& curve);
// Played backwards over the same duration, flat tangents.
platform::Curve Reverse(const platform::Curve& curve);
platform::Curve Rerange(const platform::Curve& curve, float v0Min, float v0Max, float v1Min, float v1Max);
// The steps of `range` in which the curve passes `value`.
std::vector<FloatRange> InverseEvaluateIntervals(const platform::Curve& curve, float value, FloatRange range,
                                                 float step);
// The times at which the curve takes `value` within `e`. The bisection of each interval ends once its
// bounds stop moving, also where the tolerance can't be met (a jump, or e of 0).
std::vector<float> InverseEvaluate(const platform::Curve& curve, float value, float e);

}  // namespace orvik::engine::curve_extensions
