#include "generic/routines/next_frame_refresh.h"

#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"

namespace orvik::generic {

void NextFrameRefresh::Request(IRoutineExecutor& executor, const Tracked& owner,
                               std::function<void()> refresh) {
  if (_routine) return;
  _executor = &executor;
  _routine = executor.StartRoutine(Run(owner, this, std::move(refresh)));
}

void NextFrameRefresh::Cancel() {
  if (_routine) RoutineExtensions::Stop(*_executor, _routine);
}

Steps NextFrameRefresh::Run(const Tracked&, NextFrameRefresh* self, std::function<void()> refresh) {
  co_yield NextFrame();
  // Cleared before the refresh, so that a change the refresh itself causes asks for another.
  self->_routine.reset();
  refresh();
}

}  // namespace orvik::generic
