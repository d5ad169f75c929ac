/*
 * Evaluates keyframe curves as cubic Hermite segments. The constructor and AddKey both keep the
 * keys sorted by time, which Evaluate relies on for its binary search. A time outside the keys is
 * first folded back by Wrap, or held at the end value under Clamp.
 */
#include "platform/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace orvik::platform {

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Stable, so two keys at one time keep their given order and form a jump from the first value to
  // the second.
  std::ranges::stable_sort(_keys, [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Constant(float value) { return Curve({Keyframe{0, value, 0, 0}, Keyframe{1, value, 0, 0}}); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  return Curve(WithLinearTangents({Keyframe{t0, v0}, Keyframe{t1, v1}}));
}

std::vector<Keyframe> Curve::WithLinearTangents(std::vector<Keyframe> keys) {
  std::ranges::stable_sort(keys, [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) {
      float dt = keys[i].time - keys[i - 1].time;
      // Keys 0:0, 0.2:1.2 and 0.3:1 get slopes of 6 and then -2. Keys at the same time get slope 0
      // instead of a division by zero.
      keys[i].inTangent = dt > 0 ? (keys[i].value - keys[i - 1].value) / dt : 0;
    }
    if (i + 1 < keys.size()) {
      float dt = keys[i + 1].time - keys[i].time;
      keys[i].outTangent = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
    }
  }
  return keys;
}

void Curve::AddKey(Keyframe key) {
  // Inserts after keys of equal time, as the stable sort would. Neighbouring tangents are not
  // recomputed.
  auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  _keys.insert(at, key);
}

namespace {

float Wrap(float time, float start, float length, CurveWrap wrap) {
  if (wrap == CurveWrap::Clamp || length <= 0) return time;
  float offset = std::fmod(time - start, length);
  // fmod keeps the sign of its first argument. With start 0 and length 2, time -0.5 gives -0.5,
  // then 1.5; PingPong counts cycle -1 as odd and mirrors it to 0.5.
  if (offset < 0) offset += length;
  if (wrap == CurveWrap::PingPong) {
    float cycles = std::floor((time - start) / length);
    if (static_cast<long long>(cycles) % 2 != 0) offset = length - offset;
  }
  return start + offset;
}

}  // namespace

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  if (_keys.size() == 1) return _keys.front().value;
  // A time that is not a number would pass every comparison below and read before the first key.
  if (std::isnan(time)) return _keys.front().value;
  float start = _keys.front().time;
  float length = _keys.back().time - start;
  if (time < start) time = Wrap(time, start, length, preWrap);
  if (time > _keys.back().time) time = Wrap(time, start, length, postWrap);
  if (std::isnan(time)) return _keys.front().value;  // wrapping an infinite time
  if (time <= start) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;

  // The time now lies strictly between the first and last key, so next is neither begin nor end
  // and next - 1 exists.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. Keys 0:0
  // and 2:4 with slopes 2 give, at time 1, 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace orvik::platform
