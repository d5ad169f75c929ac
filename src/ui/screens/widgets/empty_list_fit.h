#pragma once

#include <array>
#include <string>
#include <string_view>

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Stands an empty list's picture and line together in the middle of the list's place, whatever its
// shape, the two filling most of its height: the picture at its own shape as large as the place's width,
// less a small margin a side, and its height, less the line's text and a margin over and under the two,
// allow, right over the line. In a place much taller than wide it draws the picture's tall form, where
// the art has one (the sprite of the same name and `_tall`), and in a place wider than tall the one of
// its square and wide forms that leaves the narrowest bare band, so that a square picture never floats
// between bare bands. Its node is the line; `_picture` its child, whose box it sizes.
class EmptyListFit final : public platform::LayoutFollower {
 public:
  // Sizes the picture and places the line for the place as it is laid out now; each frame does so once
  // the layout is computed.
  void Fit();
  // What stands otherwise than a fit now would stand it, told in words; empty when the two stand as the
  // place is laid out now.
  std::string Misplaced() const override;

  void FollowLayout() override { Fit(); }
  static void Describe(platform::Fields<EmptyListFit>& f);

  // The suffix of a picture's tall form.
  static constexpr std::string_view TallSuffix = "_tall";
  // The suffixes of a picture's wide forms, from the least wide: 7 by 4, 5 by 2, 13 by 4 and 9 by 2.
  static constexpr std::array<std::string_view, 4> WideSuffixes{"_wide", "_wider", "_band", "_strip"};

 private:
  // Where the line and the picture's box stand for the place as it is laid out now.
  struct Placement {
    bool valid = false;
    std::string sprite;
    glm::vec2 lineMin{0}, lineMax{0}, boxMin{0}, boxMax{0}, offsetMin{0}, offsetMax{0};
  };
  Placement Planned() const;

  generic::Ref<platform::Node> _picture;
  // The line's box, as a share of the place's height, at most.
  float _lineShare = 0.21F;
  // The least room over the picture and under the line's text, as a share of the place's height.
  float _edge = 0.05F;
  // The least room beside the picture at the place's sides.
  float _sideMargin = 12.0F;
  // How many times taller than wide a place draws the picture's tall form.
  float _tallFrom = 1.25F;
};

}  // namespace orvik::ui
