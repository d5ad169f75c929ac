/*
 * Asks the store to restore earlier purchases when the bank raises `InitializePurchaseRestoring`,
 * then tells the player and the bank how it ended. The outcome does not come back from the call:
 * the store reports it to the listener, whose `Process` routine later runs one of the two handlers
 * added in `OnInjected`. `RestoreInProgress` and the spinner go on together when a restore starts
 * and off together in `EndRestore`, on success, failure or the game's end.
 */
#include "features/bank/inapps/in_app_restore_controller.h"

#include <memory>
#include <string>

#include "backend_sdk/core/purchases.h"
#include "backend_sdk/sdk_main.h"
#include "engine/split/platform_split.h"
#include "features/bank/inapps/in_app_controller.h"
#include "features/bank/inapps/purchase_listener.h"
#include "localization/localization_interface.h"
#include "model/events/bank_events.h"
#include "model/events/global_events.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

bool InAppRestoreController::Supported() { return engine::SplitBase::RestorePurchasesPolicy(); }

void InAppRestoreController::OnInjected() {
  if (Store == nullptr) Store = &ostrel::SdkMain::IAP();
  if (Listener == nullptr) Listener = &InAppController::Listener();
  GlobalNotifier->Subscribe<model::GlobalEvents::GameStopped>(this, &InAppRestoreController::OnGameStopped);
  BankNotifier->Subscribe<model::BankEvents::InitializePurchaseRestoring>(
      this, &InAppRestoreController::RestorePurchases);
  // The listener offers no removal, so the handlers capture a `Ref` that turns null once the
  // controller is destroyed, and pass `this` as owner so that the listener then drops them.
  generic::Ref<InAppRestoreController> self(this);
  Listener->AddCallback(
      PurchaseEventType::RestoreFailed,
      [self](const PurchaseEvent& event) {
        if (auto* controller = self.Get()) controller->OnRestoreFailed(event);
      },
      this);
  Listener->AddCallback(
      PurchaseEventType::RestoreSuccessed,
      [self](const PurchaseEvent& event) {
        if (auto* controller = self.Get()) controller->OnRestoreSucceeded(event);
      },
      this);
}

// Undoes the notifier subscriptions alone; the listener's handlers lapse with the object itself.
void InAppRestoreController::OnDispose() {
  GlobalNotifier->Unsubscribe<model::GlobalEvents::GameStopped>(this, &InAppRestoreController::OnGameStopped);
  BankNotifier->Unsubscribe<model::BankEvents::InitializePurchaseRestoring>(
      this, &InAppRestoreController::RestorePurchases);
}

void InAppRestoreController::RestorePurchases() {
  // A second press while one restore runs is refused; the running one carries on.
  if (!Store->Inited() || RestoreInProgress) {
    ShowMessage("POPUP_PURCHASE_RESTORE_FAILED");
    return;
  }
  // The flag is raised before the store is called, so a press that comes while the answer is still
  // outstanding takes the refusal branch above.
  RestoreInProgress = true;
  Spinner->Toggle(true, this);
  Store->RestorePurchases();
}

void InAppRestoreController::OnRestoreFailed(const PurchaseEvent& event) {
  EndRestore();
  // The status always carries some text: an empty error becomes "n/a", the same filler a success
  // sends.
  BankNotifier->Notify<model::BankEvents::InAppRestoreStatus>(
      false, event.ErrorMessage.empty() ? std::string("n/a") : event.ErrorMessage);
  ShowMessage("POPUP_PURCHASE_RESTORE_FAILED");
}

void InAppRestoreController::OnRestoreSucceeded(const PurchaseEvent&) {
  EndRestore();
  BankNotifier->Notify<model::BankEvents::InAppRestoreStatus>(true, std::string("n/a"));
  ShowMessage("POPUP_PURCHASES_RESTORED_SUCCESSFULLY");
}

// A restore cut short by the game's end shows no popup and sends no status.
void InAppRestoreController::OnGameStopped(model::StopArgs) { EndRestore(); }

void InAppRestoreController::EndRestore() {
  RestoreInProgress = false;
  Spinner->Toggle(false, this);
}

void InAppRestoreController::ShowMessage(const char* key) {
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Text = Localization->Get(key);
  PopupManager->ShowPopup<ui::MessagePopup>(std::move(args), {}, true);
}

}  // namespace orvik::features::bank
