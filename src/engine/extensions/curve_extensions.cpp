/*
 * Builds new curves by remapping keys and finds the times at which a curve takes a given value.
 * The search first scans the curve in equal steps for those whose ends enclose the value, then
 * bisects each step found. Input curves are left unchanged.
 */
#include "engine/extensions/curve_extensions.h"

#include <algorithm>
#include <cmath>

namespace orvik::engine::curve_extensions {

float Duration(const platform::Curve* curve) { return curve ? curve->Duration() : 0; }

platform::Curve Inverse(const platform::Curve& curve) {
  std::vector<platform::Keyframe> keys;
  for (const auto& key : curve.Keys()) keys.push_back({.time = key.value, .value = key.time});
  // A falling curve yields its swapped keys in descending time, hence the sort. A curve that both
  // rises and falls has its branches interleaved, so the result is a true inverse just for one-way
  // curves.
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return platform::Curve(platform::Curve::WithLinearTangents(std::move(keys)));
}

platform::Curve Reverse(const platform::Curve& curve) {
  float d = curve.Duration();
  std::vector<platform::Keyframe> keys;
  const auto& original = curve.Keys();
  // Walking from the last key keeps the new times ascending: with a duration of 1, keys at 0, 0.3
  // and 1 become 0, 0.7 and 1.
  for (auto it = original.rbegin(); it != original.rend(); ++it)
    keys.push_back({.time = d - it->time, .value = it->value});
  return platform::Curve(std::move(keys));
}

platform::Curve Rerange(const platform::Curve& curve, float v0Min, float v0Max, float v1Min, float v1Max) {
  // The source bounds must differ. Mapping 0..1 to 10..30 gives a scale of 20, so 0.5 becomes 20
  // and a slope of 1 becomes 20; times don't change, so slopes scale like values. Values outside
  // the source range are not clamped.
  float scale = (v1Max - v1Min) / (v0Max - v0Min);
  std::vector<platform::Keyframe> keys;
  for (const auto& key : curve.Keys()) {
    keys.push_back({.time = key.time,
                    .value = (key.value - v0Min) * scale + v1Min,
                    .inTangent = key.inTangent * scale,
                    .outTangent = key.outTangent * scale,
                    .inWeight = 0,
                    .outWeight = 0});
  }
  return platform::Curve(std::move(keys));
}

std::vector<FloatRange> InverseEvaluateIntervals(const platform::Curve& curve, float value, FloatRange range,
                                                 float step) {
  std::vector<FloatRange> intervals;
  // Written as a negation so that NaN is refused along with 0 and negative steps, which would
  // never reach the upper bound.
  if (!(step > 0)) return intervals;
  float x = range.Lower, y = curve.Evaluate(x);
  while (x < range.Upper) {
    float next = std::clamp(x + step, range.Lower, range.Upper);
    float yNext = curve.Evaluate(next);
    // Both ends are inclusive, so a value met exactly on a step boundary reports both neighbouring
    // steps. A curve that crosses and returns within one step goes unnoticed.
    if ((y <= value && value <= yNext) || (yNext <= value && value <= y)) intervals.push_back({x, next});
    x = next;
    y = yNext;
  }
  return intervals;
}

std::vector<float> InverseEvaluate(const platform::Curve& curve, float value, float e) {
  std::vector<float> times;
  if (curve.Empty()) return times;
  FloatRange range{curve.Keys().front().time, curve.Keys().back().time};
  // A curve with a single key has a range of 0, so the step is 0 and no time is found, even if the
  // key holds the value.
  for (FloatRange interval : InverseEvaluateIntervals(curve, value, range, range.Distance() / 100)) {
    float lo = interval.Lower, hi = interval.Upper;
    float yLo = curve.Evaluate(lo), yHi = curve.Evaluate(hi);
    for (;;) {
      float m = (lo + hi) * 0.5f;
      float y = curve.Evaluate(m);
      if (std::fabs(y - value) <= e || m == lo || m == hi) {
        times.push_back(m);
        break;
      }
      // The sign lets one comparison serve both directions. On a fall from 1 to 0 with value 0.3,
      // a middle of 0.5 gives -0.5 < -0.3, so the search moves right.
      float s = yLo < yHi ? 1.0f : -1.0f;
      if (s * y < s * value) {
        lo = m;
        yLo = y;
      } else {
        hi = m;
        yHi = y;
      }
    }
  }
  return times;
}

}  // namespace orvik::engine::curve_extensions
