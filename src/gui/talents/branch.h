#pragma once

#include <glm/vec2.hpp>

#include "platform/canvas/graphic.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// The talent tree's connection: a curve from one corner of its rectangle to the opposite one, drawn
// as a band of `width` units, in its own colour while inactive and in `activeColor` once active.
class Branch final : public platform::Graphic {
 public:
  float width = 6;
  int segments = 24;
  platform::Color activeColor = platform::colors::White;

  // Places the rectangle between two points of the parent's space so that the curve starts at `a`.
  void Setup(glm::vec2 a, glm::vec2 b);
  bool Activated() const { return _activated; }
  void SetActivated(bool on);
  // The curve's point at t from 0 (start) to 1 (end), in the rectangle's space: an S-bend along y.
  glm::vec2 Spline(float t) const;

  void PopulateMesh(platform::GraphicMesh& out) override;
  static void Describe(platform::Fields<Branch>& f);

 private:
  glm::vec2 _start{0}, _end{0};
  bool _activated = false;
};

}  // namespace orvik::gui
