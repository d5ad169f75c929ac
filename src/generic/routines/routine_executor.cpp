/*
 * Puts one routine set behind the executor interface: starting adds to the set, and stopping
 * breaks the routine and empties its slot.
 */
#include "generic/routines/routine_executor.h"

#include "generic/routines/routine_clock.h"

namespace orvik::generic {

std::shared_ptr<IRoutine> RoutineRunner::StartRoutine(Steps body) {
  // A first step that throws leaves the routine out of the set.
  auto routine = Routine::Run(std::move(body));
  _routines.Add(routine);
  return routine;
}

std::shared_ptr<IRoutine> RoutineRunner::StartRoutine(std::shared_ptr<IRoutine> routine) {
  _routines.Add(routine);
  return routine;
}

void RoutineRunner::StopRoutine(const std::shared_ptr<IRoutine>& routine) {
  if (routine == nullptr) return;
  // Removing only empties the slot, so without this call the finally actions would not run.
  routine->Break();
  _routines.Remove(routine.get());
}

float RoutineRunner::ExecuteRoutineStep() const { return RoutineClock().ScaledFrameTime(); }

void RoutineExtensions::Restart(IRoutineExecutor& executor, Steps body, std::shared_ptr<IRoutine>& routine) {
  // The old routine is broken first, so its finally actions run before the new body's first step.
  if (routine != nullptr) executor.StopRoutine(routine);
  routine = body.Promise() == nullptr ? nullptr : executor.StartRoutine(std::move(body));
}

void RoutineExtensions::Stop(IRoutineExecutor& executor, std::shared_ptr<IRoutine>& routine) {
  if (routine == nullptr) return;
  executor.StopRoutine(routine);
  routine.reset();
}

}  // namespace orvik::generic
