/*
 * Runs work on the thread that calls Step, one frame at a time. Posting and scheduling may happen
 * on any thread, since those two queues have their own locks; the routine and handler lists have
 * none and belong to the stepping thread. Each Step drains posted actions, advances routines,
 * moves the next-frame actions into the posted queue, and then fires the update handlers.
 */
#include "backend_sdk/core/message_queue.h"

#include <algorithm>
#include <exception>

#include "generic/routines/routine.h"

namespace ostrel {

namespace {
std::atomic<bool> gPaused{false};
}

MessageQueue::~MessageQueue() {
  for (auto& running : _routines) running.routine->Break();
  for (auto& running : _startedRoutines) running.routine->Break();
}

void MessageQueue::Clear() {
  // The lists are emptied before any Break, so a callback into the queue cannot alter a list being
  // walked. Breaking comes before the queues are cleared, so actions posted meanwhile are dropped
  // too. Event handlers stay registered.
  std::vector<Running> routines = std::move(_routines);
  std::vector<Running> started = std::move(_startedRoutines);
  _routines.clear();
  _startedRoutines.clear();
  for (auto& running : routines) running.routine->Break();
  for (auto& running : started) running.routine->Break();
  {
    std::lock_guard lock(_actionsLock);
    _actions.clear();
    _actionCount = 0;
  }
  std::lock_guard lock(_nextLock);
  _nextFrame.clear();
  _nextCount = 0;
}

MessageQueue& MessageQueue::Instance() {
  static MessageQueue queue;
  return queue;
}

void MessageQueue::PostAction(Action action) {
  std::lock_guard lock(_actionsLock);
  _actions.push_back(std::move(action));
  _actionCount = _actions.size();
}

void MessageQueue::ScheduleNextFrame(Action action) {
  std::lock_guard lock(_nextLock);
  _nextFrame.push_back(std::move(action));
  _nextCount = _nextFrame.size();
}

void MessageQueue::StartRoutine(orvik::generic::Steps body, ErrorHandler onError) {
  _startedRoutines.push_back({orvik::generic::Routine::Make(std::move(body)), std::move(onError)});
}

bool MessageQueue::Idle() const {
  return _actionCount == 0 && _nextCount == 0 && _routines.empty() && _startedRoutines.empty();
}

void MessageQueue::Step(float realDelta) {
  _lastFrame = realDelta;
  // The atomic count spares the lock when nothing waits. Actions posted by a running action are
  // picked up by this same loop.
  while (_actionCount > 0) {
    Action action;
    {
      std::lock_guard lock(_actionsLock);
      if (_actions.empty()) break;
      action = std::move(_actions.front());
      _actions.pop_front();
      _actionCount = _actions.size();
    }
    // Runs unlocked so the action can post more, and already removed, so one that throws is not
    // run again.
    if (action) action();
  }
  StepRoutines();
  // Moved after the drain above: an action scheduled while step 5 runs its posted actions enters
  // the queue here and runs in step 6.
  if (_nextCount > 0) {
    std::lock_guard next(_nextLock);
    std::lock_guard actions(_actionsLock);
    for (auto& action : _nextFrame) {
      if (action) _actions.push_back(std::move(action));
    }
    _nextFrame.clear();
    _nextCount = 0;
    _actionCount = _actions.size();
  }
  Invoke(_update);
}

void MessageQueue::StepRoutines() {
  // Routines started by this step's posted actions join now and get their first step in the same
  // frame.
  for (auto& started : _startedRoutines) _routines.push_back(std::move(started));
  _startedRoutines.clear();
  // Stepping may start more routines; they wait for the next step in _startedRoutines.
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    Running& running = _routines[i];
    bool alive = false;
    std::string error;
    try {
      alive = running.routine->MoveNext();
    } catch (const std::exception& e) {
      error = e.what();
      // An empty `error` means success below, so a blank exception text needs a replacement.
      if (error.empty()) error = "Exception in routine";
    } catch (...) {
      error = "Exception in routine";
    }
    if (!error.empty()) {
      // The handler is taken out and the routine released before the handler runs. The entry
      // itself stays until the loop ends, keeping the indices valid.
      ErrorHandler handler = std::move(_routines[i].onError);
      _routines[i].routine.reset();
      if (handler) handler(error);
    } else if (!alive) {
      _routines[i].routine.reset();
    }
  }
  std::erase_if(_routines, [](const Running& running) { return running.routine == nullptr; });
}

std::uint64_t MessageQueue::Add(std::vector<Handler>& list, Action action) {
  // One counter serves all four event lists, so Remove needs only the number.
  std::uint64_t id = _nextHandler++;
  list.push_back({id, std::move(action)});
  return id;
}

void MessageQueue::Remove(std::uint64_t handler) {
  for (auto* list : {&_pause, &_resume, &_destroy, &_update}) {
    std::erase_if(*list, [&](const Handler& h) { return h.id == handler; });
  }
}

void MessageQueue::Invoke(const std::vector<Handler>& list) {
  // Handlers may add or remove handlers while running; such changes count from the next event.
  std::vector<Handler> snapshot = list;
  for (auto& handler : snapshot) handler.action();
}

void MessageQueue::ReportPause(bool paused) {
  // Set first, so handlers asking ApplicationPaused already see the new state.
  gPaused = paused;
  Invoke(paused ? _pause : _resume);
}

void MessageQueue::ReportDestroy() { Invoke(_destroy); }

bool MessageQueue::ApplicationPaused() { return gPaused; }

}  // namespace ostrel
