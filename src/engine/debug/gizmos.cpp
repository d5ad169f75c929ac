/*
 * Keeps one process-wide gizmo colour and lends it out through GizmoColor scopes. Each scope
 * remembers the colour it replaced, so nested scopes must end in reverse order to restore the
 * right one.
 */
#include "engine/debug/gizmos.h"

#include <array>

#include "engine/debug/debug_draw.h"
#include "platform/canvas/rect_transform.h"

namespace orvik::engine {
namespace {
platform::Color& Current() {
  static platform::Color color = platform::colors::White;
  return color;
}
}  // namespace

platform::Color gizmos::CurrentColor() { return Current(); }
void gizmos::SetColor(platform::Color color) { Current() = color; }

GizmoColor::GizmoColor(platform::Color color) : _current(Current()) { Current() = color; }

GizmoColor::GizmoColor(GizmoColor&& other) noexcept : _current(other._current), _active(other._active) {
  // The moved-from scope must not restore the colour while the new one still holds it.
  other._active = false;
}

void GizmoColor::Dispose() {
  // An early Dispose makes the destructor's call do nothing.
  if (!_active) return;
  _active = false;
  Current() = _current;
}

void Gizmas::Draw(const platform::RectTransform& rect, platform::Color color) {
  GizmoColor scope(color);
  std::array<glm::vec3, 4> corners = rect.WorldCorners();
  // Corner 0 to 1, 1 to 2, 2 to 3 and 3 back to 0.
  DebugDraw::Instance().GizmoLines(corners, true);
}

}  // namespace orvik::engine
