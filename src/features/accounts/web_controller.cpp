#include "features/accounts/web_controller.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/sdk_main.h"
#include "engine/split/platform_split.h"
#include "features/accounts/web_callback_receiver.h"
#include "features/accounts/web_page.h"
#include "features/accounts/xel_linker.h"
#include "generic/json/json.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/locale_provider.h"
#include "localization/localization.h"
#include "model/events/global_events.h"
#include "model/networking/networking_params.h"
#include "model/players/user_profile.h"
#include "net/session/common_session_controller.h"

namespace orvik::features::accounts {

using generic::Json;

namespace {

// The portal's fixed lists of providers and payment methods.
constexpr const char* kProvidersJson = R"(["apple_id","facebook","standalone"])";
constexpr const char* kPaymentMethodsJson = R"(["xsolla","robokassa"])";

std::string Lowered(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

std::string AsText(const Json& value) {
  if (const std::string* text = value.IfString()) return *text;
  if (value.IsNull()) return {};
  return generic::WriteJson(value);
}

// The texts of a JSON array; empty for anything else, or for an empty array.
std::vector<std::string> TextList(const char* json, bool lower) {
  std::vector<std::string> list;
  try {
    const Json parsed = generic::ParseJson(json);
    if (!parsed.IsArray()) return {};
    for (const Json& element : parsed.AsArray())
      list.push_back(lower ? Lowered(AsText(element)) : AsText(element));
  } catch (const std::exception&) {
    return {};
  }
  return list;
}

}  // namespace

WebPortal& WebPortal::Process() {
  static WebPortal portal;
  return portal;
}

void WebPortal::Initialize(platform::World& world, const std::string& accountId) {
  if (_initialized && _accountId == accountId) return;
  _accountId = accountId;
  if (!_receiver) {
    WebCallbackReceiver& receiver = WebCallbackReceiver::Instantiate(world);
    receiver.OnDiagnosticsAction = [](const std::string&) {};
    _receiver = generic::Ref<WebCallbackReceiver>(&receiver);
  }
  for (auto& [key, value] : response_extensions::Copy(generic::ParseJson(ProviderJson))) {
    auto same = std::ranges::find(_providerData, key, &std::pair<std::string, std::string>::first);
    if (same != _providerData.end())
      same->second = std::move(value);
    else
      _providerData.emplace_back(key, std::move(value));
  }
  auto entry = [this](const std::string& key) {
    auto found = std::ranges::find(_providerData, key, &std::pair<std::string, std::string>::first);
    return found == _providerData.end() ? std::string() : found->second;
  };
  const std::string provider = Lowered(entry("provider_name"));
  net::CommonDataProfile::SetWebProvider(provider);
  const engine::WebPlatform portal = engine::split::ParseWebPlatform(provider);
  net::CommonDataProfile::SetPlatformId(portal == engine::WebPlatform::Standalone ? ostrel::Guid().ToString()
                                                                                  : entry("platform_id"));
  engine::SplitBase::SetupWebPlatform(portal);
  _initialized = true;
}

std::optional<model::WebProviderData> WebPortal::ProviderData() const {
  if (!_initialized) return std::nullopt;
  return _providerData;
}

std::vector<std::string> WebPortal::GetPaymentMethods() { return TextList(kPaymentMethodsJson, true); }

void WebController::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &WebController::OnGameStopped);
}

model::WebProviderData WebController::ProviderData() const {
  return _portal.ProviderData().value_or(model::WebProviderData{});
}

std::vector<std::string> WebController::GetProviders() const { return TextList(kProvidersJson, false); }

generic::Steps WebController::LinkRoutine(std::int32_t,
                                          std::function<void(std::optional<model::WebProviderData>)> result) {
  auto answer = std::make_shared<std::optional<model::WebProviderData>>();
  auto answered = std::make_shared<bool>(false);
  WebCallbackReceiver* receiver = _portal.Receiver();
  if (receiver == nullptr) {
    // Not set up, or its world has gone: no page can answer.
    if (result) result(std::nullopt);
    co_return;
  }
  receiver->OnLinkedAction = [answer, answered](std::optional<model::WebProviderData> data) {
    *answer = std::move(data);
    *answered = true;
  };
  co_yield generic::Wait::Seconds(5.0F);
  // The page's time is up: an empty answer, which counts only if the page has given none.
  if (WebCallbackReceiver* still = _portal.Receiver()) still->OnSocialLoggedIn(std::nullopt);
  while (!*answered && _portal.Receiver() != nullptr) co_yield generic::NextFrame();
  if (result) result(*answer);
}

