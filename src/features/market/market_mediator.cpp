/*
 * Connects the marketplace screen's panels to the market controller. Panel events become
 * controller calls, and the controller's events come back to fill, open or hide panels. A panel
 * whose data hasn't been asked for yet is marked as awaited and opened by the first matching list
 * event; after that, list events refresh it just while it is open. One method makes and undoes all
 * the subscriptions, and also starts and stops the expiry check.
 */
#include "features/market/market_mediator.h"

#include "config/bank/bank_item_info.h"
#include "config/craft/craft_entries.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_config.h"
#include "config/market/marketplace_config.h"
#include "engine/orientation/orientation.h"
#include "features/bank/screens/bank_ui_mediator.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/market/market_controller.h"
#include "features/market/views/market_creation.h"
#include "localization/localization.h"
#include "model/bank/bank_helper.h"
#include "model/clans/science_controller.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/loot_events.h"
#include "model/events/marketplace_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/back_key.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::market {

using config::LootType;
using MarketEvents = model::MarketplaceEvents;

// The view has to exist before Please and SetViewData, as both reach the panels through it. If it
// can't be set up, nothing is subscribed and no back key is registered.
void MarketMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  SetViewData();
  if (BackKeys) {
    // The back key closes the panel on top first, and only then the marketplace.
    const generic::Ref<MarketMediator> self(this);
    BackKeys->Add(model::ViewType::Marketplace, [self](ui::IScreenManager&) {
      // The handler holds a tracked reference rather than `this`, so a key press that comes after
      // the mediator is gone does nothing.
      MarketMediator* mediator = self.Get();
      if (mediator == nullptr) return;
      if (auto* view = mediator->View.Get(); view && view->HideTopPanel()) return;
      mediator->Close();
    });
  }
}

// Unsubscribing comes first because Please finds the panels' events through View; once the view is
// removed, they could no longer be reached.
void MarketMediator::Remove() {
  Please(false);
  RemoveView();
  // An answer still expected when the screen closes must not open its panel by itself the next
  // time the screen is up.
  _ownLotsAwaited = false;
  _searchAwaited = false;
}

