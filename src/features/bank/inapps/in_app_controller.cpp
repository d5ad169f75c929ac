/*
 * Carries an in-app purchase from the start of the store to the bank event that closes it.
 * InitializeAsync brings the store up and dispatches a shared signal, on which a waiting
 * controller publishes the prices. PurchaseBankItem chooses the payment path and launches the
 * purchase; its outcome comes back through one static listener, whose callbacks lead to the
 * handlers here. SpinnerOn and SpinnerOff also open and close the transaction flag, which holds
 * off changes of payment type and gives focus changes their meaning. OnInjected has to run before
 * Initialize, since it fills in the store when none was supplied.
 */
#include "features/bank/inapps/in_app_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "backend_sdk/sdk_main.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_prices.h"
#include "features/bank/inapps/payment_types.h"
#include "features/bank/inapps/purchase_listener.h"
#include "framework/core/logger.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/time/clock.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/events/bank_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/networking/networking_exception.h"
#include "model/networking/networking_params.h"
#include "model/players/store_controllers.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/analytics.h"
#include "net/requests/request_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using model::BankEvents;
using model::PaymentType;

namespace {

// The analytics trackers that the purchase funnel's events go to.
constexpr std::int32_t kTrackers = 14;

// An empty text counts as blank too, because the search then finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A function-local static is built on first use, so the currency can be read before start-up has
// stored one; it is empty until then.
std::string& PreferredCurrencyStore() {
  static std::string currency;
  return currency;
}

std::vector<std::shared_ptr<const config::BankItemPriceInfo>> Prices(const ostrel::ProductList& products) {
  std::vector<std::shared_ptr<const config::BankItemPriceInfo>> prices;
  prices.reserve(products.size());
  for (const auto& product : products) {
    // Null products are dropped, so the result may be shorter than the list. A product without a
    // local price keeps its place with an empty price text.
    if (!product) continue;
    prices.push_back(std::make_shared<const config::BankItemPriceInfo>(
        product->Identifier(), product->LocalPrice().value_or(""), static_cast<double>(product->Price())));
  }
  return prices;
}

// The seconds of real time since the routine clock's start, for waits summed frame by frame.
double Now() { return generic::RoutineClock().UnscaledTime(); }

}  // namespace

// One listener serves the whole process, so callbacks can be registered before a controller exists
// and remain when one is replaced.
PurchaseListener& InAppController::Listener() {
  static PurchaseListener listener;
  return listener;
}

void InAppController::RegisterCallback(PurchaseEventType type, PurchaseListener::Handler action) {
  Listener().AddCallback(type, std::move(action));
}

generic::Enevt<bool>& InAppController::InAppsInitialized() {
  static generic::Enevt<bool> signal;
  return signal;
}

const std::string& InAppController::PreferredCurrency() { return PreferredCurrencyStore(); }

generic::Steps InAppController::InitializeAsync(std::string androidPublicKey, std::string platform,
                                                std::string currency, ostrel::IInAppPurchaseManager* store) {
  // Just a caller that passes no store has to wait for the SDK; a supplied store is used at once.
  if (store == nullptr) {
    // The SDK starts beside the start-up's other tasks; its store exists once it has.
    while (!ostrel::SdkMain::Initialized()) co_yield generic::NextFrame();
    store = &ostrel::SdkMain::IAP();
  }
  std::string language = localization::Localization::Shared().CurrentLanguage();
  // Stored ahead of the first attempt, as InitAlternativePurchase asks for it whether or not the
  // store has come up.
  PreferredCurrencyStore() = currency;
  store->SetParam("test", "False");
  for (int attempt = 0; attempt < InitAttempts; ++attempt) {
    // Each pass starts a fresh Init. A null task, a timeout and a finished but failed task all
    // count as a failed attempt.
    std::shared_ptr<ostrel::ITask> task =
        store->Init(androidPublicKey, ostrel::InAppFlowScheme::RemoteConsumption, &Listener(), platform,
                    currency, language);
    double start = Now();
    while (task && !task->Finished() && Now() - start < InitAttemptSeconds) co_yield generic::NextFrame();
    if (task && task->Finished() && task->Success()) {
      // Returning straight after this dispatch keeps the signal to one result per run: true at the
      // first success, or false after the last attempt.
      InAppsInitialized().Dispatch(true);
      co_return;
    }
    // The pause follows the last failed attempt as well, so listeners get the false result one
    // pause later.
    co_yield generic::Wait::Seconds(InitRetryPause);
    if (task) task->Retry(30);
  }
  InAppsInitialized().Dispatch(false);
}

