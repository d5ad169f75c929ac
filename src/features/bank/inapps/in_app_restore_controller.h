// Restores the earlier purchases on the platforms that ask for it, from the bank's restore button.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace ostrel {
class IInAppPurchaseManager;
}  // namespace ostrel

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class PurchaseListener;
struct PurchaseEvent;

class InAppRestoreController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(localization::ILocalization, Localization);

  // Whether this platform restores purchases at all.
  static bool Supported();

  // The store and the listener it reports to; the SDK's store and the purchase controller's listener
  // unless a test sets them before injection.
  ostrel::IInAppPurchaseManager* Store = nullptr;
  PurchaseListener* Listener = nullptr;

  void OnInjected() override;
  void OnDispose() override;

  void RestorePurchases();
  bool RestoreInProgress = false;

 private:
  void OnRestoreFailed(const PurchaseEvent& event);
  void OnRestoreSucceeded(const PurchaseEvent& event);
  void OnGameStopped(model::StopArgs args);
  void ShowMessage(const char* key);
  void EndRestore();
};

}  // namespace orvik::features::bank
