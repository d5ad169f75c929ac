/*
 * Drives a picker that scrolls along one axis and settles with an item centred, and keeps an
 * optional page slider in step with the selection. Input handlers only set flags and velocities;
 * LateUpdate then moves the content through Step and AutoScroll, reports the selection and asks
 * the layout group to place the items again. The content's anchored position is the shared state:
 * a scroll target is the coordinate at which an item is centred, while nearest-item lookups take
 * that coordinate negated. Awake has to come before Start, and scrolling by frame begins only
 * after SetInitialPosition has run with at least one item.
 */
#include "gui/scrolling/wheel_picker_scroll_rect.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "gui/scrolling/wheel_picker_extensions.h"
#include "gui/scrolling/wheel_picker_layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/slider.h"

namespace orvik::gui {
namespace {

using platform::RectTransform;
using platform::ScrollMovement;

// Compared with a squared distance, so two points count as equal when they are less than about
// 0.00001 apart; this spares a square root.
constexpr float kSameSquared = 9.99999944e-11F;

bool Same(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = a - b;
  return d.x * d.x + d.y * d.y < kSameSquared;
}

}  // namespace

// Caches the slider that the other methods depend on and empties the mount, so that the icons made
// by SetCount are the only children there. Children go from the last to the first, and the loop
// ends only because each one leaves the mount at once.
void WheelPickerSlider::Awake() {
  _slider = generic::Ref<platform::Slider>(OwnerNode().GetComponent<platform::Slider>());
  if (auto* slider = _slider.Get()) slider->SetRange(0, slider->MaxValue());
  if (platform::Node* mount = _mount.Get()) {
    while (mount->ChildCount() > 0) mount->Child(mount->ChildCount() - 1).DestroyNow();
  }
}

// Makes the slider's values match item indices, so 5 items give the range 0 to 4. Icons are added
// or removed only by the difference, and only when both the mount and the icon are set. Without a
// slider nothing changes, not even the visibility.
void WheelPickerSlider::SetCount(int count) {
  platform::Slider* slider = _slider.Get();
  if (slider == nullptr) return;
  slider->SetRange(0, static_cast<float>(count - 1));
  platform::Node* mount = _mount.Get();
  platform::Node* icon = _unSelectedIcon.Get();
  if (mount != nullptr && icon != nullptr) {
    while (static_cast<int>(_icons.size()) < count) {
      platform::Node& made = platform::Instantiate(*icon, mount);
      made.SetActive(true);
      _icons.emplace_back(&made);
    }
    while (static_cast<int>(_icons.size()) > count) {
      // An icon may already have been destroyed elsewhere; its entry is dropped all the same, or
      // the loop would not end.
      if (platform::Node* last = _icons.back().Get()) last->DestroyNow();
      _icons.pop_back();
    }
  }
  // An indicator for no item or a single one says nothing, so it is hidden.
  OwnerNode().SetActive(count > 1);
}

void WheelPickerSlider::SelectItem(int index) {
  if (auto* slider = _slider.Get()) slider->SetValue(static_cast<float>(index));
}

void WheelPickerSlider::Describe(platform::Fields<WheelPickerSlider>& f) {
  f.Optional("_mount", &WheelPickerSlider::_mount)
      .Optional("_unSelectedIcon", &WheelPickerSlider::_unSelectedIcon);
}

// Looks the group up on the content's node and caches it. An empty result is not remembered, so a
// group added later is still found; a changed content needs the cache cleared, which LateUpdate
// does.
WheelPickerLayoutGroup* WheelPickerScrollRect::pickerLayoutGroup() const {
  if (!_pickerLayoutGroup) {
    RectTransform* content = Content();
    _pickerLayoutGroup = generic::Ref<WheelPickerLayoutGroup>(
        content != nullptr ? content->OwnerNode().GetComponent<WheelPickerLayoutGroup>() : nullptr);
  }
  return _pickerLayoutGroup.Get();
}

void WheelPickerScrollRect::SetDelegate(IWheelPickerDelegate* value) {
  _delegate = generic::Ref<IWheelPickerDelegate>(value);
  if (auto* group = pickerLayoutGroup()) group->SendItemsToDelegate();
}

float WheelPickerScrollRect::ContentOnAxis() const {
  RectTransform* content = Content();
  return content != nullptr ? content->AnchoredPosition()[Axis()] : 0;
}

// An index outside 0 to count - 1 makes IndexToPosition throw std::out_of_range before any scroll
// state has changed.
void WheelPickerScrollRect::ScrollAt(int index, bool immediate) {
  if (auto* group = pickerLayoutGroup()) ScrollTo(group->IndexToPosition(index), immediate);
}

void WheelPickerScrollRect::ScrollTo(IWheelPickerItem* item, bool immediate) {
  if (item != nullptr) ScrollAt(item->ItemIndex(), immediate);
}

// Moves the content so that `offset` is its coordinate on the scroll axis and 0 its coordinate on
// the other one. An immediate move is done on return; otherwise only the start, target and timer
// are set, and AutoScroll does the moving in later frames. Either way a slip or drag in progress
// gives up control.
void WheelPickerScrollRect::ScrollTo(float offset, bool immediate) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  _fromPosition = content->AnchoredPosition();
  glm::vec2 target = Util::Assign(glm::vec2(0), offset, Axis());
  if (immediate) {
    _autoScroll = false;
    SetContentAnchoredPosition(target);
  } else {
    _autoScrollTimeCount = 0;
    _targetPosition = target;
    SetVelocity(glm::vec2(0));
    _autoScroll = true;
    // The content has not moved yet, so the event carries the item nearest to the starting point,
    // not the one being scrolled to.
    NotifySelectItem(onSelectItemAutoscrollStart, false);
  }
  _slip = false;
  _dragging = false;
}