void InAppController::OnInjected() {
  if (Store == nullptr) Store = &ostrel::SdkMain::IAP();
  Please(true);
}

void InAppController::OnDispose() {
  Please(false);
  // The subscription to the shared signal exists only while the flag is set; FinishInitialization
  // removes it otherwise.
  if (_waitingForStore) InAppsInitialized().Unsubscribe(this, &InAppController::FinishInitialization);
}

void InAppController::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::WindowFocusChanged>(subscribe, this, &InAppController::OnFocus);
  NetworkingNotifier->Please<model::NetworkingSessionEvents::ChangePaymentType>(
      subscribe, this, &InAppController::ChangePaymentType);
}

engine::Platform InAppController::CurrentPlatform() const {
  return PlatformOverride.value_or(engine::SplitBase::CurrentPlatform());
}

void InAppController::Initialize() {
  // A second pass would register the callbacks again and start another run of the listener's
  // routine.
  if (_initialized) return;
  InitAlternativePurchase(PaymentType);
  // The standalone Android build does not depend on the store being ready, and LaunchPurchaseFlow
  // makes the same exception.
  if (CurrentPlatform() != engine::Platform::AndroidStandalone) {
    // A store that is already up is handled directly, since its signal may have gone out before
    // this controller existed.
    if (Store->Inited()) {
      FinishInitialization(true);
    } else {
      _waitingForStore = true;
      InAppsInitialized().Subscribe(this, &InAppController::FinishInitialization);
    }
  }
  // The listener outlives every controller: each reaction holds the controller weakly.
  generic::Ref<InAppController> self(this);
  // Wraps a member function as a listener callback; once the controller is gone, the callback does
  // nothing.
  auto reaction = [self](void (InAppController::*method)(const PurchaseEvent&)) {
    return [self, method](const PurchaseEvent& event) {
      if (auto* controller = self.Get()) (controller->*method)(event);
    };
  };
  PurchaseListener& listener = Listener();
  listener.AddCallback(PurchaseEventType::Cancelled, reaction(&InAppController::OnCancelled), this);
  listener.AddCallback(PurchaseEventType::Failed, reaction(&InAppController::OnFailed), this);
  listener.AddCallback(PurchaseEventType::Succeeded, reaction(&InAppController::OnSucceeded), this);
  listener.AddCallback(PurchaseEventType::ValidationFailed, reaction(&InAppController::OnValidationFailed),
                       this);
  RoutineExecutor->StartRoutine(listener.Process());
  _initialized = true;
}

void InAppController::FinishInitialization(bool success) {
  // The flag separates a call through the signal from the direct call in Initialize. Only the
  // former has a subscription to remove.
  if (_waitingForStore) {
    _waitingForStore = false;
    InAppsInitialized().Unsubscribe(this, &InAppController::FinishInitialization);
  }
  // A true signal is not enough by itself: this controller's own store must be ready as well.
  if (!success || !Store->Inited()) return;
  ostrel::ProductList products = Store->GetProducts();
  BankNotifier->Notify<BankEvents::InAppsInitialized>(Prices(products));
  // In the editor the prices are still announced, but the session data is left alone.
  if (engine::SplitBase::IsEditor()) return;
  // The first product with a currency speaks for the whole list; when none has one, the session is
  // not updated.
  auto withCurrency = std::ranges::find_if(products, [](const ostrel::ProductPtr& product) {
    return product && product->Currency() && !product->Currency()->empty();
  });
  if (withCurrency == products.end()) return;
  generic::Json data = generic::Json::MakeObject();
  data.Set("store_currency", *(*withCurrency)->Currency());
  CommonSessionController->UpdateSessionData(std::move(data));
}

// Loads the separate product list of an alternative payment type. Default and Subalternative
// return at once and leave any list loaded earlier in place, which is why GetProduct weighs the
// current type as well.
void InAppController::InitAlternativePurchase(model::PaymentType type) {
  if (type == PaymentType::Default || type == PaymentType::Subalternative) return;
  auto task =
      Store->GetProductList(payment_types::StringValue(type), PreferredCurrency(), Localization->Language());
  if (!task) return;
  generic::Ref<InAppController> self(this);
  // The answer may come after the controller is gone, hence the weak reference. A failed load is
  // tracked and keeps the previous list.
  task->NotifyWhenFinishedTyped([self](ostrel::ITaskOf<ostrel::ProductList>& finished) {
    auto* controller = self.Get();
    if (controller == nullptr) return;
    if (!finished.Success()) {
      model::analytics::TrackEvent("error_load_alt_prod", generic::Json::MakeObject(), kTrackers);
      return;
    }
    // The list is stored before the event goes out, so a handler that starts a purchase can
    // already find these products.
    controller->_alternativeProducts = finished.Result();
    controller->BankNotifier->Notify<BankEvents::InAppsInitialized>(Prices(controller->_alternativeProducts));
  });
}

