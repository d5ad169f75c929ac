#pragma once

#include <algorithm>

#include "platform/animation/curve.h"

namespace orvik::engine {

// A minimal tween driven by the time its owner hands it: the progress from 0 to 1 towards a target
// position, for motions along curves and of projectiles.
class FastTweener {
 public:
  FastTweener(float target, float scale = 1.0F) : _target(target * scale), _scale(scale) {}

  // Moves on by `d`; true once the target is reached (the position then stays there).
  bool Update(float d) {
    _pos += d;
    if (_pos >= _target) {
      _pos = _target;
      Value = 1;
      return true;
    }
    Value = _pos / _target;
    return false;
  }

  float ScaledPosition() const { return _pos / _scale; }
  // Between a and b by the progress, which is always clamped to 0..1 here.
  float Pos(float a, float b, bool /*clamp*/ = true) const {
    return a + (b - a) * std::clamp(Value, 0.0F, 1.0F);
  }
  float CurvePos(const platform::Curve& curve) const { return curve.Evaluate(_pos / _scale); }
  float CurvePos(const platform::Curve& curve, float a, float b) const {
    return a + (b - a) * CurvePos(curve);
  }

  // The progress from 0 to 1; a step backwards can take it below 0.
  float Value = 0;

 private:
  float _target;
  float _pos = 0;
  float _scale;
};

}  // namespace orvik::engine
