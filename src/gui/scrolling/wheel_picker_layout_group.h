#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/animation/curve.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/layout.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/scene_event.h"

namespace orvik::platform {
class CanvasGroup;
class Node;
class RectTransform;
}  // namespace orvik::platform

namespace orvik::gui {

class WheelPickerScrollRect;

// How flat items are scaled and faded by their closeness to the centre.
ORVIK_ENUM(CurveEvaluationType, std::int32_t, None = 0, ScrollSize = 1, ItemSize = 2)

// One item of a wheel picker: what the layout group moves, hides and binds to an index.
class IWheelPickerItem {
 public:
  virtual ~IWheelPickerItem() = default;
  virtual platform::RectTransform& ItemRect() = 0;
  virtual platform::Node& ItemObject() = 0;
  virtual void SetAlpha(float value) = 0;
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
};

// Fills the items of a picker: once when an item is made, and whenever it is bound to an index.
class IWheelPickerDelegate {
 public:
  virtual ~IWheelPickerDelegate() = default;
  virtual void ItemCreated(IWheelPickerItem& item) = 0;
  virtual void SetItemContents(IWheelPickerItem& item, int itemIndex) = 0;
};

// A ready base for item components: a click reports the item, and SetItemContents is what a
// derived item overrides to show its index.
class WheelPickerItem : public platform::Component, public platform::IPointerClickHandler {
 public:
  std::any userData;
  platform::SceneEvent<> onClick;
  int itemIndex = -1;

  platform::CanvasGroup* Group() const { return _group.Get(); }
  virtual void SetItemContents(WheelPickerScrollRect& scrollRect, int itemIndex);

  void Awake() override;
  void Start() override;
  void OnPointerClick(platform::PointerEventData& data) override;
  static void Describe(platform::Fields<WheelPickerItem>& f);

 private:
  generic::Ref<platform::CanvasGroup> _group;
};

namespace Util {
// A copy of `vec` with component `axis` (0 x, 1 y) replaced; any other axis throws std::out_of_range.
glm::vec2 Assign(glm::vec2 vec, float value, int axis);
}  // namespace Util

// Sits on a picker's content and places its items: only those that can be seen are bound to
// indices, the rest wait in a pool. Items are drawn flat (with scale and alpha curves), as a 2D
// wheel, or as a 3D wheel under a wheel mesh effect; an unrestricted picker repeats without end.
class WheelPickerLayoutGroup final : public platform::Component, public platform::ILayoutGroup {
 public:
  float _spacing = 0;
  float _childPivot = 0.5F;
  CurveEvaluationType _curveEvaluation = CurveEvaluationType::None;
  platform::Curve _scaleCurve{{{-3.14159265F, -1}, {0, 1}, {3.14159265F, -1}}};
  platform::Curve _alphaCurve = platform::Curve::Linear(-3.14159265F, 1, 3.14159265F, 1);

  void SetLayout(platform::RectAxis axis) override;
  void SetLayoutHorizontal() { SetLayoutAxis(0); }
  void SetLayoutVertical() { SetLayoutAxis(1); }

  // The content coordinate at which item `index` is centred; throws std::out_of_range outside 0 .. n - 1.
  float IndexToPosition(int index) const;
  // The item nearest to a scroll position (the negated content coordinate); -1 with no items.
  int PositionToNearItemIndex(float position) const;
  void UpdateItemContent(int itemIndex);
  void UpdateAllItemContent();
  void SendItemsToDelegate();
  void SetItemsSizeDirty() { _sizeDirty = true; }
  void OnChangeItemSource();
  void RebuildLayout() { MarkDirty(); }
  void LockSetLayout();
  void UnlockSetLayoutAndUpdateIfDirty();

  float Spacing() const { return _spacing; }
  void SetSpacing(float value);
  float ChildPivot() const { return _childPivot; }
  void SetChildPivot(float value);
  CurveEvaluationType CurveEvaluation() const { return _curveEvaluation; }
  void SetCurveEvaluation(CurveEvaluationType value);
  const platform::Curve& ScaleCurve() const { return _scaleCurve; }
  void SetScaleCurve(const platform::Curve& value);
  const platform::Curve& AlphaCurve() const { return _alphaCurve; }
  void SetAlphaCurve(const platform::Curve& value);
  glm::vec2 GetScrollAreaSize() const;

  // The items bound to indices now, and the pooled ones.
  const std::map<int, generic::Ref<IWheelPickerItem>>& Items() const { return _items; }
  std::size_t PooledCount() const { return _pool.size(); }
  // The item bound to `index`, binding one first if none is.
  IWheelPickerItem* GetItem(int index);

  void OnEnable() override { MarkDirty(); }
  void OnDisable() override;
  void OnParentChanged() override { _scrollRect = nullptr; }
  static void Describe(platform::Fields<WheelPickerLayoutGroup>& f);

 private:
  WheelPickerScrollRect* ScrollRect() const;
  void MarkDirty();
  void SetLayoutAxis(int axis);
  IWheelPickerItem* Acquire();
  void Release(IWheelPickerItem& item);
  void ApplySize(IWheelPickerItem& item);
  void PlaceFlat(IWheelPickerItem& item, int index, int axis, float c);
  void PlaceWheel(IWheelPickerItem& item, int index, int axis, float c, bool threeD);
  float CrossPosition(IWheelPickerItem& item, int axis, float scale) const;

  std::vector<int> _removedItemIndex;
  std::map<int, generic::Ref<IWheelPickerItem>> _items;
  std::vector<generic::Ref<IWheelPickerItem>> _pool;
  mutable generic::Ref<WheelPickerScrollRect> _scrollRect;
  bool _lockSetLayout = false;
  bool _dirtyLayout = false;
  bool _sizeDirty = false;
  bool _changedItemSource = false;
};

}  // namespace orvik::gui
