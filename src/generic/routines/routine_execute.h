#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <stdexcept>

#include "generic/routines/routine.h"

namespace orvik::generic {

// Small operations on routines held in a caller's variable.
struct RoutineExecute {
  // Advances the routine once; false when it is absent or has ended.
  static bool Execute(IRoutine* routine) { return routine != nullptr && routine->MoveNext(); }
  // The same, and clears the variable once the routine has ended.
  static bool Execute(std::shared_ptr<IRoutine>& routine) {
    if (routine == nullptr) return false;
    if (routine->MoveNext()) return true;
    routine.reset();
    return false;
  }

  // The exit value as a `T`: the default value when there is none, std::bad_any_cast when it holds
  // another type, and an error when the routine has not finished.
  template <class T>
  static T GetExitValue(const IRoutine& routine) {
    if (!routine.IsFinished()) throw std::runtime_error("Routine is not finished");
    const auto& value = routine.ExitValue();
    if (!value.has_value()) return T{};
    return std::any_cast<T>(value);
  }

  // Steps the routine until it ends, within this call: real-time and game-time waits end at once.
  // Fails when it has not ended after `maxSteps` steps, which means it waits on something that no
  // step can bring about.
  static void RunToEnd(IRoutine& routine, std::size_t maxSteps = 100000);
};

}  // namespace orvik::generic
