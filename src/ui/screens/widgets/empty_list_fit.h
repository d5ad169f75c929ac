#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Stands an empty list's picture and line together in the middle of the list's place, whatever its
// shape: the picture at its own shape as large as five eighths of the place's height and its width,
// less a small margin a side (past the line's own), allow, right over the line, the two centred in the
// height. In a narrow tall place, where a square picture drawn in the middle of a tall box left wide
// bare bands over it and under the line, the picture grows to the place's width and the two move up
// together to the middle. Its node is the line; `_picture` its child, whose box it sizes.
class EmptyListFit final : public platform::Component {
 public:
  // Sizes the picture and places the line for the place as it is laid out now; each frame does so in
  // its late update.
  void Fit();

  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<EmptyListFit>& f);

 private:
  generic::Ref<platform::Node> _picture;
  // The line's box, as shares of the place's height: its height, and its top's lowest place.
  float _lineShare = 0.21F;
  float _lowestTop = 0.25F;
  // The picture's tallest box over the line, as a share of the place's height.
  float _pictureShare = 0.63F;
  // The least room beside the picture at the place's sides.
  float _sideMargin = 12.0F;
};

}  // namespace orvik::ui