// The same list serves both directions, so an event added here is also dropped in Remove. The
// panel pointers are checked one by one, and a view that lacks a panel just leaves that panel's
// events unconnected.
void MarketMediator::Please(bool subscribe) {
  if (auto* view = View.Get()) {
    view->ViewWishes.Please(subscribe, this, &MarketMediator::OnViewWishes);
    view->ViewSelfOffers.Please(subscribe, this, &MarketMediator::OnViewSelfOffers);
    view->Search.Please(subscribe, this, &MarketMediator::OnSearch);
    view->BuyCurrency.Please(subscribe, this, &MarketMediator::OnBuyDoubloons);
    view->Close.Please(subscribe, this, &MarketMediator::Close);
    if (auto* p = view->LotCreation()) {
      p->PutUp.Please(subscribe, this, &MarketMediator::OnPutUpOffer);
      p->ItemSelected.Please(subscribe, this, &MarketMediator::OnCreateOfferItemSelected);
    }
    if (auto* p = view->PlayerOffers()) {
      p->ShowCreateOffer.Please(subscribe, this, &MarketMediator::OnOpenCreateOfferView);
      // The lot view has a single action for both the player's own lots and other players' lots;
      // OnMakeLotAction tells them apart.
      if (auto* lot = p->LotView()) lot->MakeAction.Please(subscribe, this, &MarketMediator::OnMakeLotAction);
    }
    if (auto* p = view->SearchView()) {
      p->FiltersChanged.Please(subscribe, this, &MarketMediator::OnSearchFiltersChanged);
      p->BuyDoubloons.Please(subscribe, this, &MarketMediator::OnBuyDoubloons);
      p->GetMoreData.Please(subscribe, this, &MarketMediator::OnGetMoreData);
    }
    if (auto* p = view->InfoView()) p->ActBtnClick.Please(subscribe, this, &MarketMediator::OnBuyDoubloons);
    if (auto* p = view->WishCreation()) p->Create.Please(subscribe, this, &MarketMediator::OnCreateWish);
    if (auto* p = view->WishList()) {
      p->CreateWish.Please(subscribe, this, &MarketMediator::OnOpenCreateWish);
      p->RemoveWish.Please(subscribe, this, &MarketMediator::OnRemoveWish);
    }
  }
  // A doubloon change sets all the view data again, while CertainLootChanged further down updates
  // just the doubloon count.
  CurrencyNotifier->Please<model::CurrencyEvents::DoubloonChanged>(subscribe, this,
                                                                   &MarketMediator::SetViewData);
  ClickerNotifier->Please<model::ClickerEvents::NewMaxLevelReached>(subscribe, this,
                                                                    &MarketMediator::OnNewMaxLevelReached);
  MarketNotifier->Please<MarketEvents::LotCreated>(subscribe, this, &MarketMediator::OnLotCreated);
  MarketNotifier->Please<MarketEvents::PlayerLotsChanged>(subscribe, this,
                                                          &MarketMediator::OnPlayerLotsChanged);
  MarketNotifier->Please<MarketEvents::LotsChanged>(subscribe, this, &MarketMediator::OnLotsChanged);
  MarketNotifier->Please<MarketEvents::LotTakenOff>(subscribe, this, &MarketMediator::OnLotTakenOff);
  MarketNotifier->Please<MarketEvents::LotPurchased>(subscribe, this, &MarketMediator::OnLotPurchased);
  // The controller sends this when an answer says the marketplace is closed, and the screen then
  // goes the same way as with its own close button.
  MarketNotifier->Please<MarketEvents::MarketClosed>(subscribe, this, &MarketMediator::Close);
  MarketNotifier->Please<MarketEvents::WishPriceReceived>(subscribe, this,
                                                          &MarketMediator::OnWishPriceReceived);
  MarketNotifier->Please<MarketEvents::WishCreated>(subscribe, this, &MarketMediator::OnWishCreated);
  MarketNotifier->Please<MarketEvents::WishListChanged>(subscribe, this, &MarketMediator::OnWishListChanged);
  LootNotifier->Please<model::LootEvents::CertainLootChanged>(subscribe, this,
                                                              &MarketMediator::OnCertainLootChanged);
  // Started after the subscriptions, so the handler is already in place when the first pass finds
  // an expired listing.
  if (subscribe)
    Market->StartExpireCheck();
  else
    Market->StopExpireCheck();
}

// Read from the account on each call, so every panel gets the current setting together with its
// data.
bool MarketMediator::CanTrade() const { return UserProfile->Account().MarketPlaceEnabled; }

generic::Quad MarketMediator::Held(LootType type) const {
  return model::loot_helper::Count(*LootHelper, type);
}

// Runs when the screen opens and again on each doubloon change, so all of it has to bear being
// repeated while panels are open.
void MarketMediator::SetViewData() {
  auto* view = View.Get();
  if (view == nullptr) return;
  view->SetDoubloons(Held(LootType::Doubloon));
  view->SetData(ProgressProfile->MaxReachedLevel(), InfluenceController->Points(),
                MarketConfig->MinLvl4LotCreation(), MarketConfig->MinInfluence4LotCreation(), CanTrade());
  if (auto* p = view->LotCreation()) {
    p->SetConfig(MarketConfig);
    if (auto* popup = p->Popup()) popup->SetCommonData(MarketConfig);
    p->Reset();
  }
  if (auto* p = view->WishCreation()) p->SetConfig(MarketConfig);
  if (auto* p = view->WishList()) p->SetCommonSettings(MarketConfig->WishesLimit());
  model::IDateTimeProvider* clock = DateTimeProvider;
  // The panels get a function rather than a time, so they can read the current time whenever they
  // need it. It holds the clock and not this mediator.
  MarketClock now = [clock] { return clock->GetOnlineSyncTime(); };
  if (auto* p = view->PlayerOffers()) p->SetTimerFunc(now);
  if (auto* p = view->SearchView()) p->SetClock(now);
}

void MarketMediator::OnCertainLootChanged(model::LootChangeData data) {
  auto* view = View.Get();
  if (view == nullptr) return;
  // An item without a config entry is ignored, as are loot types other than doubloons, since the
  // count shown here is of doubloons.
  const auto entry = (*LootConfig)[data.LootId];
  if (entry && entry->Type() == LootType::Doubloon) view->SetDoubloons(Held(LootType::Doubloon));
}

