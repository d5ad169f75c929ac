#pragma once

#include <algorithm>

#include "platform/scene/component.h"

namespace orvik::platform {

// The least size the labels under a node set their type at, as a canvas's least text size does for every
// label on it (`Canvas::LeastTextSize`), in the canvas's units and measured the same way: a part that
// stands on a canvas lifting no type, and reads as one of a canvas that does, lifts its own. The larger
// of the canvas's and the nearest floor over a label holds; 0 lifts nothing.
class TextFloor final : public Component {
 public:
  float Least(bool running) const { return running ? std::max(_least, _running) : _least; }
  void Set(float least, float running) {
    _least = std::max(least, 0.0F);
    _running = std::max(running, 0.0F);
  }

 private:
  float _least = 0;
  float _running = 0;
};

}  // namespace orvik::platform
