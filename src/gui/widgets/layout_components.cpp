/*
 * Works out sizes for canvas rectangles and applies them, one axis at a time. CalculateLayoutInput
 * and LayoutInput supply the numbers, and SetLayout writes positions, anchors and sizes from them.
 * Elements that follow a linked rectangle put a tracker on that rectangle's node in Awake; when
 * its size changes, the tracker's callback rebuilds the parent of the following element.
 * PreferredOfOthers reads a negative size as no value, and the fitter reads a negative maximum as
 * no limit.
 */
#include "gui/widgets/layout_components.h"

#include <algorithm>

#include "generic/routines/instructions.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

using platform::RectAxis;

// The result indexes both _input and glm vectors, so 0 must stay x and 1 must stay y.
int Index(RectAxis axis) { return axis == RectAxis::Horizontal ? 0 : 1; }

// What the node's other layout elements give as preferred size, by the layout's priority rule.
float PreferredOfOthers(const platform::Node& node, const platform::ILayoutElement* self, RectAxis axis) {
  float best = -1;
  int bestPriority = -1000000;
  for (auto* element : node.GetComponents<platform::ILayoutElement>()) {
    // Asking self would recurse without end, because PrefferedToMinSize::LayoutInput calls this
    // function.
    if (element == self) continue;
    float value = element->LayoutInput(axis).preferred;
    if (value < 0) continue;
    int priority = element->LayoutPriority();
    // Priority decides first and size only breaks a tie: 80 at priority 2 beats 200 at priority 1,
    // while 50 and 80 at equal priority give 80.
    if (priority > bestPriority || (priority == bestPriority && value > best)) {
      best = value;
      bestPriority = priority;
    }
  }
  return best < 0 ? 0 : best;
}

// Reuses a tracker already on the linked node, replacing its callback, and adds one only when
// there is none. A null link is ignored.
void TrackLink(platform::RectTransform* link, std::function<void()> changed) {
  if (link == nullptr) return;
  platform::Node& node = link->OwnerNode();
  auto* tracker = node.GetComponent<LinkedLayoutElementTracker>();
  if (tracker == nullptr) tracker = &node.AddComponent<LinkedLayoutElementTracker>();
  tracker->OnChanged = std::move(changed);
}

// The parent is rebuilt, not the node itself, because the parent's layout hands out space from the
// sizes its children report. A node without a parent, or whose parent has no rectangle, is left
// alone.
void RebuildParent(platform::Node& node) {
  if (platform::Node* parent = node.Parent()) {
    if (auto* rect = platform::RectTransform::Find(*parent))
      platform::LayoutRebuilder::ForceRebuildImmediate(*rect);
  }
}

}  // namespace

// Widths add up along the row, while the height comes from the taller child. With 20 of horizontal
// padding, children preferring 100 and 60 give 180. Unless there are exactly two children, the
// sizes stored earlier stay in place.
void CenteredTwoSidedHorizontalLayoutGroup::CalculateLayoutInput(RectAxis axis) {
  auto children = platform::layout::Children(Rectangle());
  if (children.size() != 2) return;
  platform::layout::Sizes sizes;
  if (axis == RectAxis::Horizontal) {
    sizes.min = sizes.preferred = _pad.Horizontal();
    for (auto* child : children) {
      platform::layout::Sizes s = platform::layout::SizesOf(*child, axis);
      sizes.min += s.min;
      sizes.preferred += s.preferred;
      sizes.flexible += s.flexible;
    }
  } else {
    for (auto* child : children) {
      platform::layout::Sizes s = platform::layout::SizesOf(*child, axis);
      sizes.min = std::max(sizes.min, s.min + _pad.Vertical());
      sizes.preferred = std::max(sizes.preferred, s.preferred + _pad.Vertical());
      sizes.flexible = std::max(sizes.flexible, s.flexible);
    }
  }
  // Children may report a minimum above their preferred size, so the preferred total is raised to
  // the minimum.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  _input[Index(axis)] = sizes;
}