// If the listings were asked for before, those held are shown at once and a request just refreshes
// them. Otherwise the panel is set to searching, and OnPlayerLotsChanged opens it when the answer
// is in.
void MarketMediator::ShowSelfOffers(bool requestOffers) {
  auto* view = View.Get();
  auto* panel = view ? view->PlayerOffers() : nullptr;
  if (panel == nullptr) return;
  if (Market->PlayerLotsRequestedOnce) {
    panel->SetData(Market->PlayerLots(), CanTrade());
    panel->Show();
  } else {
    panel->SetSearching();
    _ownLotsAwaited = true;
  }
  // Has to come after the check above: RequestPlayerOffers sets PlayerLotsRequestedOnce itself, so
  // asking first would show a list that hasn't been answered yet.
  if (requestOffers) Market->RequestPlayerOffers();
}

// Works like ShowSelfOffers, except that the panel isn't put into a searching state; on the first
// request it simply opens with the answer. Here too the request comes last, because it sets the
// flag tested above.
void MarketMediator::ShowWishes(bool requestWishes) {
  auto* view = View.Get();
  auto* panel = view ? view->WishList() : nullptr;
  if (panel == nullptr) return;
  if (Market->WishesRequestedOnce) {
    panel->SetData(Market->PlayerWishes(), CanTrade());
    panel->Show();
  } else {
    _wishesAwaited = true;
  }
  if (requestWishes) Market->RequestWishes();
}

void MarketMediator::OnLotsChanged(std::shared_ptr<const std::vector<model::MarketLot>> offers) {
  auto* view = View.Get();
  auto* panel = view ? view->SearchView() : nullptr;
  // A result is taken when a search is awaited or the panel is open. One that arrives after the
  // player has closed the panel is dropped and doesn't open it again.
  if (panel == nullptr || !offers || (!_searchAwaited && !panel->Opened())) return;
  panel->SetData(*offers, CanTrade());
  _searchAwaited = false;
  if (!panel->Opened()) panel->Show();
}

void MarketMediator::OnPlayerLotsChanged(std::shared_ptr<const std::vector<model::MarketLot>> offers) {
  auto* view = View.Get();
  auto* panel = view ? view->PlayerOffers() : nullptr;
  // This event also comes from the expiry check. Without the test for an open panel, the player's
  // offers would pop up by themselves whenever a listing ran out.
  if (panel == nullptr || !offers || (!_ownLotsAwaited && !panel->Opened())) return;
  panel->SetData(*offers, CanTrade());
  _ownLotsAwaited = false;
  if (!panel->Opened()) panel->Show();
}

void MarketMediator::OnWishListChanged(std::shared_ptr<const std::vector<model::MarketWish>> wishes) {
  auto* view = View.Get();
  auto* panel = view ? view->WishList() : nullptr;
  // The awaited flag lets the first list open the panel, whether it follows a request or a wish
  // just created. Later changes to the list refresh the panel but don't open it.
  if (panel == nullptr || !wishes || (!_wishesAwaited && !panel->Opened())) return;
  panel->SetData(*wishes, CanTrade());
  _wishesAwaited = false;
  if (!panel->Opened()) panel->Show();
}

void MarketMediator::OnSearch() {
  auto* view = View.Get();
  auto* panel = view ? view->SearchView() : nullptr;
  if (panel == nullptr) return;
  // Both the flag and the searching state are set before the request, because RequestLots can
  // announce an empty result before it returns. Set afterwards, the searching state would cover
  // that result.
  _searchAwaited = true;
  panel->SetSearching();
  Market->RequestLots(panel->TypeFilter(), panel->TextFilter(), std::nullopt, true);
}

// The request isn't forced, so a change that ends in the same items, such as "oak" typed as "OAK",
// shows the lots already held instead of asking the server again.
void MarketMediator::OnSearchFiltersChanged(config::MarketplaceLootType, std::string) {
  auto* view = View.Get();
  auto* panel = view ? view->SearchView() : nullptr;
  if (panel == nullptr) return;
  panel->SetSearching();
  // The panel's own filters are read again: they are what it shows.
  Market->RequestLots(panel->TypeFilter(), panel->TextFilter(), std::nullopt, false);
}

