/*
 * Turns anchors, pivot, offset and size delta into a rectangle in the node's own space and a local
 * position for the node. The geometry setters write their members and end in Refresh, while a
 * first read through LocalRect computes without telling children or components. Compute takes the
 * parent's rectangle first, then hands a changed result down to the children, notifies the node
 * and queues a layout. Template fields write the members directly, so their values count from the
 * next computation, at the latest the one in Awake.
 */
#include "platform/canvas/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "platform/canvas/layout_rebuilder.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

bool Near(glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < 1e-4F && std::abs(a.y - b.y) < 1e-4F; }

bool SameRect(const Rect& a, const Rect& b) { return Near(a.Min(), b.Min()) && Near(a.Size(), b.Size()); }

struct Preset {
  std::string_view name;
  glm::vec2 min, max, pivot;
};

// The usual anchor settings by name; a stretching side spans the whole parent along it.
constexpr Preset kPresets[] = {
    {"center", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"left", {0, 0.5F}, {0, 0.5F}, {0, 0.5F}},
    {"right", {1, 0.5F}, {1, 0.5F}, {1, 0.5F}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom", {0.5F, 0}, {0.5F, 0}, {0.5F, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5F, 0.5F}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5F, 1}},
    {"middle-stretch", {0, 0.5F}, {1, 0.5F}, {0.5F, 0.5F}},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5F, 0}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5F}},
    {"center-stretch", {0.5F, 0}, {0.5F, 1}, {0.5F, 0.5F}},
    {"right-stretch", {1, 0}, {1, 1}, {1, 0.5F}},
};

template <class F>
FieldSpec CustomField(std::string name, F load) {
  FieldSpec spec;
  spec.name = std::move(name);
  spec.load = [load](void* object, const TemplateInput& in, LoadContext& context) {
    load(*static_cast<RectTransform*>(static_cast<Component*>(object)), in, context);
  };
  // The members that these fields write are copied by their own fields.
  spec.copy = [](void*, const void*, const CloneContext&) {};
  return spec;
}

}  // namespace

RectTransform& RectTransform::Of(Node& node) {
  if (RectTransform* found = Find(node)) return *found;
  return node.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const Node& node) {
  if (Component* slot = node.RectSlot()) return static_cast<RectTransform*>(slot);
  auto* found = node.GetComponent<RectTransform>();
  // A component that is being destroyed is still returned but not cached: if its OnDestroy has
  // already emptied the slot, caching it again would leave a pointer to a dead object.
  if (found != nullptr && !found->IsDestroying()) const_cast<Node&>(node).SetRectSlot(found);
  return found;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  _anchorMin = anchor;
  Refresh();
}
void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  _anchorMax = anchor;
  Refresh();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  _anchorMin = min;
  _anchorMax = max;
  Refresh();
}
void RectTransform::SetPivot(glm::vec2 pivot) {
  _pivot = pivot;
  Refresh();
}
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  _anchoredPosition = position;
  Refresh();
}
void RectTransform::SetSizeDelta(glm::vec2 delta) {
  _sizeDelta = delta;
  Refresh();
}

// With position 10, size delta 100 and pivot 0.25 along an axis, the low corner sits at 10 - 25 =
// -15 from its anchor and the high one at 10 + 75 = 85. SetOffsets is the inverse.
glm::vec2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const {
  return _anchoredPosition + _sizeDelta * (glm::vec2(1) - _pivot);
}

void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
  _sizeDelta = max - min;
  _anchoredPosition = min + _sizeDelta * _pivot;
  Refresh();
}

const Rect& RectTransform::LocalRect() const {
  // Only the first read computes; later ones trust the stored rectangle, so a change to the
  // members has to be followed by Refresh. Even this read may move the node.
  if (!_computed) const_cast<RectTransform*>(this)->Compute(false);
  return _rect;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = static_cast<int>(axis);
  Node* parent = OwnerNode().Parent();
  RectTransform* parentRect = parent != nullptr ? Find(*parent) : nullptr;
  float parentSize = parentRect != nullptr ? parentRect->Size()[i] : 0;
  // The anchors already span part of the parent, so only the rest is stored: a width of 150
  // between anchors 0.25 and 0.75 of a 400 wide parent gives 150 - 200 = -50.
  _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
  Refresh();
}