void CenteredTwoSidedHorizontalLayoutGroup::SetLayout(RectAxis axis) {
  auto children = platform::layout::Children(Rectangle());
  if (children.size() != 2) return;
  platform::RectTransform& rect = Rectangle();
  if (axis == RectAxis::Vertical) {
    for (auto* child : children) {
      // Both children start at the top padding and get their own preferred height; they are not
      // stretched to match each other.
      Place(*child, axis, _pad.top, platform::layout::SizesOf(*child, axis).preferred);
    }
    return;
  }
  // Both horizontal anchors go to the parent's middle, so the pivot set below is measured from
  // there; the vertical anchors are kept.
  rect.SetAnchors({0.5F, rect.AnchorMin().y}, {0.5F, rect.AnchorMax().y});
  float x = _pad.left;
  for (std::size_t i = 0; i < 2; ++i) {
    float width = SideMinWidth(platform::layout::SizesOf(*children[i], axis).preferred);
    Place(*children[i], axis, x, width);
    _sizes[i] = width;
    x += width;
  }
  float total = _pad.left + _sizes[0] + _sizes[1] + _pad.right;
  // Guards the division below when padding and both sides add up to nothing.
  if (total <= 0) return;
  // The pivot is the boundary's share of the total width. With 10 of padding on each side,
  // _rectWidth 160 and preferred widths 100 and 60, the sides become 100 and 80, the total 200 and
  // the pivot 110 / 200 = 0.55.
  rect.SetPivot({(_pad.left + _sizes[0]) / total, rect.Pivot().y});
  rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, total);
}

void CenteredTwoSidedHorizontalLayoutGroup::Describe(
    platform::Fields<CenteredTwoSidedHorizontalLayoutGroup>& f) {
  f.Optional("_rectWidth", &CenteredTwoSidedHorizontalLayoutGroup::_rectWidth);
}

void LinkedLayoutElementTracker::OnRectChanged() {
  glm::vec2 size = platform::RectTransform::Of(OwnerNode()).Size();
  if (size == _size) return;
  // Stored before the callback, so a nested call during the rebuild finds the same size and
  // returns. The initial -1 lets the first real size through, even zero.
  _size = size;
  if (OnChanged) OnChanged();
}

glm::vec2 LinkedLayoutElement::Calculate() const {
  glm::vec2 size = _link ? _link->Size() : glm::vec2(0);
  glm::vec2 parent = _parent ? _parent->Size() : glm::vec2(0);
  for (int axis = 0; axis < 2; ++axis) {
    // A delta of zero or less leaves the axis uncapped. With a link 300 wide, a parent 400 wide,
    // delta 0.5 and margin -20, the width is min(300, 180) = 180.
    if (_deltas[axis] > 0) size[axis] = std::min(size[axis], parent[axis] * _deltas[axis] + _margins[axis]);
  }
  return size;
}

// Refreshes the fields that LayoutInput returns, so it has to run first for each axis; until then
// they hold -1.
void LinkedLayoutElement::CalculateLayoutInput(RectAxis axis) {
  glm::vec2 size = Calculate();
  if (axis == RectAxis::Horizontal) {
    minWidth = preferredWidth = size.x;
  } else {
    minHeight = preferredHeight = size.y;
  }
}

platform::LayoutSizes LinkedLayoutElement::LayoutInput(RectAxis axis) const {
  if (axis == RectAxis::Horizontal) return {minWidth, preferredWidth, 0};
  return {minHeight, preferredHeight, 0};
}

void LinkedLayoutElement::OnLinkChanged() { RebuildParent(OwnerNode()); }

void LinkedLayoutElement::Awake() {
  // The callback lives on the linked node and can outlast this element, so it holds a Ref and
  // checks it on each call.
  generic::Ref<LinkedLayoutElement> self(this);
  TrackLink(_link.Get(), [self] {
    if (auto* element = self.Get()) element->OnLinkChanged();
  });
}