void WheelPickerScrollRect::ScrollToNearItem(bool immediate) {
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  if (group == nullptr || Content() == nullptr) return;
  int index = group->PositionToNearItemIndex(-ContentOnAxis());
  if (index >= 0) ScrollAt(index, immediate);
}

float WheelPickerScrollRect::GetScrollPosition() const { return ContentOnAxis(); }

// The negated content coordinate of item 0, thus of opposite sign to GetScrollPosition. The count
// is checked first because IndexToPosition throws when there are no items.
float WheelPickerScrollRect::firstItemPosition() const {
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  return group != nullptr && _itemCount > 0 ? -group->IndexToPosition(0) : 0;
}

float WheelPickerScrollRect::lastItemPosition() const {
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  return group != nullptr && _itemCount > 0 ? -group->IndexToPosition(_itemCount - 1) : 0;
}

glm::vec2 WheelPickerScrollRect::windowSize() const { return ViewRect().Size(); }

void WheelPickerScrollRect::UpdateItemContent(int itemIndex) {
  if (auto* group = pickerLayoutGroup()) group->UpdateItemContent(itemIndex);
}

void WheelPickerScrollRect::UpdateAllItemContent() {
  if (auto* group = pickerLayoutGroup()) group->UpdateAllItemContent();
}

void WheelPickerScrollRect::UpdateLayout() {
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  if (group == nullptr) return;
  if (horizontal) group->SetLayoutHorizontal();
  if (vertical) group->SetLayoutVertical();
}

void WheelPickerScrollRect::NotifySelectItem(const ItemSelectEvent& evt, bool checkAlreadySelected) {
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  if (group == nullptr || Content() == nullptr) return;
  NotifySelectItem(group->PositionToNearItemIndex(-ContentOnAxis()), evt, checkAlreadySelected);
}

// Common end of all selection events. An index outside the item range, such as the -1 of an empty
// picker, is dropped silently. The slider and the stored index are updated before the event is
// raised, so a handler that calls GetSelectedItemIndex already sees the new item.
void WheelPickerScrollRect::NotifySelectItem(int selectIndex, const ItemSelectEvent& evt,
                                             bool checkAlreadySelected) {
  if (selectIndex < 0 || selectIndex >= _itemCount) return;
  if (checkAlreadySelected && selectIndex == _beforeSelectedItemIndex) return;
  if (auto* slider = _slider.Get()) slider->SelectItem(selectIndex);
  _beforeSelectedItemIndex = selectIndex;
  evt.Invoke(selectIndex);
}