void InAppController::ChangePaymentType(model::PaymentType type) {
  // A change that arrives during a transaction is dropped, not queued. The comparison uses the
  // type as the server sent it, so repeating a type that was adjusted below does not load the list
  // again.
  if (type == ServerPaymentType || _onTransaction) return;
  generic::Json props = generic::Json::MakeObject();
  props.Set("type", generic::EnumToString(type));
  model::analytics::TrackEvent("set_payment_type", props, kTrackers);
  ServerPaymentType = type;
  PaymentType = payment_types::Actualize(type, CurrentPlatform(), WebController->GetPaymentMethods());
  model::PaymentType override = OverridePaymentType;
  // One of these three overrides replaces the computed type; any other override is ignored.
  // Without one, Subalternative becomes Xsolla. With a computed type of Subalternative and an
  // override of Robokassa, the result is Robokassa.
  if (override == PaymentType::Xsolla || override == PaymentType::Cloudpayments ||
      override == PaymentType::Robokassa) {
    PaymentType = override;
  } else if (PaymentType == PaymentType::Subalternative) {
    PaymentType = PaymentType::Xsolla;
  }
  InitAlternativePurchase(PaymentType);
}

void InAppController::PurchaseBankItem(std::int32_t itemID, bool altPayments) {
  // Decided once per purchase and read again when it ends: WaitFinishPurchase skips the store's
  // finishing step for an alternative payment.
  AlternativePaymentIsActive = altPayments || PaymentType != PaymentType::Default ||
                               CurrentPlatform() == engine::Platform::AndroidStandalone;
  // Messages shown later carry this lot id, so it must be set before the flow can fail.
  CurrentLotId = itemID;
  // An id that the bank configuration does not know ends here without any event.
  if (auto entry = BankConfig->GetEntry(itemID)) LaunchPurchaseFlow(entry);
}

void InAppController::LaunchPurchaseFlow(const std::shared_ptr<const config::IBankBaseEntry>& entry) {
  if (!entry) return;
  // The started event precedes the checks, so every aborted event below follows a started one.
  BankNotifier->Notify<BankEvents::InAppPurchaseStarted>(entry);
  engine::Platform platform = CurrentPlatform();
  // This is the only aborted case here that also shows the player a message; the other two just
  // raise the event.
  if (platform != engine::Platform::AndroidStandalone && !Store->Inited()) {
    ShowMessage(PurchaseFailedMessage(ostrel::FailedPurchaseResolution::Unknown), true, false);
    BankNotifier->Notify<BankEvents::InAppPurchaseAborted>(entry, BankEvents::MockProduct(),
                                                           std::string("Controller is not initialized"));
    return;
  }
  const std::string& productId = entry->ProductID();
  if (Blank(productId)) {
    BankNotifier->Notify<BankEvents::InAppPurchaseAborted>(entry, BankEvents::MockProduct(),
                                                           std::string("Product Id is blank"));
    return;
  }
  // The lookup covers the store and the alternative list together, so a product known to either
  // one is enough to go on.
  ostrel::ProductPtr product = GetProduct(productId);
  if (!product) {
    BankNotifier->Notify<BankEvents::InAppPurchaseAborted>(entry, BankEvents::MockProduct(),
                                                           "Can not resolve product id " + productId);
    return;
  }
  // Both checks report through the listener, so a refusal takes the path of a failed purchase
  // rather than of an aborted one. Their results have opposite senses: the first is true when all
  // is ready, the second when the product must be refused.
  if (!CheckInitialization(product) || CheckBlankProduct(product)) return;
  // The transaction opens before the store is called, so that a result arriving at once closes it
  // and is not overtaken by a late SpinnerOn.
  SpinnerOn();
  std::string launched;
  if (platform == engine::Platform::Web) {
    WebController->SetupPayment(PaymentType);
    WebController->Purchase(product, &Listener());
    launched = "Launched on web";
  } else if (platform == engine::Platform::Steam || platform == engine::Platform::MailRuGames) {
    // Listening starts before the purchase is made, so an early answer is not missed.
    // OnEndPurchase stops it on the same two platforms.
    SteamController->ListenPurchase(product, &Listener());
    generic::Json custom = generic::Json::MakeObject();
    custom.Set("steam_user_id", SteamController->UserID());
    custom.Set("steam_user_lang", SteamController->UserLanguage());
    Store->MakePurchase(product, custom);
    launched = fmt::format("Launched on {}, UserID={}, Language={}", generic::EnumToString(platform),
                           SteamController->UserID(), SteamController->UserLanguage());
  } else {
    std::string nickname = UserProfile->Nickname();
    std::string language = Localization->Language();
    std::string session = NetworkingParams->SessionId;
    // The web view takes the player's data as arguments, while the regular purchase reads it from
    // store parameters, which must therefore be set first.
    if (AlternativePaymentIsActive) {
      Store->PurchaseWebView(product, payment_types::StringValue(PaymentType), nickname, language, session);
    } else {
      Store->SetParam("user_name", nickname);
      Store->SetParam("locale", language);
      Store->SetParam("session_id", session);
      Store->MakePurchase(product, generic::Json::MakeObject());
    }
    launched = "Launched on default sdk";
  }
  BankNotifier->Notify<BankEvents::InAppPurchaseLaunched>(entry, BankEvents::MockProduct(), launched);
}

