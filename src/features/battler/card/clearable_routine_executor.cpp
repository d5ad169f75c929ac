/*
 * Forwards routines to an inner executor and lists them so they can be queried, awaited or stopped
 * as a group. The inner executor is held by plain pointer and must outlive the wrapper.
 */
#include "features/battler/card/clearable_routine_executor.h"

#include <algorithm>

#include "generic/routines/routine.h"

namespace orvik::features::battler {

namespace {
bool Running(const std::shared_ptr<generic::IRoutine>& routine) {
  return routine != nullptr && !routine->IsFinished();
}
}  // namespace

void ClearableRoutineExecutorWrapper::DropFinished() {
  std::erase_if(_activeRoutines, [](const auto& routine) { return !Running(routine); });
}

std::shared_ptr<generic::IRoutine> ClearableRoutineExecutorWrapper::StartRoutine(generic::Steps body) {
  return StartRoutine(std::shared_ptr<generic::IRoutine>(generic::Routine::Run(std::move(body))));
}

std::shared_ptr<generic::IRoutine> ClearableRoutineExecutorWrapper::StartRoutine(
    std::shared_ptr<generic::IRoutine> routine) {
  DropFinished();
  auto started = _executor->StartRoutine(std::move(routine));
  // The pointer the executor returns is the one listed, so StopRoutine has to be given that one.
  _activeRoutines.push_back(started);
  return started;
}

void ClearableRoutineExecutorWrapper::StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) {
  // Unlisted before the stop, so code run by the stop no longer finds it here.
  std::erase(_activeRoutines, routine);
  _executor->StopRoutine(routine);
  DropFinished();
}

void ClearableRoutineExecutorWrapper::StopAll() {
  // The list is taken first: stopping a routine may start or stop others through this wrapper.
  auto routines = std::move(_activeRoutines);
  _activeRoutines.clear();
  for (const auto& routine : routines) {
    // Checked again at each turn, as an earlier stop may have ended this one.
    if (Running(routine)) _executor->StopRoutine(routine);
  }
}

bool ClearableRoutineExecutorWrapper::Any() const {
  return std::any_of(_activeRoutines.begin(), _activeRoutines.end(), Running);
}

// Also waits for routines added meanwhile. Do not start it through this same wrapper while others
// run: it would be listed and wait for itself.
generic::Steps ClearableRoutineExecutorWrapper::Wait() {
  while (Any()) co_yield generic::NextFrame();
  _activeRoutines.clear();
}

}  // namespace orvik::features::battler
