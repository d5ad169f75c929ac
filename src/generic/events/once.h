#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "generic/handlers/handler.h"

namespace orvik::generic {

// Wraps a handler so that, the first time it runs, it takes itself off its source and then does its
// work. `remove` receives the wrapper and unsubscribes it from where the caller subscribed it:
//
//   auto once = Once::Action<int>([&](const Handler<int>& h) { Closed.Unsubscribe(h); },
//                                 Handler<int>(this, &Popup::OnClosed));
//   Closed.Subscribe(once);
struct Once {
  template <class... Args>
  static Handler<Args...> Action(std::type_identity_t<std::function<void(const Handler<Args...>&)>> remove,
                                 std::type_identity_t<Handler<Args...>> action) {
    struct State {
      std::function<void(const Handler<Args...>&)> remove;
      Handler<Args...> action;
      std::weak_ptr<State> self;
      LifeId owner;

      void operator()(handler_detail::Param<Args>... args) {
        if (!remove) throw std::bad_function_call();
        // The wrapper, rebuilt from the state it shares; empty once it has run, as its own reference
        // is cleared then.
        Handler<Args...> wrapper;
        if (auto shared = self.lock()) wrapper = Handler<Args...>::FromShared(std::move(shared), owner);
        remove(wrapper);
        self.reset();
        action(args...);
      }
    };
    auto state = std::make_shared<State>();
    state->remove = std::move(remove);
    state->owner = action.Core().life;
    state->action = std::move(action);
    state->self = state;
    auto owner = state->owner;
    return Handler<Args...>::FromShared(std::move(state), owner);
  }
};

// Joins two callbacks into one that calls `first`, then `second`.
inline Handler<> CombineWith(Handler<> first, Handler<> second) {
  return Handler<>::Closure([first = std::move(first), second = std::move(second)] {
    first();
    second();
  });
}

}  // namespace orvik::generic