void MarketMediator::OnGetMoreData(std::shared_ptr<const model::MarketLot> offer) {
  auto* view = View.Get();
  auto* panel = view ? view->SearchView() : nullptr;
  if (panel == nullptr) return;
  panel->SetSearching();
  std::optional<std::string> from;
  // Without a lot to continue from, the search starts again at its first page and replaces the
  // list.
  if (offer) from = offer->Id;
  // Forced because the filters are those of the search already answered; otherwise RequestLots
  // would announce the same lots again and fetch no further page.
  Market->RequestLots(panel->TypeFilter(), panel->TextFilter(), from, true);
}

void MarketMediator::OnMakeLotAction(model::MarketLot offer) {
  auto* view = View.Get();
  if (view == nullptr) return;
  auto* panel = view->PlayerOffers();
  auto* lotView = panel ? panel->LotView() : nullptr;
  // In self mode the lot is the player's own, so the action takes it off the market. In the other
  // mode it is a purchase.
  if (lotView != nullptr && lotView->SelfMode()) {
    Market->TakeOffOffer(offer);
    return;
  }
  // Spares a request that the purse can't cover. Having exactly the price is enough: 500 held for
  // a price of 500 goes on to BuyLot. The server still has its own say and can answer with a
  // conflict.
  if (Held(LootType::Doubloon) < generic::Quad(static_cast<std::int64_t>(offer.Price))) {
    if (lotView != nullptr) lotView->Hide();
    if (auto* info = view->InfoView()) info->ShowNotEnoughDoubloons();
    return;
  }
  Market->BuyLot(offer);
}

// Used after a purchase and after a take-off alike, since both end with the lot shown no longer
// being on offer.
void MarketMediator::HideLotView() {
  auto* view = View.Get();
  auto* panel = view ? view->PlayerOffers() : nullptr;
  if (auto* lotView = panel ? panel->LotView() : nullptr) lotView->Hide();
}

void MarketMediator::OnLotPurchased(std::shared_ptr<const model::MarketLot>) { HideLotView(); }

void MarketMediator::OnLotTakenOff(std::string) { HideLotView(); }

// Offers the configured items that the player holds at least one of, each with the amount held.
void MarketMediator::OnOpenCreateOfferView() {
  auto* view = View.Get();
  auto* panel = view ? view->LotCreation() : nullptr;
  if (panel == nullptr) return;
  std::vector<std::shared_ptr<model::LootUIItemData>> items;
  for (const auto& [id, entry] : MarketConfig->Loot()) {
    const generic::Quad held = model::loot_helper::Count(*LootHelper, entry.LootId);
    if (held <= generic::Quad(0)) continue;
    if (auto data = LootDescr->GetLootUIItemData(entry.LootId, held, true)) items.push_back(std::move(data));
  }
  // The bottles held go along because a listing's deposit is paid in them.
  panel->SetData(items, Held(LootType::Bottle));
  panel->Show();
}

// Asks for the best wish price for the item and count just selected; the answer comes back through
// OnWishPriceReceived.
void MarketMediator::OnCreateOfferItemSelected() {
  auto* view = View.Get();
  if (auto* panel = view ? view->LotCreation() : nullptr)
    Market->RequestWishPrice(panel->SelectedItemId, panel->SelectedItemCount);
}

void MarketMediator::OnWishPriceReceived(std::int32_t configId, std::int64_t price) {
  auto* view = View.Get();
  // The selection may have changed since the request was sent, so the panel is given the item id
  // together with the price.
  if (auto* panel = view ? view->LotCreation() : nullptr) panel->TryShowWishPrice(configId, price);
}

// Sends what the panel has selected at this moment. The panel stays open until LotCreated arrives,
// so after a refusal the player's entries are still there.
void MarketMediator::OnPutUpOffer() {
  auto* view = View.Get();
  if (auto* panel = view ? view->LotCreation() : nullptr)
    Market->PutUpOffer(panel->SelectedItemId, panel->SelectedItemCount, panel->Price);
}

// The new lot is already in the controller's list, so the offers are shown without another
// request. If they were never asked for, ShowSelfOffers marks them as awaited and the
// PlayerLotsChanged that follows opens the panel.
void MarketMediator::OnLotCreated(std::shared_ptr<const model::MarketLot>) {
  auto* view = View.Get();
  auto* panel = view ? view->LotCreation() : nullptr;
  if (panel == nullptr) return;
  panel->Hide();
  panel->Reset();
  ShowSelfOffers(false);
}