void WheelPickerScrollRect::SetInitialPosition() {
  if (_setInitialPosition || _itemCount <= 0) return;
  // Set before scrolling, because ScrollAt can cause a layout pass and a nested call must return
  // at once. With no items the flag stays clear, so a later call can still apply the position.
  _setInitialPosition = true;
  int index = 0;
  switch (initialPosition) {
    case InitialPosition::FirstItem:
      index = 0;
      break;
    case InitialPosition::MiddleItem:
      // Rounds towards the end for even counts: both 4 and 5 items start at index 2.
      index = _itemCount / 2;
      break;
    case InitialPosition::LastItem:
      index = _itemCount - 1;
      break;
    case InitialPosition::SelectItemIndex:
      index = std::clamp(initialPositionItemIndex, 0, _itemCount - 1);
      break;
    case InitialPosition::NearItem:
      ScrollToNearItem(true);
      onValueChanged.Invoke(NormalizedPosition());
      return;
  }
  if (infiniteScroll()) index %= _itemCount;
  ScrollAt(index, true);
  NotifySelectItem(index, onScrollEnd, false);
  onValueChanged.Invoke(NormalizedPosition());
}

void WheelPickerScrollRect::SetWheelEffect(bool value) {
  if (_wheelEffect == value) return;
  _wheelEffect = value;
  UpdateLayout();
}

void WheelPickerScrollRect::SetUseScrollSizeForItems(bool value) {
  if (_useScrollSizeForItems == value) return;
  _useScrollSizeForItems = value;
  UpdateLayout();
}

void WheelPickerScrollRect::SetUseScrollSizeForBothDimensions(bool value) {
  if (_useScrollSizeForBothDimensions == value) return;
  _useScrollSizeForBothDimensions = value;
  UpdateLayout();
}

void WheelPickerScrollRect::SetWheelPerspective(float value) {
  if (_perspective == value) return;
  _perspective = value;
  UpdateLayout();
}

void WheelPickerScrollRect::SetItemPadding(float value) {
  if (std::fabs(_padding - value) < 0.001F) return;
  _padding = value;
  UpdateLayout();
}

void WheelPickerScrollRect::SetItemSize(glm::vec2 value) {
  if (Same(_itemSize, value)) return;
  _itemSize = value;
  UpdateLayout();
}

void WheelPickerScrollRect::SetItemCount(int value) {
  if (value == _itemCount) return;
  if (value < 0) throw std::out_of_range("itemCount " + std::to_string(value));
  _itemCount = value;
  if (auto* slider = _slider.Get()) slider->SetCount(value);
  // With one item or none there is nowhere to scroll to, so movement is clamped; above that the
  // remembered type returns. Going from 3 items to 1 and back to 3 thus clamps and then restores
  // it.
  movementType = value > 1 ? _originalMovementType : ScrollMovement::Clamped;
  UpdateLayout();
}

void WheelPickerScrollRect::SetItemSource(platform::Node* value) {
  if (_itemSource.Get() == value) return;
  _itemSource = generic::Ref<platform::Node>(value);
  if (auto* group = pickerLayoutGroup()) group->OnChangeItemSource();
}

// The nearest item is found before the layout pass and centred again without animation after it,
// so the picker does not end up between two items. An index of -1, from a missing group or an
// empty picker, skips the recentring.
void WheelPickerScrollRect::SetMovementType(ScrollMovement value) {
  if (movementType == value) return;
  movementType = value;
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  int near = group != nullptr ? group->PositionToNearItemIndex(-ContentOnAxis()) : -1;
  UpdateLayout();
  if (near >= 0) ScrollAt(near, true);
}

void WheelPickerScrollRect::SetLayout(PickerLayout value) {
  RectTransform* content = Content();
  if (content != nullptr && value != PickerLayout::Horizontal && value != PickerLayout::Vertical) {
    throw std::out_of_range("Invalid Vector2 index!");
  }
  if (value == layout()) return;
  if (content != nullptr) {
    glm::vec2 position = content->AnchoredPosition();
    // The axis being left: a change to Vertical clears x (0), a change to Horizontal clears y (1).
    // An old scroll offset would otherwise remain as a sideways shift of the content.
    int reset = value == PickerLayout::Vertical ? 0 : 1;
    if (position[reset] != 0) {
      position[reset] = 0;
      content->SetAnchoredPosition(position);
    }
  }
  horizontal = value == PickerLayout::Horizontal;
  vertical = value == PickerLayout::Vertical;
  // Has to follow the two flags above, since the anchors and size are chosen by `horizontal`.
  ApplyContentProperties();
  UpdateLayout();
}

// The base class decides where the content really ends up, so the position is read back rather
// than compared with the argument. Wheel and endless pickers are laid out at once; a flat, bounded
// one waits for the comparison in LateUpdate.
void WheelPickerScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  glm::vec2 before = content->AnchoredPosition();
  Scroller::SetContentAnchoredPosition(position);
  if (!Same(before, content->AnchoredPosition()) && (_wheelEffect || infiniteScroll())) UpdateLayout();
}

