/*
 * Lays out the items of a wheel picker, keeping only those near the centre alive. Each pass of
 * SetLayoutAxis sizes the content, works out which indices can be seen, returns the others to a
 * pool, and binds and places the rest either flat or as if on a cylinder. IndexToPosition and
 * PositionToNearItemIndex translate between indices and positions and read the content's current
 * position for infinite pickers, so their answers change as it scrolls. Setters only mark the
 * layout dirty; the work happens in the pass that follows.
 */
#include "gui/scrolling/wheel_picker_layout_group.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "gui/scrolling/custom_effects.h"
#include "gui/scrolling/wheel_picker_scroll_rect.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/instantiate.h"

namespace orvik::gui {
namespace {

using platform::RectTransform;

float Clamp01(float v) { return std::clamp(v, 0.0F, 1.0F); }

// Nearest integer, halves to the even one.
float RoundHalfEven(float x) { return std::nearbyint(x); }

// Sets a node's local x and y through its rectangle, so that the next layout of the rectangle
// keeps them.
void SetLocalXY(RectTransform& rect, glm::vec2 local, float z) {
  platform::Node& node = rect.OwnerNode();
  glm::vec2 ref{0};
  if (platform::Node* parent = node.Parent()) {
    if (RectTransform* p = RectTransform::Find(*parent)) {
      const platform::Rect& r = p->LocalRect();
      // The anchors span lo to hi in the parent's space and the pivot picks the point between
      // them. If the parent's rectangle starts at -50 and both anchors are 0, ref is -50, and a
      // local x of 20 becomes an anchored x of 70.
      glm::vec2 lo = r.Min() + rect.AnchorMin() * r.Size();
      glm::vec2 hi = r.Min() + rect.AnchorMax() * r.Size();
      ref = lo + (hi - lo) * rect.Pivot();
    }
  }
  rect.SetAnchoredPosition(local - ref);
  node.SetLocalPosition({local.x, local.y, z});
}

void ResetRotation(platform::Node& node) {
  glm::quat q = node.LocalRotation();
  // For a unit quaternion w is 1 when unrotated, so a rotation that is already practically none is
  // not written again.
  float dot = q.w;  // with the identity
  if (dot <= 0.999999F) node.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace

// The vector is taken by value; the caller's own is unchanged and the result has to be used.
glm::vec2 Util::Assign(glm::vec2 vec, float value, int axis) {
  if (axis != 0 && axis != 1) throw std::out_of_range("Invalid Vector2 index!");
  vec[axis] = value;
  return vec;
}

void WheelPickerItem::Awake() {
  _group = generic::Ref<platform::CanvasGroup>(OwnerNode().GetComponent<platform::CanvasGroup>());
}

void WheelPickerItem::Start() {
  RectTransform& rect = RectTransform::Of(OwnerNode());
  // With both anchors at the parent's centre, lo and hi in SetLocalXY coincide, so the reference
  // point no longer depends on the item's pivot.
  rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
}

void WheelPickerItem::SetItemContents(WheelPickerScrollRect&, int) {
  platform::LogWarning(
      "SetItemContens() is not overrided. It's necessary to attach the script which expanded WheelPickerItem "
      "to an "
      "item.");
}

void WheelPickerItem::OnPointerClick(platform::PointerEventData&) {
  // The picker is looked up as the original does, but a click does not scroll it.
  if (platform::Node* parent = OwnerNode().Parent()) (void)parent->GetComponent<WheelPickerLayoutGroup>();
  onClick.Invoke();
}

void WheelPickerItem::Describe(platform::Fields<WheelPickerItem>& f) {
  f.Optional("onClick", &WheelPickerItem::onClick);
}

WheelPickerScrollRect* WheelPickerLayoutGroup::ScrollRect() const {
  // The picker is looked up again whenever the cached reference is empty, and inactive parents
  // count, so the search also works before the hierarchy is switched on.
  if (!_scrollRect) {
    _scrollRect = generic::Ref<WheelPickerScrollRect>(
        OwnerNode().GetComponentInParent<WheelPickerScrollRect>(platform::Search::IncludeInactive));
  }
  return _scrollRect.Get();
}

void WheelPickerLayoutGroup::MarkDirty() {
  if (!IsActiveAndEnabled()) return;
  platform::LayoutRebuilder::MarkForRebuild(RectTransform::Of(OwnerNode()));
}

void WheelPickerLayoutGroup::OnDisable() {
  // Goes to the rebuilder directly, without MarkDirty's active-and-enabled test. It is skipped
  // only for a node that is both inactive in the hierarchy and being destroyed.
  if (OwnerNode().ActiveInHierarchy() || !OwnerNode().IsDestroying()) {
    platform::LayoutRebuilder::MarkForRebuild(RectTransform::Of(OwnerNode()));
  }
}

void WheelPickerLayoutGroup::SetSpacing(float value) {
  // Here and in the setters below, an equal value returns early so that repeated assignments cause
  // no rebuild.
  if (_spacing == value) return;
  _spacing = value;
  MarkDirty();
}
void WheelPickerLayoutGroup::SetChildPivot(float value) {
  if (_childPivot == value) return;
  _childPivot = value;
  MarkDirty();
}
void WheelPickerLayoutGroup::SetCurveEvaluation(CurveEvaluationType value) {
  if (_curveEvaluation == value) return;
  _curveEvaluation = value;
  MarkDirty();
}
void WheelPickerLayoutGroup::SetScaleCurve(const platform::Curve& value) {
  if (_scaleCurve == value) return;
  _scaleCurve = value;
  MarkDirty();
}
void WheelPickerLayoutGroup::SetAlphaCurve(const platform::Curve& value) {
  if (_alphaCurve == value) return;
  _alphaCurve = value;
  MarkDirty();
}

glm::vec2 WheelPickerLayoutGroup::GetScrollAreaSize() const {
  WheelPickerScrollRect* scroll = ScrollRect();
  return scroll != nullptr ? scroll->windowSize() : glm::vec2(0);
}

void WheelPickerLayoutGroup::SetLayout(platform::RectAxis axis) {
  SetLayoutAxis(axis == platform::RectAxis::Horizontal ? 0 : 1);
}

// Gives the content position at which the item is centred, which is the negative of the item's own
// place in the content. The index must lie in 0 to n - 1; anything else is logged and thrown,
// including any index when there is no picker, since n is then 0.
float WheelPickerLayoutGroup::IndexToPosition(int index) const {
  WheelPickerScrollRect* scroll = ScrollRect();
  int n = scroll != nullptr ? scroll->itemCount() : 0;
  if (index < 0) {
    platform::LogError("Index < 0");
    throw std::out_of_range("Index < 0");
  }
  if (index >= n) {
    std::string text = "Items count " + std::to_string(n) + " < index " + std::to_string(index);
    platform::LogError(text);
    throw std::out_of_range(text);
  }
  int axis = scroll->Axis();
  // Indices run to the right on a horizontal picker but downwards, against the y axis, on a
  // vertical one; s carries that difference through the formulas.
  float s = axis == 0 ? 1.0F : -1.0F;
  float step = scroll->itemSize()[axis] + _spacing;
  if (!scroll->infiniteScroll()) {
    // With 5 items and a step of 100, a horizontal picker gives 200 for item 0, 0 for item 2 and
    // -200 for item 4; a vertical one gives the opposite signs.
    return -s * step * (static_cast<float>(index) - static_cast<float>(n - 1) / 2.0F);
  }
  float c = RectTransform::Of(OwnerNode()).AnchoredPosition()[axis];
  float turn = step * static_cast<float>(n);
  // Items of no length make a turn of none: every copy lies at the origin.
  if (turn == 0) return 0;
  // An infinite picker repeats each item once per turn, so a and b are two neighbouring copies
  // around the content position c and the nearer one is taken. With 5 items, a step of 100 and c
  // at 700 on a horizontal picker, k is 1 and item 4 has copies at 350 and 850; 850 is returned.
  float k = axis == 0 ? std::floor(c / turn) : std::ceil(c / turn);
  float a = turn * k - s * (step * static_cast<float>(index) - turn / 2);
  float b = a + s * turn;
  return std::fabs(c - a) < std::fabs(c - b) ? a : b;
}

// Takes a place in the content, so the layout passes the negated content position. Returns -1 when
// there are no items, which callers must not use as an index.
int WheelPickerLayoutGroup::PositionToNearItemIndex(float position) const {
  WheelPickerScrollRect* scroll = ScrollRect();
  int n = scroll != nullptr ? scroll->itemCount() : 0;
  if (n == 1) return 0;
  if (n <= 0) return -1;
  int axis = scroll->Axis();
  float s = axis == 0 ? 1.0F : -1.0F;
  float step = scroll->itemSize()[axis] + _spacing;
  if (step == 0) return 0;
  if (!scroll->infiniteScroll()) {
    // Each item owns one step around its centre: with 5 items and a step of 100, horizontal
    // position 120 gives floor(1.2 + 2.5), item 3, whose centre is at 100.
    float at = std::floor(s * position / step + static_cast<float>(n) / 2.0F);
    if (!std::isfinite(at)) return 0;
    // Clamped as a float first, because converting a float outside the range of int is undefined;
    // the second clamp then gives a valid index.
    return std::clamp(static_cast<int>(std::clamp(at, -1.0F, static_cast<float>(n))), 0, n - 1);
  }
  float c = RectTransform::Of(OwnerNode()).AnchoredPosition()[axis];
  float turn = step * static_cast<float>(n);
  float k = axis == 0 ? std::floor(c / turn) : std::ceil(c / turn);
  // Brings the position back to the turn around the origin. With 5 items, a step of 100, c at -120
  // and position 120, r is -380 and r2 is 120; 120 is taken, and (250 + 120) / 100 rounds to item
  // 4.
  float r = turn * k + position;
  float r2 = r + s * turn;
  float taken = std::fabs(r) < std::fabs(r2) ? r : r2;
  float x = RoundHalfEven((turn / 2 + s * taken) / step);
  if (!std::isfinite(x)) return 0;
  auto index = static_cast<std::int64_t>(x);
  // Rounding at the end of the turn can give n itself, which is item 0 again.
  return static_cast<int>(index % n);
}

void WheelPickerLayoutGroup::UpdateItemContent(int itemIndex) {
  WheelPickerScrollRect* scroll = ScrollRect();
  int n = scroll != nullptr ? scroll->itemCount() : 0;
  if (itemIndex < 0 || itemIndex >= n) {
    throw std::out_of_range("index " + std::to_string(itemIndex) + " itemCount " + std::to_string(n));
  }
  auto found = _items.find(itemIndex);
  // A valid index without a live item needs no work: GetItem asks the delegate for contents when
  // it binds one.
  if (found == _items.end()) return;
  IWheelPickerItem* item = found->second.Get();
  IWheelPickerDelegate* delegate = scroll->Delegate();
  if (item != nullptr && delegate != nullptr) delegate->SetItemContents(*item, itemIndex);
}

void WheelPickerLayoutGroup::UpdateAllItemContent() {
  WheelPickerScrollRect* scroll = ScrollRect();
  IWheelPickerDelegate* delegate = scroll != nullptr ? scroll->Delegate() : nullptr;
  if (delegate == nullptr) return;
  for (auto& [index, ref] : _items) {
    if (IWheelPickerItem* item = ref.Get()) delegate->SetItemContents(*item, index);
  }
}

void WheelPickerLayoutGroup::SendItemsToDelegate() {
  WheelPickerScrollRect* scroll = ScrollRect();
  IWheelPickerDelegate* delegate = scroll != nullptr ? scroll->Delegate() : nullptr;
  if (delegate == nullptr) return;
  for (auto& [index, ref] : _items) {
    if (IWheelPickerItem* item = ref.Get()) delegate->ItemCreated(*item);
  }
}

void WheelPickerLayoutGroup::OnChangeItemSource() {
  if (_changedItemSource) return;
  // Only a flag is set here; the items cloned from the old source are destroyed in the next layout
  // pass.
  _changedItemSource = true;
  MarkDirty();
}

void WheelPickerLayoutGroup::LockSetLayout() {
  _lockSetLayout = true;
  _dirtyLayout = false;
}

void WheelPickerLayoutGroup::UnlockSetLayoutAndUpdateIfDirty() {
  if (!_lockSetLayout) return;
  _lockSetLayout = false;
  if (_dirtyLayout) {
    _dirtyLayout = false;
    if (WheelPickerScrollRect* scroll = ScrollRect()) SetLayoutAxis(scroll->Axis());
  }
}

void WheelPickerLayoutGroup::Release(IWheelPickerItem& item) {
  _pool.emplace_back(&item);
  // Pooled items are hidden by zero scale and stay active, so whoever places one again must
  // restore its scale.
  item.ItemObject().SetLocalScale({0, 0, 0});
}

// Reuses the most recently released item that still exists, dropping dead references on the way,
// and clones the item source only when the pool is exhausted. Returns null if there is no source
// or its root carries no picker item.
IWheelPickerItem* WheelPickerLayoutGroup::Acquire() {
  while (!_pool.empty()) {
    generic::Ref<IWheelPickerItem> ref = _pool.back();
    _pool.pop_back();
    if (IWheelPickerItem* item = ref.Get()) return item;
  }
  WheelPickerScrollRect* scroll = ScrollRect();
  platform::Node* source = scroll != nullptr ? scroll->itemSource() : nullptr;
  if (source == nullptr) return nullptr;
  platform::Node& made = platform::Instantiate(*source, &OwnerNode());
  made.SetActive(true);
  auto* item = made.GetComponent<IWheelPickerItem>();
  if (item == nullptr) {
    platform::LogError("[WheelPickerLayoutGroup] The item source has no wheel picker item at its root");
    made.DestroyNow();
    return nullptr;
  }
  // The size is applied before the delegate hears of the new item, so ItemCreated already sees it.
  ApplySize(*item);
  if (IWheelPickerDelegate* delegate = scroll->Delegate()) delegate->ItemCreated(*item);
  SetLocalXY(item->ItemRect(), {0, 0}, 0);
  made.SetLocalRotation(glm::quat(1, 0, 0, 0));
  made.SetLocalScale({1, 1, 1});
  return item;
}

void WheelPickerLayoutGroup::ApplySize(IWheelPickerItem& item) {
  WheelPickerScrollRect* scroll = ScrollRect();
  if (scroll == nullptr || !scroll->_useScrollSizeForItems) return;
  RectTransform& rect = item.ItemRect();
  // Fractions are cut off, so a size of 99.7 becomes 99. Unless both dimensions are asked for,
  // only the scrolling axis is written and the other keeps its value.
  glm::vec2 size = glm::trunc(scroll->itemSize());
  if (scroll->_useScrollSizeForBothDimensions) {
    rect.SetSizeDelta(size);
  } else {
    rect.SetSizeDelta(Util::Assign(rect.SizeDelta(), size[scroll->Axis()], scroll->Axis()));
  }
}

IWheelPickerItem* WheelPickerLayoutGroup::GetItem(int index) {
  auto found = _items.find(index);
  if (found != _items.end()) {
    if (IWheelPickerItem* item = found->second.Get()) {
      if (_sizeDirty) ApplySize(*item);
      return item;
    }
    // The item was destroyed elsewhere; its entry is removed and the index is bound afresh below.
    _items.erase(found);
  }
  IWheelPickerItem* item = Acquire();
  if (item == nullptr) return nullptr;
  WheelPickerScrollRect* scroll = ScrollRect();
  // Contents are filled only when an item is bound to an index, so one that stays in view is not
  // refilled on every pass.
  if (IWheelPickerDelegate* delegate = scroll->Delegate()) delegate->SetItemContents(*item, index);
  item->SetItemIndex(index);
  _items[index] = generic::Ref<IWheelPickerItem>(item);
  return item;
}

float WheelPickerLayoutGroup::CrossPosition(IWheelPickerItem& item, int axis, float scale) const {
  int cross = 1 - axis;
  glm::vec2 window = GetScrollAreaSize();
  RectTransform& rect = item.ItemRect();
  const platform::Rect& r = rect.LocalRect();
  // Turns the child pivot into an offset from the centre. With a window of 200, an item of 50 and
  // a pivot of 1, a centred rectangle lands at 0.5 * 150 = 75, its edge touching the window's; a
  // pivot of 0.5 gives 0.
  float pc = _childPivot - 0.5F;
  // Zero for an item anchored at the centre, as WheelPickerItem::Start leaves it.
  float anchorOffset =
      window[cross] * ((rect.Pivot()[cross] - 0.5F) * (rect.AnchorMax()[cross] - rect.AnchorMin()[cross]) +
                       (rect.AnchorMin()[cross] + rect.AnchorMax()[cross] - 1) / 2);
  return pc * (window[cross] - scale * r.Size()[cross]) - scale * r.Center()[cross] - anchorOffset;
}

void WheelPickerLayoutGroup::PlaceFlat(IWheelPickerItem& item, int index, int axis, float c) {
  platform::Node& node = item.ItemObject();
  glm::vec2 window = GetScrollAreaSize();
  float step = ScrollRect()->itemSize()[axis] + _spacing;
  if (_curveEvaluation == CurveEvaluationType::None) {
    // An item fresh from the pool still has zero scale and would stay invisible without this.
    if (node.LocalScale() != glm::vec3(1)) node.SetLocalScale({1, 1, 1});
  } else {
    // Distance from the centre, measured in half windows or in item steps. An item 75 away gives
    // 0.5 in a window of 300 but 0.75 with a step of 100. The curves are read at one minus that,
    // so time 1 is the centre and 0 is the far end or beyond.
    float d = _curveEvaluation == CurveEvaluationType::ScrollSize
                  ? (window[axis] != 0 ? std::fabs(IndexToPosition(index) - c) * 2 / window[axis] : 0)
                  : (step != 0 ? std::fabs(IndexToPosition(index) - c) / step : 0);
    float time = 1 - Clamp01(d);
    float scale = _scaleCurve.Evaluate(time);
    node.SetLocalScale({scale, scale, node.LocalScale().z});
    item.SetAlpha(_alphaCurve.Evaluate(time));
  }
  glm::vec2 local{0};
  local[axis] = -IndexToPosition(index);
  local[1 - axis] = CrossPosition(item, axis, 1);
  SetLocalXY(item.ItemRect(), local, 0);
  ResetRotation(node);
}

void WheelPickerLayoutGroup::PlaceWheel(IWheelPickerItem& item, int index, int axis, float c, bool threeD) {
  platform::Node& node = item.ItemObject();
  glm::vec2 window = GetScrollAreaSize();
  float s = axis == 0 ? 1.0F : -1.0F;
  float radius = window[axis] / 2;
  // The item's distance from the centre is treated as arc length on a cylinder as wide as the
  // window. In a window of 300 the radius is 150, so an item 100 away sits at about 0.67 radians
  // and appears about 93 from the centre.
  float theta = radius != 0 ? -s * (IndexToPosition(index) - c) / radius : 0;
  // From a quarter turn on, the item would be on the back of the cylinder, so it is hidden by
  // scale but stays bound to its index.
  if (std::fabs(theta) >= std::numbers::pi_v<float> / 2) {
    glm::vec3 scale = node.LocalScale();
    if (scale.x != 0 || scale.y != 0) node.SetLocalScale({0, 0, scale.z});
    return;
  }
  const platform::Rect& r = item.ItemRect().LocalRect();
  float cos = std::cos(theta), sin = std::sin(theta);
  glm::vec2 local{0};
  if (!threeD) {
    float perspective = ScrollRect()->wheelPerspective();
    // Along the scrolling axis the item shrinks by the full cosine, across it only by the
    // perspective's share: a perspective of 0.2 and a cosine of 0.5 give 0.9.
    float g = (1 - perspective) + perspective * cos;
    glm::vec3 scale = node.LocalScale();
    scale[axis] = cos;
    scale[1 - axis] = g;
    node.SetLocalScale(scale);
    // The content itself is shifted by c, so c is subtracted to fix the item's place relative to
    // the window. The last term makes up for a rectangle whose centre is not at its pivot, scaled
    // as the item is.
    local[axis] = s * radius * sin - c - cos * r.Center()[axis];
    local[1 - axis] = CrossPosition(item, axis, g);
    SetLocalXY(item.ItemRect(), local, 0);
    ResetRotation(node);
    return;
  }
  // Here the item is really turned and moved in depth, so neither its length nor its centre offset
  // is scaled by the cosine.
  local[axis] = s * radius * sin - c - r.Center()[axis];
  local[1 - axis] = CrossPosition(item, axis, 1);
  glm::vec3 euler = node.LocalEulerAngles();
  // Brings the angles into 0 to 360, so -30 becomes 330; the two that are not overwritten below
  // keep their direction.
  for (int i = 0; i < 3; ++i) euler[i] = std::fmod(std::fmod(euler[i], 360.0F) + 360.0F, 360.0F);
  // Turned about the cross axis: x on a vertical picker, y on a horizontal one.
  euler[axis == 1 ? 0 : 1] = -s * theta * 180.0F / std::numbers::pi_v<float>;
  node.SetLocalEulerAngles(euler);
  SetLocalXY(item.ItemRect(), local, radius - radius * cos);
  // Undoes the zero scale left by the pool or by an earlier pass that hid the item behind the
  // wheel.
  if (node.LocalScale() != glm::vec3(1)) node.SetLocalScale({1, 1, 1});
}

void WheelPickerLayoutGroup::SetLayoutAxis(int axis) {
  WheelPickerScrollRect* scroll = ScrollRect();
  // The layout is asked for once per axis; only the picker's own scrolling axis does any work.
  if (scroll == nullptr || axis != scroll->Axis()) return;
  int n = scroll->itemCount();
  if (n <= 0 || scroll->itemSource() == nullptr) {
    for (auto& [index, ref] : _items) {
      // Items go to the pool instead of being destroyed, so they can be reused when the picker has
      // items again.
      if (IWheelPickerItem* item = ref.Get()) Release(*item);
    }
    _items.clear();
    return;
  }
  if (_changedItemSource) {
    for (auto& [index, ref] : _items) {
      if (IWheelPickerItem* item = ref.Get()) item->ItemObject().DestroyNow();
    }
    // Pooled items are clones of the old source too, and Acquire would hand them out again if they
    // were kept.
    for (auto& ref : _pool) {
      if (IWheelPickerItem* item = ref.Get()) item->ItemObject().DestroyNow();
    }
    _items.clear();
    _pool.clear();
    _changedItemSource = false;
  }

  bool wheel = scroll->wheelEffect();
  bool threeD = false;
  if (auto* effect = OwnerNode().GetComponentInParent<CustomWheelEffect3D>()) {
    // A 3D effect on a parent turns the wheel on even if the picker's own setting is off, but only
    // while it is enabled and set to the same axis.
    if (effect->IsActiveAndEnabled() && static_cast<int>(effect->layout()) == axis) {
      wheel = true;
      threeD = true;
    }
  }

  RectTransform& content = RectTransform::Of(OwnerNode());
  glm::vec2 window = GetScrollAreaSize();
  float step = scroll->itemSize()[axis] + _spacing;
  // Long enough for the first and last item to reach the centre: 5 items with a step of 100 in a
  // window of 300 give 700, which leaves 200 of travel each way.
  float length = step * static_cast<float>(n - 1) + window[axis];
  if (content.SizeDelta()[axis] != length)
    content.SetSizeDelta(Util::Assign(content.SizeDelta(), length, axis));

  float c = content.AnchoredPosition()[axis];
  int begin = 0, end = n - 1;
  if (n >= 3) {
    int near = PositionToNearItemIndex(-c);
    // A wheel shows a quarter of the circumference on each side of the centre, more than the flat
    // half window. For a window of 300 and a step of 100 that is about 236 against 150, so t is 3
    // on a wheel and 2 when flat.
    float half = wheel ? window[axis] * std::numbers::pi_v<float> / 4 : window[axis] / 2;
    int t = half == 0 || step <= 0
                ? 0
                : static_cast<int>(std::min(std::ceil(half / step), static_cast<float>(n)));
    t = std::min(t, n / 2);
    // Narrowed only if the range is smaller than the whole list. With 10 items, t at 2 and item 0
    // nearest, begin is 8 and end is 2, so the range wraps around the end; otherwise every index
    // stays in.
    if (2 * t + 1 < n) {
      begin = (near + n - t) % n;
      end = (near + n + t) % n;
    }
  }
  auto inRange = [&](int i) { return begin <= end ? i >= begin && i <= end : i >= begin || i <= end; };
  // Indices are collected first because erasing from _items inside the loop over it would
  // invalidate the iteration. Releasing them before the placing loop lets GetItem reuse those
  // items at once.
  _removedItemIndex.clear();
  for (auto& [index, ref] : _items) {
    if (!inRange(index) || index > n - 1 || !ref) _removedItemIndex.push_back(index);
  }
  for (int index : _removedItemIndex) {
    if (IWheelPickerItem* item = _items[index].Get()) Release(*item);
    _items.erase(index);
  }

  for (int i = begin;; i = (i + 1) % n) {
    if (IWheelPickerItem* item = GetItem(i)) {
      if (wheel) {
        PlaceWheel(*item, i, axis, c, threeD);
      } else {
        PlaceFlat(*item, i, axis, c);
      }
    }
    // Tested after the item is placed, so end is included and a range of one item works; the
    // modulo carries a wrapped range from n - 1 to 0.
    if (i == end) break;
  }
  // Cleared only after the loop, since GetItem reads it to resize each item that was already
  // bound.
  _sizeDirty = false;
  // Comes last, when the content has its length and the items are placed.
  scroll->SetInitialPosition();
}

void WheelPickerLayoutGroup::Describe(platform::Fields<WheelPickerLayoutGroup>& f) {
  f.Optional("spacing", &WheelPickerLayoutGroup::_spacing)
      .Optional("childPivot", &WheelPickerLayoutGroup::_childPivot)
      .Optional("curveEvaluation", &WheelPickerLayoutGroup::_curveEvaluation)
      .Optional("scaleCurve", &WheelPickerLayoutGroup::_scaleCurve)
      .Optional("alphaCurve", &WheelPickerLayoutGroup::_alphaCurve);
}

}  // namespace orvik::gui
