#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generic/routines/routine.h"

namespace orvik::generic {

// Routines that run side by side: each step advances every one of them once, newest slot first, and
// drops those that have ended. Routines may be added and removed from inside a step; one added then
// is first advanced at the next step.
class RoutinesSet final : public IRoutine {
 public:
  RoutinesSet() = default;
  explicit RoutinesSet(std::vector<std::shared_ptr<IRoutine>> routines);
  explicit RoutinesSet(std::vector<Steps> bodies);

  std::shared_ptr<IRoutine> Add(std::shared_ptr<IRoutine> routine);
  // Wraps the body in a routine that has not run yet.
  std::shared_ptr<Routine> Add(Steps body);
  // Empties the lowest slot that holds the routine, without breaking it; false when none does.
  bool Remove(const IRoutine* routine);
  // Empties every slot; nothing is broken.
  void Clear();
  // Breaks every routine in slot order and empties the slots; the set reports finished at its next step.
  void Break() override;

  bool MoveNext() override;
  bool IsStarted() const override { return _started; }
  bool IsFinished() const override { return _finished; }
  const std::string& Debug() const override { return _debug; }
  void SetDebug(std::string debug) { _debug = std::move(debug); }
  void SetWarnAboutWait(bool warn) override { _warnAboutWait = warn; }

  // Slots, emptied ones included until the next step removes them.
  std::size_t Count() const noexcept { return _routines.size(); }
  bool IsEmpty() const noexcept { return _routines.empty(); }
  // The slots as they stand: not to be held across a change of the set.
  std::span<const std::shared_ptr<IRoutine>> Slots() const noexcept { return _routines; }

 private:
  std::string _debug;
  bool _warnAboutWait = false;
  std::vector<std::shared_ptr<IRoutine>> _routines;
  bool _started = false;
  bool _finished = false;
};

}  // namespace orvik::generic
