/*
 * Slides a rectangle between two offsets, one full width or height to a side or none for the
 * centre, worked out again from the current size on every update.
 */
#include "gui/widgets/normalized_position.h"

#include <algorithm>

#include "platform/canvas/rect_transform.h"

namespace orvik::gui {

glm::vec2 RectTransformNormalizedPosition::Offset(Position position, glm::vec2 size) {
  switch (position) {
    case Position::Left:
      return {-size.x, 0};
    case Position::Right:
      return {size.x, 0};
    case Position::Up:
      return {0, size.y};
    case Position::Down:
      return {0, -size.y};
    default:
      return {0, 0};
  }
}

void RectTransformNormalizedPosition::Apply() {
  auto* rect = platform::RectTransform::Find(OwnerNode());
  if (!rect) return;
  // Values outside the range stop at its ends. With the default sides, a 100 by 40 rectangle runs
  // from (0, -40) to (0, 0), so 0.25 puts it at (0, -30).
  const float t = std::clamp(_normalizedValue, 0.0F, 1.0F);
  const glm::vec2 from = Offset(_positionAtOne, rect->Size());
  const glm::vec2 to = Offset(_positionAtZero, rect->Size());
  rect->SetAnchoredPosition(from + (to - from) * t);
}

void RectTransformNormalizedPosition::Update(const platform::FrameTime&) { Apply(); }

void RectTransformNormalizedPosition::Describe(platform::Fields<RectTransformNormalizedPosition>& f) {
  f.Optional("_normalizedValue", &RectTransformNormalizedPosition::_normalizedValue)
      .Optional("_positionAtOne", &RectTransformNormalizedPosition::_positionAtOne)
      .Optional("_positionAtZero", &RectTransformNormalizedPosition::_positionAtZero);
}

}  // namespace orvik::gui
