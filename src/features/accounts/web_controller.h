// The game's side of the web portal that hosts it: the portal's identity of the player, the link and
// payment requests the page answers, and the statistics reported to it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/purchases.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/players/store_controllers.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class Localization;
}
namespace orvik::model {
class IUserProfile;
class NetworkingParams;
}  // namespace orvik::model
namespace orvik::platform {
class World;
}

namespace orvik::features::accounts {

class IWebPage;
class WebCallbackReceiver;

// The portal as the process knows it: the account it was set up for, the identity of the player it
// gave, and the receiver its page answers. One for the process; a test may make its own.
class WebPortal {
 public:
  // The identity this edition's portal gives: the stand-alone portal.
  static constexpr const char* ProviderJson = R"({"provider_name":"standalone"})";

  static WebPortal& Process();

  // Sets the portal up for the backend account `accountId`: the receiver (made once), the provider's
  // data and the session's provider name and platform id. Again for the same account changes nothing;
  // for another, the data is merged again and the session's values rewritten.
  void Initialize(platform::World& world, const std::string& accountId);
  bool Initialized() const { return _initialized; }
  // None until initialised.
  std::optional<model::WebProviderData> ProviderData() const;
  // None until initialised, or once its world has gone.
  WebCallbackReceiver* Receiver() const { return _receiver.Get(); }
  // The hosting page; none where no page hosts the game.
  IWebPage* Page() const { return _page; }
  void SetPage(IWebPage* page) { _page = page; }
  // The portal's install-attribution data; the stand-alone portal has none.
  static std::string ConversionData() { return {}; }
  // The payment methods the portal offers, lower-cased; empty when the list cannot be read.
  static std::vector<std::string> GetPaymentMethods();

 private:
  bool _initialized = false;
  std::optional<std::string> _accountId;
  model::WebProviderData _providerData;
  generic::Ref<WebCallbackReceiver> _receiver;
  IWebPage* _page = nullptr;
};

class WebController final : public model::IWebController,
                            public framework::IDependent,
                            public generic::Tracked {
 public:
  using BeginPurchaseCall = std::function<std::shared_ptr<ostrel::ITaskOf<ostrel::StringMap>>(
      const ostrel::ProductPtr& product, const generic::Json& customParams)>;

  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(localization::Localization, Localization);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);

  explicit WebController(WebPortal& portal = WebPortal::Process()) : _portal(portal) {}

  // The backend's start of a purchase; the SDK's store when not set.
  BeginPurchaseCall BeginPurchase;

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  bool Initialized() const override { return _portal.Initialized(); }
  model::WebProviderData ProviderData() const override;
  std::vector<std::string> GetProviders() const override;
  // Waits for the page to say who the player is there, for five seconds at most; `result` hears the
  // provider's data, or none.
  generic::Steps LinkRoutine(std::int32_t networkId,
                             std::function<void(std::optional<model::WebProviderData>)> result) override;
  void ShowLoginWindow() override {}
  const std::string& Diagnostics() const override { return _diagnostics; }
  void SetDiagnostics(std::string text) override { _diagnostics = std::move(text); }
  std::vector<std::string> GetPaymentMethods() const override { return WebPortal::GetPaymentMethods(); }
  void SetupPayment(model::PaymentType type) override { _paymentType = type; }
  model::PaymentType Payment() const { return _paymentType; }
  // Begins the purchase on the backend and waits for the page's status of it, which `listener` hears.
  void Purchase(std::shared_ptr<const ostrel::IProduct> product,
                ostrel::IPurchaseListener* listener) override;
  bool IsPurchasing() const override;
  // Gives the running purchase up; its listener hears nothing more.
  void StopPurchase() override;
  // Kept by name once initialised, so that an unchanged value is not reported again until the game
  // stops.
  void SubmitStats(const std::string& name, std::int32_t value) override;
  const std::map<std::string, std::int32_t>& Stats() const { return _statsCache; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs) { _statsCache.clear(); }
  generic::Steps PurchaseRoutine(std::shared_ptr<const ostrel::IProduct> product,
                                 ostrel::IPurchaseListener* listener);
  std::shared_ptr<ostrel::ITaskOf<ostrel::StringMap>> Begin(const ostrel::ProductPtr& product,
                                                            const generic::Json& customParams);

  WebPortal& _portal;
  std::shared_ptr<generic::IRoutine> _purchaseRoutine;
  model::PaymentType _paymentType{};
  std::map<std::string, std::int32_t> _statsCache;
  std::string _diagnostics;
};

}  // namespace orvik::features::accounts
