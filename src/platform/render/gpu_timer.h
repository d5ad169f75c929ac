#pragma once

#include <array>
#include <cstdint>

namespace orvik::platform {

// Measures how long the GPU spends on each frame with timer queries, where the GL context offers
// them; elsewhere it measures nothing and reports 0. Results are read back a few frames late so
// that no frame waits for the GPU. Made, used and destroyed with the GL context current.
class GpuFrameTimer final {
 public:
  GpuFrameTimer();
  ~GpuFrameTimer();
  GpuFrameTimer(const GpuFrameTimer&) = delete;
  GpuFrameTimer& operator=(const GpuFrameTimer&) = delete;

  bool Supported() const { return _supported; }
  // Brackets the GL work of one frame.
  void BeginFrame();
  void EndFrame();
  // The latest frame whose time came back, in milliseconds; 0 while none has.
  float LatestMilliseconds() const { return _latest; }

  // The latest figure of any timer in the process, which the quality settings read.
  static float LatestFrameMilliseconds();

 private:
  static constexpr std::size_t kSlots = 4;

  void Collect();

  std::array<unsigned, kSlots> _queries{};
  std::array<bool, kSlots> _pending{};
  std::size_t _next = 0;
  bool _open = false;
  bool _supported = false;
  bool _desktop = false;
  float _latest = 0;
};

}  // namespace orvik::platform
