#pragma once

#include <algorithm>
#include <vector>

#include "generic/events/enevt.h"

namespace orvik::generic {

// Calls a callback list in the order of the priorities that its callbacks carry
// (`Callback::WithPriority`), lowest first, ties in subscription order; unmarked callbacks count as
// `kDefaultDispatchPriority`. A list without marked callbacks is called in its own order, unsorted.
inline constexpr std::int32_t kDefaultDispatchPriority = 0;

namespace events_detail {

// The live callbacks in priority order; empty when none is marked, so that the caller walks the list.
inline std::vector<const HandlerCore*> PriorityOrder(const HandlerSnapshot& snapshot) {
  auto items = snapshot.Items();
  std::vector<const HandlerCore*> order;
  if (std::none_of(items.begin(), items.end(), [](const HandlerCore& h) { return h.hasPriority; }))
    return order;
  order.reserve(items.size());
  for (const auto& item : items) order.push_back(&item);
  // Items lie in one array, so their addresses give the subscription order that breaks ties.
  std::sort(order.begin(), order.end(), [](const HandlerCore* a, const HandlerCore* b) {
    return a->priority != b->priority ? a->priority < b->priority : a < b;
  });
  return order;
}

template <class R, class... Args, class Visit>
void InPriorityOrder(const HandlerSnapshot& snapshot, Visit visit) {
  auto order = PriorityOrder(snapshot);
  if (order.empty()) {
    for (const auto& item : snapshot.Items()) {
      if (item.IsAlive() && !visit(item)) return;
    }
    return;
  }
  for (const auto* item : order) {
    // Checked at its turn: an earlier callback may have destroyed its target.
    if (item->IsAlive() && !visit(*item)) return;
  }
}

}  // namespace events_detail

// Calls every callback with the payloads, in priority order.
template <class... Args>
void PriorityDispatch(const Enevt<Args...>& callbacks, Args... args) {
  events_detail::InPriorityOrder<void, Args...>(callbacks.Callbacks(), [&](const HandlerCore& item) {
    Handler<Args...>::Call(item, args...);
    return true;
  });
}

namespace events_detail {

template <class... Args>
bool FirstTrue(const HandlerSnapshot& snapshot, handler_detail::Param<Args>... args) {
  bool answered = false;
  InPriorityOrder<bool, Args...>(snapshot, [&](const HandlerCore& item) {
    answered = Callback<bool(Args...)>::Call(item, args...);
    return !answered;
  });
  return answered;
}

}  // namespace events_detail

// Calls the callbacks in priority order until one answers true; false when none does.
inline bool PriorityDispatch(const Deelgat<bool>& callbacks) {
  return events_detail::FirstTrue<>(callbacks.Callbacks());
}
template <class T>
bool PriorityDispatch(const Deelgat<T, bool>& callbacks, T arg) {
  return events_detail::FirstTrue<T>(callbacks.Callbacks(), arg);
}

}  // namespace orvik::generic
