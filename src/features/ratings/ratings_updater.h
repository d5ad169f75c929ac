// Refreshes a ratings screen while it is open: every `Period` seconds, at once when forced, and about
// a second after each refresh once the shown period has ended.
#pragma once

#include <functional>
#include <memory>

#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IDateTimeProvider;
}

namespace orvik::features::ratings {

class RatingsUpdater final : public generic::Tracked {
 public:
  // The refresh, given the force and spinner flags; the routine it returns is waited for.
  using Refresh = std::function<generic::Steps(bool force, bool spinner)>;
  // When the shown period ends.
  using EndTime = std::function<generic::DateTime()>;

  RatingsUpdater(const model::IDateTimeProvider& time, generic::IRoutineExecutor& executor)
      : _time(time), _executor(executor) {}
  ~RatingsUpdater() { Stop(); }

  float Period = 30;

  void Launch(Refresh refresh, EndTime end);
  void Force(bool spinner);
  void Stop();
  bool Running() const { return _routine != nullptr; }

 private:
  generic::Steps Run();

  const model::IDateTimeProvider& _time;
  generic::IRoutineExecutor& _executor;
  std::shared_ptr<generic::IRoutine> _routine;
  Refresh _refresh;
  EndTime _end;
  float _remaining = 0;
  bool _force = true;
  bool _spinner = false;
};

}  // namespace orvik::features::ratings
