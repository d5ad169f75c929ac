/*
 * Steps a routine in a loop inside one call, with the wait flag `DropTime` set meanwhile.
 */
#include "generic/routines/routine_execute.h"

#include "generic/debug/errors.h"

namespace orvik::generic {

void RoutineExecute::RunToEnd(IRoutine& routine, std::size_t maxSteps) {
  struct DropTimeScope {
    bool previous = Wait::DropTime;
    DropTimeScope() { Wait::DropTime = true; }
    // Runs on return and on a throw alike; a nested call restores true for the outer one.
    ~DropTimeScope() { Wait::DropTime = previous; }
  } scope;
  routine.SetWarnAboutWait(true);
  for (std::size_t step = 0; step < maxSteps; ++step) {
    if (!routine.MoveNext()) return;
  }
  throw InvalidOperationError("Routine did not end within " + std::to_string(maxSteps) + " steps");
}

}  // namespace orvik::generic
