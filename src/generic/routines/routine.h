#pragma once

#include <any>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "generic/routines/steps.h"

namespace orvik::generic {

class RoutinesSet;

// Runs a body with an explicit stack of nested enumerators, so that it can be stepped by hand,
// broken, or run to its end within one call. A nested body, wait or routine that ends lets its
// parent go on within the same step.
class Routine final : public IRoutine {
 public:
  // A routine with nothing to run: it finishes at its first step.
  Routine();
  explicit Routine(Steps body);
  explicit Routine(EnumeratorPtr enumerator);
  ~Routine() override;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  // Makes a routine and runs its first step inside the call.
  static std::shared_ptr<Routine> Run(Steps body);
  // Makes a routine that has not run yet.
  static std::shared_ptr<Routine> Make(Steps body);

  bool MoveNext() override;
  bool IsStarted() const override { return _started; }
  bool IsFinished() const override { return _finished; }
  // Pops every level, innermost first, breaking nested routines and running finally actions, then
  // breaks the parallel sub-routines. Called from inside the routine's own step, it takes effect as
  // soon as the running body yields or returns.
  void Break() override;
  const std::any& ExitValue() const override { return _exitValue; }
  const std::string& Debug() const override { return _debug; }
  void SetDebug(std::string debug) { _debug = std::move(debug); }
  void SetWarnAboutWait(bool warn) override { _warnAboutWait = warn; }
  bool WarnAboutWait() const noexcept { return _warnAboutWait; }
  // The type of the routine and of its innermost level, for diagnostics.
  std::string ToString() const;

 private:
  struct Entry {
    std::variant<Steps, Wait, EnumeratorPtr> enumerator;
    IRoutine* routine = nullptr;
    LifeId owner;
    std::vector<Finally> finals;
  };

  void Pass();
  void Push(Entry entry);
  bool AdvanceTop();
  // Removes the top level, breaking it first when it is a routine and `breaking` is set.
  void PopTop(bool breaking);
  void DropLevelsOfTheDead();
  void BreakNow();

  std::string _debug;
  bool _warnAboutWait = false;
  std::vector<Entry> _stack;
  bool _finished = false;
  bool _started = false;
  bool _inStep = false;
  bool _breakPending = false;
  std::any _exitValue;
  std::unique_ptr<RoutinesSet> _parallel;
};

// A body run as a routine wherever an enumerator is expected, so that its yields are interpreted.
EnumeratorPtr MakeEnumerator(Steps body);

}  // namespace orvik::generic
