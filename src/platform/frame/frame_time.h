#pragma once

#include <cstdint>

namespace orvik::platform {

// The clocks of one frame. Scaled time follows the time scale and stops while the game is paused;
// unscaled time ignores the scale; real time is the wall clock since start-up, frames or not.
struct FrameTime {
  double time = 0;          // scaled seconds since start-up
  double unscaledTime = 0;  // unscaled seconds since start-up
  double realTime = 0;      // seconds since start-up, advancing even while no frames run
  double delta = 0;         // scaled seconds of this frame
  double unscaledDelta = 0;
  double timeScale = 1;
  std::uint64_t frame = 0;  // frames run so far, this one included
};

}  // namespace orvik::platform
