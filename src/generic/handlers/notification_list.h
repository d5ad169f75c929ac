#pragma once

#include "generic/handlers/dispatch.h"
#include "generic/handlers/handler_list.h"

namespace orvik::generic {

// A plain multicast list: raised oldest first, a handler added twice is called twice, and removing
// takes out the most recently added equal handler.
template <class... Args>
class NotificationList {
 public:
  void Add(const Handler<Args...>& handler) { _core.Append(handler.Core()); }
  template <class O, class M>
  void Add(O* object, M function) {
    Add(Handler<Args...>(object, function));
  }

  bool Remove(const Handler<Args...>& handler) { return _core.RemoveNewest(handler.Core()); }
  template <class O, class M>
  bool Remove(O* object, M function) {
    return Remove(Handler<Args...>(object, function));
  }

  void Please(bool add, const Handler<Args...>& handler) {
    add ? Add(handler) : static_cast<void>(Remove(handler));
  }
  template <class O, class M>
  void Please(bool add, O* object, M function) {
    Please(add, Handler<Args...>(object, function));
  }

  void Raise(Args... args) const {
    HandlerWalk walk(_core);
    handler_detail::CallForward<Args...>(walk.Items(), args...);
  }

  bool Empty() const noexcept { return _core.Empty(); }
  std::size_t Count() const noexcept { return _core.Count(); }
  void Clear() noexcept { _core.Clear(); }

 private:
  HandlerListCore _core;
};

}  // namespace orvik::generic
