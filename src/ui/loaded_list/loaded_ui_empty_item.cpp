/*
 * Measures the empty row by its cell's own rectangle, or 0 when the node has no RectTransform.
 */
#include "ui/loaded_list/loaded_ui_empty_item.h"

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

float LoadedUIEmptyItem::GetHeight(const ILoadedUIData&) const {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  return rect != nullptr ? rect->Size().y : 0;
}

}  // namespace orvik::ui
