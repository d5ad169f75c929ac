/*
 * Fits the bottom edge of a list's frame to its rows, writing the top offset back unchanged. The
 * raise is not stored but measured from the whole-height offset the caller keeps, so repeated
 * calls do not add up. The fitting functions work out a raise and leave the clamping and the
 * skipping of tiny moves to `RaiseFrameBottom`.
 */
#include "ui/screens/widgets/list_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::ui {

glm::vec2 FrameAtWholeHeight(platform::RectTransform& frame, std::optional<glm::vec2>& fullOffsetMin) {
  if (!fullOffsetMin) fullOffsetMin = frame.OffsetMin();
  // Only the bottom edge is kept: a frame that slides sideways keeps its left edge where it stands.
  frame.SetOffsets({frame.OffsetMin().x, fullOffsetMin->y}, frame.OffsetMax());
  return *fullOffsetMin;
}

float FrameRaise(const platform::RectTransform& frame, glm::vec2 fullOffsetMin) {
  return frame.OffsetMin().y - fullOffsetMin.y;
}

bool RaiseFrameBottom(platform::RectTransform& frame, glm::vec2 fullOffsetMin, float raise) {
  const float raised = FrameRaise(frame, fullOffsetMin);
  // Present height plus present raise is the whole height: 300 high and raised by 100 gives 400,
  // so the new raise is held between 0 and 400.
  const float full = frame.Size().y + raised;
  raise = std::clamp(raise, 0.0F, std::max(0.0F, full));
  if (std::abs(raise - raised) <= 0.5F) return false;
  frame.SetOffsets({frame.OffsetMin().x, fullOffsetMin.y + raise}, frame.OffsetMax());
  return true;
}

void FitFrameToContent(platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                       const platform::ScrollRect& scroll, float contentHeight) {
  // The frame's whole height, and what its own border around the view takes of it.
  const float full = frame.Size().y + FrameRaise(frame, fullOffsetMin);
  const float border = frame.Size().y - scroll.Viewport().Size().y;
  // A whole height of 400, a border of 20 and content of 250 raise the edge by 130; content of 390
  // gives -10, which is clamped to 0.
  RaiseFrameBottom(frame, fullOffsetMin, full - (contentHeight + border));
}

bool EndFrameUnder(platform::RecyclingList& list, platform::RectTransform& frame, glm::vec2 fullOffsetMin,
                   float wanted) {
  const float spare = list.ViewLength() - wanted;
  if (spare <= 0.5F) return false;
  RaiseFrameBottom(frame, fullOffsetMin, spare);
  list.ReloadData(true);
  return true;
}

bool KeepFrameUnder(platform::RecyclingList& list, std::optional<glm::vec2>& fullOffsetMin, bool fit) {
  auto* frame = platform::RectTransform::Find(list.OwnerNode());
  if (frame == nullptr || !(frame->Size().y > 0)) return false;
  if (!fullOffsetMin) fullOffsetMin = frame->OffsetMin();
  const float raised = FrameRaise(*frame, *fullOffsetMin);
  // Adding the present raise gives the view's length at whole height, so a list that gains rows
  // lets the edge down again.
  const float spare = fit ? std::max(0.0F, list.ViewLength() + raised - list.ContentLength()) : 0.0F;
  if (RaiseFrameBottom(*frame, *fullOffsetMin, spare)) list.ReloadData(true);
  return FrameRaise(*frame, *fullOffsetMin) > 0.5F;
}

void FitBoxToContent(platform::LayoutElement& box, platform::RectTransform& content, float limit) {
  // Rebuilt first, since the height read next must be that of the current content.
  platform::LayoutRebuilder::ForceRebuildImmediate(content);
  box.preferredHeight = std::min(content.Size().y, limit);
  box.SetDirty();
}

}  // namespace orvik::ui
