/*
 * Rearranges a node on waking in landscape, following the settings its template gives. The steps
 * run in order: leaving the layout group, placing the rectangle, then scale, preferred sizes,
 * cells and text sizes. Spanning the screen depends on where the parent stands, so it alone is
 * worked out again when the rectangle changes, and a flag keeps that from calling itself.
 */
#include "ui/screens/widgets/wide_layout.h"

#include <cmath>

#include "engine/orientation/orientation.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text_floor.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::ui {

void WideLayout::Awake() { Apply(engine::OR::Landscape()); }

void WideLayout::OnRectChanged() {
  if (_spanScreen && engine::OR::Landscape()) SpanTheScreen();
}

void WideLayout::SpanTheScreen() {
  platform::Node& node = OwnerNode();
  platform::Node* parent = node.Parent();
  platform::Canvas* canvas = node.GetComponentInParent<platform::Canvas>(platform::Search::IncludeInactive);
  // Setting the anchors and offsets below may report a rect change, which leads back here; the
  // flag ends that recursion.
  if (_spanning || parent == nullptr || canvas == nullptr) return;
  canvas = canvas->RootCanvas();
  const float scale = canvas != nullptr ? canvas->ScaleFactor() : 0.0F;
  // The scale divides the gaps below, so a canvas without a positive one leaves the node as it is.
  if (scale <= 0) return;
  const platform::Rect screen = platform::RectTransform::Of(canvas->OwnerNode()).WorldBounds();
  const platform::Rect place = platform::RectTransform::Of(*parent).WorldBounds();
  // Offsets count from the parent's corners, so each adds the gap from the parent's edge to the
  // screen's, divided by the scale into canvas units. With a scale of 2, a parent spanning x 300
  // to 900 on a screen spanning 0 to 1600 adds -150 to the left offset and 350 to the right one.
  const glm::vec2 offsetMin = _offsetMin + glm::vec2{screen.x - place.x, screen.y - place.y} / scale;
  const glm::vec2 offsetMax =
      _offsetMax + glm::vec2{screen.Right() - place.Right(), screen.Top() - place.Top()} / scale;
  platform::RectTransform& rect = platform::RectTransform::Of(node);
  const auto near = [](glm::vec2 a, glm::vec2 b) {
    return std::abs(a.x - b.x) < 0.5F && std::abs(a.y - b.y) < 0.5F;
  };
  // Already in place within half a unit: returning here spares a needless change and the further
  // rect change it could report.
  if (rect.AnchorMin() == glm::vec2{0, 0} && rect.AnchorMax() == glm::vec2{1, 1} &&
      near(rect.OffsetMin(), offsetMin) && near(rect.OffsetMax(), offsetMax))
    return;
  _spanning = true;
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetOffsets(offsetMin, offsetMax);
  _spanning = false;
}

void WideLayout::Apply(bool wide) {
  if (!wide) return;
  platform::Node& node = OwnerNode();
  if (_ignoreLayout) {
    auto* element = node.GetComponent<platform::LayoutElement>();
    if (element == nullptr) element = &node.AddComponent<platform::LayoutElement>();
    element->ignoreLayout = true;
    element->SetDirty();
  }
  if (_spanScreen) {
    SpanTheScreen();
  } else if (platform::RectTransform* rect = platform::RectTransform::Find(node)) {
    // Both anchors must be given, judged by their x alone; without them the corner offsets are not
    // used either.
    if (_anchorMin.x != Unset && _anchorMax.x != Unset) {
      rect->SetAnchors(_anchorMin, _anchorMax);
      rect->SetOffsets(_offsetMin, _offsetMax);
    }
    // Added to the position just set or authored, so a second call would move the node again;
    // Apply is called once, on waking.
    if (_shift != glm::vec2{0.0F}) rect->SetAnchoredPosition(rect->AnchoredPosition() + _shift);
  }
  if (_scale > 0) node.SetLocalScale({_scale, _scale, 1});
  if (_preferredWidth >= 0 || _preferredHeight >= 0) {
    auto* element = node.GetComponent<platform::LayoutElement>();
    if (element == nullptr) element = &node.AddComponent<platform::LayoutElement>();
    if (_preferredWidth >= 0) element->preferredWidth = _preferredWidth;
    if (_preferredHeight >= 0) element->preferredHeight = _preferredHeight;
    element->SetDirty();
  }
  if (_columns > 0) {
    if (auto* list = node.GetComponent<platform::RecyclingList>()) list->SetColumns(_columns);
    if (auto* grid = node.GetComponent<platform::GridLayout>()) grid->SetColumns(_columns);
  }
  if (_cellSize.x > 0 && _cellSize.y > 0)
    if (auto* grid = node.GetComponent<platform::GridLayout>()) grid->SetCellSize(_cellSize);
  if (_leastTextSize > 0 || _leastRunningTextSize > 0) {
    auto* floor = node.GetComponent<platform::TextFloor>();
    if (floor == nullptr) floor = &node.AddComponent<platform::TextFloor>();
    floor->Set(_leastTextSize, _leastRunningTextSize);
    // The labels already set are set again at the floor.
    for (platform::Label* label :
         node.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      label->SetStyle(label->Style());
  }
}

void WideLayout::Describe(platform::Fields<WideLayout>& f) {
  f.Optional("anchorMin", &WideLayout::_anchorMin)
      .Optional("anchorMax", &WideLayout::_anchorMax)
      .Optional("offsetMin", &WideLayout::_offsetMin)
      .Optional("offsetMax", &WideLayout::_offsetMax)
      .Optional("shift", &WideLayout::_shift)
      .Optional("scale", &WideLayout::_scale)
      .Optional("columns", &WideLayout::_columns)
      .Optional("cellSize", &WideLayout::_cellSize)
      .Optional("preferredWidth", &WideLayout::_preferredWidth)
      .Optional("preferredHeight", &WideLayout::_preferredHeight)
      .Optional("spanScreen", &WideLayout::_spanScreen)
      .Optional("ignoreLayout", &WideLayout::_ignoreLayout)
      .Optional("leastTextSize", &WideLayout::_leastTextSize)
      .Optional("leastRunningTextSize", &WideLayout::_leastRunningTextSize);
}

}  // namespace orvik::ui