void RectTransform::SetSize(glm::vec2 size) {
  Node* parent = OwnerNode().Parent();
  RectTransform* parentRect = parent != nullptr ? Find(*parent) : nullptr;
  glm::vec2 parentSize = parentRect != nullptr ? parentRect->Size() : glm::vec2(0);
  _sizeDelta = size - parentSize * (_anchorMax - _anchorMin);
  Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  int i = edge == RectEdge::Left || edge == RectEdge::Right ? 0 : 1;
  bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
  float anchor = fromEnd ? 1.0F : 0.0F;
  _anchorMin[i] = anchor;
  _anchorMax[i] = anchor;
  _sizeDelta[i] = size;
  // The position is that of the pivot: for Right with inset 10, size 80 and pivot 0.5 it is -10 -
  // 40 = -50, which puts the right side at -10. The other axis keeps its anchors and size.
  _anchoredPosition[i] = fromEnd ? -inset - size * (1 - _pivot[i]) : inset + size * _pivot[i];
  Refresh();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  const Rect& r = LocalRect();
  const Node& node = OwnerNode();
  return {node.TransformPoint({r.x, r.y, 0}), node.TransformPoint({r.Right(), r.y, 0}),
          node.TransformPoint({r.Right(), r.Top(), 0}), node.TransformPoint({r.x, r.Top(), 0})};
}

Rect RectTransform::WorldBounds() const {
  auto corners = WorldCorners();
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const auto& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return Rect::FromCorners(lo, hi);
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const {
  return glm::vec2(OwnerNode().InverseTransformPoint({world, OwnerNode().Position().z}));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
  const Rect& r = LocalRect();
  glm::vec2 p = WorldToLocal(world);
  // The edges count as inside, so a point on the line two neighbours share is in both.
  return p.x >= r.x && p.y >= r.y && p.x <= r.Right() && p.y <= r.Top();
}

void RectTransform::Refresh() { Compute(true); }

void RectTransform::Compute(bool cascade) {
  // A call that comes back while this rectangle is being computed returns at once and leaves the
  // stored one as it was.
  if (_inRefresh) return;
  _inRefresh = true;
  Node& node = OwnerNode();
  Node* parent = node.Parent();
  RectTransform* parentRect = parent != nullptr ? Find(*parent) : nullptr;
  Rect old = _rect;
  bool was = _computed;
  if (parentRect == nullptr) {
    // A rectangle at the top of a canvas: its size is its own, and its canvas places it.
    _rect = {-_pivot.x * _sizeDelta.x, -_pivot.y * _sizeDelta.y, _sizeDelta.x, _sizeDelta.y};
  } else {
    // LocalRect computes the parent first if needed, so a read deep in the tree resolves its
    // ancestors upwards.
    const Rect& p = parentRect->LocalRect();
    glm::vec2 lo = p.Min() + _anchorMin * p.Size();
    glm::vec2 hi = p.Min() + _anchorMax * p.Size();
    // With a parent 400 wide, both pivots 0.5 and anchors 0 and 1, lo is -200 and hi 200; a size
    // delta of -20 gives a width of 380, and an anchored position of 5 puts the sides at -185 and
    // 195.
    glm::vec2 size = hi - lo + _sizeDelta;
    glm::vec2 at = lo + (hi - lo) * _pivot + _anchoredPosition;
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    glm::vec3 position = node.LocalPosition();
    if (!Near({position.x, position.y}, at)) node.SetLocalPosition({at, position.z});
  }
  _computed = true;
  _inRefresh = false;
  // Children depend on this rectangle but not on where the node stands, so a plain move ends here.
  // _inRefresh is already cleared, which lets a listener called below refresh this rectangle
  // again.
  if (!cascade || (was && SameRect(old, _rect))) return;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (RectTransform* child = Find(node.Child(i))) {
      // A child not computed yet is left to its first read or its Awake. Children go before the
      // notification, so that components told of the change find them up to date.
      if (child->_computed) child->Compute(true);
    }
  }
  if (HasWoken()) {
    node.NotifyRectChanged();
    // The layout that is being computed is what changed the rectangle.
    if (!LayoutRebuilder::IsRebuilding()) LayoutRebuilder::MarkForRebuild(*this);
  }
}

void RectTransform::Attach() { OwnerNode().SetRectSlot(this); }

void RectTransform::Awake() {
  Attach();
  Refresh();
}

void RectTransform::OnEnable() {
  // A child that appears or goes changes its parent's layout.
  if (Node* parent = OwnerNode().Parent()) {
    if (RectTransform* p = Find(*parent)) LayoutRebuilder::MarkForRebuild(*p);
  }
}

