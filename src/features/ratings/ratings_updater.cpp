#include "features/ratings/ratings_updater.h"

#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::ratings {

void RatingsUpdater::Launch(Refresh refresh, EndTime end) {
  _refresh = std::move(refresh);
  _end = std::move(end);
  _remaining = Period;
  if (_routine) _executor.StopRoutine(_routine);
  _routine = _executor.StartRoutine(Run());
}

void RatingsUpdater::Force(bool spinner) {
  _remaining = 0;
  _force = true;
  _spinner = spinner;
}

void RatingsUpdater::Stop() {
  _refresh = nullptr;
  _force = false;
  _spinner = false;
  if (auto routine = std::move(_routine)) _executor.StopRoutine(routine);
}

generic::Steps RatingsUpdater::Run() {
  while (true) {
    _remaining -= _executor.ExecuteRoutineStep();
    // Once the shown period is over its standings change at the rollover, so they are asked for
    // again soon after each answer until the next period is shown.
    const bool ended = Period - _remaining > 1 && _end && _time.OnlineSyncTime() >= _end();
    if ((_remaining <= 0 || ended) && _refresh) {
      const bool force = _force;
      const bool spinner = _spinner;
      _force = false;
      _spinner = false;
      co_yield _refresh(force, spinner);
      _remaining = Period;
    }
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::features::ratings
