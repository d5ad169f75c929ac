/*
 * Each factory stamps a wait with its kind and fills in what that kind reads; MoveNext then
 * switches on the kind at every check. Clock waits store an absolute end time when they are made,
 * so a check compares it with the clock instead of counting down. Composite waits hold shared
 * entries and advance them from their own MoveNext, so one outer check can run nested waits.
 */
#include "generic/routines/wait.h"

#include <stdexcept>

#include "generic/routines/routine_clock.h"

namespace orvik::generic {

bool Wait::DropTime = false;

EnumeratorPtr MakeEnumerator(Wait wait) { return std::make_shared<Wait>(std::move(wait)); }

namespace {
// Narrowed to float so the end time and the later readings of a single-precision wait are rounded
// alike.
float UnscaledSingle() { return static_cast<float>(RoutineClock().UnscaledTime()); }
float ScaledSingle() { return static_cast<float>(RoutineClock().ScaledTime()); }
}  // namespace

Wait Wait::Null() { return Counts(0); }

Wait Wait::Until(Predicate predicate) {
  Wait wait(Kind::Predicate);
  wait._predicate = std::move(predicate);
  // The predicate result that ends the wait: true here, false for While, so MoveNext serves both
  // with one comparison.
  wait._endValue = true;
  return wait;
}

Wait Wait::While(Predicate predicate) {
  Wait wait(Kind::Predicate);
  wait._predicate = std::move(predicate);
  wait._endValue = false;
  return wait;
}

Wait Wait::Seconds(float seconds, std::function<float()> timer) {
  Wait wait(Kind::Timer);
  // An empty timer is not called here; the first check throws instead.
  if (timer) wait._endSingle = timer() + seconds;
  wait._timer = std::move(timer);
  return wait;
}

Wait Wait::Seconds(float seconds) {
  Wait wait(Kind::SecondsSingle);
  wait._endSingle = UnscaledSingle() + seconds;
  return wait;
}

Wait Wait::Seconds(double seconds) {
  Wait wait(Kind::SecondsDouble);
  wait._endDouble = RoutineClock().UnscaledTime() + seconds;
  return wait;
}

Wait Wait::Timeout(float seconds, Predicate predicate) {
  Wait wait(Kind::Timeout);
  wait._endSingle = UnscaledSingle() + seconds;
  wait._predicate = std::move(predicate);
  return wait;
}

Wait Wait::ScaledSeconds(float seconds) {
  Wait wait(Kind::ScaledSingle);
  wait._endSingle = ScaledSingle() + seconds;
  return wait;
}

Wait Wait::ScaledSeconds(double seconds) {
  Wait wait(Kind::ScaledDouble);
  wait._endDouble = RoutineClock().ScaledTime() + seconds;
  return wait;
}

Wait Wait::Counts(int steps) {
  Wait wait(Kind::Counts);
  wait._counter = steps;
  return wait;
}

Wait Wait::All(std::vector<EnumeratorPtr> entries) {
  Wait wait(Kind::All);
  wait._entries = std::move(entries);
  return wait;
}

Wait Wait::Any(std::vector<EnumeratorPtr> entries) {
  Wait wait(Kind::Any);
  wait._entries = std::move(entries);
  return wait;
}

Wait Wait::Sequence(std::vector<EnumeratorPtr> entries) {
  Wait wait(Kind::Sequence);
  wait._entries = std::move(entries);
  return wait;
}

bool Wait::MoveNext() {
  switch (_kind) {
    case Kind::Predicate:
      if (!_predicate) throw std::bad_function_call();
      return _predicate() != _endValue;
    case Kind::Timer:
      if (!_timer) throw std::bad_function_call();
      return _timer() < _endSingle;
    case Kind::SecondsSingle:
      return !DropTime && UnscaledSingle() < _endSingle;
    case Kind::SecondsDouble:
      return !DropTime && _endDouble > RoutineClock().UnscaledTime();
    case Kind::Timeout:
      // Time is tested before the predicate, so an expired wait ends without calling it.
      if (DropTime || !(UnscaledSingle() < _endSingle)) return false;
      if (!_predicate) throw std::bad_function_call();
      return !_predicate();
    case Kind::ScaledSingle:
      return !DropTime && ScaledSingle() < _endSingle;
    case Kind::ScaledDouble:
      return !DropTime && _endDouble > RoutineClock().ScaledTime();
    case Kind::Counts:
      // Counts(2) returns true at 2 and at 1, then false at 0. A negative count ends at the first
      // check.
      return _counter-- > 0;
    case Kind::All: {
      bool any = false;
      for (auto& entry : _entries) {
        if (entry == nullptr) continue;
        // Held while it runs, in case it clears itself out of this wait.
        auto running = entry;
        if (running->MoveNext()) {
          any = true;
        } else {
          // An ended entry is dropped so that later checks skip it, as they do null entries; an
          // empty list ends at once.
          entry.reset();
        }
      }
      return any;
    }
    case Kind::Any: {
      bool ended = false;
      for (auto& entry : _entries) {
        if (entry == nullptr) throw std::bad_function_call();
        auto running = entry;
        // No early exit: entries after the ended one still get their advance in this check. With
        // no entries the wait goes on forever.
        if (!running->MoveNext()) ended = true;
      }
      return !ended;
    }
    case Kind::Sequence: {
      if (_index >= _entries.size()) throw std::out_of_range("Wait::Sequence has no entries");
      auto running = _entries[_index];
      if (running == nullptr) throw std::bad_function_call();
      if (running->MoveNext()) return true;
      if (_index + 1 == _entries.size()) return false;
      // The next entry first runs at the following check, so Counts(0) followed by Counts(0) takes
      // two checks to end.
      ++_index;
      return true;
    }
  }
  return false;
}

}  // namespace orvik::generic
