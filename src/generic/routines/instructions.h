#pragma once

#include <any>
#include <functional>
#include <memory>
#include <utility>

#include "generic/routines/enumerator.h"

namespace orvik::generic {

class Steps;

// Yielded to resume at the next step: `co_yield NextFrame();`.
struct NextFrame {};

// An engine operation that finishes on its own; yielding one waits until it is done.
class IAsyncOperation {
 public:
  virtual ~IAsyncOperation() = default;
  virtual bool IsDone() const = 0;
};

// Leaves the enumerator that yields it; the routine's exit value becomes `Value`.
class Break {
 public:
  Break() = default;
  static Break With(std::any value) { return Break(std::move(value)); }
  const std::any& Value() const noexcept { return _value; }

 private:
  explicit Break(std::any value) : _value(std::move(value)) {}
  std::any _value;
};

// Leaves the whole routine; its exit value becomes `Value`.
class Exit {
 public:
  Exit() = default;
  static Exit With(std::any value) { return Exit(std::move(value)); }
  const std::any& Value() const noexcept { return _value; }

 private:
  explicit Exit(std::any value) : _value(std::move(value)) {}
  std::any _value;
};

// Registers an action to run when the yielding enumerator's level ends, is left or is broken.
class Finally {
 public:
  Finally() = default;
  static Finally Action(std::function<void()> action) { return Finally(std::move(action)); }
  void Execute() const {
    if (_action) _action();
  }

 private:
  explicit Finally(std::function<void()> action) : _action(std::move(action)) {}
  std::function<void()> _action;
};

// Starts or stops a sub-routine that runs beside the routine's main body.
class Parallel {
 public:
  Parallel() = default;
  static Parallel Start(Steps body);
  static Parallel Start(std::shared_ptr<IRoutine> routine) { return Parallel(std::move(routine), true); }
  static Parallel Stop(std::shared_ptr<IRoutine> routine) { return Parallel(std::move(routine), false); }
  bool IsStart() const noexcept { return _start; }
  const std::shared_ptr<IRoutine>& Routine() const noexcept { return _routine; }

 private:
  Parallel(std::shared_ptr<IRoutine> routine, bool start) : _routine(std::move(routine)), _start(start) {}
  std::shared_ptr<IRoutine> _routine;
  bool _start = false;
};

}  // namespace orvik::generic
