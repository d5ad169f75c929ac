#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"

namespace orvik::platform {
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class PictureUnderList;

// Ends a scrolled frame under what it scrolls, for a page whose text or rows need no code of their own
// to measure: each frame the frame on its node takes the height of `scroll`'s content, up to its whole
// height as first laid out, where a long content scrolls, and `under`, when given, draws its picture in
// the height left. While `empty`, the line that says there is nothing to show, stands, the frame keeps its
// whole height for it and no picture is drawn under it.
class FrameFitsContent final : public platform::LayoutFollower {
 public:
  void FollowLayout() override;
  // Stands the foot of the frame's whole height, and of the place under it, `foot` over their parent's
  // bottom, for a screen that keeps a block of its own under the frame: the frame then ends under its
  // content over that block, and a picture takes the height between them.
  void SetFoot(float foot);
  static void Describe(platform::Fields<FrameFitsContent>& f);

 private:
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<PictureUnderList> _under;
  generic::Ref<platform::Node> _empty;
  std::optional<glm::vec2> _fullOffsetMin;
};

}  // namespace orvik::ui
