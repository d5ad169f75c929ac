#pragma once

#include <functional>
#include <memory>

#include "generic/lifetime/tracked.h"

namespace orvik::generic {

class IRoutine;
class IRoutineExecutor;
class Steps;

// A refresh put off to the next frame and done there once, however often it was asked for in this
// one: what a screen does when several changes reach it together.
class NextFrameRefresh {
 public:
  // Runs `refresh` at the next frame unless a run already waits; the run is skipped once `owner` dies.
  void Request(IRoutineExecutor& executor, const Tracked& owner, std::function<void()> refresh);
  // Drops the waiting run, if any: for a refresh done at once, or a screen that closes.
  void Cancel();
  bool Pending() const noexcept { return _routine != nullptr; }

 private:
  static Steps Run(const Tracked& owner, NextFrameRefresh* self, std::function<void()> refresh);

  std::shared_ptr<IRoutine> _routine;
  IRoutineExecutor* _executor = nullptr;
};

}  // namespace orvik::generic