void LinkedLayoutElement::Describe(platform::Fields<LinkedLayoutElement>& f) {
  f.Optional("_link", &LinkedLayoutElement::_link)
      .Optional("_parent", &LinkedLayoutElement::_parent)
      .Optional("_deltas", &LinkedLayoutElement::_deltas)
      .Optional("_margins", &LinkedLayoutElement::_margins);
}

// The link's size is read afresh on each call. With a minimum of 100 and a maximum of 300, a link
// of 50 gives 100, 200 stays 200 and 400 gives 300. Without a link the minimum is the starting
// value.
float MinMaxLayoutElement::PreferredWidth() const {
  float w = m_Link ? m_Link->Size().x : minWidth;
  if (w < minWidth) return minWidth;
  if (w > m_MaxWidth) return m_MaxWidth;
  return w;
}

float MinMaxLayoutElement::PreferredHeight() const {
  float h = m_Link ? m_Link->Size().y : minHeight;
  if (h < minHeight) return minHeight;
  if (h > m_MaxHeight) return m_MaxHeight;
  return h;
}

void MinMaxLayoutElement::SetLink(platform::RectTransform* link) {
  // Setting the same link again costs no rebuild.
  if (m_Link.Get() == link) return;
  m_Link = generic::Ref<platform::RectTransform>(link);
  if (auto* rect = platform::RectTransform::Find(OwnerNode()))
    platform::LayoutRebuilder::MarkForRebuild(*rect);
}

platform::LayoutSizes MinMaxLayoutElement::LayoutInput(RectAxis axis) const {
  if (axis == RectAxis::Horizontal) return {minWidth, PreferredWidth(), flexibleWidth};
  return {minHeight, PreferredHeight(), flexibleHeight};
}

void MinMaxLayoutElement::OnLinkChanged() { RebuildParent(OwnerNode()); }

void MinMaxLayoutElement::Awake() {
  generic::Ref<MinMaxLayoutElement> self(this);
  TrackLink(m_Link.Get(), [self] {
    if (auto* element = self.Get()) element->OnLinkChanged();
  });
}

void MinMaxLayoutElement::Describe(platform::Fields<MinMaxLayoutElement>& f) {
  // The keys are separate from the member names: link, maxWidth and maxHeight fill members with an
  // m_ prefix.
  f.Optional("minWidth", &MinMaxLayoutElement::minWidth)
      .Optional("minHeight", &MinMaxLayoutElement::minHeight)
      .Optional("flexibleWidth", &MinMaxLayoutElement::flexibleWidth)
      .Optional("flexibleHeight", &MinMaxLayoutElement::flexibleHeight)
      .Optional("ignoreLayout", &MinMaxLayoutElement::ignoreLayout)
      .Optional("priority", &MinMaxLayoutElement::priority)
      .Optional("link", &MinMaxLayoutElement::m_Link)
      .Optional("maxWidth", &MinMaxLayoutElement::m_MaxWidth)
      .Optional("maxHeight", &MinMaxLayoutElement::m_MaxHeight);
}

void LimitedContentSizeFitter::OnEnable() {
  if (auto* rect = platform::RectTransform::Find(OwnerNode()))
    platform::LayoutRebuilder::MarkForRebuild(*rect);
}

