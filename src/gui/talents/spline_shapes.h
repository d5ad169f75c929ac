#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "gui/talents/ui_spline.h"

namespace orvik::platform {
class RectTransform;
}

namespace orvik::gui {

// The circle through two points whose radius is `secons` half chords, and its swept angle.
struct ArcCircle {
  glm::vec2 centre{0};
  float angle = 0;  // radians, signed
  float range = 0;  // the radius
  // From start S to end E, bulging to the other side with `flip`.
  static ArcCircle Through(glm::vec2 s, glm::vec2 e, float secons, bool flip);
  glm::vec2 At(glm::vec2 start, float t) const;
};

// A circular arc between two corners of its rectangle.
class Arc final : public UISpline {
 public:
  float _secons = 10;
  glm::vec2 _anchorS{0, 0}, _anchorE{1, 1};
  bool _flip = false;

  void Setup(glm::vec2 a, glm::vec2 b) { PlaceBetween(a, b, _anchorS, _anchorE); }
  glm::vec2 Spline(float t) const override;
  glm::vec2 StartPoint() const override { return _points[0]; }
  glm::vec2 EndPoint() const override { return _points[2]; }
  bool CalculatePoints() override;
  float Angle() const { return _angle; }
  float Range() const { return _range; }
  glm::vec2 Centre() const { return _points[1]; }

  static void Describe(platform::Fields<Arc>& f);

 private:
  glm::vec2 _points[3]{};
  float _angle = 0, _range = 0;
};

// A cubic Bezier curve from one corner of its rectangle to the opposite one, whose inner control
// points are corners of another rectangle.
class Bezier3 final : public UISpline {
 public:
  generic::Ref<platform::RectTransform> _pivot;
  bool _flipCorners = false, _flipPivot = false;

  glm::vec2 Spline(float t) const override;
  glm::vec2 StartPoint() const override { return _points[0]; }
  glm::vec2 EndPoint() const override { return _points[3]; }
  bool CalculatePoints() override;
  glm::vec2 Point(int i) const { return _points[i]; }

  static void Describe(platform::Fields<Bezier3>& f);

 private:
  glm::vec2 _points[4]{};
};

// Whether any point moved by a squared distance of 1e-10 or more.
bool MovedPoints(const glm::vec2* before, const glm::vec2* after, int count);

}  // namespace orvik::gui
