#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "generic/lifetime/ref.h"

namespace orvik::generic {

namespace handler_detail {

template <class M>
struct MemberOf;
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...)> {
  using Class = C;
};
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...) const> {
  using Class = const C;
};
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...) noexcept> {
  using Class = C;
};
template <class C, class R, class... P>
struct MemberOf<R (C::*)(P...) const noexcept> {
  using Class = const C;
};

// How a payload reaches a handler: values by const reference (a handler that takes a value gets its
// own copy), references as they are.
template <class A>
using Param = std::conditional_t<std::is_reference_v<A>, A, const A&>;

}  // namespace handler_detail

// A handler with its signature erased: the target, its identity, the function and the typed thunk
// that calls it. Two handlers are the same when they call the same function on the same target.
struct HandlerCore {
  void* target = nullptr;
  LifeId life;
  alignas(void*) unsigned char function[16] = {};
  void (*thunk)() = nullptr;
  std::shared_ptr<void> closure;
  std::int32_t priority = 0;
  bool hasPriority = false;

  explicit operator bool() const noexcept { return thunk != nullptr; }
  // False once the target has been destroyed; such a handler is never called.
  bool IsAlive() const noexcept { return life.IsAlive(); }
  bool SameAs(const HandlerCore& other) const noexcept {
    return thunk == other.thunk && target == other.target &&
           std::memcmp(function, other.function, sizeof function) == 0;
  }
};

// A callable with identity: a member function on an object, a free function, a lambda without
// captures, or a closure. A handler whose target is a destroyed tracked object is skipped.
template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  using Thunk = R (*)(const HandlerCore&, handler_detail::Param<Args>...);

  Callback() noexcept = default;
  Callback(std::nullptr_t) noexcept {}

  // A member function on an object: `Callback(this, &Mediator::OnGoldChanged)`.
  template <class O, class M>
    requires std::is_member_function_pointer_v<M>
  Callback(O* object, M function) {
    using C = typename handler_detail::MemberOf<M>::Class;
    static_assert(sizeof(M) <= sizeof(HandlerCore::function), "member function pointer too large");
    static_assert(std::is_invocable_r_v<R, M, C*, handler_detail::Param<Args>...>,
                  "the member function does not take this handler's payloads");
    if (object == nullptr) return;
    C* target = object;
    _core.target = const_cast<std::remove_const_t<C>*>(target);
    _core.life = LifeOf(object);
    std::memcpy(_core.function, &function, sizeof(M));
    _core.thunk = reinterpret_cast<void (*)()>(static_cast<Thunk>(&CallMember<C, M>));
  }

  // A free function.
  template <class FR, class... FP>
    requires std::is_invocable_r_v<R, FR (*)(FP...), handler_detail::Param<Args>...>
  Callback(FR (*function)(FP...)) {
    using F = FR (*)(FP...);
    if (function == nullptr) return;
    std::memcpy(_core.function, &function, sizeof(F));
    _core.thunk = reinterpret_cast<void (*)()>(static_cast<Thunk>(&CallFunction<F>));
  }

  // A lambda without captures. Every evaluation of one lambda expression gives the same handler.
  template <class F>
    requires(std::is_class_v<F> && std::is_empty_v<F> && std::is_default_constructible_v<F> &&
             std::is_invocable_r_v<R, const F&, handler_detail::Param<Args>...> &&
             !std::is_same_v<F, Callback>)
  Callback(F) {
    _core.thunk = reinterpret_cast<void (*)()>(static_cast<Thunk>(&CallEmpty<F>));
  }

  // A closure: equal only to copies of itself. With an owner, it is skipped once the owner is
  // destroyed, like a member function on that owner.
  template <class F>
  static Callback Closure(F function) {
    return FromShared(std::make_shared<std::decay_t<F>>(std::move(function)), LifeId());
  }
  template <class O, class F>
  static Callback Closure(O* owner, F function) {
    return FromShared(std::make_shared<std::decay_t<F>>(std::move(function)), LifeOf(owner));
  }
  template <class F>
  static Callback FromShared(std::shared_ptr<F> function, LifeId owner) {
    Callback callback;
    callback._core.target = function.get();
    callback._core.life = owner;
    callback._core.closure = std::move(function);
    callback._core.thunk = reinterpret_cast<void (*)()>(static_cast<Thunk>(&CallClosure<F>));
    return callback;
  }

  // The handler as a list holds it.
  static Callback FromCore(HandlerCore core) noexcept {
    Callback callback;
    callback._core = std::move(core);
    return callback;
  }
  const HandlerCore& Core() const noexcept { return _core; }

  explicit operator bool() const noexcept { return static_cast<bool>(_core); }
  bool IsAlive() const noexcept { return _core.IsAlive(); }

  // A copy that priority dispatch calls in the order of `priority`, lowest first.
  Callback WithPriority(std::int32_t priority) const {
    Callback callback = *this;
    callback._core.priority = priority;
    callback._core.hasPriority = true;
    return callback;
  }

  // Calls the handler; one whose target has died is skipped (giving R's default value), and an empty
  // one fails with std::bad_function_call.
  R operator()(handler_detail::Param<Args>... args) const {
    if (!_core) throw std::bad_function_call();
    if (!_core.IsAlive()) return R();
    return Call(_core, args...);
  }

  // Calls a handler held in a list; the caller has checked that it is alive.
  static R Call(const HandlerCore& core, handler_detail::Param<Args>... args) {
    return reinterpret_cast<Thunk>(core.thunk)(core, args...);
  }

  friend bool operator==(const Callback& a, const Callback& b) noexcept { return a._core.SameAs(b._core); }

 private:
  template <class C, class M>
  static R CallMember(const HandlerCore& core, handler_detail::Param<Args>... args) {
    M function;
    std::memcpy(&function, core.function, sizeof(M));
    return std::invoke(function, static_cast<C*>(core.target), args...);
  }
  template <class F>
  static R CallFunction(const HandlerCore& core, handler_detail::Param<Args>... args) {
    F function;
    std::memcpy(&function, core.function, sizeof(F));
    return std::invoke(function, args...);
  }
  template <class F>
  static R CallEmpty(const HandlerCore&, handler_detail::Param<Args>... args) {
    return std::invoke(F(), args...);
  }
  template <class F>
  static R CallClosure(const HandlerCore& core, handler_detail::Param<Args>... args) {
    return std::invoke(*static_cast<F*>(core.target), args...);
  }

  HandlerCore _core;
};

// A handler that returns nothing and takes the payloads `Args`.
template <class... Args>
using Handler = Callback<void(Args...)>;

}  // namespace orvik::generic
