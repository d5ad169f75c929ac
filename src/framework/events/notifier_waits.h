#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/enumerator.h"

namespace orvik::framework {

namespace detail {

// A notifier reached only while it lives: a wait may outlast the container at shutdown.
template <class TEventGroup>
class NotifierHold {
 public:
  explicit NotifierHold(INotifier<TEventGroup>& notifier)
      : _notifier(&notifier), _life(generic::LifeOf(&notifier)) {}
  INotifier<TEventGroup>* Get() const { return _life.IsAlive() ? _notifier : nullptr; }

 private:
  INotifier<TEventGroup>* _notifier;
  generic::LifeId _life;
};

}  // namespace detail

// Keeps a routine waiting until the event has been raised once since the wait was made; the payload is
// not delivered. It subscribes when made and unsubscribes on the raise, or when it is abandoned.
template <class TEventGroup, class TEvent>
class WaitingForEvent final : public generic::IEnumerator, public generic::Tracked {
 public:
  explicit WaitingForEvent(INotifier<TEventGroup>& notifier) : _notifier(notifier) {
    notifier.template Subscribe<TEvent>(MakeHandler(static_cast<typename TEvent::EventSignature*>(nullptr)));
    _subscribed = true;
  }
  WaitingForEvent(const WaitingForEvent&) = delete;
  WaitingForEvent& operator=(const WaitingForEvent&) = delete;
  ~WaitingForEvent() override { Unsubscribe(); }

  bool MoveNext() override { return !_flag; }
  // Cancels the wait: it unsubscribes and waits for ever.
  void Reset() {
    _flag = false;
    Unsubscribe();
  }

 private:
  template <class F, class... Ts>
  typename TEvent::Handler MakeHandler(Event<F, Ts...>*) {
    return typename TEvent::Handler(this, &WaitingForEvent::template Action<Ts...>);
  }
  template <class... Ts>
  void Action(const Ts&...) {
    _flag = true;
    Unsubscribe();
  }
  void Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto* notifier = _notifier.Get()) {
      notifier->template Unsubscribe<TEvent>(
          MakeHandler(static_cast<typename TEvent::EventSignature*>(nullptr)));
    }
  }

  detail::NotifierHold<TEventGroup> _notifier;
  bool _flag = false;
  bool _subscribed = false;
};

// A wait to yield from a routine: `co_yield WaitingFor<UIEvents::PopupClosed>(*UINotifier);`.
template <class TEvent, class TEventGroup>
std::shared_ptr<generic::IEnumerator> WaitingFor(INotifier<TEventGroup>& notifier) {
  return std::make_shared<WaitingForEvent<TEventGroup, TEvent>>(notifier);
}

// Subscribes at its first step, waits until the event has been raised, unsubscribes, and then calls the
// action with the payloads of the latest raise, in a step of its own rather than inside the dispatch.
// Abandoned while it waits, it unsubscribes.
template <class TEventGroup, class TEvent, class... Ts>
class NotifierWait final : public generic::IEnumerator, public generic::Tracked {
 public:
  using Action = std::function<void(Ts...)>;

  NotifierWait(INotifier<TEventGroup>& notifier, Action action)
      : _notifier(notifier), _action(std::move(action)) {}
  NotifierWait(const NotifierWait&) = delete;
  NotifierWait& operator=(const NotifierWait&) = delete;
  ~NotifierWait() override { Unsubscribe(); }

  bool MoveNext() override {
    if (_ended) return false;
    if (!_subscribed) {
      // An error from here on leaves the wait ended.
      _ended = true;
      if (auto* notifier = _notifier.Get()) notifier->template Subscribe<TEvent>(Handler());
      _subscribed = true;
      _ended = false;
    }
    if (!_payloads) return true;
    _ended = true;
    Unsubscribe();
    if (_action) std::apply(_action, std::move(*_payloads));
    return false;
  }

 private:
  typename TEvent::Handler Handler() { return typename TEvent::Handler(this, &NotifierWait::OnRaised); }
  void OnRaised(const Ts&... payloads) { _payloads.emplace(payloads...); }
  void Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (auto* notifier = _notifier.Get()) notifier->template Unsubscribe<TEvent>(Handler());
  }

  detail::NotifierHold<TEventGroup> _notifier;
  Action _action;
  std::optional<std::tuple<Ts...>> _payloads;
  bool _subscribed = false;
  bool _ended = false;
};

namespace detail {
template <class TEventGroup, class TEvent, class F, class... Ts>
std::shared_ptr<generic::IEnumerator> MakeNotifierWait(
    INotifier<TEventGroup>& notifier, Event<F, Ts...>*,
    std::type_identity_t<std::function<void(Ts...)>> action) {
  return std::make_shared<NotifierWait<TEventGroup, TEvent, Ts...>>(notifier, std::move(action));
}
}  // namespace detail

// `co_yield WaitAndRun<GameEvents::Loaded>(*Notifier, [](int level) { ... });` runs the action at the step
// after the event came.
template <class TEvent, class TEventGroup, class F>
std::shared_ptr<generic::IEnumerator> WaitAndRun(INotifier<TEventGroup>& notifier, F action) {
  return detail::MakeNotifierWait<TEventGroup, TEvent>(
      notifier, static_cast<typename TEvent::EventSignature*>(nullptr), std::move(action));
}

}  // namespace orvik::framework
