/*
 * Steps coroutine bodies on an explicit stack. A pass first advances the parallel sub-routines,
 * then keeps advancing the top level and acting on what it yields, which may push a level, pop
 * some or register an action, until something waits or the stack is empty. A break asked for
 * during a step is only marked, and is carried out once the pass has returned or thrown, since
 * popping levels earlier could destroy a coroutine that is still running.
 */
#include "generic/routines/routine.h"

#include "generic/routines/routines_set.h"

namespace orvik::generic {

namespace {

// Joins the call operators of several lambdas into one visitor; a variant alternative that no
// lambda accepts is then a compile error.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace

Parallel Parallel::Start(Steps body) { return Start(Routine::Make(std::move(body))); }

EnumeratorPtr MakeEnumerator(Steps body) { return Routine::Make(std::move(body)); }

Routine::Routine() = default;

Routine::Routine(Steps body) {
  Entry entry;
  // Read before the move below: a moved-from body has no coroutine left and would report a default
  // owner.
  entry.owner = body.Owner();
  entry.enumerator = std::move(body);
  _stack.push_back(std::move(entry));
}

Routine::Routine(EnumeratorPtr enumerator) {
  Entry entry;
  // A non-owning view of the same object, null when the enumerator is no routine; PopTop uses it
  // to pass a break on.
  entry.routine = dynamic_cast<IRoutine*>(enumerator.get());
  entry.enumerator = std::move(enumerator);
  _stack.push_back(std::move(entry));
}

// Defined here because destroying `_parallel` needs the full RoutinesSet type, which the header
// only declares.
Routine::~Routine() = default;

std::shared_ptr<Routine> Routine::Run(Steps body) {
  auto routine = std::make_shared<Routine>(std::move(body));
  routine->MoveNext();
  return routine;
}

std::shared_ptr<Routine> Routine::Make(Steps body) { return std::make_shared<Routine>(std::move(body)); }

bool Routine::MoveNext() {
  _started = true;
  // A routine nested in itself is not stepped again from inside its own step.
  if (_inStep) return !_finished;
  if (!_finished) {
    _inStep = true;
    try {
      Pass();
    } catch (...) {
      _inStep = false;
      if (_breakPending) BreakNow();
      throw;
    }
    _inStep = false;
    if (_breakPending) {
      BreakNow();
      return false;
    }
    _finished = _stack.empty();
  }
  // Takes back the finished flag while sub-routines remain, since a finished routine skips Pass
  // and would never step them again. For example, a body that starts a sub-routine without yields
  // and then ends returns true from step 1; step 2 runs the sub-routine, the set empties, and the
  // result is false.
  if (_parallel != nullptr && !_parallel->IsFinished()) {
    _finished = false;
    return true;
  }
  return !_finished;
}

void Routine::Pass() {
  if (_parallel != nullptr) {
    // A sub-routine that breaks this routine only marks it: the set is dropped after its walk.
    _parallel->MoveNext();
    if (_breakPending) return;
  }
  for (;;) {
    DropLevelsOfTheDead();
    if (_stack.empty()) return;
    bool more = AdvanceTop();
    if (_breakPending) return;
    if (!more) {
      PopTop(false);
      continue;
    }
    auto* body = std::get_if<Steps>(&_stack.back().enumerator);
    // Other enumerators yield nothing: they wait for the next step.
    if (body == nullptr) return;
    // Moved out of the promise into a local, because the Break and Exit cases destroy the
    // coroutine frame that held it.
    StepYield yielded = body->Promise()->TakeYield();
    bool waits = std::visit(Overloaded{
                                [](std::monostate) { return true; },
                                [this](Steps& nested) {
                                  Entry entry;
                                  entry.owner = nested.Owner();
                                  entry.enumerator = std::move(nested);
                                  Push(std::move(entry));
                                  return false;
                                },
                                [this](Wait& wait) {
                                  Entry entry;
                                  entry.enumerator = std::move(wait);
                                  Push(std::move(entry));
                                  return false;
                                },
                                [this](EnumeratorPtr& enumerator) {
                                  if (enumerator == nullptr) throw std::bad_function_call();
                                  Entry entry;
                                  entry.routine = dynamic_cast<IRoutine*>(enumerator.get());
                                  entry.enumerator = std::move(enumerator);
                                  Push(std::move(entry));
                                  return false;
                                },
                                [this](generic::Break& instruction) {
                                  // Qualified because plain `Break` names the member function
                                  // inside this class.
                                  _exitValue = instruction.Value();
                                  PopTop(false);
                                  return false;
                                },
                                [this](Exit& instruction) {
                                  _exitValue = instruction.Value();
                                  while (!_stack.empty()) PopTop(false);
                                  return false;
                                },
                                [this](Finally& instruction) {
                                  _stack.back().finals.push_back(std::move(instruction));
                                  return false;
                                },
                                [this](Parallel& instruction) {
                                  if (instruction.IsStart()) {
                                    if (_parallel == nullptr) _parallel = std::make_unique<RoutinesSet>();
                                    _parallel->Add(instruction.Routine());
                                  } else if (_parallel != nullptr) {
                                    _parallel->Remove(instruction.Routine().get());
                                  }
                                  return false;
                                },
                                [this](std::shared_ptr<IAsyncOperation>& operation) {
                                  if (operation == nullptr) throw std::bad_function_call();
                                  Entry entry;
                                  // The lambda holds its own shared pointer, so the operation
                                  // lives at least as long as the wait.
                                  entry.enumerator = Wait::Until([operation] { return operation->IsDone(); });
                                  Push(std::move(entry));
                                  return false;
                                },
                            },
                            yielded);
    if (waits) return;
  }
}

void Routine::Push(Entry entry) { _stack.push_back(std::move(entry)); }

bool Routine::AdvanceTop() {
  auto& top = _stack.back();
  return std::visit(Overloaded{
                        [](Steps& body) { return body.MoveNext(); },
                        [](Wait& wait) { return wait.MoveNext(); },
                        [](EnumeratorPtr& enumerator) {
                          // Held while it runs, in case it pops itself off this stack.
                          auto running = enumerator;
                          return running->MoveNext();
                        },
                    },
                    top.enumerator);
}

void Routine::PopTop(bool breaking) {
  if (_stack.empty()) return;
  // Taken off the stack before any foreign code runs, so that a nested break or an action that
  // reaches this routine again cannot pop the same level twice. The local entry also keeps the
  // coroutine frame until the finally actions have run, in the order they were registered.
  Entry entry = std::move(_stack.back());
  _stack.pop_back();
  if (breaking && entry.routine != nullptr) entry.routine->Break();
  // The finally actions of a body whose owner has died would reach into the dead object.
  if (!entry.owner.IsAlive()) return;
  for (const auto& action : entry.finals) action.Execute();
}

void Routine::DropLevelsOfTheDead() {
  // Searches from the outermost level, because whatever sits above a dead level was started on its
  // behalf and goes with it. With four levels and a dead owner at index 1, levels 3, 2 and 1 are
  // popped and level 0 goes on in the same pass.
  for (std::size_t level = 0; level < _stack.size(); ++level) {
    if (_stack[level].owner.IsAlive()) continue;
    while (_stack.size() > level) PopTop(true);
    return;
  }
}

void Routine::Break() {
  if (_finished && !_breakPending) return;
  if (_inStep) {
    _breakPending = true;
    // Set at once, so that IsFinished and a re-entrant MoveNext already report the end while the
    // levels are still waiting to be popped.
    _finished = true;
    return;
  }
  _breakPending = true;
  BreakNow();
}

void Routine::BreakNow() {
  try {
    if (_started) {
      while (!_stack.empty()) PopTop(true);
      if (_parallel != nullptr) _parallel->Break();
    }
  } catch (...) {
    // The level whose action threw is already off the stack, so calling Break again goes on with
    // the levels that are left.
    _finished = false;
    _breakPending = false;
    throw;
  }
  // The broken set would not report finished before its next step, so keeping it would make
  // MoveNext turn the finished flag off again.
  _parallel.reset();
  _finished = true;
  _breakPending = false;
}

std::string Routine::ToString() const {
  std::string text = "Routine";
  if (!_stack.empty()) {
    const auto& top = _stack.back();
    text += std::visit(Overloaded{
                           [](const Steps&) { return std::string(" Steps"); },
                           [](const Wait&) { return std::string(" Wait"); },
                           [](const EnumeratorPtr& enumerator) {
                             if (enumerator == nullptr) return std::string(" null");
                             const IEnumerator& nested = *enumerator;
                             return std::string(" ") + typeid(nested).name();
                           },
                       },
                       top.enumerator);
  }
  return text;
}

}  // namespace orvik::generic
