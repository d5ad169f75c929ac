/*
 * Holds the geometry of the curved connections: a circle fitted through two points, and two
 * graphics that draw an arc or a cubic curve. CalculatePoints stores the points and reports
 * whether they moved; Spline reads those stored values, so it follows the rectangle only after a
 * recalculation.
 */
#include "gui/talents/spline_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

glm::vec2 Unit(glm::vec2 v) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0 ? v / length : glm::vec2(0);
}

}  // namespace

bool MovedPoints(const glm::vec2* before, const glm::vec2* after, int count) {
  for (int i = 0; i < count; ++i) {
    glm::vec2 d = after[i] - before[i];
    if (d.x * d.x + d.y * d.y >= 1e-10F) return true;
  }
  return false;
}

// The centre lies on the chord's perpendicular bisector, at the distance Pythagoras gives. For s
// (0, 0), e (8, 0) and secons 1.25 the radius is 5, the offset is the root of 25 - 16, which is 3,
// and the centre is (4, -3) without flip.
ArcCircle ArcCircle::Through(glm::vec2 s, glm::vec2 e, float secons, bool flip) {
  ArcCircle circle;
  glm::vec2 chordVector = s - e;
  float chord = std::sqrt(chordVector.x * chordVector.x + chordVector.y * chordVector.y);
  circle.range = chord * secons / 2;
  glm::vec2 normal = Unit({e.y - s.y, -(e.x - s.x)});
  float delta = std::sqrt(std::max(0.0F, circle.range * circle.range - (chord / 2) * (chord / 2)));
  if (flip) delta = -delta;
  circle.centre = normal * delta + (s + e) / 2.0F;
  glm::vec2 a = Unit(e - circle.centre), b = Unit(s - circle.centre);
  // Between a point and itself there is no angle: the ends meet, and the arc turns half way round.
  bool none = (a.x == 0 && a.y == 0) || (b.x == 0 && b.y == 0);
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp.
  float theta = none ? 0 : std::acos(std::clamp(a.x * b.x + a.y * b.y, -1.0F, 1.0F));
  // The sign must change together with the side of the centre, or the turn from s would miss e. In
  // the example above the dot product is -0.28, so the angle is about -1.855.
  circle.angle = std::fabs(theta) < 0.0001F ? std::numbers::pi_v<float> : (flip ? theta : -theta);
  return circle;
}

// Rotates the direction from centre to start by the share t of the angle, so t = 0 gives the
// start's direction and t = 1 that of the end.
glm::vec2 ArcCircle::At(glm::vec2 start, float t) const {
  glm::vec2 v = Unit(start - centre);
  float phi = angle * t;
  return centre +
         glm::vec2(v.x * std::cos(phi) - v.y * std::sin(phi), v.x * std::sin(phi) + v.y * std::cos(phi)) *
             range;
}

bool Arc::CalculatePoints() {
  // Below 1 the radius would be shorter than half the chord and no circle could pass through both
  // ends, so the previous points stay.
  if (_secons < 1) return false;
  glm::vec2 before[3] = {_points[0], _points[1], _points[2]};
  _points[0] = Corner(_anchorS, _anchorE);
  _points[2] = Corner(_anchorE, _anchorS);
  ArcCircle circle = ArcCircle::Through(_points[0], _points[2], _secons, _flip);
  _points[1] = circle.centre;
  _angle = circle.angle;
  _range = circle.range;
  return MovedPoints(before, _points, 3);
}

glm::vec2 Arc::Spline(float t) const {
  ArcCircle circle{_points[1], _angle, _range};
  return circle.At(_points[0], t);
}

void Arc::Describe(platform::Fields<Arc>& f) {
  f.Optional("secons", &Arc::_secons)
      .Optional("anchorS", &Arc::_anchorS)
      .Optional("anchorE", &Arc::_anchorE)
      .Optional("flip", &Arc::_flip);
}

bool Bezier3::CalculatePoints() {
  platform::RectTransform* pivot = _pivot.Get();
  // Without a pivot rectangle there is nothing to place the inner points by; the old points stay
  // and no change is reported.
  if (pivot == nullptr) return false;
  glm::vec2 before[4] = {_points[0], _points[1], _points[2], _points[3]};
  glm::vec2 size = Rectangle().LocalRect().Size();
  float w = size.x / 2, h = size.y / 2;
  _points[0] = _flipCorners ? glm::vec2(-w, h) : glm::vec2(-w, -h);
  _points[3] = _flipCorners ? glm::vec2(w, -h) : glm::vec2(w, h);
  // The pivot rectangle's centre and size in this rectangle's space, from its centre.
  platform::RectTransform& own = Rectangle();
  auto corners = pivot->WorldCorners();
  glm::vec2 lo = own.WorldToLocal(glm::vec2(corners[0])), hi = own.WorldToLocal(glm::vec2(corners[2]));
  glm::vec2 offset = (lo + hi) / 2.0F - own.LocalRect().Center();
  // The absolute value keeps the half size positive when the pivot rectangle is mirrored in this
  // space, so that the flip flag alone picks the diagonal.
  glm::vec2 half = glm::abs(hi - lo) / 2.0F;
  _points[1] = offset + (_flipPivot ? glm::vec2(-half.x, half.y) : -half);
  _points[2] = offset + (_flipPivot ? glm::vec2(half.x, -half.y) : half);
  return MovedPoints(before, _points, 4);
}

glm::vec2 Bezier3::Spline(float t) const {
  float u = 1 - t;
  return _points[0] * (u * u * u) + _points[1] * (3 * t * u * u) + _points[2] * (3 * t * t * u) +
         _points[3] * (t * t * t);
}

void Bezier3::Describe(platform::Fields<Bezier3>& f) {
  f.Optional("pivot", &Bezier3::_pivot)
      .Optional("flipCorners", &Bezier3::_flipCorners)
      .Optional("flipPivot", &Bezier3::_flipPivot);
}

}  // namespace orvik::gui
