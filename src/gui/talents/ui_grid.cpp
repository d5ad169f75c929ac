/*
 * Lays out a node's children by rounding each one's position to the nearest grid point and giving
 * them a common size. CalculateLayoutInput gathers the children and the rectangle's corners in its
 * horizontal call, and SetLayout then moves those children one axis at a time. The vertical calls
 * reuse what the horizontal ones stored, so the horizontal axis must come first. Enabling, child
 * changes and size changes ask the rebuilder for a new pass.
 */
#include "gui/talents/ui_grid.h"

#include <cmath>

#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

// Whether the child takes part: it has a rectangle, is active, and not every layout ignorer on it
// asks to be left out.
bool TakesPart(platform::Node& child) {
  if (!child.ActiveInHierarchy() || platform::RectTransform::Find(child) == nullptr) return false;
  auto ignorers = child.GetComponents<platform::ILayoutIgnorer>();
  if (ignorers.empty()) return true;
  for (auto* ignorer : ignorers) {
    if (!ignorer->IgnoreLayout()) return true;
  }
  return false;
}

}  // namespace

void UIGrid::CalculateLayoutInput(platform::RectAxis axis) {
  if (axis == platform::RectAxis::Horizontal) {
    _rectChildren.clear();
    platform::Node& node = OwnerNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      platform::Node& child = node.Child(i);
      if (TakesPart(child)) _rectChildren.push_back(platform::RectTransform::Find(child));
    }
    const platform::Rect& r = platform::RectTransform::Of(node).LocalRect();
    _cornersMin = r.Min();
    _cornersMax = r.Max();
  }
  // The totals depend on the cell size alone, not on the number of children. LayoutInput does not
  // read them; it returns zeros.
  int a = axis == platform::RectAxis::Horizontal ? 0 : 1;
  _totalMin[a] = _totalPreferred[a] = _size[a];
  _totalFlexible[a] = -1;
}

void UIGrid::SetLayout(platform::RectAxis axis) {
  if (axis == platform::RectAxis::Vertical) {
    SetCellsAlongAxis(1);
    return;
  }
  glm::vec2 pivot = platform::RectTransform::Of(OwnerNode()).Pivot();
  for (platform::RectTransform* child : _rectChildren) {
    // Pivot, anchors and size are set for both axes before any position is read. With both anchors
    // on one point, the size delta is the child's full size.
    child->SetPivot({0.5F, 0.5F});
    child->SetAnchors(pivot, pivot);
    child->SetSizeDelta(_size);
  }
  SetCellsAlongAxis(0);
}

void UIGrid::SetCellsAlongAxis(int axis) {
  // A step of zero would divide by zero below; here the children simply keep their positions on
  // this axis.
  if (_step[axis] < 1 || _size[axis] < 1 || _cornersMax[axis] - _cornersMin[axis] < 1) return;
  float pivot = platform::RectTransform::Of(OwnerNode()).Pivot()[axis];
  float origin = _cornersMax[axis] * pivot + _cornersMin[axis] * (1 - pivot);
  for (platform::RectTransform* child : _rectChildren) {
    // With origin 0 and step 100, a child at 130 gets n = 1, at 150 it gets 2, at 250 also 2, and
    // at -150 it gets -2.
    float p = child->OwnerNode().LocalPosition()[axis];
    // Halves go to the even neighbour.
    int n = p >= origin ? static_cast<int>(std::nearbyint((p - origin) / _step[axis]))
                        : -static_cast<int>(std::nearbyint((origin - p) / _step[axis]));
    SetChild(*child, axis, n);
  }
}

void UIGrid::SetChild(platform::RectTransform& child, int axis, int n) {
  float size = _size[axis];
  glm::vec2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  glm::vec2 position = child.AnchoredPosition();
  float pivot = child.Pivot()[axis];
  // With a centred pivot both forms reduce to n * step: size 100, step 120 and n = 2 give 50 +
  // (240 - 50) = 240 on x and 290 - 50 = 240 on y.
  position[axis] = axis == 0 ? pivot * size + (_step.x * static_cast<float>(n) - size / 2)
                             : -(-_step.y * static_cast<float>(n) - size / 2) - (1 - pivot) * size;
  child.SetAnchoredPosition(position);
}

void UIGrid::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  platform::LayoutRebuilder::MarkForRebuild(platform::RectTransform::Of(OwnerNode()));
}

void UIGrid::OnDisable() {
  // Marks directly, because SetDirty drops the request when the component is not active and
  // enabled.
  if (!OwnerNode().IsDestroying())
    platform::LayoutRebuilder::MarkForRebuild(platform::RectTransform::Of(OwnerNode()));
}

void UIGrid::OnRectChanged() {
  glm::vec2 size = platform::RectTransform::Of(OwnerNode()).Size();
  // _lastSize starts at -1, so the first real size counts as a change.
  if (size == _lastSize) return;
  _lastSize = size;
  platform::Node* parent = OwnerNode().Parent();
  // Only a grid that no outer layout sizes asks for its own rebuild.
  if (parent == nullptr || !platform::layout::HasGroup(*parent)) SetDirty();
}

void UIGrid::Describe(platform::Fields<UIGrid>& f) {
  f.Optional("size", &UIGrid::_size).Optional("step", &UIGrid::_step);
}

}  // namespace orvik::gui
