#pragma once

#include <memory>
#include <vector>

#include "framework/events/event.h"

namespace orvik::framework {

// The event objects of one notifier, one per event type, made on first use and kept for its life.
class EventAggregator {
 public:
  EventBase& GetEvent(const EventType& type) {
    if (type.index < _events.size()) {
      if (auto* event = _events[type.index].get()) return *event;
    }
    return MakeEvent(type);
  }
  template <class TEvent>
  TEvent& GetEvent() {
    return static_cast<TEvent&>(GetEvent(EventTypeOf<TEvent>()));
  }

 private:
  // Out of the way of every notification after an event's first.
  [[gnu::noinline]] EventBase& MakeEvent(const EventType& type) {
    if (type.index >= _events.size()) _events.resize(type.index + 1);
    auto& slot = _events[type.index];
    if (!slot) slot = type.make();
    return *slot;
  }

  // Indexed by the event type's process-wide index.
  std::vector<std::unique_ptr<EventBase>> _events;
};

}  // namespace orvik::framework