// Without an alternative list the store's answer is final, even when it is null. Otherwise the
// payment type decides which side wins and the other serves as a fallback: for an id present in
// both, Default gives the store's product and Xsolla the alternative one.
ostrel::ProductPtr InAppController::GetProduct(const std::string& productId) {
  ostrel::ProductPtr store = Store->GetProductById(productId);
  if (_alternativeProducts.empty()) return store;
  ostrel::ProductPtr alternative;
  for (const auto& product : _alternativeProducts)
    if (product && product->Identifier() == productId) {
      alternative = product;
      break;
    }
  if (PaymentType == PaymentType::Default || PaymentType == PaymentType::Subalternative)
    return store ? store : alternative;
  return alternative ? alternative : store;
}

// The first failure found is the one reported. The overlay is tested last and on Steam alone, so a
// player who is not signed in gets that reason first.
bool InAppController::CheckInitialization(const ostrel::ProductPtr& product) {
  engine::Platform platform = CurrentPlatform();
  std::optional<std::string> failure;
  if (platform == engine::Platform::Web && !WebController->Initialized()) {
    failure = "Not authorized on Web";
  } else if (engine::SplitBase::IsSteamBased(platform) && !SteamController->Initialized()) {
    failure = "Not autorized on " + generic::EnumToString(platform);
  } else if (platform == engine::Platform::Steam && !SteamController->IsOverlayEnabled()) {
    failure = Localization->Get("POPUP_PURCHASE_STEAM_OVERLAY_DISABLED");
  }
  if (!failure) return true;
  Listener().OnPurchaseFailed(product, std::nullopt, *failure, ostrel::FailedPurchaseResolution::Unknown);
  return false;
}

bool InAppController::CheckBlankProduct(const ostrel::ProductPtr& product) {
  engine::Platform platform = CurrentPlatform();
  // Only the web needs the platform's own id; elsewhere the product passes unchecked.
  if (platform != engine::Platform::Web) return false;
  if (!Blank(product->PlatformID().value_or(""))) return false;
  Listener().OnPurchaseFailed(product, std::nullopt,
                              "Blank ID on platform " + generic::EnumToString(platform),
                              ostrel::FailedPurchaseResolution::Unknown);
  return true;
}

void InAppController::ShowMessage(const std::string& message, bool avatar, bool alternate) {
  BankNotifier->Notify<BankEvents::InAppMessageEvent>(CurrentLotId,
                                                      std::make_tuple(message, avatar, alternate));
}

void InAppController::SpinnerOn() {
  _onTransaction = true;
  // Cleared for each transaction, so that a focus loss from an earlier purchase cannot cancel this
  // one.
  _lostFocusOnTransaction = false;
  Spinner->Toggle(true, this);
}

void InAppController::SpinnerOff() {
  _onTransaction = false;
  Spinner->Toggle(false, this);
}

generic::Steps InAppController::SpinnerOffRoutine() {
  co_yield generic::Wait::Seconds(SpinnerOffPeriod);
  SpinnerOff();
}

