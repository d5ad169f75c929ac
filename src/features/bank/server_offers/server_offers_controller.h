// Keeps the offers that the server pushes and sells them: joins them with the store's prices, drops
// what cannot be bought, orders the rest, ends them on time, and buys one for void shards or a
// ticket from the server, or for real money through the bank's store purchase.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/bank/bank_price_collection.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/ordered_map.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"

namespace orvik::config {
class IBankConfig;
class ILootConfig;
struct BankItemPriceInfo;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization

namespace orvik::model {
class IBankMediatorHelper;
class IDateTimeProvider;
class ILootController;
class ILootHelper;
class IUserProfile;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class IValidationController;
}  // namespace orvik::net

namespace ostrel {
class IInAppPurchaseManager;
}  // namespace ostrel

namespace orvik::ui {
class IPopupManager;
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::bank {

class IPurchaseConfirmationMediator;
class IServerOffersPortraitMediator;
class ILandscapeBankMediator;

class ServerOffersController final : public model::IServerOffersController,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  static constexpr const char* PurchasePathPattern = "/offers/{}/purchase";

  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, ServerOffersNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(IPurchaseConfirmationMediator, PurchaseConfirmationMediator);
  DEPENDENCY(IServerOffersPortraitMediator, PortraitOffersMediator);
  DEPENDENCY(ILandscapeBankMediator, LandscapeBankMediator);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(model::IBankMediatorHelper, BankMediatorHelper);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  // The SDK's store; the process's own once the SDK is up, when none is given.
  ostrel::IInAppPurchaseManager* Store = nullptr;

  void OnInjected() override;
  void OnDispose() override;

  const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& GetOffers() const override {
    return _offers;
  }
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> GetLegacyLots() const override;
  std::shared_ptr<const config::BankItemPriceInfo> GetStorePrice(const std::string& inappId) const override;
  bool PurchasingOffer() const override { return _buyingOffer != nullptr; }
  // The shop is locked for the account, or the store cannot sell.
  bool PurchasesDisabled() const;

  void OnOffersReceived(const model::ServerOfferList& offers);
  void OnInAppsInitialized(const std::vector<std::shared_ptr<const config::BankItemPriceInfo>>& prices);
  void OnShowOffers();
  void OnViewOffer(const std::string& id);
  void OnBuyOffer(std::shared_ptr<model::IRealServerOfferDto> offer);
  // Removes the shown offers whose end has passed; true when any was.
  bool ExpireOffers();

 private:
  void Please(bool subscribe);
  void OnGameStopped(const model::StopArgs& args);
  void DisableOffers();
  model::ServerOfferList GetXelFilteredOffers() const;
  void TryMakeOffers();
  generic::Steps TimeLimitedCheck();
  void ShowOfferGone();
  void SendOfferBought();
  void OnOfferPurchased(const std::optional<std::vector<config::LootData>>& loot);
  void ClearPurchase();
  void SpinnerOn(bool on);

  BankPriceCollection _storePrices;
  std::vector<std::shared_ptr<model::IRealServerOfferDto>> _offers;
  generic::OrderedMap<std::string, std::shared_ptr<model::LegacyServerOfferDto>> _legacyLots;
  std::optional<model::ServerOfferList> _uninappedOffers;
  std::vector<std::pair<generic::DateTime, std::string>> _timeLimitedOffers;
  std::shared_ptr<generic::IRoutine> _timeLimitedCheckRoutine;
  std::shared_ptr<model::IRealServerOfferDto> _buyingOffer;
  std::int32_t _buyingOfferTicketId = -1;
};

}  // namespace orvik::features::bank
