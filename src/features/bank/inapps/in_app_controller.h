// Buys bank lots for real money through the store of the backend SDK: it initialises the store,
// publishes its prices, keeps the payment type the server assigns, launches a purchase on the path
// of the build's platform, finishes what the store reports bought and re-checks what it reports
// failed. It grants nothing: the bank issues the lot once it hears `InAppBankItemPurchased`.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/purchases.h"
#include "engine/split/platform_split.h"
#include "features/bank/inapps/purchase_listener.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/bank/in_app_controller.h"
#include "model/events/event_groups.h"
#include "model/session/session_enums.h"

namespace orvik::config {
class IBankBaseEntry;
class IBankConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::model {
class ISteamController;
class IUserProfile;
class IWebController;
class NetworkingParams;
struct PlayerProfile;
}  // namespace orvik::model

namespace orvik::net {
class ICommonSessionController;
class IOnlineController;
class IRequestController;
}  // namespace orvik::net

namespace orvik::ui {
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class InAppController final : public model::IInAppController,
                              public framework::IDependent,
                              public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::IWebController, WebController);
  DEPENDENCY(model::ISteamController, SteamController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);

  static constexpr float SpinnerOffPeriod = 5;
  static constexpr int InitAttempts = 3;
  static constexpr float InitAttemptSeconds = 10;
  static constexpr float InitRetryPause = 3;
  static constexpr float FinishTimeoutSeconds = 120;
  static constexpr int CheckAttempts = 3;
  static constexpr float PendingCheckPause = 30;
  static constexpr int PendingCheckPasses = 3;
  static constexpr const char* FinishPath = "purchases/finish";

  // The process's one listener, which the store, the web shell and the desktop store report to.
  static PurchaseListener& Listener();
  static void RegisterCallback(PurchaseEventType type, PurchaseListener::Handler action);
  // The payment type forced from the command line; Undefinded for none.
  static inline model::PaymentType OverridePaymentType = model::PaymentType::Undefinded;
  // Raised by the store's initialisation: whether the store is ready.
  static generic::Enevt<bool>& InAppsInitialized();
  // Initialises the store: three attempts of up to ten seconds each, three seconds apart.
  static generic::Steps InitializeAsync(std::string androidPublicKey, std::string platform,
                                        std::string currency, ostrel::IInAppPurchaseManager* store = nullptr);
  // The currency the store was initialised with, which the alternative products are asked in.
  static const std::string& PreferredCurrency();

  // The store that purchases go to: the SDK's unless a test sets one before injection, and the
  // platform the purchase paths follow.
  ostrel::IInAppPurchaseManager* Store = nullptr;
  std::optional<engine::Platform> PlatformOverride;

  void OnInjected() override;
  void OnDispose() override;

  bool OnTransaction() const override { return _onTransaction; }
  void Initialize() override;
  void PurchaseBankItem(std::int32_t itemID, bool altPayments) override;

  void ChangePaymentType(model::PaymentType type);
  void FinishInitialization(bool success);
  // The in-app message for the current lot: its text, whether it has the avatar, whether it offers
  // the alternative payment.
  void ShowMessage(const std::string& message, bool avatar, bool alternate);
  void SpinnerOn();
  void SpinnerOff();
  generic::Steps SpinnerOffRoutine();

  // The text for a failed purchase of this resolution.
  std::string PurchaseFailedMessage(ostrel::FailedPurchaseResolution resolution) const;
  generic::Steps WaitFinishPurchase(ostrel::ProductPtr product, ostrel::PurchasePtr purchase);
  generic::Steps FailedPurchaseRoutine(ostrel::ProductPtr product, std::optional<std::string> externalId,
                                       std::string errorMessage, ostrel::FailedPurchaseResolution resolution);
  generic::Steps CheckPendingPurchasesRoutine();

  model::PaymentType PaymentType = model::PaymentType::Default;
  model::PaymentType ServerPaymentType = model::PaymentType::Undefinded;
  std::int32_t CurrentLotId = 0;
  bool AlternativePaymentIsActive = false;
  bool Initialized() const { return _initialized; }
  const std::vector<ostrel::ProductPtr>& AlternativeProducts() const { return _alternativeProducts; }

 private:
  void Please(bool subscribe);
  void OnFocus(bool lostFocus);
  engine::Platform CurrentPlatform() const;
  void InitAlternativePurchase(model::PaymentType type);
  void LaunchPurchaseFlow(const std::shared_ptr<const config::IBankBaseEntry>& entry);
  ostrel::ProductPtr GetProduct(const std::string& productId);
  bool CheckInitialization(const ostrel::ProductPtr& product);
  bool CheckBlankProduct(const ostrel::ProductPtr& product);
  void OnEndPurchase();
  void OnCancelled(const PurchaseEvent& event);
  void OnFailed(const PurchaseEvent& event);
  void OnSucceeded(const PurchaseEvent& event);
  void OnValidationFailed(const PurchaseEvent& event);
  void PurchaseFailedEnding(const ostrel::ProductPtr& product, const std::string& errorMessage,
                            ostrel::FailedPurchaseResolution resolution);

  bool _onTransaction = false;
  bool _lostFocusOnTransaction = false;
  bool _initialized = false;
  bool _waitingForStore = false;
  std::vector<ostrel::ProductPtr> _alternativeProducts;
};

}  // namespace orvik::features::bank
