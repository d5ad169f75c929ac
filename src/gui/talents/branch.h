#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "gui/talents/ui_spline.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// The curve kind of a branch; any other value counts as a line.
ORVIK_ENUM(SplineMode, std::int32_t, Line = 0, Arc = 1, Bezier2 = 2, Bezier3 = 3)

// The talent tree's connection: a line, arc, quadratic or cubic curve from one corner of its
// rectangle to the opposite one, in `_inactiveColor` until it is activated and `_activeColor` after.
class Branch final : public UISpline {
 public:
  platform::Color _activeColor = platform::colors::White;
  platform::Color _inactiveColor = platform::colors::White;
  std::string _optional;  // the sprite drawn instead of the own one while activated
  SplineMode _mode = SplineMode::Line;
  glm::vec2 _anchorS{0, 0}, _anchorE{1, 1};
  bool _flip = false;
  float _secons = 2;
  float _pointAX = 0.33F, _pointAY = 1, _pointBX = 0.66F, _pointBY = -1;

  // Places the rectangle between two points of the parent's space so that the curve starts at `a`.
  void Setup(glm::vec2 a, glm::vec2 b) { PlaceBetween(a, b, _anchorS, _anchorE); }
  bool IsActivated() const { return _isActivated; }
  void SetIsActivated(bool on);
  // The colour of the state it is in.
  platform::Color Color() const { return _isActivated ? _activeColor : _inactiveColor; }
  const std::vector<glm::vec2>& Points() const { return _points; }

  glm::vec2 Spline(float t) const override;
  glm::vec2 StartPoint() const override { return _points.empty() ? glm::vec2(0) : _points.front(); }
  glm::vec2 EndPoint() const override { return _points.empty() ? glm::vec2(0) : _points.back(); }
  bool CalculatePoints() override;

  static void Describe(platform::Fields<Branch>& f);

 protected:
  platform::Color VertexColor() const override { return Color(); }
  const platform::Sprite* TextureSprite() const override;

 private:
  void PreparePoints();

  std::vector<glm::vec2> _points;
  float _angle = 0, _range = 0;
  bool _isActivated = false;
};

}  // namespace orvik::gui
