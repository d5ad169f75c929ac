/*
 * Hands out the installed clock, or a steady one counted from its first use when none is
 * installed.
 */
#include "generic/routines/routine_clock.h"

#include <atomic>
#include <chrono>

namespace orvik::generic {

namespace {

class SteadyRoutineClock final : public IRoutineClock {
 public:
  double UnscaledTime() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  }
  double ScaledTime() const override { return UnscaledTime(); }
  float ScaledFrameTime() const override { return 0; }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

const SteadyRoutineClock& Steady() noexcept {
  static const SteadyRoutineClock clock;
  return clock;
}

std::atomic<const IRoutineClock*> installed{nullptr};

}  // namespace

const IRoutineClock& RoutineClock() noexcept {
  auto* clock = installed.load(std::memory_order_acquire);
  return clock != nullptr ? *clock : Steady();
}

// The release store pairs with the acquire load in RoutineClock, so a thread that sees the new
// pointer also sees the clock's state as written before the installation.
void SetRoutineClock(const IRoutineClock* clock) noexcept {
  installed.store(clock, std::memory_order_release);
}

}  // namespace orvik::generic