void RectTransform::OnDisable() { OnEnable(); }

void RectTransform::OnParentChanged() {
  Refresh();
  OnEnable();
}

void RectTransform::OnChildrenChanged() { LayoutRebuilder::MarkForRebuild(*this); }

void RectTransform::OnDestroy() {
  // The slot may by now hold another rectangle, which must stay.
  if (OwnerNode().RectSlot() == this) OwnerNode().SetRectSlot(nullptr);
}

void RectTransform::Describe(Fields<RectTransform>& f) {
  f.Optional("anchorMin", &RectTransform::_anchorMin)
      .Optional("anchorMax", &RectTransform::_anchorMax)
      .Optional("pivot", &RectTransform::_pivot)
      .Optional("pos", &RectTransform::_anchoredPosition)
      .Optional("sizeDelta", &RectTransform::_sizeDelta);
  f.Specs().push_back(CustomField("anchor", [](RectTransform& r, const TemplateInput& in, LoadContext&) {
    if (!in.IsText()) in.Fail("expected the name of an anchor setting");
    std::string_view name = field_detail::Trim(in.Text());
    for (const Preset& p : kPresets) {
      if (p.name != name) continue;
      // A side that stretches keeps no size of its own along it.
      for (int i = 0; i < 2; ++i) {
        // Compared with the anchors held so far: from the defaults, "top-stretch" clears the size
        // delta of 100 in x and keeps it in y, giving a strip as wide as the parent and 100 high.
        if (p.min[i] != p.max[i] && r._anchorMin[i] == r._anchorMax[i]) r._sizeDelta[i] = 0;
      }
      r._anchorMin = p.min;
      r._anchorMax = p.max;
      r._pivot = p.pivot;
      return;
    }
    in.Fail("unknown anchor setting \"" + std::string(name) + "\"");
  }));
  f.Specs().push_back(CustomField("size", [](RectTransform& r, const TemplateInput& in, LoadContext& c) {
    // This writes the size delta, so along a stretching side the value adds to the span between
    // the anchors.
    FieldTraits<glm::vec2>::Load(r._sizeDelta, in, c);
  }));
  f.Specs().push_back(CustomField("width", [](RectTransform& r, const TemplateInput& in, LoadContext& c) {
    FieldTraits<float>::Load(r._sizeDelta.x, in, c);
  }));
  f.Specs().push_back(CustomField("height", [](RectTransform& r, const TemplateInput& in, LoadContext& c) {
    FieldTraits<float>::Load(r._sizeDelta.y, in, c);
  }));
  // Margins inside a stretched rectangle: the size shrinks by them and the pivot's place follows. Along
  // a side that does not stretch the rectangle keeps the size it was given, whether before or after the
  // margins, and only a margin there moves it away from its anchor.
  f.Specs().push_back(CustomField("inset", [](RectTransform& r, const TemplateInput& in, LoadContext&) {
    if (!in.IsText()) in.Fail("expected one number or four: left, right, top, bottom");
    auto parts = field_detail::SplitList(in.Text(), ',');
    double v[4] = {0, 0, 0, 0};
    if (parts.size() != 1 && parts.size() != 4)
      in.Fail("expected one number or four: left, right, top, bottom");
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!field_detail::ParseDouble(parts[i], v[i])) in.Fail("expected a number");
    }
    if (parts.size() == 1) v[1] = v[2] = v[3] = v[0];
    // y grows upwards, so the bottom margin belongs to the low corner and the top one, negated, to
    // the high corner. "10, 20, 30, 40" on "stretch" gives a size delta of (-30, -70) and a
    // position of (-5, 5).
    const glm::vec2 lo(static_cast<float>(v[0]), static_cast<float>(v[3]));
    const glm::vec2 hi(static_cast<float>(-v[1]), static_cast<float>(-v[2]));
    for (int i = 0; i < 2; ++i) {
      const bool stretches = r._anchorMin[i] != r._anchorMax[i];
      if (!stretches && lo[i] == 0 && hi[i] == 0) continue;
      if (stretches) r._sizeDelta[i] = hi[i] - lo[i];
      // Where the anchors meet, the pivot weighs the margins: "top-left" has pivot (0, 1), so an
      // inset of 10 moves it to (10, -10).
      r._anchoredPosition[i] = lo[i] * (1 - r._pivot[i]) + hi[i] * r._pivot[i];
    }
  }));
}

}  // namespace orvik::platform
