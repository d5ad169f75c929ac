#include "gui/talents/branch.h"

#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {

void Branch::Setup(glm::vec2 a, glm::vec2 b) {
  platform::RectTransform& rect = Rectangle();
  glm::vec2 start{0}, end{0};
  for (int axis = 0; axis < 2; ++axis) {
    start[axis] = a[axis] < b[axis] ? 0.0F : a[axis] > b[axis] ? 1.0F : 0.5F;
    end[axis] = 1.0F - start[axis];
  }
  _start = start;
  _end = end;
  platform::Node* parent = OwnerNode().Parent();
  glm::vec2 pivot = parent != nullptr ? platform::RectTransform::Of(*parent).Pivot() : glm::vec2(0.5F);
  rect.SetAnchorMin(pivot);
  rect.SetAnchorMax(pivot);
  rect.SetSizeDelta(glm::abs(a - b));
  // The pivot-relative position of the rectangle's centre is the midpoint.
  rect.SetAnchoredPosition((a + b) * 0.5F + (rect.Pivot() - glm::vec2(0.5F)) * glm::abs(a - b));
  SetVerticesDirty();
}

void Branch::SetActivated(bool on) {
  if (_activated == on) return;
  _activated = on;
  SetVerticesDirty();
}

glm::vec2 Branch::Spline(float t) const {
  const platform::Rect& r = Rectangle().LocalRect();
  glm::vec2 p0 = r.Min() + _start * r.Size();
  glm::vec2 p3 = r.Min() + _end * r.Size();
  // Control points half way along y keep the ends vertical: a soft bend between rows of nodes.
  glm::vec2 p1{p0.x, (p0.y + p3.y) * 0.5F};
  glm::vec2 p2{p3.x, (p0.y + p3.y) * 0.5F};
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

void Branch::PopulateMesh(platform::GraphicMesh& out) {
  int count = segments < 1 ? 1 : segments;
  platform::Vertex v;
  v.color = platform::Rgba8::From(_activated ? activeColor : GetColor());
  v.effect = Effect();
  auto at = [&](glm::vec2 p) {
    platform::Vertex c = v;
    c.position = {p.x, p.y, 0};
    return c;
  };
  float half = width * 0.5F;
  for (int i = 0; i < count; ++i) {
    glm::vec2 a = Spline(static_cast<float>(i) / static_cast<float>(count));
    glm::vec2 b = Spline(static_cast<float>(i + 1) / static_cast<float>(count));
    glm::vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) continue;
    glm::vec2 n = glm::vec2(-d.y, d.x) / length * half;
    // Each piece reaches half a width past its ends, so that the joints stay closed.
    glm::vec2 e = d / length * half * 0.5F;
    out.For(nullptr).AddQuad(at(a - n - e), at(b - n + e), at(b + n + e), at(a + n - e));
  }
}

void Branch::Describe(platform::Fields<Branch>& f) {
  f.Optional("width", &Branch::width)
      .Optional("segments", &Branch::segments)
      .Optional("activeColor", &Branch::activeColor);
}

}  // namespace orvik::gui
