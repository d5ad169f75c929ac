#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"

namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

// Stands a box on the screen it is drawn on, whichever panel's place holds it: beside the thing it tells
// of while one is given (left of it, else right, else under, else over it, the first side with room for
// the whole box), across the screen's middle otherwise where `_middle` says so, else where its template
// put it; and within the screen, less `_margin`, either way. Each frame, once the layout is computed, so
// that a box as tall as its words stands beside its target at the height it is drawn.
class ScreenPlace final : public platform::LayoutFollower {
 public:
  // The thing the box tells of, or none.
  void SetBeside(const platform::Node* target);
  const platform::Node* Beside() const { return _beside.Get(); }

  void FollowLayout() override;
  static void Describe(platform::Fields<ScreenPlace>& f);

 private:
  generic::Ref<platform::Node> _beside;
  std::optional<glm::vec2> _authored;
  float _gap = 16.0F;
  float _margin = 12.0F;
  bool _middle = false;
};

}  // namespace orvik::ui
