#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "framework/commands/command_binder.h"
#include "framework/container/dependent.h"
#include "framework/container/factory_container.h"
#include "framework/events/event.h"
#include "framework/events/event_aggregator.h"
#include "generic/lifetime/tracked.h"

namespace orvik::framework {

// The binding operations of one event family; the templates check the types and forward to a core.
template <class TEventGroup>
class ICommandBinder {
 public:
  virtual ~ICommandBinder() = default;

  // The bindings that these operations change; null where nothing is recorded.
  virtual CommandBinder* Bindings() = 0;

  template <EventOf<TEventGroup> TEvent, class TCommand>
  void Bind() {
    if (auto* binder = Bindings()) binder->template Bind<TEvent, TCommand>();
  }
  template <EventOf<TEventGroup> TEvent, class TCommand, class TId>
  void BindById(const TId& id) {
    if (auto* binder = Bindings()) binder->template BindById<TEvent, TCommand>(id);
  }
  template <EventOf<TEventGroup> TEvent, class TCommand>
  void Unbind() {
    if (auto* binder = Bindings()) binder->template Unbind<TEvent, TCommand>();
  }
  template <EventOf<TEventGroup> TEvent, class TCommand, class TId>
  void Unbind(const TId& id) {
    if (auto* binder = Bindings()) binder->template Unbind<TEvent, TCommand>(id);
  }
};

// The notifier of one event family, as components hold it: `DEPENDENCY(INotifier<ICurrencyEvent>, Currency)`.
// Notifying an event runs its bound commands, then calls its subscribers, newest first.
template <class TEventGroup>
class INotifier : public ICommandBinder<TEventGroup> {
 public:
  // The event objects; null where nothing is recorded.
  virtual EventAggregator* Events() = 0;

  // The payloads are copied first, so that they stay valid whatever a command or a handler replaces.
  template <EventOf<TEventGroup> TEvent, class... A>
  void Notify(A&&... payloads) {
    NotifyAs<TEvent>(static_cast<typename TEvent::EventSignature*>(nullptr), std::forward<A>(payloads)...);
  }

  template <EventOf<TEventGroup> TEvent>
  void Subscribe(const typename TEvent::Handler& handler) {
    if (auto* events = Events()) events->template GetEvent<TEvent>().Subscribe(handler);
  }
  template <EventOf<TEventGroup> TEvent, class O, class M>
  void Subscribe(O* object, M function) {
    Subscribe<TEvent>(typename TEvent::Handler(object, function));
  }
  template <EventOf<TEventGroup> TEvent>
  void Unsubscribe(const typename TEvent::Handler& handler) {
    if (auto* events = Events()) events->template GetEvent<TEvent>().Unsubscribe(handler);
  }
  template <EventOf<TEventGroup> TEvent, class O, class M>
  void Unsubscribe(O* object, M function) {
    Unsubscribe<TEvent>(typename TEvent::Handler(object, function));
  }
  // Subscribes or unsubscribes, so that a component handles all its events in one `Please(bool)`.
  template <EventOf<TEventGroup> TEvent>
  void Please(bool subscribe, const typename TEvent::Handler& handler) {
    subscribe ? Subscribe<TEvent>(handler) : Unsubscribe<TEvent>(handler);
  }
  template <EventOf<TEventGroup> TEvent, class O, class M>
  void Please(bool subscribe, O* object, M function) {
    Please<TEvent>(subscribe, typename TEvent::Handler(object, function));
  }

 private:
  template <class TEvent, class F, class... Ts, class... A>
  void NotifyAs(Event<F, Ts...>*, A&&... payloads) {
    static_assert(sizeof...(A) == sizeof...(Ts), "the event takes another number of payloads");
    const std::tuple<Ts...> values(std::forward<A>(payloads)...);
    // The event's type is looked up once for both.
    const EventType& type = EventTypeOf<TEvent>();
    if (_notifyBindings) _notifyBindings->Run(type, values);
    if (_notifyEvents) {
      auto& event = static_cast<TEvent&>(_notifyEvents->GetEvent(type));
      std::apply([&](const Ts&... copies) { event.Dispatch(copies...); }, values);
    }
  }

 protected:
  // What Notify reaches without a virtual call; the implementation keeps them equal to Bindings() and
  // Events().
  CommandBinder* _notifyBindings = nullptr;
  EventAggregator* _notifyEvents = nullptr;
};

// The one notifier of a family, registered as the singleton for INotifier<TEventGroup>. Tracked, so that
// what outlives it at shutdown knows.
template <class TEventGroup>
class Notifier : public INotifier<TEventGroup>, public IDependent, public generic::Tracked {
 public:
  // The container from which bound commands get their dependencies.
  DEPENDENCY(IGlobalContainer, GlobalContainer);

  CommandBinder* Bindings() override { return _binder.get(); }
  EventAggregator* Events() override { return &_events; }

  Notifier() {
    this->_notifyBindings = _binder.get();
    this->_notifyEvents = &_events;
  }

  // Bindings start afresh with each injection.
  void OnInjected() override {
    // The old binder lives on until the next injection: a walk over it may be running.
    _previousBinder = std::exchange(_binder, std::make_unique<CommandBinder>(GlobalContainer.Get()));
    this->_notifyBindings = _binder.get();
  }

 private:
  EventAggregator _events;
  std::unique_ptr<CommandBinder> _binder = std::make_unique<CommandBinder>(nullptr);
  std::unique_ptr<CommandBinder> _previousBinder;
};

// A notifier that records nothing: notifications run no command and call no handler.
template <class TEventGroup>
class EmptyNotifier final : public INotifier<TEventGroup> {
 public:
  CommandBinder* Bindings() override { return nullptr; }
  EventAggregator* Events() override { return nullptr; }
};

// The application-wide event family.
struct IGlobalEvent : IEventGroup {};

}  // namespace orvik::framework
