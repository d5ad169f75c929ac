#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/routines/routine.h"

namespace orvik::generic {

// Routines that run one after another: when the head ends, the next one runs its first step in the
// same step. A queue yielded by a body waits until its last routine has ended.
class RoutinesQueue final : public IRoutine {
 public:
  RoutinesQueue() = default;
  explicit RoutinesQueue(std::vector<std::shared_ptr<IRoutine>> routines);
  explicit RoutinesQueue(std::vector<Steps> bodies);

  RoutinesQueue& Enqueue(std::shared_ptr<IRoutine> routine);
  // Wraps the body in a routine that has not run yet.
  RoutinesQueue& Enqueue(Steps body);
  // Empties the queue; nothing is broken, not even the running head.
  void Clear();
  // Breaks the running head, then empties the queue.
  void Break() override;

  bool MoveNext() override;
  bool IsStarted() const override { return _started; }
  bool IsFinished() const override { return _finished; }
  const std::string& Debug() const override { return _debug; }
  void SetDebug(std::string debug) { _debug = std::move(debug); }
  void SetWarnAboutWait(bool warn) override { _warnAboutWait = warn; }
  // Entries, the running head included.
  std::size_t Count() const noexcept { return _queue.size(); }

 private:
  std::string _debug;
  bool _warnAboutWait = false;
  std::deque<std::shared_ptr<IRoutine>> _queue;
  bool _finished = false;
  bool _started = false;
};

// A routine that only calls an action, at every advance, and ends at once.
class Launcher final : public IRoutine {
 public:
  explicit Launcher(std::function<void()> action) : _action(std::move(action)) {}

  bool MoveNext() override {
    _started = true;
    if (_action) _action();
    return false;
  }
  bool IsStarted() const override { return _started; }
  bool IsFinished() const override { return _started; }
  void Break() override {}
  void SetWarnAboutWait(bool) override {}

 private:
  std::function<void()> _action;
  bool _started = false;
};

}  // namespace orvik::generic