void WheelPickerScrollRect::StopMovement() {
  Scroller::StopMovement();
  // Without this AutoScroll would go on moving the content to its target in the next frame.
  _autoScroll = false;
}

void WheelPickerScrollRect::Awake() {
  Scroller::Awake();
  onValueChanged.Listeners.Subscribe(this, &WheelPickerScrollRect::OnValueChanged);
  // Saved before the clamp further down can replace it, as SetItemCount restores from this value.
  _originalMovementType = movementType;
  // A picker has a single axis; when both are switched on, vertical wins.
  if (horizontal && vertical) horizontal = false;
  _setInitialPosition = false;
  if (_deactiveItemOnAwake) {
    if (platform::Node* source = _itemSource.Get()) source->SetActive(false);
  }
  if (_itemCount <= 1) movementType = ScrollMovement::Clamped;
  // Placed before the first layout pass, so that the initial position is taken in its final anchors.
  if (RectTransform* content = Content()) {
    // Recorded here so that the first LateUpdate does not mistake the initial content for a
    // replaced one.
    _beforeContent = generic::Ref<platform::Node>(&content->OwnerNode());
    ApplyContentProperties();
  }
}

void WheelPickerScrollRect::Start() {
  // SetCount needs the slider found by WheelPickerSlider::Awake, which also empties the mount, so
  // it must not run before that.
  if (auto* slider = _slider.Get()) slider->SetCount(_itemCount);
  _initialized = true;
  ResizeItems();
}

void WheelPickerScrollRect::OnDestroy() {
  Scroller::OnDestroy();
  WheelPickerExtensions::Unregister(*this);
}

// Derives the item size from the view, with the padding taken off both ends of the scroll axis and
// fractions cut off. A horizontal view of 300.7 by 200 with padding 10 gives a width of 280, and a
// height of 200 if both dimensions are used. Does nothing before Start; afterwards the event is
// raised even if the size came out the same.
void WheelPickerScrollRect::ResizeItems() {
  if (!_initialized || !_useScrollSizeForItems) return;
  glm::vec2 own = ViewRect().Size();
  if (horizontal) {
    _itemSize.x = std::trunc(own.x - 2 * _padding);
    if (_useScrollSizeForBothDimensions) _itemSize.y = std::trunc(own.y);
  } else {
    _itemSize.y = std::trunc(own.y - 2 * _padding);
    if (_useScrollSizeForBothDimensions) _itemSize.x = std::trunc(own.x);
  }
  UpdateLayout();
  if (auto* group = pickerLayoutGroup()) group->SetItemsSizeDirty();
  onItemSizeChanged.Invoke(_itemSize);
}

// Pins the content to the middle of its parent along the scroll axis and stretches it across the
// other, with a centred pivot, so that scroll coordinates are measured from the centre. Only the
// size along the scroll axis is taken from the view.
void WheelPickerScrollRect::ApplyContentProperties() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  RectTransform& own = ViewRect();
  if (horizontal) {
    content->SetAnchors({0.5F, 0}, {0.5F, 1});
    content->SetSizeDelta({own.SizeDelta().x, content->SizeDelta().y});
  } else {
    content->SetAnchors({0, 0.5F}, {1, 0.5F});
    content->SetSizeDelta({content->SizeDelta().x, own.SizeDelta().y});
  }
  content->SetPivot({0.5F, 0.5F});
  content->OwnerNode().SetLocalScale({1, 1, 1});
}

