// A piece of the wide layout's side panel that lies on a canvas of its own, such as the panel's frame
// or the slot of one of its screens: it keeps its authored place, moved along x by the panel's slide.
#pragma once

#include <optional>

#include "platform/scene/component.h"

namespace orvik::ui {

class SidePanelMember final : public platform::Component {
 public:
  // `offset` is in the canvas's reference units: 0 where the layout put it, negative to the left.
  void SetSlide(float offset);
  float Slide() const { return _slide; }

  void Awake() override;

 private:
  void Remember();

  std::optional<float> _authoredX;
  float _slide = 0;
};

}  // namespace orvik::ui
