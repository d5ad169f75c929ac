// The colour developer outlines are drawn in, as a scope, and outlines of canvas rectangles.
#pragma once

#include "platform/render/color.h"

namespace orvik::platform {
class RectTransform;
}

namespace orvik::engine {

namespace gizmos {
platform::Color CurrentColor();
void SetColor(platform::Color color);
}  // namespace gizmos

// Sets the gizmo colour for its lifetime and puts the one before it back when it ends.
class GizmoColor {
 public:
  explicit GizmoColor(platform::Color color);
  ~GizmoColor() { Dispose(); }
  GizmoColor(GizmoColor&& other) noexcept;
  GizmoColor(const GizmoColor&) = delete;
  GizmoColor& operator=(const GizmoColor&) = delete;
  GizmoColor& operator=(GizmoColor&&) = delete;
  void Dispose();

 private:
  platform::Color _current;
  bool _active = true;
};

class Gizmas {
 public:
  static GizmoColor ToGizmo(platform::Color color) { return GizmoColor(color); }
  // The rectangle's outline through its four world corners, in `color` as a gizmo line.
  static void Draw(const platform::RectTransform& rect, platform::Color color);
};

}  // namespace orvik::engine
