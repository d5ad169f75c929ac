#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/wait.h"

namespace orvik::generic {

class StepsPromise;

// A routine body: a coroutine that runs a little at each step and yields what it waits for next.
// Parameters are taken by value. A member coroutine of a tracked object stops once that object dies.
//
//   Steps Flash(float seconds) {
//     View->SetGlow(true);
//     co_yield Wait::Seconds(seconds);
//     View->SetGlow(false);
//   }
class Steps final : public IEnumerator {
 public:
  using promise_type = StepsPromise;

  Steps() noexcept = default;
  Steps(Steps&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Steps& operator=(Steps&& other) noexcept;
  ~Steps() override;

  // Resumes the body up to its next yield; false once it has ended, has thrown or its owner died.
  // A body that has thrown passes the error on once and is never resumed.
  bool MoveNext() override;
  bool Done() const noexcept;
  // The object whose member the body is, or the identity that never dies.
  LifeId Owner() const noexcept;
  StepsPromise* Promise() const noexcept;

 private:
  friend class StepsPromise;
  explicit Steps(std::coroutine_handle<StepsPromise> handle) noexcept : _handle(handle) {}
  void Destroy() noexcept;

  std::coroutine_handle<StepsPromise> _handle;
};

// What a body yielded last.
using StepYield = std::variant<std::monostate, Steps, Wait, EnumeratorPtr, Break, Exit, Finally, Parallel,
                               std::shared_ptr<IAsyncOperation>>;

namespace steps_detail {

template <class T>
constexpr bool kObjectParameter = !std::is_reference_v<T> || std::is_class_v<std::remove_cvref_t<T>>;

template <class... Args>
struct ByValue : std::true_type {};
template <class First, class... Rest>
struct ByValue<First, Rest...>
    : std::bool_constant<kObjectParameter<First> && (!std::is_reference_v<Rest> && ...)> {};

// The object that a body works on: the object of a member coroutine, or the first parameter when it
// is an object taken by reference. Tracked through a base of its own or, for an interface, of the
// whole object.
template <class T>
LifeId OwnerOf(T& first) noexcept {
  if constexpr (std::is_class_v<std::remove_cvref_t<T>>) {
    return LifeOf(&first);
  } else {
    return LifeId();
  }
}

}  // namespace steps_detail

class StepsPromise {
 public:
  // The bodies that build, store and take the yielded variant are in steps.cpp: every unit that sees a
  // routine would otherwise instantiate the variant's assignments and visits.
  StepsPromise() noexcept;
  template <class First, class... Rest>
  explicit StepsPromise(First& first, Rest&...) noexcept
      : StepsPromise(OwnedBy{}, steps_detail::OwnerOf(first)) {}
  ~StepsPromise();

  Steps get_return_object() noexcept {
    return Steps(std::coroutine_handle<StepsPromise>::from_promise(*this));
  }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { _error = std::current_exception(); }

  std::suspend_always yield_value(NextFrame) noexcept;
  std::suspend_always yield_value(Steps body) noexcept;
  std::suspend_always yield_value(Wait wait) noexcept;
  template <class T>
    requires std::is_base_of_v<IEnumerator, T>
  std::suspend_always yield_value(std::shared_ptr<T> enumerator) noexcept {
    return StoreEnumerator(std::move(enumerator));
  }
  std::suspend_always yield_value(Break instruction) noexcept;
  std::suspend_always yield_value(Exit instruction) noexcept;
  std::suspend_always yield_value(Finally instruction) noexcept;
  std::suspend_always yield_value(Parallel instruction) noexcept;
  std::suspend_always yield_value(std::shared_ptr<IAsyncOperation> operation) noexcept;
  // A body waits only by yielding.
  template <class T>
  void await_transform(T&&) = delete;

  StepYield TakeYield() noexcept;
  LifeId Owner() const noexcept { return _owner; }

 private:
  friend class Steps;
  struct OwnedBy {};
  StepsPromise(OwnedBy, LifeId owner) noexcept;
  std::suspend_always StoreEnumerator(EnumeratorPtr enumerator) noexcept;
  std::suspend_always Store(StepYield value) noexcept;

  StepYield _yielded;
  std::exception_ptr _error;
  LifeId _owner;
};

}  // namespace orvik::generic

// A routine body keeps its parameters in its frame, so references would outlive what they name.
template <class... Args>
struct std::coroutine_traits<orvik::generic::Steps, Args...> {
  static_assert(orvik::generic::steps_detail::ByValue<Args...>::value,
                "a routine body takes its parameters by value");
  using promise_type = orvik::generic::StepsPromise;
};
