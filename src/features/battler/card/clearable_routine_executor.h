#pragma once

#include <memory>
#include <vector>

#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"

namespace orvik::features::battler {

// An executor whose routines can be asked about, waited for and stopped together.
class IClearableRoutineExecutor {
 public:
  virtual ~IClearableRoutineExecutor() = default;
  virtual void StopAll() = 0;
  // Waits frame by frame while any routine runs, then forgets them all.
  virtual generic::Steps Wait() = 0;
  virtual bool Any() const = 0;
};

// A battle card's own effect executor: it starts routines on the scene's executor and keeps them, so
// that the scene can tell whether the card still plays effects, wait for them or stop them all.
class ClearableRoutineExecutorWrapper final : public generic::Tracked,
                                              public generic::IRoutineExecutor,
                                              public IClearableRoutineExecutor {
 public:
  explicit ClearableRoutineExecutorWrapper(generic::IRoutineExecutor& executor) : _executor(&executor) {}

  void StopAll() override;
  generic::Steps Wait() override;
  bool Any() const override;

  // The body runs its first step inside the call, then the inner executor steps it.
  std::shared_ptr<generic::IRoutine> StartRoutine(generic::Steps body) override;
  std::shared_ptr<generic::IRoutine> StartRoutine(std::shared_ptr<generic::IRoutine> routine) override;
  void StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) override;
  float ExecuteRoutineStep() const override { return _executor->ExecuteRoutineStep(); }

  std::size_t ListedCount() const { return _activeRoutines.size(); }

 private:
  void DropFinished();

  generic::IRoutineExecutor* _executor;
  std::vector<std::shared_ptr<generic::IRoutine>> _activeRoutines;
};

}  // namespace orvik::features::battler
