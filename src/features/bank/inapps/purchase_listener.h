// The store's purchase results, queued from any thread and handed to the game on the main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/purchases.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::features::bank {

ORVIK_ENUM(PurchaseEventType, std::int32_t, Undefined = 0, Cancelled = 1, Failed = 2, ValidationFailed = 3,
           Succeeded = 4, Restored = 5, RestoreSuccessed = 6, RestoreFailed = 7)

// Why a purchase was not launched, what became of it, and what became of a restore.
ORVIK_ENUM(InAppAbortReason, std::int32_t, Undefined = 0, ControllerNotInitialized = 1, ProductIdIsBlank = 2,
           ProductNotFound = 3)
ORVIK_ENUM(InAppPurchaseResult, std::int32_t, Undefined = 0, PurchaseSucceeded = 1, PurchaseFailed = 2,
           PurchaseValidationFailed = 3, PurchaseCancelled = 4)
ORVIK_ENUM(InAppRestoreResult, std::int32_t, Undefined = 0, SinglePurchaseRestoredSuccessfully = 1,
           AllPurchasesRestoredSuccessfully = 2, RestoreFailed = 3)

// One result of the store; what the result does not carry stays empty.
struct PurchaseEvent {
  PurchaseEventType Type = PurchaseEventType::Undefined;
  std::optional<std::string> ExternalId;
  ostrel::ProductPtr Product;
  ostrel::PurchasePtr Purchase;
  std::string ErrorMessage;
  ostrel::FailedPurchaseResolution Resolution = ostrel::FailedPurchaseResolution::Unknown;
};

// The listener that the store, the web shell and the desktop store client report to. Each report is
// only queued; `Process` hands them out one at a time, one handler a frame, in the order they came.
class PurchaseListener final : public ostrel::IPurchaseListener {
 public:
  using Handler = std::function<void(const PurchaseEvent&)>;

  void OnPurchaseCancelled(const ostrel::ProductPtr& product) override;
  void OnPurchaseFailed(const ostrel::ProductPtr& product, std::optional<std::string> externalId,
                        const std::string& errorMessage,
                        ostrel::FailedPurchaseResolution resolution) override;
  void OnPurchaseValidationFailed(const ostrel::ProductPtr& product) override;
  void OnPurchaseSucceeded(const ostrel::ProductPtr& product, const ostrel::PurchasePtr& purchase) override;
  void OnPurchaseRestored(const ostrel::ProductPtr& product, const ostrel::PurchasePtr& purchase) override;
  void OnRestoreFinishedSuccessfully() override;
  void OnRestoreFailed(const std::string& errorMessage) override;

  // Handlers of one type run in the order they were added; there is no removal. A handler given an
  // owner is dropped, without costing a frame, once its owner is destroyed, so that a game started
  // again in the same process does not leave the old game's reactions in the way.
  void AddCallback(PurchaseEventType type, Handler handler, const generic::Tracked* owner = nullptr);
  // The draining routine, for the life of the process; main thread only.
  generic::Steps Process();
  // Events waiting to be handed out.
  std::size_t Pending() const;
  // Drops the events waiting: a game's end calls it, since they answer that game's purchases and the
  // next game in the process drains the same queue.
  void DropPending();

 private:
  void Enqueue(PurchaseEvent event);
  std::optional<PurchaseEvent> Dequeue();

  mutable std::mutex _lock;
  std::deque<PurchaseEvent> _events;
  struct Registered {
    Handler handler;
    bool owned = false;
    generic::Ref<const generic::Tracked> owner;
  };
  std::map<PurchaseEventType, std::vector<Registered>> _callbacks;
};

}  // namespace orvik::features::bank
