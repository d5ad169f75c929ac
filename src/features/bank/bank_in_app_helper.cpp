/*
 * Runs one purchase as a coroutine that checks the lot, flushes the player's progress, asks the
 * store and then waits for a bank event that names this lot as bought. The event handlers and the
 * routine meet in the helper's fields: a matching purchase fills the product the routine waits
 * for, while a cancel, failure or abort answers the requester and breaks the routine from outside.
 * Endings go through StopRoutine, which drops the callback and the lot, so a result has to be
 * given before it.
 */
#include "features/bank/bank_in_app_helper.h"

#include <utility>

#include "backend_sdk/core/purchases.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/loot/loot_base.h"
#include "framework/container/factory_container.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "model/bank/bank_helper.h"
#include "model/bank/in_app_controller.h"
#include "model/events/global_events.h"
#include "net/sync/validation_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using model::BankEvents;

std::shared_ptr<BankInAppHelper> BankInAppHelper::Create(framework::IFactoryContainer& container,
                                                         std::int32_t lotId,
                                                         std::function<void(bool)> onResult) {
  auto helper = std::make_shared<BankInAppHelper>();
  container.BuildUp(*helper);
  // An offline helper takes no lot, so its launch ends at once; it still keeps the callback, so
  // that the requester hears that end once.
  helper->_onResult = std::move(onResult);
  if (helper->ValidationController->Connected()) {
    // Subscribed at creation rather than at launch, so a game stop also clears a helper that has
    // not been launched yet. StopRoutine takes the subscription off again.
    helper->GlobalNotifier->Subscribe<model::GlobalEvents::GameStopped>(helper.get(),
                                                                        &BankInAppHelper::OnGameStopped);
    helper->_lotID = lotId;
  }
  return helper;
}

void BankInAppHelper::Launch(bool popup, bool altPayment) {
  _issueRoutine = RoutineExecutor->StartRoutine(Issue(shared_from_this(), popup, altPayment));
  // If the routine ends inside StartRoutine, Issue has already cleared the field and the
  // assignment above puts the finished routine back. Without this line Running would go on
  // answering true.
  if (_issueRoutine && _issueRoutine->IsFinished()) _issueRoutine = nullptr;
}

generic::Steps BankInAppHelper::Issue(std::shared_ptr<BankInAppHelper> self, bool popup, bool altPayment) {
  auto info = self->_lotID > 0 ? self->BankHelper->GetItemInfo(self->_lotID) : nullptr;
  // Status reports carry an entry even when no lot was found, so the mock one is used then.
  BankEvents::Entry entry =
      info && info->Entry() ? BankEvents::Entry(info->Entry()) : BankEvents::MockBankEnry();
  const auto* bankEntry = info ? info->Entry().get() : nullptr;
  if (bankEntry == nullptr || !bankEntry->IsRealMoney()) {
    // Cleared before StopRoutine, which would otherwise ask the executor to stop the very routine
    // that is executing this line.
    self->_issueRoutine = nullptr;
    self->Result(false);
    self->StopRoutine();
    self->Report(entry, "Null or non-cash");
    co_return;
  }
  // Real-money lots of other kinds are turned down here, before any progress is flushed or the
  // store is asked.
  if (bankEntry->BankItemType != config::BankItemType::VIP &&
      bankEntry->BankItemType != config::BankItemType::Packs) {
    self->_issueRoutine = nullptr;
    self->Result(false);
    self->StopRoutine();
    self->Report(entry, "Can not purchase by cashe");
    co_return;
  }
  auto result = std::make_shared<bool>(false);
  co_yield self->CommonIssueActions(entry, altPayment, result);
  // A failed flush has already answered false and cleaned up, so this Result finds no callback
  // left.
  if (!*result) {
    self->Result(false);
    co_return;
  }
  std::int32_t lot = self->_lotID;
  self->BankNotifier->Notify<BankEvents::IssueInAppItem>(lot, popup);
  self->Report(entry, "Consumed, maybe flush");
  self->_issueRoutine = nullptr;
  // The requester hears of success after the issue has been announced, and before StopRoutine
  // drops the callback.
  self->Result(true);
  self->StopRoutine();
}

