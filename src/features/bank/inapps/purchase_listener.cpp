/*
 * Each report of the store is packed into a `PurchaseEvent` and appended to a queue, and the
 * `Process` routine takes events off the front and runs the handlers registered for their type.
 * `_lock` guards the queue alone, so reports may come from any thread, while `_callbacks` is used
 * without it and `AddCallback` belongs on the thread that runs `Process`. Handlers are looked up
 * when an event is taken, so one added after the report but before that still receives it.
 */
#include "features/bank/inapps/purchase_listener.h"

#include <utility>

namespace orvik::features::bank {

void PurchaseListener::OnPurchaseCancelled(const ostrel::ProductPtr& product) {
  Enqueue({.Type = PurchaseEventType::Cancelled, .Product = product});
}

void PurchaseListener::OnPurchaseFailed(const ostrel::ProductPtr& product,
                                        std::optional<std::string> externalId,
                                        const std::string& errorMessage,
                                        ostrel::FailedPurchaseResolution resolution) {
  Enqueue({.Type = PurchaseEventType::Failed,
           .ExternalId = std::move(externalId),
           .Product = product,
           .ErrorMessage = errorMessage,
           .Resolution = resolution});
}

void PurchaseListener::OnPurchaseValidationFailed(const ostrel::ProductPtr& product) {
  Enqueue({.Type = PurchaseEventType::ValidationFailed, .Product = product});
}

void PurchaseListener::OnPurchaseSucceeded(const ostrel::ProductPtr& product,
                                           const ostrel::PurchasePtr& purchase) {
  Enqueue({.Type = PurchaseEventType::Succeeded, .Product = product, .Purchase = purchase});
}

void PurchaseListener::OnPurchaseRestored(const ostrel::ProductPtr& product,
                                          const ostrel::PurchasePtr& purchase) {
  Enqueue({.Type = PurchaseEventType::Restored, .Product = product, .Purchase = purchase});
}

void PurchaseListener::OnRestoreFinishedSuccessfully() {
  Enqueue({.Type = PurchaseEventType::RestoreSuccessed});
}

void PurchaseListener::OnRestoreFailed(const std::string& errorMessage) {
  Enqueue({.Type = PurchaseEventType::RestoreFailed, .ErrorMessage = errorMessage});
}

void PurchaseListener::AddCallback(PurchaseEventType type, Handler handler, const generic::Tracked* owner) {
  if (!handler) return;
  // `owned` is kept beside the reference because an empty reference alone cannot tell a handler
  // added without an owner from one whose owner is gone.
  _callbacks[type].push_back(
      {std::move(handler), owner != nullptr, generic::Ref<const generic::Tracked>(owner)});
}

std::size_t PurchaseListener::Pending() const {
  std::lock_guard guard(_lock);
  return _events.size();
}

// An event that `Process` has already taken is no longer in the queue and still goes to its
// remaining handlers.
void PurchaseListener::DropPending() {
  std::lock_guard guard(_lock);
  _events.clear();
}

void PurchaseListener::Enqueue(PurchaseEvent event) {
  std::lock_guard guard(_lock);
  _events.push_back(std::move(event));
}

// The event is moved out under the lock and handled after its release, so a handler may cause a
// new report without deadlocking on the non-recursive mutex.
std::optional<PurchaseEvent> PurchaseListener::Dequeue() {
  std::lock_guard guard(_lock);
  if (_events.empty()) return std::nullopt;
  PurchaseEvent event = std::move(_events.front());
  _events.pop_front();
  return event;
}

generic::Steps PurchaseListener::Process() {
  while (true) {
    // Waiting comes first so that every `continue` below costs a frame; otherwise an empty queue
    // would spin without returning control. An event with two handlers taken in frame 10 runs them
    // in frames 10 and 11, and the next event is taken in frame 13.
    co_yield generic::NextFrame();
    std::optional<PurchaseEvent> event = Dequeue();
    if (!event) continue;
    auto found = _callbacks.find(event->Type);
    // An event whose type has no handlers is discarded, not kept for later.
    if (found == _callbacks.end()) continue;
    std::erase_if(found->second, [](const Registered& entry) { return entry.owned && !entry.owner; });
    // A handler may add handlers: walk a copy of the list as it stood.
    std::vector<Registered> handlers = found->second;
    for (const Registered& entry : handlers) {
      // Checked again because frames pass between handlers, and an owner alive when the list was
      // copied may be gone by its turn.
      if (entry.owned && !entry.owner) continue;
      entry.handler(*event);
      co_yield generic::NextFrame();
    }
  }
}

}  // namespace orvik::features::bank