void MarketMediator::OnOpenCreateWish() {
  auto* view = View.Get();
  auto* panel = view ? view->WishCreation() : nullptr;
  if (panel == nullptr) return;
  std::vector<std::shared_ptr<model::LootUIItemData>> items;
  const std::int32_t maxLevel = ProgressProfile->MaxReachedLevel();
  for (const auto& [id, entry] : MarketConfig->Loot()) {
    if (!entry.CanWish) continue;
    if (EvictionConfig->Contains(entry.LootId)) continue;
    if (EvictionConfig->Get(entry.LootId) > maxLevel) continue;
    // An item the player already has a wish for is left out of the choice.
    bool wished = false;
    for (const auto& wish : Market->PlayerWishes()) wished = wished || wish.ItemConfigId == entry.LootId;
    if (wished) continue;
    // The amount held is just for display: unlike in the listing form, an item the player has none
    // of can still be wished for.
    const generic::Quad held = model::loot_helper::Count(*LootHelper, entry.LootId);
    if (auto data = LootDescr->GetLootUIItemData(entry.LootId, held, true)) items.push_back(std::move(data));
  }
  // The doubloons held go along because the whole wish is paid in them when it is created.
  panel->SetData(items, Held(LootType::Doubloon));
  panel->Show();
}

// Price is per item here, while for a listing it covers the whole lot. The form stays open until
// WishCreated arrives, so a refused wish can be changed and sent again.
void MarketMediator::OnCreateWish() {
  auto* view = View.Get();
  if (auto* panel = view ? view->WishCreation() : nullptr)
    Market->CreateWish(panel->SelectedItemId, panel->SelectedItemCount, panel->Price);
}

void MarketMediator::OnWishCreated(std::shared_ptr<const model::MarketWish>) {
  auto* view = View.Get();
  auto* panel = view ? view->WishCreation() : nullptr;
  if (panel == nullptr) return;
  panel->Hide();
  // No request is needed, as the controller has added the wish to its list before sending this
  // event.
  ShowWishes(false);
}

// Nothing is sent until the player confirms, so dismissing the popup leaves the wish as it was.
void MarketMediator::OnRemoveWish(std::string id) {
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  const auto& texts = localization::Localization::Shared();
  args->Title = texts.GetOrKey("TRADE_SEARCH_POPUP_TITLE");
  args->Text = texts.GetOrKey("TRADE_CONFIRM_WISH_REMOVE_DESCR");
  // The popup can outlast this mediator, so the life token is checked before Market is reached
  // through `this`. The id is copied into the closure for the same reason.
  args->OnConfirm = [this, life = Life(), id] {
    if (life.IsAlive()) Market->RemoveWish(id);
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args);
}

// Leads the player to the bank at its first doubloon item. Several parts of the screen share it,
// among them the notice shown when a purchase can't be paid for.
void MarketMediator::OnBuyDoubloons() {
  std::shared_ptr<const config::IBankItemInfo> doubloons;
  for (const auto& info : BankHelper->GetBankItemInfos())
    if (info && config::bank_info_extensions::IsDoubloons(*info)) {
      doubloons = info;
      break;
    }
  // With no doubloon item in the bank there is nothing to scroll to, and no bank is opened.
  if (!doubloons) return;
  // Each layout opens the bank it has.
  if (engine::OR::Landscape()) {
    ScreenManager->OpenPanelByView(model::ViewType::LandscapeBankView, {}, true, true);
    // Scrolling comes after the panel has been opened, in this layout and in the other.
    LandscapeBankMediator->ScrollToItem(doubloons->Entry()->ID());
    return;
  }
  // The tab is chosen before the bank opens, so the panel comes up on it.
  BankUIMediator->SetCurrentBankTab(model::VerticalBankTab::Default);
  ScreenManager->OpenPanelByView(model::ViewType::BankView, {}, true, true);
  BankUIMediator->ScrollToItem(doubloons->Entry()->ID(), 0);
}

// Shared by the screen's close button, the back key and the closed marketplace. It just asks the
// screen manager to hide the view; unsubscribing is left to Remove.
void MarketMediator::Close() { ScreenManager->HideView(model::ViewType::Marketplace, false); }

}  // namespace orvik::features::market
