#pragma once

#include <cstdint>

namespace orvik::generic {

// The clocks that waits read, in seconds since start: the engine's frame loop provides them.
class IRoutineClock {
 public:
  virtual ~IRoutineClock() = default;
  // Real seconds, not affected by the time scale.
  virtual double UnscaledTime() const = 0;
  // Game seconds, slowed or stopped by the time scale.
  virtual double ScaledTime() const = 0;
  // The game seconds by which the current frame advances the scaled clock.
  virtual float ScaledFrameTime() const = 0;
  // The frames run so far, the current one included; 0 on a clock that runs no frames.
  virtual std::uint64_t FrameCount() const { return 0; }
};

// The clock that waits read: the one installed, or a steady clock when none is.
const IRoutineClock& RoutineClock() noexcept;
// Installs a clock (null restores the steady one); the caller keeps it alive while installed.
void SetRoutineClock(const IRoutineClock* clock) noexcept;

// A clock that moves only when told to: for tests and for stepping routines by hand.
class ManualRoutineClock final : public IRoutineClock {
 public:
  double UnscaledTime() const override { return _unscaled; }
  double ScaledTime() const override { return _scaled; }
  float ScaledFrameTime() const override { return _frame; }
  std::uint64_t FrameCount() const override { return _frames; }
  // Moves both clocks on, the scaled one by `seconds` times `scale`, as one frame.
  void Advance(double seconds, double scale = 1.0) {
    _unscaled += seconds;
    _scaled += seconds * scale;
    _frame = static_cast<float>(seconds * scale);
    ++_frames;
  }

 private:
  double _unscaled = 0;
  double _scaled = 0;
  float _frame = 0;
  std::uint64_t _frames = 0;
};

}  // namespace orvik::generic
