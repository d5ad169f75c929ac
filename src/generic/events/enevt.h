#pragma once

#include <functional>
#include <optional>
#include <span>

#include "generic/handlers/dispatch.h"
#include "generic/handlers/handler_list.h"

namespace orvik::generic {

namespace events_detail {

// What the value-type events and hooks share: one reference to an immutable list in which a callback
// is held at most once, oldest first. Copying one copies the reference, so a copy is a snapshot.
template <class Derived, class R, class... Args>
class CallbackListValue {
 public:
  using Callback = generic::Callback<R(Args...)>;

  CallbackListValue() noexcept = default;
  // The list of one callback.
  CallbackListValue(const Callback& callback) { _list.Append(callback.Core()); }

  // Takes the callback out and puts it at the end, so it is held once.
  Derived Subscribe(const Callback& callback) {
    _list.RemoveNewest(callback.Core());
    _list.Append(callback.Core());
    return Self();
  }
  template <class O, class M>
  Derived Subscribe(O* object, M function) {
    return Subscribe(Callback(object, function));
  }
  // Subscribes the callbacks of another list as one combined callback.
  Derived Subscribe(const Derived& combined) {
    auto run = combined._list.Snapshot();
    _list.RemoveLastRun(run);
    _list.AppendAll(run);
    return Self();
  }

  Derived Unsubscribe(const Callback& callback) {
    _list.RemoveNewest(callback.Core());
    return Self();
  }
  template <class O, class M>
  Derived Unsubscribe(O* object, M function) {
    return Unsubscribe(Callback(object, function));
  }
  Derived Unsubscribe(const Derived& combined) {
    _list.RemoveLastRun(combined._list.Snapshot());
    return Self();
  }

  Derived Please(bool subscribe, const Callback& callback) {
    return subscribe ? Subscribe(callback) : Unsubscribe(callback);
  }
  template <class O, class M>
  Derived Please(bool subscribe, O* object, M function) {
    return Please(subscribe, Callback(object, function));
  }

  Derived Free() noexcept {
    _list.Clear();
    return Self();
  }
  // True when a subscribed callback can still be called.
  bool Any() const noexcept { return _list.AnyAlive(); }
  std::size_t Count() const noexcept { return _list.Count(); }
  // The callbacks as they stand now, in order.
  HandlerSnapshot Callbacks() const noexcept { return _list.Snapshot(); }

  friend Derived operator+(const Derived& event, const Callback& callback) {
    Derived copy = event;
    copy.Subscribe(callback);
    return copy;
  }
  friend Derived operator-(const Derived& event, const Callback& callback) {
    Derived copy = event;
    copy.Unsubscribe(callback);
    return copy;
  }

 protected:
  Derived Self() const { return static_cast<const Derived&>(*this); }
  HandlerListCore _list;
};

}  // namespace events_detail

// An event that the announcing object holds as a public field; listeners subscribe to the field in
// place and the owner calls it. Callbacks run oldest first, and subscribing again moves one to the end.
template <class... Args>
class Enevt : public events_detail::CallbackListValue<Enevt<Args...>, void, Args...> {
  using Base = events_detail::CallbackListValue<Enevt<Args...>, void, Args...>;

 public:
  using Base::Base;

  // Calls the subscribers; fails with std::bad_function_call when there are none.
  void Invoke(Args... args) const {
    HandlerWalk walk(this->_list);
    if (walk.Empty()) throw std::bad_function_call();
    handler_detail::CallForward<Args...>(walk.Items(), args...);
  }
  // Calls the subscribers, if any.
  void Dispatch(Args... args) const {
    HandlerWalk walk(this->_list);
    handler_detail::CallForward<Args...>(walk.Items(), args...);
  }
  // Once-only notification: clears the event, then calls what it held.
  void Execute(Args... args) {
    auto snapshot = this->_list.TakeAll();
    handler_detail::CallForward<Args...>(snapshot.Items(), args...);
  }
  void Dispose() noexcept { this->_list.Clear(); }
};

template <class... Types>
class Deelgat;

namespace events_detail {

template <class Derived, class R, class... Args>
class HookValue : public CallbackListValue<Derived, R, Args...> {
  using Base = CallbackListValue<Derived, R, Args...>;

 public:
  using Base::Base;

  // Runs every callback and returns the last one's result; fails with std::bad_function_call when
  // there are none.
  R Invoke(Args... args) const {
    HandlerWalk walk(this->_list);
    if (walk.Empty()) throw std::bad_function_call();
    return CallAll(walk.Items(), args...);
  }
  // The same, giving the result type's default value when there are no callbacks.
  R Dispatch(Args... args) const {
    HandlerWalk walk(this->_list);
    return CallAll(walk.Items(), args...);
  }

 protected:
  static R CallAll(std::span<const HandlerCore> items, handler_detail::Param<Args>... args) {
    R result{};
    for (const auto& item : items) {
      if (item.IsAlive()) result = generic::Callback<R(Args...)>::Call(item, args...);
    }
    return result;
  }
};

}  // namespace events_detail

// A hook whose callbacks take nothing and return an `R`.
template <class R>
class Deelgat<R> : public events_detail::HookValue<Deelgat<R>, R> {
  using Base = events_detail::HookValue<Deelgat<R>, R>;

 public:
  using Base::Base;

  // Clears the hook, then runs what it held; fails with std::bad_function_call when it held nothing.
  R Execute() {
    auto snapshot = this->_list.TakeAll();
    if (snapshot.Empty()) throw std::bad_function_call();
    return Base::CallAll(snapshot.Items());
  }
};

// A hook whose callbacks take a `T` and return an `R`.
template <class T, class R>
class Deelgat<T, R> : public events_detail::HookValue<Deelgat<T, R>, R, T> {
  using Base = events_detail::HookValue<Deelgat<T, R>, R, T>;

 public:
  using Base::Base;
};

}  // namespace orvik::generic
