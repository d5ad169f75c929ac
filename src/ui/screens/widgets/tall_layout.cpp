/*
 * Applies the template's tall-layout sizes once, on waking, when the screen is not in landscape.
 * Negative sizes are skipped one by one, so the rectangle, the layout element and the scale can
 * each change without the others.
 */
#include "ui/screens/widgets/tall_layout.h"

#include "engine/orientation/orientation.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void TallLayout::Awake() {
  if (!engine::OR::Landscape()) Apply();
}

void TallLayout::Apply() {
  platform::Node& node = OwnerNode();
  if (platform::RectTransform* rect = platform::RectTransform::Find(node)) {
    if (_width >= 0) rect->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, _width);
    if (_height >= 0) rect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, _height);
  }
  const bool sized = _preferredWidth >= 0 || _preferredHeight >= 0 || _minWidth >= 0 || _minHeight >= 0;
  // A layout element is added just when one of its sizes is given, so a node without such sizes
  // gains no component.
  if (sized) {
    auto* element = node.GetComponent<platform::LayoutElement>();
    if (element == nullptr) element = &node.AddComponent<platform::LayoutElement>();
    if (_preferredWidth >= 0) element->preferredWidth = _preferredWidth;
    if (_preferredHeight >= 0) element->preferredHeight = _preferredHeight;
    if (_minWidth >= 0) element->minWidth = _minWidth;
    if (_minHeight >= 0) element->minHeight = _minHeight;
    // The fields are written directly, so the element is marked changed for the layout to take up
    // the new sizes.
    element->SetDirty();
  }
  // 1 is the default and counts as not given, so the template's own scale stays.
  if (_scale > 0 && _scale != 1.0F) node.SetLocalScale({_scale, _scale, 1});
}

void TallLayout::Describe(platform::Fields<TallLayout>& f) {
  f.Optional("width", &TallLayout::_width)
      .Optional("height", &TallLayout::_height)
      .Optional("preferredWidth", &TallLayout::_preferredWidth)
      .Optional("preferredHeight", &TallLayout::_preferredHeight)
      .Optional("minWidth", &TallLayout::_minWidth)
      .Optional("minHeight", &TallLayout::_minHeight)
      .Optional("scale", &TallLayout::_scale);
}

}  // namespace orvik::ui
