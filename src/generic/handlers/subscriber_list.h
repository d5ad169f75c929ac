#pragma once

#include "generic/debug/errors.h"
#include "generic/handlers/dispatch.h"
#include "generic/handlers/handler_list.h"

namespace orvik::generic {

// The subscribers of one typed event: newest subscription called first, a handler subscribed twice is
// called twice, and unsubscribing takes out the oldest equal subscription.
template <class... Args>
class SubscriberList {
 public:
  // An empty handler is refused: it would be a subscription that can never be called or removed.
  void Subscribe(const Handler<Args...>& handler) {
    if (!handler) throw ArgumentError("delegate");
    _core.Append(handler.Core());
  }
  template <class O, class M>
  void Subscribe(O* object, M function) {
    Subscribe(Handler<Args...>(object, function));
  }

  bool Unsubscribe(const Handler<Args...>& handler) { return _core.RemoveOldest(handler.Core()); }
  template <class O, class M>
  bool Unsubscribe(O* object, M function) {
    return Unsubscribe(Handler<Args...>(object, function));
  }

  void Please(bool subscribe, const Handler<Args...>& handler) {
    subscribe ? Subscribe(handler) : static_cast<void>(Unsubscribe(handler));
  }
  template <class O, class M>
  void Please(bool subscribe, O* object, M function) {
    Please(subscribe, Handler<Args...>(object, function));
  }

  // The payloads are copied once here, so that a handler that replaces where they came from cannot
  // change what later handlers receive.
  void Dispatch(Args... args) const {
    HandlerWalk walk(_core);
    handler_detail::CallBackward<Args...>(walk.Items(), args...);
  }

  bool Empty() const noexcept { return _core.Empty(); }
  std::size_t Count() const noexcept { return _core.Count(); }
  void Clear() noexcept { _core.Clear(); }

 private:
  HandlerListCore _core;
};

}  // namespace orvik::generic