// The argument is true when the window loses focus. On the web this matters only for a running
// purchase on Odnoklassniki, where losing focus and then regaining it is taken as the player
// leaving the payment.
void InAppController::OnFocus(bool lostFocus) {
  if (!_onTransaction) return;
  if (CurrentPlatform() == engine::Platform::Web) {
    if (!WebController->IsPurchasing() ||
        engine::SplitBase::CurrentWebPlatform() != engine::WebPlatform::Odnoklassniki)
      return;
    if (lostFocus) {
      _lostFocusOnTransaction = true;
      Spinner->ShowText(Localization->Get("BANK_TRANSACTION_WAIT_CLICK"));
    } else if (_lostFocusOnTransaction) {
      // Cleared before the purchase is stopped, so further focus changes return at the top of this
      // method. The spinner stays up with a waiting text until the delayed routine hides it.
      _onTransaction = false;
      WebController->StopPurchase();
      BankNotifier->Notify<BankEvents::InAppPurchaseCancelled>(
          BankEvents::MockProduct(), std::string("Stop purchase on focusing=False"));
      Spinner->ShowText(Localization->Get("BANK_TRANSACTION_WAIT"));
      RoutineExecutor->StartRoutine(SpinnerOffRoutine());
    }
    return;
  }
  // Off the web, only a return of focus matters, and the SDK must have started before it is
  // called.
  if (!lostFocus && ostrel::SdkMain::Initialized()) ostrel::SdkMain::ProcessLink("");
}

void InAppController::OnEndPurchase() {
  engine::Platform platform = CurrentPlatform();
  if (platform == engine::Platform::Steam || platform == engine::Platform::MailRuGames)
    SteamController->StopListenPurchases();
}

void InAppController::OnCancelled(const PurchaseEvent& event) {
  OnEndPurchase();
  ShowMessage(Localization->Get("POPUP_INAPP_CANCELLED"), true, false);
  BankNotifier->Notify<BankEvents::InAppPurchaseCancelled>(
      event.Product,
      event.ErrorMessage.empty() ? std::string("something canclelled...") : event.ErrorMessage);
  SpinnerOff();
}

void InAppController::OnFailed(const PurchaseEvent& event) {
  OnEndPurchase();
  // A routine is needed because a failure with an external id is first checked against the store,
  // which can take several seconds.
  RoutineExecutor->StartRoutine(
      FailedPurchaseRoutine(event.Product, event.ExternalId, event.ErrorMessage, event.Resolution));
}

void InAppController::OnSucceeded(const PurchaseEvent& event) {
  // The spinner stays on at this point; WaitFinishPurchase changes its text and later switches it
  // off.
  RoutineExecutor->StartRoutine(WaitFinishPurchase(event.Product, event.Purchase));
}

void InAppController::OnValidationFailed(const PurchaseEvent& event) {
  OnEndPurchase();
  ShowMessage(Localization->Get("POPUP_INAPP_FAILED") + "\n{Purchase validation error}", false, false);
  // The product may be null in a validation failure, so the mock stands in to give the event's
  // handlers an object.
  BankNotifier->Notify<BankEvents::InAppPurchaseFailed>(
      event.Product ? event.Product : BankEvents::MockProduct(),
      event.ErrorMessage.empty() ? std::string("Purchase validation error") : event.ErrorMessage);
  SpinnerOff();
}

std::string InAppController::PurchaseFailedMessage(ostrel::FailedPurchaseResolution resolution) const {
  return Localization->Get(resolution == ostrel::FailedPurchaseResolution::ShouldWaitDelivery
                               ? "POPUP_INAPP_FAILED_WAIT"
                               : "POPUP_INAPP_FAILED");
}