void LimitedContentSizeFitter::SetLayout(RectAxis axis) {
  int a = Index(axis);
  platform::RectTransform& rect = platform::RectTransform::Of(OwnerNode());
  float maximum = a == 0 ? _maxWidth : _maxHeight;
  // Measured before this call resizes the rectangle, so it judges the size left by earlier layout
  // work.
  bool over = maximum >= 0 && rect.Size()[a] > maximum;
  bool limited = maximum >= 0 && !_alignMode;
  platform::FitMode fit = a == 0 ? horizontal : vertical;
  // With no fit mode on this axis, anchors, pivot and position are left alone too, even in align
  // mode.
  if (fit == platform::FitMode::None) return;
  if (_alignMode) {
    glm::vec2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax(), position = rect.AnchoredPosition(),
              pivot = rect.Pivot();
    // Only the current axis is replaced; the other keeps the value just read. With a maximum of
    // 200, a width of 260 takes the configured anchors, pivot and position, while 150 is centred
    // on the parent.
    anchorMin[a] = over ? _anchorMin[a] : 0.5F;
    anchorMax[a] = over ? _anchorMax[a] : 0.5F;
    position[a] = over ? _anchor[a] : 0;
    pivot[a] = over ? _pivot[a] : 0.5F;
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
  }
  platform::layout::Sizes sizes = platform::layout::SizesOf(rect, axis);
  float size = fit == platform::FitMode::Min ? sizes.min : sizes.preferred;
  // In align mode the cap is skipped, so a preferred width of 260 stays 260 against a maximum of
  // 200; otherwise it becomes 200.
  if (limited) size = std::min(size, maximum);
  rect.SetSizeWithCurrentAnchors(axis, size);
}

void LimitedContentSizeFitter::Describe(platform::Fields<LimitedContentSizeFitter>& f) {
  f.Optional("horizontal", &LimitedContentSizeFitter::horizontal)
      .Optional("vertical", &LimitedContentSizeFitter::vertical)
      .Optional("_maxWidth", &LimitedContentSizeFitter::_maxWidth)
      .Optional("_maxHeight", &LimitedContentSizeFitter::_maxHeight)
      .Optional("_alignMode", &LimitedContentSizeFitter::_alignMode)
      .Optional("_anchorMin", &LimitedContentSizeFitter::_anchorMin)
      .Optional("_anchorMax", &LimitedContentSizeFitter::_anchorMax)
      .Optional("_anchor", &LimitedContentSizeFitter::_anchor)
      .Optional("_pivot", &LimitedContentSizeFitter::_pivot);
}

// Everything is switched on again at each enabling, because Pause left it off the last time.
void AutoDisableLayouts::OnEnable() {
  for (auto& group : _layoutGroups) {
    if (auto* g = group.Get()) g->SetEnabled(true);
  }
  for (auto& fitter : _sizeFitters) {
    if (auto* f = fitter.Get()) f->SetEnabled(true);
  }
  StartRoutine(Pause());
}

generic::Steps AutoDisableLayouts::Pause() {
  // A count of zero or less skips the wait. The references are looked up again afterwards, since
  // their targets may be gone by then.
  for (int i = 0; i < _pauseFrames; ++i) co_yield generic::NextFrame();
  for (auto& fitter : _sizeFitters) {
    if (auto* f = fitter.Get()) f->SetEnabled(false);
  }
  for (auto& group : _layoutGroups) {
    if (auto* g = group.Get()) g->SetEnabled(false);
  }
}

void AutoDisableLayouts::Describe(platform::Fields<AutoDisableLayouts>& f) {
  f.Optional("_sizeFitters", &AutoDisableLayouts::_sizeFitters)
      .Optional("_layoutGroups", &AutoDisableLayouts::_layoutGroups)
      .Optional("_pauseFrames", &AutoDisableLayouts::_pauseFrames);
}

platform::LayoutSizes PrefferedToMinSize::LayoutInput(RectAxis axis) const {
  bool on = axis == RectAxis::Horizontal ? _width : _height;
  float min = on ? PreferredOfOthers(OwnerNode(), this, axis) : -1;
  // Only the minimum is given; -1 leaves preferred and flexible to other elements. If another
  // element prefers a width of 120, the minimum width is 120; if none gives one, it is 0.
  return {min, -1, -1};
}

void PrefferedToMinSize::Describe(platform::Fields<PrefferedToMinSize>& f) {
  f.Optional("_width", &PrefferedToMinSize::_width).Optional("_height", &PrefferedToMinSize::_height);
}

}  // namespace orvik::gui
