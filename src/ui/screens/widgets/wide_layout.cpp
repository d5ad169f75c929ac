#include "ui/screens/widgets/wide_layout.h"

#include "engine/orientation/orientation.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::ui {

void WideLayout::Awake() { Apply(engine::OR::Landscape()); }

void WideLayout::Apply(bool wide) {
  if (!wide) return;
  platform::Node& node = OwnerNode();
  if (platform::RectTransform* rect = platform::RectTransform::Find(node)) {
    if (_anchorMin.x != Unset && _anchorMax.x != Unset) {
      rect->SetAnchors(_anchorMin, _anchorMax);
      rect->SetOffsets(_offsetMin, _offsetMax);
    }
    if (_shift != glm::vec2{0.0F}) rect->SetAnchoredPosition(rect->AnchoredPosition() + _shift);
  }
  if (_scale > 0 && _scale != 1.0F) node.SetLocalScale({_scale, _scale, 1});
  if (_columns > 0) {
    if (auto* list = node.GetComponent<platform::RecyclingList>()) list->SetColumns(_columns);
    if (auto* grid = node.GetComponent<platform::GridLayout>()) grid->SetColumns(_columns);
  }
}

void WideLayout::Describe(platform::Fields<WideLayout>& f) {
  f.Optional("anchorMin", &WideLayout::_anchorMin)
      .Optional("anchorMax", &WideLayout::_anchorMax)
      .Optional("offsetMin", &WideLayout::_offsetMin)
      .Optional("offsetMax", &WideLayout::_offsetMax)
      .Optional("shift", &WideLayout::_shift)
      .Optional("scale", &WideLayout::_scale)
      .Optional("columns", &WideLayout::_columns);
}

}  // namespace orvik::ui
