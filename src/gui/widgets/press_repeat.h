#pragma once

#include <cmath>

namespace orvik::gui {

// Press-and-hold timing shared by the number pickers: one step at the press, none until the hold
// threshold, then ceil((held - threshold) * factor) steps a frame.
struct PressRepeat {
  float holdThreshold = 0.35F;
  float scrollFactor = 1.0F;
  bool pressed = false;
  bool increasing = false;
  float timePressed = 0;

  void Start(bool up) {
    timePressed = 0;
    pressed = true;
    increasing = up;
  }
  void Stop() { pressed = false; }
  // The steps to take this frame.
  int Advance(float dt) {
    if (!pressed) return 0;
    timePressed += dt;
    if (timePressed < holdThreshold) return 0;
    return static_cast<int>(std::ceil((timePressed - holdThreshold) * scrollFactor));
  }
};

}  // namespace orvik::gui