void WheelPickerScrollRect::LateUpdate(const platform::FrameTime& time) {
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  if (group != nullptr) group->LockSetLayout();
  // An exception is held back so that the unlock call below still runs, and is thrown again after
  // it. In that case _beforeScrollPosition keeps its old value.
  std::exception_ptr error;
  try {
    if (_setInitialPosition) Step(static_cast<float>(time.unscaledDelta));
    AutoScroll(static_cast<float>(time.delta));
    // Raised only when the nearest item differs from the last one reported. That record is shared
    // by all selection events, so an item just reported through onScrollEnd is not repeated here.
    NotifySelectItem(onSelectItem, true);
    RectTransform* content = Content();
    platform::Node* node = content != nullptr ? &content->OwnerNode() : nullptr;
    if (_beforeContent.Get() != node) {
      _beforeContent = generic::Ref<platform::Node>(node);
      // The cached group belongs to the previous content, so it is dropped before the lookup, and
      // the new content gets the anchors and size that Awake gave the first one.
      _pickerLayoutGroup = nullptr;
      group = pickerLayoutGroup();
      ApplyContentProperties();
    }
    if (group != nullptr && content != nullptr && !Same(content->AnchoredPosition(), _beforeScrollPosition)) {
      group->SetLayoutVertical();
      group->SetLayoutHorizontal();
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (group != nullptr) group->UnlockSetLayoutAndUpdateIfDirty();
  if (error) std::rethrow_exception(error);
  // Stored last, because the slip logic in AutoScroll reads it as the position of the previous
  // frame.
  if (RectTransform* content = Content()) _beforeScrollPosition = content->AnchoredPosition();
}

// Reports the start of a drag at its first actual movement, and once per drag: OnBeginDrag arms
// the flag, and the first value change clears it.
void WheelPickerScrollRect::OnValueChanged(glm::vec2) {
  if (!_notifyScrollStarted) return;
  _notifyScrollStarted = false;
  NotifySelectItem(onScrollStart, false);
}

void WheelPickerScrollRect::OnBeginDrag(platform::PointerEventData& data) {
  Scroller::OnBeginDrag(data);
  _stopAutoScroll = 0;
  _dragging = true;
  _notifyScrollStarted = true;
}

void WheelPickerScrollRect::OnEndDrag(platform::PointerEventData& data) {
  _dragging = false;
  Scroller::OnEndDrag(data);
  // The speed limit grows with the window: at the default rate of 0.25, a window of 400 gives 100.
  // A release at or above it slips on under inertia, a slower one eases to the nearest item.
  float slipVelocity = slipVelocityRate * windowSize()[Axis()];
  if (inertia && std::fabs(Velocity()[Axis()]) >= slipVelocity) {
    _stopAutoScroll = 0;
    _slip = true;
  } else {
    ScrollToNearItem(false);
  }
}

void WheelPickerScrollRect::OnScroll(platform::PointerEventData& data) {
  // Holds AutoScroll off for 0.4 seconds from the latest wheel turn, so that the picker does not
  // pull back to an item between turns. When the pause is over, the resting check at the end of
  // AutoScroll centres the nearest item.
  _stopAutoScroll = 0.4F;
  StopMovement();
  Scroller::OnScroll(data);
}

// Picks one mode per frame, in this order: the pause after a wheel turn, a running ease to a
// target, a drag, a slip, and last the check of a resting picker.
void WheelPickerScrollRect::AutoScroll(float dt) {
  RectTransform* content = Content();
  if (_stopAutoScroll > 0) {
    _stopAutoScroll -= dt;
    return;
  }
  int axis = Axis();
  if (_autoScroll) {
    if (content == nullptr) return;
    if (Same(content->AnchoredPosition(), _targetPosition)) {
      _autoScroll = false;
      SetVelocity(glm::vec2(0));
      NotifySelectItem(onScrollEnd, false);
      return;
    }
    _autoScrollTimeCount += dt;
    if (_autoScrollTimeCount < autoScrollSeconds) {
      // `u` runs from -1 to 0, so 1 - u^4 starts fast and slows towards the target: at half time u
      // is -0.5 and 93.75% of the way is done. A duration of 0 never reaches the division.
      float u = _autoScrollTimeCount / autoScrollSeconds - 1;
      glm::vec2 position = _fromPosition + (_targetPosition - _fromPosition) * (1 - u * u * u * u);
      content->SetAnchoredPosition(position);
      // Once within _autoScrollFinishDelta, control falls through and the content is put exactly
      // on the target, which avoids a long crawl at the end.
      if (std::fabs(_targetPosition[axis] - position[axis]) >= _autoScrollFinishDelta) {
        UpdateLayout();
        return;
      }
    }
    content->SetAnchoredPosition(_targetPosition);
    // Cleared before the event, so that a handler which starts another scroll does not have it
    // cancelled here.
    _autoScroll = false;
    SetVelocity(glm::vec2(0));
    NotifySelectItem(onScrollEnd, false);
    UpdateLayout();
    return;
  }
  // A drag that an auto-scroll interrupted is still the finger's.
  if (_dragging || IsDragging()) return;
  WheelPickerLayoutGroup* group = pickerLayoutGroup();
  if (_slip) {
    float slipVelocity = slipVelocityRate * windowSize()[axis];
    float v = Velocity()[axis];
    // Still fast enough: the scroller's own motion carries on untouched until the speed has
    // dropped to the limit.
    if (std::fabs(v) > slipVelocity) return;
    if (group == nullptr || _itemCount < 1 || content == nullptr) return;
    glm::vec2 cur = Util::Assign(content->AnchoredPosition(), 0, 1 - axis);
    float prev = _beforeScrollPosition[axis];
    float now = cur[axis];
    int i1 = group->PositionToNearItemIndex(-prev);
    int i2 = group->PositionToNearItemIndex(-now);
    if (i1 == i2 && i1 >= 0) {
      float p = group->IndexToPosition(i1);
      // True when the content stood still or passed the item's centre since the last frame. With p
      // = -200, a move from -190 to -204 gives 10 * -4, which is negative, so the centre was
      // crossed. For an item size of 100 the remaining 4 is under the limit of 10 and the content
      // is set on p; a larger overshoot eases back.
      if (prev == now || (prev - p) * (now - p) <= 0) {
        if (std::fabs(p - now) < 0.1F * _itemSize[axis]) {
          SetVelocity(glm::vec2(0));
          _slip = false;
          content->SetAnchoredPosition(Util::Assign(cur, p, axis));
          NotifySelectItem(onScrollEnd, false);
        } else {
          ScrollTo(p, false);
        }
        return;
      }
      // At the first or last item and heading away from its centre there is no further item to
      // reach, so the speed is not held up.
      if (v * (now - p) >= 0 && (i1 == 0 || i1 == _itemCount - 1)) return;
    }
    glm::vec2 velocity = Velocity();
    // Keeps the speed at the limit until a centre is crossed; otherwise a flick could die out
    // between two items. With a limit of 100, a velocity of -40 becomes -100.
    velocity[axis] = v < 0 ? -slipVelocity : slipVelocity;
    SetVelocity(velocity);
    return;
  }
  if (content == nullptr || group == nullptr) return;
  int i = group->PositionToNearItemIndex(-ContentOnAxis());
  if (i >= 0 && i < _itemCount) {
    float p = group->IndexToPosition(i);
    // Offsets of up to 5% of the item size are tolerated, 5 for a size of 100, so tiny deviations
    // do not start a new ease and its events.
    if (std::fabs(p - ContentOnAxis()) > 0.05F * _itemSize[axis]) ScrollTo(p, false);
  }
}

// The field names are given separately from the members, and several lack the leading underscore,
// so renaming a member does not rename its field.
void WheelPickerScrollRect::Describe(platform::Fields<WheelPickerScrollRect>& f) {
  f.Optional("wheelEffect", &WheelPickerScrollRect::_wheelEffect)
      .Optional("slider", &WheelPickerScrollRect::_slider)
      .Optional("deactiveItemOnAwake", &WheelPickerScrollRect::_deactiveItemOnAwake)
      .Optional("itemSource", &WheelPickerScrollRect::_itemSource)
      .Optional("useScrollSizeForItems", &WheelPickerScrollRect::_useScrollSizeForItems)
      .Optional("useScrollSizeForBothDimensions", &WheelPickerScrollRect::_useScrollSizeForBothDimensions)
      .Optional("padding", &WheelPickerScrollRect::_padding)
      .Optional("itemSize", &WheelPickerScrollRect::_itemSize)
      .Optional("itemCount", &WheelPickerScrollRect::_itemCount)
      .Optional("onItemSizeChanged", &WheelPickerScrollRect::onItemSizeChanged)
      .Optional("autoScrollSeconds", &WheelPickerScrollRect::autoScrollSeconds)
      .Optional("slipVelocityRate", &WheelPickerScrollRect::slipVelocityRate)
      .Optional("perspective", &WheelPickerScrollRect::_perspective)
      .Optional("autoScrollFinishDelta", &WheelPickerScrollRect::_autoScrollFinishDelta)
      .Optional("onSelectItem", &WheelPickerScrollRect::onSelectItem)
      .Optional("onScrollStart", &WheelPickerScrollRect::onScrollStart)
      .Optional("onScrollEnd", &WheelPickerScrollRect::onScrollEnd)
      .Optional("onSelectItemAutoscrollStart", &WheelPickerScrollRect::onSelectItemAutoscrollStart)
      .Optional("initialPosition", &WheelPickerScrollRect::initialPosition)
      .Optional("initialPositionItemIndex", &WheelPickerScrollRect::initialPositionItemIndex);
}

}  // namespace orvik::gui
