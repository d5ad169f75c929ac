#pragma once

#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Sizes its node otherwise in the tall layout, so that a dialog authored for the wide screen's height
// grows into the taller screen rather than standing small over its middle: the node takes the given
// width and height with its current anchors, its layout element the given preferred and least sizes,
// and its scale becomes `scale` on both axes. Each size left out keeps the template's. In the wide
// layout it changes nothing. It acts when it wakes.
class TallLayout final : public platform::Component {
 public:
  void Awake() override;
  static void Describe(platform::Fields<TallLayout>& f);

 private:
  void Apply();

  // A size left out keeps the template's.
  static constexpr float Unset = -1.0F;
  float _width = Unset;
  float _height = Unset;
  float _preferredWidth = Unset;
  float _preferredHeight = Unset;
  float _minWidth = Unset;
  float _minHeight = Unset;
  float _scale = 1.0F;
};

}  // namespace orvik::ui
