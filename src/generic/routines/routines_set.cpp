#include "generic/routines/routines_set.h"

#include <algorithm>

namespace orvik::generic {

RoutinesSet::RoutinesSet(std::vector<std::shared_ptr<IRoutine>> routines) : _routines(std::move(routines)) {}

RoutinesSet::RoutinesSet(std::vector<Steps> bodies) {
  _routines.reserve(bodies.size());
  for (auto& body : bodies) Add(std::move(body));
}

std::shared_ptr<IRoutine> RoutinesSet::Add(std::shared_ptr<IRoutine> routine) {
  _routines.push_back(routine);
  return routine;
}

std::shared_ptr<Routine> RoutinesSet::Add(Steps body) {
  auto routine = Routine::Make(std::move(body));
  _routines.push_back(routine);
  return routine;
}

bool RoutinesSet::Remove(const IRoutine* routine) {
  if (routine == nullptr) return false;
  auto found = std::find_if(_routines.begin(), _routines.end(),
                            [&](const std::shared_ptr<IRoutine>& slot) { return slot.get() == routine; });
  if (found == _routines.end()) return false;
  // Only emptied, never shifted, so that a removal made during a step cannot move slots under the walk.
  found->reset();
  return true;
}

void RoutinesSet::Clear() {
  for (auto& slot : _routines) slot.reset();
}

void RoutinesSet::Break() {
  auto count = _routines.size();
  for (std::size_t i = 0; i < count && i < _routines.size(); ++i) {
    if (auto routine = _routines[i]) routine->Break();
  }
  Clear();
}

bool RoutinesSet::MoveNext() {
  _started = true;
  auto count = _routines.size();
  if (count == 0) {
    _finished = true;
    return false;
  }
  // Walks from the newest slot down; an ended routine changes places with the last live one, so the
  // ended ones gather at the tail, which is cut after the walk (also when a child throws, so that no
  // routine is left in two slots or stepped twice).
  auto live = count;
  auto cutTail = [&] {
    _routines.erase(_routines.begin() + static_cast<std::ptrdiff_t>(live),
                    _routines.begin() + static_cast<std::ptrdiff_t>(count));
  };
  try {
    for (auto i = count; i-- > 0;) {
      // Held while it runs: it may empty its own slot.
      auto routine = _routines[i];
      bool ended = true;
      if (routine != nullptr) {
        routine->SetWarnAboutWait(_warnAboutWait);
        ended = !routine->MoveNext();
      }
      if (ended) {
        --live;
        std::swap(_routines[i], _routines[live]);
      }
    }
  } catch (...) {
    cutTail();
    throw;
  }
  cutTail();
  _finished = _routines.empty();
  return !_finished;
}

}  // namespace orvik::generic
