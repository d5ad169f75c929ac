#include "ui/screens/widgets/list_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::ui {

void FitFrameToContent(platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                       const platform::ScrollRect& scroll, float contentHeight) {
  // The frame's whole height, and what its own border around the view takes of it.
  const float raised = frame.OffsetMin().y - fullOffsetMin.y;
  const float full = frame.Size().y + raised;
  const float border = frame.Size().y - scroll.Viewport().Size().y;
  const float wanted = std::min(full, contentHeight + border);
  const float raise = std::max(0.0F, full - wanted);
  if (std::abs(raise - raised) > 0.5F)
    frame.SetOffsets(fullOffsetMin + glm::vec2(0, raise), frame.OffsetMax());
}

bool EndFrameUnder(platform::RecyclingList& list, platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                   float wanted) {
  const float spare = list.ViewLength() - wanted;
  if (spare <= 0.5F) return false;
  frame.SetOffsets(fullOffsetMin + glm::vec2(0, spare), frame.OffsetMax());
  list.ReloadData(true);
  return true;
}

}  // namespace orvik::ui
