#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "framework/core/type_id.h"
#include "generic/debug/errors.h"
#include "generic/handlers/subscriber_list.h"

namespace orvik::framework {

// The marker that every event family extends: `struct ICurrencyEvent : IEventGroup {};`.
struct IEventGroup {};

// Base of the one event object that a notifier keeps per event type.
class EventBase {
 public:
  virtual ~EventBase() = default;

 protected:
  EventBase() = default;
};

// What the type-erased cores know of an event type: its identity, a small index that is fixed for the
// process, and how to make its event object.
struct EventType {
  TypeId id;
  std::size_t index;
  std::unique_ptr<EventBase> (*make)();
};

namespace detail {
std::size_t NextEventIndex();
}  // namespace detail

template <class TEvent>
const EventType& EventTypeOf() {
  static const EventType type{TypeId::Of<TEvent>(), detail::NextEventIndex(),
                              []() -> std::unique_ptr<EventBase> { return std::make_unique<TEvent>(); }};
  return type;
}

// An event of the family TFamily with the payloads Ts: `struct GoldChanged : Event<ICurrencyEvent, Quad>
// {};`. Its subscribers are called newest first, each with the payloads; a handler subscribed twice is called
// twice.
template <class TFamily, class... Ts>
class Event : public TFamily, public EventBase {
  static_assert(std::is_base_of_v<IEventGroup, TFamily>, "the first argument of an event is its family");
  static_assert(sizeof...(Ts) <= 3, "an event carries at most three payloads");

 public:
  using Family = TFamily;
  using EventSignature = Event;
  using Handler = generic::Handler<Ts...>;

  void Dispatch(const Ts&... payloads) const { _subscribers.Dispatch(payloads...); }
  void Subscribe(const Handler& handler) {
    if (!handler) throw generic::ArgumentError("delegate");
    _subscribers.Subscribe(handler);
  }
  void Unsubscribe(const Handler& handler) { _subscribers.Unsubscribe(handler); }
  std::size_t SubscriberCount() const { return _subscribers.Count(); }

 private:
  generic::SubscriberList<Ts...> _subscribers;
};

// True for an event type of the family TFamily.
template <class TEvent, class TFamily>
concept EventOf = std::is_base_of_v<EventBase, TEvent> && std::is_base_of_v<TFamily, TEvent> &&
                  std::is_same_v<typename TEvent::Family, TFamily>;

}  // namespace orvik::framework
