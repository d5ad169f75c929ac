#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "platform/render/geometry.h"

namespace orvik::platform {

class RectTransform;
class Scrollbar;

// How scrolled content may leave its viewport: freely, pulled back by a spring, or never.
ORVIK_ENUM(ScrollMovement, std::uint8_t, Unrestricted = 0, Elastic = 1, Clamped = 2)

// The motion rules that every scrolling view shares: a critically damped spring for the elastic
// edges, a rubber band while dragging past an edge, and inertia that decays by a rate per second.
struct ScrollPhysics {
  ScrollMovement movement = ScrollMovement::Elastic;
  float elasticity = 0.1F;          // smooth time of the spring, seconds
  bool inertia = true;              // content keeps moving after release
  float decelerationRate = 0.135F;  // fraction of the velocity kept per second

  // Moves `current` towards `target` along a critically damped spring over `dt` seconds, updating
  // `velocity`. It never overshoots: reaching or passing the target stops there with no velocity.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
  // How far content dragged `overStretching` past an edge is drawn: less and less, never a whole view.
  static float RubberDelta(float overStretching, float viewSize);
  // The content's bounds grown to the view's size where it is smaller, around the content's pivot.
  static Rect GrowToView(Rect content, glm::vec2 view, glm::vec2 pivot);
  // What moving the content by `delta` would need adding to keep it over the view on the axes that
  // scroll; zero everywhere when movement is unrestricted.
  glm::vec2 Offset(const Rect& view, const Rect& content, glm::vec2 delta, bool horizontal,
                   bool vertical) const;
  // One frame of a released axis: the spring while `offset` is not zero and movement is elastic,
  // else inertia (a velocity below 1 unit a second stops). Returns the new coordinate.
  float ReleasedStep(float coordinate, float offset, float& velocity, float dt) const;
};

// The content's bounds in the view's own space, grown to the view's size where it is smaller.
Rect ContentBoundsIn(RectTransform& view, RectTransform& content);

// Shows a view's position on its bars: a handle is the share of the content in view, less what is pulled
// past an edge (`offset`), and its value the normalised position. A missing bar is passed over.
void UpdateScrollbars(Scrollbar* horizontal, Scrollbar* vertical, const Rect& view, const Rect& content,
                      glm::vec2 normalized, glm::vec2 offset);

}  // namespace orvik::platform
