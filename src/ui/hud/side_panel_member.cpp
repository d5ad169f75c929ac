/*
 * Moves a panel piece to its authored x plus the slide, keeping y.
 */
#include "ui/hud/side_panel_member.h"

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::ui {

void SidePanelMember::Awake() { Remember(); }

void SidePanelMember::Remember() {
  // Recorded once: from an authored 40, slides of -10 then -20 give 30 then 20, not 10.
  if (!_authoredX) _authoredX = platform::RectTransform::Of(OwnerNode()).AnchoredPosition().x;
}

void SidePanelMember::SetSlide(float offset) {
  Remember();
  _slide = offset;
  auto& rect = platform::RectTransform::Of(OwnerNode());
  const glm::vec2 position = rect.AnchoredPosition();
  if (position.x != *_authoredX + offset) rect.SetAnchoredPosition({*_authoredX + offset, position.y});
}

}  // namespace orvik::ui
