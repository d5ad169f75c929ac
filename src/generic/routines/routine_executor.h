#pragma once

#include <memory>

#include "generic/routines/routines_set.h"

namespace orvik::generic {

// What starts, stops and steps routines once per frame; services receive one and start their
// routines through it. A body started here runs its first step inside the call.
class IRoutineExecutor {
 public:
  virtual ~IRoutineExecutor() = default;
  virtual std::shared_ptr<IRoutine> StartRoutine(Steps body) = 0;
  // Starts an existing routine object; it is first advanced at the next frame.
  virtual std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<IRoutine> routine) = 0;
  // Breaks the routine and stops stepping it.
  virtual void StopRoutine(const std::shared_ptr<IRoutine>& routine) = 0;
  // The game seconds by which the current frame advances.
  virtual float ExecuteRoutineStep() const = 0;
};

// The plain executor over one routine set, which the frame loop's executors build on: `Step` once a
// frame advances every routine once.
class RoutineRunner : public IRoutineExecutor {
 public:
  std::shared_ptr<IRoutine> StartRoutine(Steps body) override;
  std::shared_ptr<IRoutine> StartRoutine(std::shared_ptr<IRoutine> routine) override;
  void StopRoutine(const std::shared_ptr<IRoutine>& routine) override;
  float ExecuteRoutineStep() const override;

  void Step() { _routines.MoveNext(); }
  // Breaks every routine: what shutdown does before anything is destroyed.
  void StopAll() { _routines.Break(); }
  const RoutinesSet& Routines() const noexcept { return _routines; }

 private:
  RoutinesSet _routines;
};

// Start, stop and restart a routine kept in a caller's variable.
struct RoutineExtensions {
  // Stops the routine in `routine`, if any, then starts `body` there (or leaves it empty without one).
  static void Restart(IRoutineExecutor& executor, Steps body, std::shared_ptr<IRoutine>& routine);
  static void Stop(IRoutineExecutor& executor, std::shared_ptr<IRoutine>& routine);
  static bool IsStopped(const IRoutine* routine) noexcept {
    return routine == nullptr || routine->IsFinished();
  }
  static bool IsWorking(const IRoutine* routine) noexcept { return !IsStopped(routine); }
};

}  // namespace orvik::generic
