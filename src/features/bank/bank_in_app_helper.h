// Carries one real-money purchase of one lot from the purchase command to the lot's issue: the
// player's progress reaches the server first, then the store is asked, and the lot is issued once
// the store's purchase of this very lot is finished.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/bank_events.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBankConfig;
}  // namespace orvik::config

namespace orvik::framework {
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IBankHelper;
class IInAppController;
}  // namespace orvik::model

namespace orvik::net {
class IValidationController;
}  // namespace orvik::net

namespace orvik::ui {
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class BankInAppHelper final : public framework::IDependent,
                              public generic::Tracked,
                              public std::enable_shared_from_this<BankInAppHelper> {
 public:
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(model::IInAppController, InAppController);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(ui::ISpinner, Spinner);

  // A helper gone while it waited, as when the game stops, waits no longer.
  ~BankInAppHelper() override {
    if (_subscribed) --_waiting;
  }
  // The helpers now waiting for their purchase's end; a purchase that ends with none waiting was made
  // in an earlier run.
  static int Waiting() { return _waiting; }

  // Built up by `container`; inert, keeping neither the lot nor the callback, while the progress
  // sync is offline.
  static std::shared_ptr<BankInAppHelper> Create(framework::IFactoryContainer& container, std::int32_t lotId,
                                                 std::function<void(bool)> onResult);

  // Starts the issue; the routine keeps the helper alive until it ends.
  void Launch(bool popup, bool altPayment);
  // Ends the purchase where it waits, without a result; twice is harmless.
  void StopRoutine();

  std::int32_t LotId() const { return _lotID; }
  bool Running() const { return _issueRoutine != nullptr; }

 private:
  static generic::Steps Issue(std::shared_ptr<BankInAppHelper> self, bool popup, bool altPayment);
  generic::Steps CommonIssueActions(model::BankEvents::Entry entry, bool altPayment,
                                    std::shared_ptr<bool> result);
  void Report(const model::BankEvents::Entry& entry, const std::string& status);
  void Result(bool success);
  void PleaseReactions(bool subscribe);
  void OnPurchased(const model::BankEvents::Product& product, const model::BankEvents::Purchase& purchase);
  void OnCancelled(const model::BankEvents::Product& product, const std::string& message);
  void OnFailed(const model::BankEvents::Product& product, const std::string& message);
  void OnAborted(const model::BankEvents::Entry& entry, const model::BankEvents::Product& product,
                 const std::string& message);
  void OnGameStopped(model::StopArgs args);

  std::int32_t _lotID = -1;
  std::function<void(bool)> _onResult;
  std::shared_ptr<generic::IRoutine> _issueRoutine;
  model::BankEvents::Product _productArg;
  std::string _buyingInappId;
  bool _subscribed = false;
  static inline int _waiting = 0;
};

}  // namespace orvik::features::bank