generic::Steps BankInAppHelper::CommonIssueActions(BankEvents::Entry entry, bool altPayment,
                                                   std::shared_ptr<bool> result) {
  Spinner->Toggle(true, this);
  Report(entry, "Prepare validation (no restore)");
  bool flushed = false;
  co_yield ValidationController->Flush(true, [&flushed](bool ok) { flushed = ok; }, false);
  if (!flushed) {
    _issueRoutine = nullptr;
    Result(false);
    StopRoutine();
    Report(entry, "Fail validation");
    *result = false;
    co_return;
  }
  // Subscribed before the store is asked, so that an answer arriving during the PurchaseBankItem
  // call is not missed.
  PleaseReactions(true);
  Spinner->Toggle(false, this);
  Report(entry, "Launch purchase by controller");
  InAppController->PurchaseBankItem(_lotID, altPayment);
  while (!_productArg) co_yield generic::NextFrame();
  Report(entry, "Purchased by controller");
  *result = true;
}

void BankInAppHelper::Report(const BankEvents::Entry& entry, const std::string& status) {
  BankNotifier->Notify<BankEvents::InAppHelperStatus>(entry, status);
}

void BankInAppHelper::Result(bool success) {
  // Taken first: the callback is called at most once, whatever it does.
  auto onResult = std::exchange(_onResult, nullptr);
  if (onResult) onResult(success);
}

void BankInAppHelper::PleaseReactions(bool subscribe) {
  // Repeated calls with the same value change nothing, which keeps the shared count at one per
  // subscribed helper and lets StopRoutine run at any stage.
  if (_subscribed == subscribe) return;
  _subscribed = subscribe;
  _waiting += subscribe ? 1 : -1;
  BankNotifier->Please<BankEvents::InAppBankItemPurchased>(subscribe, this, &BankInAppHelper::OnPurchased);
  BankNotifier->Please<BankEvents::InAppPurchaseCancelled>(subscribe, this, &BankInAppHelper::OnCancelled);
  BankNotifier->Please<BankEvents::InAppPurchaseFailed>(subscribe, this, &BankInAppHelper::OnFailed);
  BankNotifier->Please<BankEvents::InAppPurchaseAborted>(subscribe, this, &BankInAppHelper::OnAborted);
}

void BankInAppHelper::OnPurchased(const BankEvents::Product& product, const BankEvents::Purchase&) {
  if (!product) return;
  bool match = false;
  // The product is traced back to its lot through the config, so another lot's purchase leaves the
  // routine waiting.
  if (_lotID > 0) {
    auto entry = BankConfig->FindEntryByProductID(product->Identifier());
    match = entry && entry->ID() == _lotID;
  } else {
    match = product->Identifier() == _buyingInappId;
  }
  if (match) _productArg = product;
}

void BankInAppHelper::OnCancelled(const BankEvents::Product&, const std::string&) {
  Result(false);
  StopRoutine();
}

void BankInAppHelper::OnFailed(const BankEvents::Product&, const std::string&) {
  Result(false);
  StopRoutine();
}

void BankInAppHelper::OnAborted(const BankEvents::Entry&, const BankEvents::Product&, const std::string&) {
  Result(false);
  StopRoutine();
}

// The requester gets no answer here: StopRoutine discards the callback uncalled.
void BankInAppHelper::OnGameStopped(model::StopArgs) { StopRoutine(); }

void BankInAppHelper::StopRoutine() {
  // Keeps the helper alive while its own routine is broken under it.
  auto keep = weak_from_this().lock();
  // The field is emptied before the executor is called, so a nested StopRoutine finds nothing left
  // to stop.
  if (auto routine = std::exchange(_issueRoutine, nullptr)) RoutineExecutor->StopRoutine(routine);
  PleaseReactions(false);
  GlobalNotifier->Unsubscribe<model::GlobalEvents::GameStopped>(this, &BankInAppHelper::OnGameStopped);
  _onResult = nullptr;
  _productArg = nullptr;
  _buyingInappId.clear();
  _lotID = -1;
  Spinner->Toggle(false, this);
}

}  // namespace orvik::features::bank
