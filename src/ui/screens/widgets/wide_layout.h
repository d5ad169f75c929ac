#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Lays its node out otherwise in the wide layout, so that one template serves both orientations
// and uses the wide screen's width: the node takes the given anchors and corner offsets (given
// together), its anchored position moves by `shift`, its scale becomes `scale` on both axes when it is
// given (1 too, for a node the tall layout draws larger), a recycling list or a grid on the node
// shows `columns` cells a line, and a grid's cells take `cellSize`; a node in a layout group takes
// `preferredWidth` and `preferredHeight` as its layout element's preferred sizes, so that a row drawn with a
// larger text stands taller and a caption beside a figure is as wide as its larger type. With `spanScreen`
// the offsets are taken from the edges of the whole screen rather than the parent's, the node stretching
// across it, so that a screen authored in a side panel's place can open a part over the wide screen; with
// `ignoreLayout` the node leaves its parent's layout group and keeps the place it is given. In the tall
// layout it changes nothing. With `leastTextSize` (and `leastRunningTextSize` for running text) the
// labels under the node lift their type to those sizes, reckoned as a canvas's least text size is
// (`platform::TextFloor`): a part drawn on a canvas that lifts no type, as the chat over a battle is, reads
// at the wide layout's sizes. It acts when it wakes, and again for `spanScreen` when its place changes.
class WideLayout final : public platform::Component {
 public:
  void Awake() override;
  void OnRectChanged() override;
  static void Describe(platform::Fields<WideLayout>& f);

 private:
  void Apply(bool wide);
  void SpanTheScreen();

  // No anchors given leaves the rectangle as the template made it.
  static constexpr float Unset = -1.0F;
  glm::vec2 _anchorMin{Unset};
  glm::vec2 _anchorMax{Unset};
  glm::vec2 _offsetMin{0.0F};
  glm::vec2 _offsetMax{0.0F};
  glm::vec2 _shift{0.0F};
  float _scale = Unset;
  int _columns = 0;
  glm::vec2 _cellSize{0.0F};
  float _preferredWidth = Unset;
  float _preferredHeight = Unset;
  bool _spanScreen = false;
  bool _ignoreLayout = false;
  float _leastTextSize = 0;
  float _leastRunningTextSize = 0;
  bool _spanning = false;
};

}  // namespace orvik::ui
