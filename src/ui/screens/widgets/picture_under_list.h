#pragma once

#include <optional>
#include <string>

#include "generic/lifetime/ref.h"

#include "platform/canvas/layout_follower.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Fills the height that a list's frame leaves empty under it with a picture, so that a list shorter
// than its place does not stand over an empty panel. Its node covers the frame's whole place; each
// frame the picture takes the part of it from the frame's bottom edge, less a gap, down to its own
// bottom, and the content in the picture keeps its shape (`aspect`, width to height) at the largest
// size that fits inside `margin`, and no larger than `largest` pixels of height where one is given (a
// clan's emblem, drawn from small parts, turns coarse drawn across a whole panel). The picture shows while
// its owner has one to show and while it has room for `smallest` pixels of height, at the scale the frame is
// drawn at where it is drawn larger (the wide heroes list), so that it is never drawn smaller than the rows
// over it draw what they show (`wideSmallest` in its stead across the wide screen, where one is given). While
// the button `without` is hidden, the node reaches down to `footWithout` over its parent's bottom, beside the
// buttons left in that row, so that the foot the hidden button leaves is not a bare band; while it shows, the
// node stands at its authored foot.
class PictureUnderList final : public platform::LayoutFollower {
 public:
  void SetWanted(bool wanted) { _wanted = wanted; }
  bool Wanted() const { return _wanted; }
  // Whether the picture stands in the frame's place.
  bool Shown() const;
  // Whether `height` under the frame, in this node's units, is room enough for the picture to show.
  bool FitsIn(float height) const;

  // Stands the picture under the frame as it is laid out now; each frame does so once the layout is
  // computed, and an owner that has just laid its list out may do so at once.
  void Place();
  // Stands the node's foot for the button `without` as it is shown now; `Place` does so first, and an
  // owner that has just shown or hidden the button may do so at once.
  void PlaceTheFoot();
  // What stands otherwise than a placement now would stand it, told in words; empty when the picture
  // stands as the frame is laid out now.
  std::string Misplaced() const override;

  void FollowLayout() override { Place(); }
  static void Describe(platform::Fields<PictureUnderList>& f);

 private:
  // Where the picture stands for the frame as it is laid out now.
  struct Placement {
    bool shown = false;
    float height = 0;  // from this node's bottom up to the gap under the frame
    float tall = 0;    // the content's height
  };
  Placement Planned() const;

  generic::Ref<platform::Node> _frame, _picture, _content, _without;
  float _footWithout = 0.0F;
  std::optional<float> _authoredFoot;
  float Smallest() const;
  // The content's height in a room `height` high and `width` wide, before any limit of its own.
  float Tallest(float height, float width) const;

  float _aspect = 0.8F;
  float _gap = 16.0F;
  float _margin = 12.0F;
  float _smallest = 140.0F;
  // The least height across the wide screen, where a screen drawn larger in its column leaves less room.
  float _wideSmallest = 0.0F;
  float _largest = 0.0F;
  bool _wanted = false;
};

}  // namespace orvik::ui
