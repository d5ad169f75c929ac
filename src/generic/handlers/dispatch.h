#pragma once

#include <span>

#include "generic/handlers/handler.h"

namespace orvik::generic::handler_detail {

// Calls the live handlers of a snapshot, oldest first or newest first. Each handler's target is
// checked just before its call, so one destroyed by an earlier handler of the same dispatch is skipped.
template <class... Args>
void CallForward(std::span<const HandlerCore> items, Param<Args>... args) {
  for (const auto& item : items) {
    if (item.IsAlive()) Handler<Args...>::Call(item, args...);
  }
}

template <class... Args>
void CallBackward(std::span<const HandlerCore> items, Param<Args>... args) {
  for (auto i = items.size(); i-- > 0;) {
    if (items[i].IsAlive()) Handler<Args...>::Call(items[i], args...);
  }
}

}  // namespace orvik::generic::handler_detail
