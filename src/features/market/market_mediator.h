// Drives the marketplace screen: decides which panel opens when, which items the player may list or
// wish for, checks the doubloons before a purchase and leads to the bank for more; every request goes
// through the marketplace controller, whose events bring the answers back.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "features/market/views/market_panels.h"
#include "framework/events/notifier.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/records/server_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
// These types are only declared here, so a source file that calls through one of the dependencies
// has to include the full header itself.
class IEvictionConfig;
class ILootConfig;
class IMarketConfig;
}  // namespace orvik::config
namespace orvik::model {
class IBankHelper;
class IDateTimeProvider;
class IInfluenceController;
class ILootDescriber;
class ILootHelper;
class IProgressProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class BackKeyTable;
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui
namespace orvik::features::bank {
class IBankUIMediator;
class ILandscapeBankMediator;
}  // namespace orvik::features::bank

namespace orvik::features::market {

class MarketController;

// Has no operations of its own; the virtual destructor makes deleting a mediator through this base
// well defined.
class IMarketMediator {
 public:
  virtual ~IMarketMediator() = default;
};

class MarketMediator final : public ui::BaseMediator<MarketView>, public IMarketMediator {
 public:
  // There is one notifier per event group, so handling an event from a further group means adding
  // its INotifier here as well as the handler.
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IMarketplaceEvent>, MarketNotifier);
  DEPENDENCY(framework::INotifier<model::ILootEvent>, LootNotifier);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(MarketController, Market);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IEvictionConfig, EvictionConfig);
  DEPENDENCY(config::IMarketConfig, MarketConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(model::ILootDescriber, LootDescr);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(bank::IBankUIMediator, BankUIMediator);
  DEPENDENCY(bank::ILandscapeBankMediator, LandscapeBankMediator);
  DEPENDENCY(ui::BackKeyTable, BackKeys);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  void SetViewData();
  // OnViewSelfOffers and OnViewWishes below pass true to these two methods; a call with false can
  // only come from elsewhere.
  void ShowSelfOffers(bool requestOffers);
  void ShowWishes(bool requestWishes);
  void OnSearch();
  void OnBuyDoubloons();
  void Close();

 private:
  void Please(bool subscribe);
  bool CanTrade() const;
  // Returns a Quad, the type in which the creation forms take the player's bottles and doubloons,
  // so the amount can be passed on without narrowing.
  generic::Quad Held(config::LootType type) const;

  void OnViewWishes() { ShowWishes(true); }
  void OnViewSelfOffers() { ShowSelfOffers(true); }
  void OnPutUpOffer();
  void OnCreateOfferItemSelected();
  // Takes its own copy of the listing, which stays valid even if the list or cell it came from is
  // refilled meanwhile.
  void OnMakeLotAction(model::MarketLot offer);
  void OnOpenCreateOfferView();
  void OnSearchFiltersChanged(config::MarketplaceLootType type, std::string name);
  void OnGetMoreData(std::shared_ptr<const model::MarketLot> offer);
  void OnCreateWish();
  void OnOpenCreateWish();
  void OnRemoveWish(std::string id);
  // The level itself is ignored: a new maximum only triggers SetViewData, so whatever depends on
  // the level has to be worked out there.
  void OnNewMaxLevelReached(std::int32_t) { SetViewData(); }
  // Records arrive as shared pointers to const: a handler can keep one after the event without
  // copying it, and cannot change through it what other holders see.
  void OnLotCreated(std::shared_ptr<const model::MarketLot> offer);
  void OnPlayerLotsChanged(std::shared_ptr<const std::vector<model::MarketLot>> offers);
  void OnLotsChanged(std::shared_ptr<const std::vector<model::MarketLot>> offers);
  void OnLotTakenOff(std::string id);
  void OnLotPurchased(std::shared_ptr<const model::MarketLot> offer);
  // The id travels with the price because the player may have picked another item before the
  // answer arrives. MarketLotCreateView::TryShowWishPrice compares it with the selected item and
  // ignores a mismatch.
  void OnWishPriceReceived(std::int32_t configId, std::int64_t price);
  void OnWishCreated(std::shared_ptr<const model::MarketWish> wish);
  void OnWishListChanged(std::shared_ptr<const std::vector<model::MarketWish>> wishes);
  void OnCertainLootChanged(model::LootChangeData data);
  void HideLotView();

  // There is one flag per kind of list, so waiting for one answer is not mistaken for waiting for
  // another; all of them start out false.
  bool _ownLotsAwaited = false;
  bool _searchAwaited = false;
  bool _wishesAwaited = false;
};

}  // namespace orvik::features::market
