/*
 * Holds the arithmetic of scrolled content and keeps nothing between calls but its settings:
 * callers pass in bounds, coordinates and a velocity that the steps update by reference.
 * ContentBoundsIn measures the content and pads it to the view's size, Offset tells from such
 * bounds how far an edge has come inside the view, and ReleasedStep uses that gap to choose
 * between spring and inertia.
 */
#include "platform/widgets/scroll_physics.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/canvas/rect_transform.h"
#include "platform/widgets/scrollbar.h"

namespace orvik::platform {

float ScrollPhysics::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001F, smoothTime);
  float omega = 2.0F / smoothTime;
  float x = omega * dt;
  // Close to exp(-x) without calling it: for x = 1 it gives 1 / 2.715, about 0.368.
  float k = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  float newVelocity = (velocity - omega * temp) * k;
  float result = target + (change + temp) * k;
  // Both sides agree when the step passed the target, from below or above, or began on it. With dt
  // 0 nothing moved, so the velocity is kept.
  if ((target - current > 0.0F) == (result > target)) {
    if (dt > 0) velocity = 0;
    return target;
  }
  velocity = newVelocity;
  return result;
}

float ScrollPhysics::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0F : 1.0F;
  // In a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
  return (1.0F - 1.0F / (std::fabs(overStretching) * 0.55F / viewSize + 1.0F)) * viewSize * sign;
}

Rect ScrollPhysics::GrowToView(Rect content, glm::vec2 view, glm::vec2 pivot) {
  glm::vec2 min = content.Min(), max = content.Max();
  glm::vec2 excess = view - content.Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0) {
      min[axis] -= excess[axis] * pivot[axis];
      max[axis] += excess[axis] * (1.0F - pivot[axis]);
    }
  }
  return Rect::FromCorners(min, max);
}

glm::vec2 ScrollPhysics::Offset(const Rect& view, const Rect& content, glm::vec2 delta, bool horizontal,
                                bool vertical) const {
  glm::vec2 offset{0};
  if (movement == ScrollMovement::Unrestricted) return offset;
  // Expects content already grown to the view, so that at most one edge per axis can be inside it
  // and the else branches lose nothing.
  glm::vec2 min = content.Min() + delta, max = content.Max() + delta;
  if (horizontal) {
    if (min.x > view.x) {
      offset.x = view.x - min.x;
    } else if (max.x < view.Right()) {
      offset.x = view.Right() - max.x;
    }
  }
  if (vertical) {
    if (max.y < view.Top()) {
      offset.y = view.Top() - max.y;
    } else if (min.y > view.y) {
      offset.y = view.y - min.y;
    }
  }
  return offset;
}

float ScrollPhysics::ReleasedStep(float coordinate, float offset, float& velocity, float dt) const {
  if (movement == ScrollMovement::Elastic && offset != 0) {
    return SmoothDamp(coordinate, coordinate + offset, velocity, elasticity, dt);
  }
  if (!inertia) {
    velocity = 0;
    return coordinate;
  }
  // The power of dt makes the decay independent of the frame rate: at 0.135, a velocity of 1000 is
  // 135 after one second, however many frames that took.
  velocity *= std::pow(decelerationRate, dt);
  if (std::fabs(velocity) < 1) velocity = 0;
  return coordinate + velocity * dt;
}

Rect ContentBoundsIn(RectTransform& view, RectTransform& content) {
  auto corners = content.WorldCorners();
  glm::vec2 a = view.WorldToLocal(glm::vec2(corners[0])), b = view.WorldToLocal(glm::vec2(corners[2]));
  Rect bounds = Rect::FromCorners(glm::min(a, b), glm::max(a, b));
  return ScrollPhysics::GrowToView(bounds, view.LocalRect().Size(), content.Pivot());
}

void UpdateScrollbars(Scrollbar* horizontal, Scrollbar* vertical, const Rect& view, const Rect& content,
                      glm::vec2 normalized, glm::vec2 offset) {
  Scrollbar* bars[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (bar == nullptr) continue;
    float size = content.Size()[axis];
    // Content 400 long in a view of 100 gives 0.25; pulled 20 past an edge, 80 / 400 = 0.2.
    bar->SetSize(size > 0 ? std::clamp((view.Size()[axis] - std::fabs(offset[axis])) / size, 0.0F, 1.0F)
                          : 1.0F);
    bar->SetValue(normalized[axis], false);
  }
}

}  // namespace orvik::platform
