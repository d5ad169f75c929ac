#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/canvas/layout.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class RectTransform;
}

namespace orvik::gui {

// A layout group that snaps its children onto a grid instead of packing them: every active child
// gets the cell size, is anchored at the grid's pivot, and has its centre moved to the nearest grid
// point, `_step` apart on both axes around the pivot. Children otherwise keep their places.
class UIGrid final : public platform::Component,
                     public platform::ILayoutGroup,
                     public platform::ILayoutElement {
 public:
  glm::vec2 _size{100, 100};
  glm::vec2 _step{100, 100};

  void CalculateLayoutInput(platform::RectAxis axis) override;
  platform::LayoutSizes LayoutInput(platform::RectAxis) const override { return {0, 0, 0}; }
  void SetLayout(platform::RectAxis axis) override;
  void SetDirty();
  // The layout totals: the cell size, and no flexible size.
  glm::vec2 TotalMinSize() const { return _totalMin; }
  glm::vec2 TotalPreferredSize() const { return _totalPreferred; }
  glm::vec2 TotalFlexibleSize() const { return _totalFlexible; }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnChildrenChanged() override { SetDirty(); }
  void OnRectChanged() override;
  static void Describe(platform::Fields<UIGrid>& f);

 private:
  void SetCellsAlongAxis(int axis);
  void SetChild(platform::RectTransform& child, int axis, int n);

  std::vector<platform::RectTransform*> _rectChildren;
  glm::vec2 _cornersMin{0}, _cornersMax{0};
  glm::vec2 _totalMin{0}, _totalPreferred{0}, _totalFlexible{0};
  glm::vec2 _lastSize{-1};
};

}  // namespace orvik::gui
