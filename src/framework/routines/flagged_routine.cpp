/*
 * Wraps each routine in a sequence that polls the shared word once a frame, runs the body, then
 * ORs in its bits, which can release sequences still waiting.
 */
#include "framework/routines/flagged_routine.h"

#include <fmt/core.h>

#include "generic/routines/routine.h"

namespace orvik::framework {

FlaggedRoutineSet::FlaggedRoutineSet(std::uint64_t startFlag,
                                     std::vector<std::shared_ptr<FlaggedRoutine>> routines)
    : _flag(startFlag),
      _startFlag(startFlag),
      _set(std::make_shared<generic::RoutinesSet>()),
      _routines(std::move(routines)) {
  for (const auto& routine : _routines) _set->Add(generic::Routine::Make(StartSequence(routine)));
}

void FlaggedRoutineSet::SetFlag(std::uint64_t flag) {
  _flag = flag;
  FlagChanged.Raise(flag);
}

// Uses the declared bits, not progress: start 1 with routines adding 2 and 4 gives 7 from the
// outset.
std::uint64_t FlaggedRoutineSet::FinishFlag() const {
  std::uint64_t flag = _startFlag;
  for (const auto& routine : _routines) flag |= routine->_flag;
  return flag;
}

std::string FlaggedRoutineSet::ToString() const {
  return fmt::format("Flagged Routine Set\nFlag = {} StartFlag = {} FinishFlag = {}\n", _flag, _startFlag,
                     FinishFlag());
}

// A member of the set, so that it stops once the set is gone.
generic::Steps FlaggedRoutineSet::StartSequence(std::shared_ptr<FlaggedRoutine> routine) {
  while ((routine->_condition & ~_flag) != 0) co_yield generic::NextFrame{};
  // Condition 6 against word 2 leaves 4 and waits; against 7 it leaves 0 and gets here.
  co_yield routine->_routine();
  // Set before the word changes, so FlagChanged handlers already see this routine as finished.
  routine->_finished = true;
  SetFlag(_flag | routine->_flag);
}

}  // namespace orvik::framework
