#include "ui/screens/widgets/height_to_content.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::ui {

void HeightToContent::LateUpdate(const platform::FrameTime&) {
  platform::Node* viewport = _viewport.Get();
  platform::Node* content = _content.Get();
  if (viewport == nullptr || content == nullptr || !OwnerNode().ActiveInHierarchy()) return;
  Fit(OwnerNode(), *viewport, *content, _minHeight, _screenMargin);
}

void HeightToContent::Fit(platform::Node& panel, platform::Node& viewport, platform::Node& content,
                          float minHeight, float screenMargin) {
  if (panel.Parent() == nullptr) return;
  auto& rect = platform::RectTransform::Of(panel);
  // What the panel keeps beside the view of its content: its title, buttons, frame and margins.
  const float chrome = rect.Size().y - platform::RectTransform::Of(viewport).Size().y;
  const float room = platform::RectTransform::Of(*panel.Parent()).LocalRect().height - 2 * screenMargin;
  const float shown = platform::RectTransform::Of(content).Size().y;
  const float height = std::max(std::min(shown + chrome, room), std::min(minHeight, room));
  const glm::vec2 anchorMin{rect.AnchorMin().x, 0.5F}, anchorMax{rect.AnchorMax().x, 0.5F};
  const glm::vec2 offsetMin{rect.OffsetMin().x, -height / 2}, offsetMax{rect.OffsetMax().x, height / 2};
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
      .Optional("_screenMargin", &HeightToContent::_screenMargin);
}

}  // namespace orvik::ui