void WebController::Purchase(std::shared_ptr<const ostrel::IProduct> product,
                             ostrel::IPurchaseListener* listener) {
  if (IsPurchasing()) {
    if (listener)
      listener->OnPurchaseFailed(product, std::nullopt, "Purchasing already launched!",
                                 ostrel::FailedPurchaseResolution::Unknown);
    return;
  }
  if (!_portal.Initialized()) {
    if (listener)
      listener->OnPurchaseFailed(product, std::nullopt, "Web controller is not initialized!",
                                 ostrel::FailedPurchaseResolution::Unknown);
    return;
  }
  if (IWebPage* page = _portal.Page()) page->ExitFullScreen();
  _purchaseRoutine = RoutineExecutor->StartRoutine(PurchaseRoutine(std::move(product), listener));
}

bool WebController::IsPurchasing() const { return _purchaseRoutine && !_purchaseRoutine->IsFinished(); }

std::shared_ptr<ostrel::ITaskOf<ostrel::StringMap>> WebController::Begin(const ostrel::ProductPtr& product,
                                                                         const Json& customParams) {
  try {
    if (BeginPurchase) return BeginPurchase(product, customParams);
    return ostrel::SdkMain::IAP().BeginPurchase(product, customParams);
  } catch (const std::exception&) {
    // A start the backend refuses at once is no different from one that fails later: the page's
    // status still settles the purchase.
    return nullptr;
  }
}

generic::Steps WebController::PurchaseRoutine(std::shared_ptr<const ostrel::IProduct> product,
                                              ostrel::IPurchaseListener* listener) {
  auto status = std::make_shared<WebPurchaseStatus>(WebPurchaseStatus::Undefined);
  auto answered = std::make_shared<bool>(false);
  if (WebCallbackReceiver* receiver = _portal.Receiver())
    receiver->OnPurchasedAction = [status, answered](std::optional<std::string> text) {
      *answered = true;
      *status = ParseWebPurchaseStatus(text);
    };
  Json custom = Json::MakeObject();
  custom.Set("session_id", NetworkingParams->SessionId);
  custom.Set("user_name", UserProfile->Nickname());
  custom.Set("detected_lang", localization::LocaleProvider::Shared().GetLocale());
  custom.Set("locale", Localization->GetLangCode(std::nullopt).value_or(""));
  std::shared_ptr<ostrel::ITaskOf<ostrel::StringMap>> begun = Begin(product, custom);
  co_yield xel_extensions::Wait(begun);
  std::optional<ostrel::StringMap> payment;
  if (begun && begun->Success()) payment = begun->Result();
  if (IWebPage* page = _portal.Page())
    page->OpenPayment(product ? product->Identifier() : std::string(), payment);
  while (!*answered && _portal.Receiver() != nullptr) co_yield generic::NextFrame();
  if (WebCallbackReceiver* receiver = _portal.Receiver()) receiver->OnPurchasedAction = nullptr;
  if (!listener) co_return;
  if (*status == WebPurchaseStatus::Success) {
    auto purchase = std::make_shared<WebPurchase>();
    if (product) {
      purchase->productId = product->Identifier();
      purchase->price = product->Price();
      purchase->currency = product->Currency().value_or("");
    }
    listener->OnPurchaseSucceeded(product, purchase);
    co_return;
  }
  std::optional<std::string> externalId;
  if (payment) {
    auto found =
        std::ranges::find(*payment, std::string("external_id"), &std::pair<std::string, std::string>::first);
    if (found != payment->end()) externalId = found->second;
  }
  listener->OnPurchaseFailed(product, externalId, "Status is " + generic::EnumToString(*status),
                             ostrel::FailedPurchaseResolution::Unknown);
}

void WebController::StopPurchase() {
  if (WebCallbackReceiver* receiver = _portal.Receiver()) receiver->OnPurchasedAction = nullptr;
  if (_purchaseRoutine) RoutineExecutor->StopRoutine(_purchaseRoutine);
  _purchaseRoutine.reset();
}

void WebController::SubmitStats(const std::string& name, std::int32_t value) {
  if (!_portal.Initialized()) return;
  _statsCache[name] = value;
}

}  // namespace orvik::features::accounts
