#include "ui/screens/widgets/height_to_content.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void HeightToContent::FollowLayout() {
  platform::Node* viewport = _viewport.Get();
  platform::Node* content = _content.Get();
  if (viewport == nullptr || content == nullptr || !OwnerNode().ActiveInHierarchy()) return;
  platform::Node* empty = _empty.Get();
  const bool none = empty != nullptr && empty->ActiveInHierarchy();
  Fit(OwnerNode(), *viewport, *content, none ? std::max(_minHeight, _emptyMinHeight) : _minHeight,
      _screenMargin, _top);
}

void HeightToContent::Fit(platform::Node& panel, platform::Node& viewport, platform::Node& content,
                          float minHeight, float screenMargin, bool top) {
  if (panel.Parent() == nullptr) return;
  auto& rect = platform::RectTransform::Of(panel);
  // A panel drawn scaled (larger across the wide screen) has its parent's height in fewer of its own
  // units, and stands about its pivot: the room and the place are reckoned as drawn.
  const float scale = panel.LocalScale().y > 0 ? panel.LocalScale().y : 1.0F;
  const float pivot = rect.Pivot().y;
  // What the panel keeps beside the view of its content: its title, buttons, frame and margins.
  const float chrome = rect.Size().y - platform::RectTransform::Of(viewport).Size().y;
  const float room =
      (platform::RectTransform::Of(*panel.Parent()).LocalRect().height - 2 * screenMargin) / scale;
  const float shown = platform::RectTransform::Of(content).Size().y;
  const float height = std::max(std::min(shown + chrome, room), std::min(minHeight, room));
  // Before its parent has a height there is nothing to fit it to.
  if (height <= 0) return;
  const float anchor = top ? 1.0F : 0.5F;
  // The offsets' top edge that puts the drawn top at the parent's top less the margin, or the drawn
  // middle on the parent's middle.
  const float upper = top ? -screenMargin - (scale - 1) * (1 - pivot) * height
                          : (1 - pivot) * height - scale * (0.5F - pivot) * height;
  const glm::vec2 anchorMin{rect.AnchorMin().x, anchor}, anchorMax{rect.AnchorMax().x, anchor};
  const glm::vec2 offsetMin{rect.OffsetMin().x, upper - height}, offsetMax{rect.OffsetMax().x, upper};
  if (rect.AnchorMin() == anchorMin && rect.AnchorMax() == anchorMax &&
      std::abs(rect.OffsetMin().y - offsetMin.y) <= 0.5F &&
      std::abs(rect.OffsetMax().y - offsetMax.y) <= 0.5F)
    return;
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetOffsets(offsetMin, offsetMax);
}

void HeightToContent::Describe(platform::Fields<HeightToContent>& f) {
  f.Required("_content", &HeightToContent::_content)
      .Required("_viewport", &HeightToContent::_viewport)
      .Optional("_minHeight", &HeightToContent::_minHeight)
      .Optional("_empty", &HeightToContent::_empty)
      .Optional("_emptyMinHeight", &HeightToContent::_emptyMinHeight)
      .Optional("_screenMargin", &HeightToContent::_screenMargin)
      .Optional("_top", &HeightToContent::_top);
}

}  // namespace orvik::ui
