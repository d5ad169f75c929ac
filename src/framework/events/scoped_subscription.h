// A subscription to one event that lasts as long as this object: a routine that waits for an event
// holds one in its frame, so that however the routine ends (run out, broken, or stopped with its
// screen) the handler, which may write to the routine's locals, goes with them.
#pragma once

#include <utility>

#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"

namespace orvik::framework {

template <class TEventGroup, EventOf<TEventGroup> TEvent>
class ScopedSubscription {
 public:
  ScopedSubscription(INotifier<TEventGroup>* notifier, typename TEvent::Handler handler)
      : _notifier(notifier), _life(generic::LifeOf(notifier)), _handler(std::move(handler)) {
    if (_notifier != nullptr) _notifier->template Subscribe<TEvent>(_handler);
  }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ~ScopedSubscription() { End(); }

  // Unsubscribes now; later calls do nothing. A notifier destroyed first is left alone.
  void End() {
    INotifier<TEventGroup>* notifier = std::exchange(_notifier, nullptr);
    if (notifier != nullptr && _life.IsAlive()) notifier->template Unsubscribe<TEvent>(_handler);
  }

 private:
  INotifier<TEventGroup>* _notifier;
  generic::LifeId _life;
  typename TEvent::Handler _handler;
};

// `auto waiting = SubscribeWhile<Events::Done>(Notifier, handler);` in a routine's body.
template <class TEvent, class TEventGroup>
  requires EventOf<TEvent, TEventGroup>
[[nodiscard]] ScopedSubscription<TEventGroup, TEvent> SubscribeWhile(INotifier<TEventGroup>* notifier,
                                                                     typename TEvent::Handler handler) {
  return ScopedSubscription<TEventGroup, TEvent>(notifier, std::move(handler));
}

}  // namespace orvik::framework
