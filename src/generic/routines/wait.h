#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "generic/routines/enumerator.h"

namespace orvik::generic {

class Wait;

// An enumerator owned by a wait, a set or a queue.
using EnumeratorPtr = std::shared_ptr<IEnumerator>;

template <class T>
  requires std::is_base_of_v<IEnumerator, T>
EnumeratorPtr MakeEnumerator(std::shared_ptr<T> enumerator) {
  return enumerator;
}
EnumeratorPtr MakeEnumerator(Wait wait);

// The ready-made waits that a routine body yields: each check is one advance, and the wait goes on
// while it returns true. Times are taken when the wait is made, normally in the step that yields it.
class Wait final : public IEnumerator {
 public:
  using Predicate = std::function<bool()>;

  // Ends at its first check.
  static Wait Null();
  static Wait Until(Predicate predicate);
  static Wait While(Predicate predicate);
  // Seconds on a clock of the caller's, in single precision.
  static Wait Seconds(float seconds, std::function<float()> timer);
  // Real seconds, in single or double precision.
  static Wait Seconds(float seconds);
  static Wait Seconds(double seconds);
  // Whole seconds count as single precision.
  template <class I>
    requires std::is_integral_v<I>
  static Wait Seconds(I seconds) {
    return Seconds(static_cast<float>(seconds));
  }
  // Real seconds, or until the predicate holds, whichever comes first.
  static Wait Timeout(float seconds, Predicate predicate);
  // Game seconds, slowed or stopped by the time scale.
  static Wait ScaledSeconds(float seconds);
  static Wait ScaledSeconds(double seconds);
  template <class I>
    requires std::is_integral_v<I>
  static Wait ScaledSeconds(I seconds) {
    return ScaledSeconds(static_cast<float>(seconds));
  }
  // Goes on for `steps` checks: 0 ends at once, 1 resumes at the next step.
  static Wait Counts(int steps);
  // Until every entry has ended; until one has; one after another.
  static Wait All(std::vector<EnumeratorPtr> entries);
  static Wait Any(std::vector<EnumeratorPtr> entries);
  static Wait Sequence(std::vector<EnumeratorPtr> entries);
  template <class... E>
    requires(sizeof...(E) > 0)
  static Wait All(E&&... entries) {
    return All(List(std::forward<E>(entries)...));
  }
  template <class... E>
    requires(sizeof...(E) > 0)
  static Wait Any(E&&... entries) {
    return Any(List(std::forward<E>(entries)...));
  }
  template <class... E>
    requires(sizeof...(E) > 0)
  static Wait Sequence(E&&... entries) {
    return Sequence(List(std::forward<E>(entries)...));
  }
  // This wait, then `next`.
  template <class E>
  Wait Then(E&& next) && {
    return Sequence(List(std::move(*this), std::forward<E>(next)));
  }

  bool MoveNext() override;

  // While set, the real-time and game-time waits end at their next check: set for the length of a
  // call that drives routines to their end within it.
  static bool DropTime;

 private:
  enum class Kind {
    Predicate,
    Timer,
    SecondsSingle,
    SecondsDouble,
    Timeout,
    ScaledSingle,
    ScaledDouble,
    Counts,
    All,
    Any,
    Sequence
  };
  explicit Wait(Kind kind) : _kind(kind) {}
  template <class... E>
  static std::vector<EnumeratorPtr> List(E&&... entries) {
    std::vector<EnumeratorPtr> list;
    list.reserve(sizeof...(E));
    (list.push_back(MakeEnumerator(std::forward<E>(entries))), ...);
    return list;
  }

  Kind _kind;
  bool _endValue = true;
  Predicate _predicate;
  std::function<float()> _timer;
  float _endSingle = 0;
  double _endDouble = 0;
  int _counter = 0;
  std::size_t _index = 0;
  std::vector<EnumeratorPtr> _entries;
};

}  // namespace orvik::generic
