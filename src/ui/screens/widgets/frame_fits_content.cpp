/*
 * Fits a scrolled frame to its content each time the layout is followed, and tells the picture
 * under it whether it is wanted. Both methods measure from _fullOffsetMin, the frame's full
 * extent, which whichever runs first records.
 */
#include "ui/screens/widgets/frame_fits_content.h"

#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::ui {

void FrameFitsContent::FollowLayout() {
  platform::ScrollRect* scroll = _scroll.Get();
  auto* frame = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  auto* content = scroll != nullptr ? scroll->Content() : nullptr;
  if (frame == nullptr || content == nullptr) return;
  // Recorded once, before the first fit moves the frame's bottom. Read again later, it would give
  // the fitted offset, and the frame could not grow back to its whole height.
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  const platform::Node* empty = _empty.Get();
  const bool none = empty != nullptr && empty->ActiveSelf();
  if (none)
    RaiseFrameBottom(*frame, *_fullOffsetMin, 0);
  else
    FitFrameToContent(*frame, *_fullOffsetMin, *scroll, content->Size().y);
  if (PictureUnderList* under = _under.Get()) under->SetWanted(!none);
}

void FrameFitsContent::SetFoot(float foot) {
  platform::ScrollRect* scroll = _scroll.Get();
  auto* frame = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  if (frame == nullptr) return;
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  // Only the vertical part changes; the FollowLayout call below then refits the frame from the new
  // foot at once.
  _fullOffsetMin->y = foot;
  if (auto* place = platform::RectTransform::Find(OwnerNode()); place && place->OffsetMin().y != foot)
    place->SetOffsets({place->OffsetMin().x, foot}, place->OffsetMax());
  FollowLayout();
}

void FrameFitsContent::Describe(platform::Fields<FrameFitsContent>& f) {
  f.Required("_scroll", &FrameFitsContent::_scroll)
      .Optional("_under", &FrameFitsContent::_under)
      .Optional("_empty", &FrameFitsContent::_empty);
}

}  // namespace orvik::ui
