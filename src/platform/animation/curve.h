#pragma once

#include <cstdint>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::platform {

// Which of a key's tangent weights are used; the curve evaluates unweighted tangents and keeps these.
ORVIK_ENUM(WeightedMode, std::uint8_t, None = 0, In = 1, Out = 2, Both = 3)

// One key of a curve: a value at a time, with the slopes on its two sides.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  float inWeight = 1.0F / 3.0F;
  float outWeight = 1.0F / 3.0F;
  WeightedMode weightedMode = WeightedMode::None;
  bool operator==(const Keyframe&) const = default;
};

// What a curve does before its first key and after its last.
ORVIK_ENUM(CurveWrap, std::uint8_t, Clamp = 0, Loop = 1, PingPong = 2)

// A keyframe curve: cubic Hermite segments between keys sorted by time. An infinite tangent holds
// the key's value up to the next key.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<Keyframe> keys);
  static Curve Constant(float value);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  // Gives every key the slope to its neighbours, so that the curve runs straight between keys.
  static std::vector<Keyframe> WithLinearTangents(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return _keys; }
  void AddKey(Keyframe key);
  bool Empty() const { return _keys.empty(); }
  float Duration() const { return _keys.empty() ? 0 : _keys.back().time - _keys.front().time; }

  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

  bool operator==(const Curve&) const = default;

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace orvik::platform
