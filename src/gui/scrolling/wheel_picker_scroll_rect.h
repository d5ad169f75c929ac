#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "gui/scrolling/scroller.h"
#include "platform/templates/fields.h"
#include "platform/templates/scene_event.h"

namespace orvik::platform {
class Node;
class Slider;
}  // namespace orvik::platform

namespace orvik::gui {

class IWheelPickerDelegate;
class IWheelPickerItem;
class WheelPickerLayoutGroup;

// Where a picker starts.
ORVIK_ENUM(InitialPosition, std::int32_t, FirstItem = 0, MiddleItem = 1, LastItem = 2, SelectItemIndex = 3,
           NearItem = 4)
// The axis a picker scrolls along.
ORVIK_ENUM(PickerLayout, std::int32_t, Horizontal = 0, Vertical = 1)

// The optional page indicator of a picker: a slider whose value follows the selection, with one
// icon per item under its mount.
class WheelPickerSlider final : public platform::Component {
 public:
  generic::Ref<platform::Node> _mount;
  generic::Ref<platform::Node> _unSelectedIcon;
  std::vector<generic::Ref<platform::Node>> _icons;

  void SetCount(int count);
  void SelectItem(int index);
  void Awake() override;
  static void Describe(platform::Fields<WheelPickerSlider>& f);

 private:
  generic::Ref<platform::Slider> _slider;
};

// The controlling half of a wheel picker: a scroller whose content carries the layout group. It
// owns the settings, turns drags, flicks and the wheel into a motion that always comes to rest with
// one item centred, and reports the selection; an unrestricted picker wraps around.
class WheelPickerScrollRect final : public Scroller {
 public:
  using ItemSelectEvent = platform::SceneEvent<int>;
  using ItemSizeChangedEvent = platform::SceneEvent<glm::vec2>;

  bool _wheelEffect = false;
  generic::Ref<WheelPickerSlider> _slider;
  bool _deactiveItemOnAwake = true;
  generic::Ref<platform::Node> _itemSource;
  bool _useScrollSizeForItems = false;
  bool _useScrollSizeForBothDimensions = false;
  float _padding = 0;
  glm::vec2 _itemSize{100, 100};
  int _itemCount = 0;
  ItemSizeChangedEvent onItemSizeChanged;
  float autoScrollSeconds = 0.65F;
  float slipVelocityRate = 0.25F;
  float _perspective = 0.25F;
  float _autoScrollFinishDelta = 1.0F;
  ItemSelectEvent onSelectItem, onScrollStart, onScrollEnd, onSelectItemAutoscrollStart;
  InitialPosition initialPosition = InitialPosition::FirstItem;
  int initialPositionItemIndex = 0;

  WheelPickerLayoutGroup* pickerLayoutGroup() const;
  IWheelPickerDelegate* Delegate() const { return _delegate.Get(); }
  // The delegate is not owned (it counts as unset once destroyed); the layout group hands it every
  // bound item.
  void SetDelegate(IWheelPickerDelegate* value);

  void ScrollAt(int index, bool immediate);
  void ScrollTo(IWheelPickerItem* item, bool immediate);
  void ScrollTo(float offset, bool immediate);
  void ScrollToNearItem(bool immediate);
  int GetSelectedItemIndex() const { return _beforeSelectedItemIndex; }
  float GetScrollPosition() const;
  float firstItemPosition() const;
  float lastItemPosition() const;
  bool infiniteScroll() const { return movementType == platform::ScrollMovement::Unrestricted; }
  glm::vec2 windowSize() const;
  PickerLayout layout() const { return horizontal ? PickerLayout::Horizontal : PickerLayout::Vertical; }
  int Axis() const { return horizontal ? 0 : 1; }
  bool AutoScrolling() const { return _autoScroll; }
  bool Slipping() const { return _slip; }

  void UpdateItemContent(int itemIndex);
  void UpdateAllItemContent();
  virtual void UpdateLayout();
  void NotifySelectItem(const ItemSelectEvent& evt, bool checkAlreadySelected);
  void NotifySelectItem(int selectIndex, const ItemSelectEvent& evt, bool checkAlreadySelected);
  virtual void AutoScroll(float dt);
  // Applied once, after the first layout pass.
  void SetInitialPosition();

  bool wheelEffect() const { return _wheelEffect; }
  void SetWheelEffect(bool value);
  void SetUseScrollSizeForItems(bool value);
  void SetUseScrollSizeForBothDimensions(bool value);
  float wheelPerspective() const { return _perspective; }
  void SetWheelPerspective(float value);
  float ItemPadding() const { return _padding; }
  void SetItemPadding(float value);
  glm::vec2 itemSize() const { return _itemSize; }
  void SetItemSize(glm::vec2 value);
  int itemCount() const { return _itemCount; }
  // A negative count throws std::out_of_range.
  void SetItemCount(int value);
  platform::Node* itemSource() const { return _itemSource.Get(); }
  void SetItemSource(platform::Node* value);
  void SetMovementType(platform::ScrollMovement value);
  // Any value but Horizontal or Vertical throws std::out_of_range.
  void SetLayout(PickerLayout value);

  void SetContentAnchoredPosition(glm::vec2 position) override;
  void StopMovement() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate(const platform::FrameTime& time) override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnScroll(platform::PointerEventData& data) override;

  static void Describe(platform::Fields<WheelPickerScrollRect>& f);

 private:
  void OnValueChanged(glm::vec2 normalized);
  void ResizeItems();
  void ApplyContentProperties();
  float ContentOnAxis() const;

  generic::Ref<IWheelPickerDelegate> _delegate;
  platform::ScrollMovement _originalMovementType = platform::ScrollMovement::Elastic;
  int _beforeSelectedItemIndex = -1;
  generic::Ref<platform::Node> _beforeContent;
  mutable generic::Ref<WheelPickerLayoutGroup> _pickerLayoutGroup;
  glm::vec2 _beforeScrollPosition{0};
  bool _dragging = false, _notifyScrollStarted = false, _autoScroll = false, _slip = false;
  float _autoScrollTimeCount = 0;
  glm::vec2 _targetPosition{0}, _fromPosition{0};
  float _stopAutoScroll = 0;
  bool _setInitialPosition = false;
  bool _initialized = false;
};

}  // namespace orvik::gui
