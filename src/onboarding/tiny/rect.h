// A read-only view of one rectangle of a layout, for pointing at it: zero everywhere without one.
#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/canvas/rect_transform.h"

namespace orvik::onboarding {

class Rect {
 public:
  Rect() = default;
  explicit Rect(platform::RectTransform* t) : _t(t) {}

  bool Empty() const { return !_t.Get(); }
  // The size beyond the anchors.
  glm::vec2 Size() const { return _t.Get() ? _t->SizeDelta() : glm::vec2(0); }
  float Width() const { return _t.Get() ? _t->Size().x : 0.0F; }
  float Height() const { return _t.Get() ? _t->Size().y : 0.0F; }
  // Bottom left, top left, top right, bottom right.
  std::array<glm::vec3, 4> GetWorldCorners() const {
    if (!_t.Get()) return {};
    auto c = _t->WorldCorners();  // counter-clockwise from the bottom left
    return {c[0], c[3], c[2], c[1]};
  }

 private:
  generic::Ref<platform::RectTransform> _t;
};

}  // namespace orvik::onboarding