generic::Steps InAppController::WaitFinishPurchase(ostrel::ProductPtr product, ostrel::PurchasePtr purchase) {
  if (!product || !purchase) co_return;
  Spinner->ShowText(Localization->Get("BANK_FINISHING_TRANSACTION"));
  BankNotifier->Notify<BankEvents::InAppPurchaseWaiting>(product, purchase);
  // The finishing step is asked of the store only for a regular payment on a build that requests
  // it; all others go straight to the success ending.
  if (!AlternativePaymentIsActive && engine::SplitBase::FinishPurchaseRequest()) {
    std::shared_ptr<ostrel::ITask> task = Store->FinishPurchase(purchase);
    double deadline = Now() + FinishTimeoutSeconds;
    while (task && !task->Finished() && Now() < deadline) co_yield generic::NextFrame();
    // No task, a timeout and a reported error are treated alike: the purchase is announced as
    // broken and is not counted.
    if (!task || !task->Finished() || !task->Success()) {
      bool finished = task && task->Finished();
      std::string error = finished ? task->ErrorMessage() : std::string();
      // The time in this message is what was left of the limit: positive when the task failed
      // early, zero or below after a timeout.
      std::string message = fmt::format("Timeout={}, time={}, err={}", static_cast<int>(FinishTimeoutSeconds),
                                        deadline - Now(), finished ? error : std::string("n/a"));
      BankNotifier->Notify<BankEvents::InAppPurchaseBrokeFinished>(product, purchase, message);
      // The spinner and the transaction stay: the networking error that stops the game takes over.
      RequestController->Abort(model::NetworkingException(error.empty() ? "No error message" : error,
                                                          model::HttpMethod::UNKNOWN, FinishPath, 0),
                               true);
      co_return;
    }
  }
  // The transaction closes before the purchased event goes out, so a handler of that event finds
  // the spinner off and payment type changes allowed again.
  SpinnerOff();
  ++PlayerProfile->InappPurchasesCount;
  BankNotifier->Notify<BankEvents::InAppBankItemPurchased>(product, purchase);
}

generic::Steps InAppController::FailedPurchaseRoutine(ostrel::ProductPtr product,
                                                      std::optional<std::string> externalId,
                                                      std::string errorMessage,
                                                      ostrel::FailedPurchaseResolution resolution) {
  // Without an external id there is nothing to ask the store about, so the failure is final at
  // once.
  if (!externalId || Blank(*externalId)) {
    PurchaseFailedEnding(product, errorMessage, resolution);
    co_return;
  }
  Spinner->ShowText(Localization->Get("BANK_FINISHING_TRANSACTION"));
  bool confirmed = false;
  // Each attempt waits up to 3 seconds for an answer and lasts at least 1. A negative answer after
  // 0.2 seconds is held until the first second is over; with no answer, the next attempt begins as
  // soon as the 3 seconds are up.
  for (int attempt = 0; attempt < CheckAttempts && !confirmed; ++attempt) {
    std::shared_ptr<ostrel::ITaskOf<std::string>> task = Store->CheckPurchase(*externalId);
    double start = Now();
    while (task && !task->Finished() && Now() - start < 3) co_yield generic::NextFrame();
    std::string result;
    // An unfinished task leaves the text empty, which counts as not confirmed.
    if (task && task->Finished()) result = task->Result();
    // The answer is searched as plain text and not parsed: the receipt's name appearing anywhere
    // in it confirms the purchase.
    if (result.find("purchase_receipt") != std::string::npos) {
      confirmed = true;
      break;
    }
    while (Now() - start < 1) co_yield generic::NextFrame();
  }
  if (confirmed) {
    // The web shell's record of a purchase that its check confirmed: only the product is known.
    auto web = std::make_shared<ostrel::Purchase>();
    if (product) web->productId = product->Identifier();
    // Yielding the success routine makes the confirmed purchase end like any other, with the
    // finishing step, the counter and the purchased event. The original error is then never shown.
    co_yield WaitFinishPurchase(product, web);
    co_return;
  }
  // The error that started this routine is reported, not the result of the checks.
  PurchaseFailedEnding(product, errorMessage, resolution);
}

void InAppController::PurchaseFailedEnding(const ostrel::ProductPtr& product, const std::string& errorMessage,
                                           ostrel::FailedPurchaseResolution resolution) {
  bool alternate = !AlternativePaymentIsActive && PaymentType == PaymentType::Subalternative;
  ShowMessage(PurchaseFailedMessage(resolution), true, alternate);
  BankNotifier->Notify<BankEvents::InAppPurchaseFailed>(
      product ? product : BankEvents::MockProduct(),
      errorMessage.empty() ? std::string("n/a") : errorMessage);
  SpinnerOff();
  // Pending purchases are polled after a failure, so one that settles late can still be picked up.
  RoutineExecutor->StartRoutine(CheckPendingPurchasesRoutine());
}

generic::Steps InAppController::CheckPendingPurchasesRoutine() {
  // Each pass pauses first, so nothing is asked right after the failure. A pass made while offline
  // does nothing but still uses up its turn.
  for (int pass = 0; pass < PendingCheckPasses; ++pass) {
    co_yield generic::Wait::Seconds(PendingCheckPause);
    if (OnlineController->Connected()) Store->ProcessPendingPurchases();
  }
}

}  // namespace orvik::features::bank
