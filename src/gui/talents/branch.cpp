/*
 * Computes the shape and look of a talent connection. CalculatePoints turns the rectangle's
 * corners and the curve settings into control points, and Spline then evaluates them for t from 0
 * to 1. The activated flag selects both colour and sprite, so changing it marks the vertices
 * dirty.
 */
#include "gui/talents/branch.h"

#include <cmath>

#include "gui/talents/spline_shapes.h"
#include "platform/canvas/canvas_resources.h"

namespace orvik::gui {

void Branch::SetIsActivated(bool on) {
  if (_isActivated == on) return;
  _isActivated = on;
  SetVerticesDirty();
}

const platform::Sprite* Branch::TextureSprite() const {
  if (_isActivated && !_optional.empty()) return platform::CanvasResources::Shared().FindSprite(_optional);
  return UISpline::TextureSprite();
}

// Fits the number of points to the mode: two for a line, four for Bezier3, and three for the
// others (start, circle centre, end). An unknown mode is overwritten with Line, so later calls see
// a valid one.
void Branch::PreparePoints() {
  if (_mode != SplineMode::Line && _mode != SplineMode::Arc && _mode != SplineMode::Bezier2 &&
      _mode != SplineMode::Bezier3) {
    _mode = SplineMode::Line;
  }
  std::size_t count = _mode == SplineMode::Line ? 2 : _mode == SplineMode::Bezier3 ? 4 : 3;
  if (_points.size() != count) _points.resize(count, glm::vec2(0));
}

bool Branch::CalculatePoints() {
  std::vector<glm::vec2> before = _points;
  PreparePoints();
  _points.front() = Corner(_anchorS, _anchorE);
  _points.back() = Corner(_anchorE, _anchorS);
  if (_mode == SplineMode::Arc || _mode == SplineMode::Bezier2) {
    // Both modes share this centre: the arc turns about it, while Bezier2 uses it as its middle
    // control point.
    ArcCircle circle = ArcCircle::Through(_points.front(), _points.back(), _secons, _flip);
    _points[1] = circle.centre;
    _angle = circle.angle;
    _range = circle.range;
  } else if (_mode == SplineMode::Bezier3) {
    glm::vec2 delta = _points[3] - _points[0];
    float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    glm::vec2 d = length > 0 ? delta / length : glm::vec2(0);
    float k = length / 2;
    glm::vec2 m = _flip ? glm::vec2(-d.y, d.x) : glm::vec2(d.y, -d.x);
    // Controls are placed along the chord from its middle and sideways in half chords. For a chord
    // from (0, 0) to (100, 0) without flip, the defaults 0.33 and 1 give (83, -50), as 0.33 + 0.5
    // = 0.83 and m points down.
    _points[1] = _points[0] + delta * (_pointAX + 0.5F) + m * k * _pointAY;
    _points[2] = _points[0] + delta * (_pointBX + 0.5F) + m * k * _pointBY;
  }
  // The size test must come first: with differing sizes MovedPoints could read past the end of the
  // old points.
  return before.size() != _points.size() ||
         MovedPoints(before.data(), _points.data(), static_cast<int>(_points.size()));
}

glm::vec2 Branch::Spline(float t) const {
  if (_points.size() < 2) return glm::vec2(0);
  float u = 1 - t;
  // The cases index as many points as PreparePoints made for the mode, so CalculatePoints has to
  // run after a mode change and before this.
  switch (_mode) {
    case SplineMode::Arc:
      return ArcCircle{_points[1], _angle, _range}.At(_points[0], t);
    case SplineMode::Bezier2:
      return (_points[0] * u + _points[1] * t) * u + (_points[1] * u + _points[2] * t) * t;
    case SplineMode::Bezier3:
      return _points[0] * (u * u * u) + _points[1] * (3 * t * u * u) + _points[2] * (3 * t * t * u) +
             _points[3] * (t * t * t);
    default:
      return _points[0] * u + _points[1] * t;
  }
}

void Branch::Describe(platform::Fields<Branch>& f) {
  f.Optional("activeColor", &Branch::_activeColor)
      .Optional("inactiveColor", &Branch::_inactiveColor)
      .Optional("optional", &Branch::_optional)
      .Optional("mode", &Branch::_mode)
      .Optional("anchorS", &Branch::_anchorS)
      .Optional("anchorE", &Branch::_anchorE)
      .Optional("flip", &Branch::_flip)
      .Optional("secons", &Branch::_secons)
      .Optional("pointAX", &Branch::_pointAX)
      .Optional("pointAY", &Branch::_pointAY)
      .Optional("pointBX", &Branch::_pointBX)
      .Optional("pointBY", &Branch::_pointBY);
}

}  // namespace orvik::gui
