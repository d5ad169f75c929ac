#pragma once

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Makes a dialog as tall as what it shows, so that a panel of a few rows or a short text does not stand
// as a full-height frame over an empty lower half: each frame its node takes the height of `_content`
// (the scrolled rows or text) and of what the node keeps around `_viewport` (its title, buttons, frame
// and margins), at least `_minHeight`, centred on its parent's middle, and no taller than the parent
// less `_screenMargin` at its top and its foot, where a long content scrolls as before. The width and
// its anchors stay as the template or the wide layout set them. With `_top` the panel stands at its
// parent's top, less `_screenMargin`, rather than in its middle, so that a filter over its rows stays
// under the player's finger while the rows it leaves change the panel's height. A panel drawn scaled (the
// wide layout's `scale`) is fitted as it is drawn: no taller than its parent, centred or at its top.
// While `_empty` shows (an empty list's picture and line in place of the rows), the panel is at least
// `_emptyMinHeight` tall, so that the picture stands as large as every empty list draws it.
class HeightToContent final : public platform::LayoutFollower {
 public:
  void FollowLayout() override;
  static void Describe(platform::Fields<HeightToContent>& f);

  // The same fit for a panel that holds its parts in fields of its own.
  static void Fit(platform::Node& panel, platform::Node& viewport, platform::Node& content, float minHeight,
                  float screenMargin, bool top = false);

 private:
  generic::Ref<platform::Node> _content, _viewport, _empty;
  float _minHeight = 240.0F;
  float _emptyMinHeight = 0.0F;
  float _screenMargin = 20.0F;
  bool _top = false;
};

}  // namespace orvik::ui
