#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generic/handlers/notification_list.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/steps.h"

namespace orvik::framework {

// A routine that starts once its set's flag word holds all the bits of its condition, and adds its own
// bits when it ends.
class FlaggedRoutine {
 public:
  static std::shared_ptr<FlaggedRoutine> Make(std::uint64_t condition, std::uint64_t flag,
                                              std::function<generic::Steps()> routine) {
    return std::shared_ptr<FlaggedRoutine>(new FlaggedRoutine(condition, flag, std::move(routine)));
  }
  template <class T>
  static std::shared_ptr<FlaggedRoutine> Make(std::uint64_t condition, std::uint64_t flag,
                                              std::function<generic::Steps(T)> routine, T arg) {
    return Make(condition, flag,
                [routine = std::move(routine), arg = std::move(arg)] { return routine(arg); });
  }

  std::uint64_t Flag() const { return _flag; }
  std::uint64_t Condition() const { return _condition; }
  bool Finished() const { return _finished; }

 private:
  friend class FlaggedRoutineSet;
  FlaggedRoutine(std::uint64_t condition, std::uint64_t flag, std::function<generic::Steps()> routine)
      : _flag(flag), _condition(condition), _routine(std::move(routine)) {}

  std::uint64_t _flag;
  std::uint64_t _condition;
  std::function<generic::Steps()> _routine;
  bool _finished = false;
};

// Flagged routines that run side by side, each waiting for its condition in the shared flag word.
class FlaggedRoutineSet final : public generic::Tracked {
 public:
  FlaggedRoutineSet(std::uint64_t startFlag, std::vector<std::shared_ptr<FlaggedRoutine>> routines);

  std::uint64_t Flag() const { return _flag; }
  // Stores the word and raises FlagChanged with it.
  void SetFlag(std::uint64_t flag);
  std::uint64_t StartFlag() const { return _startFlag; }
  // The word that the set holds once every routine has ended.
  std::uint64_t FinishFlag() const;

  generic::NotificationList<std::uint64_t> FlagChanged;

  // What runs the flagged routines: to start on an executor or to yield from a body.
  std::shared_ptr<generic::RoutinesSet> Routine() const { return _set; }

  std::string ToString() const;

 private:
  generic::Steps StartSequence(std::shared_ptr<FlaggedRoutine> routine);

  std::uint64_t _flag;
  std::uint64_t _startFlag;
  std::shared_ptr<generic::RoutinesSet> _set;
  std::vector<std::shared_ptr<FlaggedRoutine>> _routines;
};

}  // namespace orvik::framework
