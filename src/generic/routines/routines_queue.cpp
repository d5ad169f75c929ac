#include "generic/routines/routines_queue.h"

namespace orvik::generic {

RoutinesQueue::RoutinesQueue(std::vector<std::shared_ptr<IRoutine>> routines)
    : _queue(routines.begin(), routines.end()) {}

RoutinesQueue::RoutinesQueue(std::vector<Steps> bodies) {
  for (auto& body : bodies) Enqueue(std::move(body));
}

RoutinesQueue& RoutinesQueue::Enqueue(std::shared_ptr<IRoutine> routine) {
  _queue.push_back(std::move(routine));
  return *this;
}

RoutinesQueue& RoutinesQueue::Enqueue(Steps body) { return Enqueue(Routine::Make(std::move(body))); }

void RoutinesQueue::Clear() { _queue.clear(); }

void RoutinesQueue::Break() {
  // The head would otherwise be left half run, its finally actions never called.
  if (!_queue.empty()) {
    if (auto head = _queue.front()) head->Break();
  }
  Clear();
}

bool RoutinesQueue::MoveNext() {
  _started = true;
  while (!_queue.empty()) {
    _finished = false;
    // Held while it runs: its step may clear the queue.
    auto head = _queue.front();
    if (head != nullptr) {
      head->SetWarnAboutWait(_warnAboutWait);
      if (head->MoveNext()) return true;
    }
    if (!_queue.empty() && _queue.front() == head) _queue.pop_front();
  }
  _finished = true;
  return false;
}

}  // namespace orvik::generic
