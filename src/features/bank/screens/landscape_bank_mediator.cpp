/*
 * Drives the wide bank screen between its view and the game's notifiers. Opening fills the chosen
 * tab and then listens; closing cancels the queued refresh before it lets go of the view. The tab
 * lives in a cached preference and the scroll positions in a static map, so both outlast a single
 * mediator. A press arrives as a view event, passes through a popup or goes straight on, and
 * leaves as a purchase request on the bank notifier. The purchase's outcome returns through the
 * same notifier, may offer the lot once more, and asks for a delayed rebuild.
 */
#include "features/bank/screens/landscape_bank_mediator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/constants/global_config.h"
#include "core/loot/loot_popup_extensions.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/split/platform_split.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_landscape_popup.h"
#include "features/bank/screens/bank_lot_presses.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "features/bank/server_offers/server_offers_mediator.h"
#include "framework/core/logger.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "generic/time/clock.h"
#include "localization/localization_interface.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/server_offers_events.h"
#include "model/events/stat_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/loot_helper.h"
#include "model/loot/pack_info_data.h"
#include "model/offers/server_offers_controller.h"
#include "model/stats/clicker_stats.h"
#include "model/time/date_time_provider.h"
#include "net/session/common_session_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/back_key.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

namespace {

namespace ext = config::bank_entry_extensions;
using config::BankItemType;
using config::LootType;
using model::BankTab;

constexpr std::int32_t ScrollStep = 2;

// Whether any of the lot's loot would show in the loot popup once bought.
bool ShowsIssuedLoot(const config::BankEntry& entry) {
  // A null loot counts as not showable and an empty pack gives false, so OnItemPurchased may offer
  // such a lot again.
  return std::ranges::any_of(entry.LootFromPack, [](const auto& loot) {
    return loot && core::loot_popup::CanBeShownInPopup(loot.get());
  });
}

}  // namespace

namespace {

// Positions are normalized: 0 is the list's start and 1 its end.
std::map<BankTab, float> StartPositions() {
  return {
      {BankTab::Currency, 0.0F}, {BankTab::Heroes, 0.0F}, {BankTab::Bonuses, 0.0F}, {BankTab::Offers, 0.0F}};
}

}  // namespace

// The map is a function-local static, built on the first call and shared by all instances.
// Indexing it with a tab it lacks adds that tab at 0.
std::map<BankTab, float>& LandscapeBankMediator::ScrollPositions() {
  static std::map<BankTab, float> positions = StartPositions();
  return positions;
}

void LandscapeBankMediator::ForgetScrollPositions() { ScrollPositions() = StartPositions(); }

// Read from the preference on each call, so a SetCurrentTab shows at once in whatever asks next.
// With nothing stored the answer is Currency.
BankTab LandscapeBankMediator::CurrentTab() const {
  return static_cast<BankTab>(engine::PlayerPrefsWithCache::Shared().GetInt(
      LandscapeBankTabKey, static_cast<std::int32_t>(BankTab::Currency)));
}

void LandscapeBankMediator::SetCurrentTab(BankTab tab) {
  engine::PlayerPrefsWithCache::Shared().SetInt(LandscapeBankTabKey, static_cast<std::int32_t>(tab));
}

void LandscapeBankMediator::Initialize(const std::vector<std::any>& initParams) {
  // Has to succeed first, as the lines below use the view without testing it.
  if (!InitializeView(initParams)) return;
  LandscapeBankUIView* view = View.Get();
  view->SetEnabled(true);
  // Both popups are put away before Please(true), so a closing event raised here does not reach
  // OnPopupClosed through that subscription.
  if (BankLandscapePopup* popup = view->ConfirmationPopup()) popup->Close();
  if (ui::BankConfirmationUIPopup* popup = view->CustomConfirmationPopup()) popup->Hide();
  // The view mutes its TabSwitched event while it sets the toggles, so this does not run
  // OnTabSwitch.
  view->SwitchToggle(CurrentTab());
  const auto& platforms = GlobalConfig->PlatformsToShowWebLink();
  const bool showLink = platforms.contains(net::ProviderValue(engine::SplitBase::CurrentPlatform()));
  // Must come before RefreshItems: the view hands the context to an offer cell when it creates the
  // cell, and cells already in its pool do not get a later one.
  view->SetContext(ServerOffersPortraitMediator::MakeCellContext(*Clock, DateTimeProvider, *Localization));
  view->SetShowLink(showLink);
  Please(true);
  RefreshItems();
  view->SetScrollPosition(ScrollPositions()[CurrentTab()]);
  view->ShowList();
  // Coming back from either of these two screens shows the bank at once, without the fade.
  // EliteHeroes is the one that the Heroes tab's add-on opens.
  const model::ViewType last = ScreenManager->LastClosedView();
  if (last == model::ViewType::VoidShardsProgressView || last == model::ViewType::EliteHeroes)
    view->SkipAnimation();
  else
    view->PlayPopupAnimation();
  if (BackKeys) {
    // The back key first closes the screen's own popups, and only then leaves the bank.
    const generic::Ref<LandscapeBankMediator> self(this);
    // The handler holds a Ref and resolves it at the press, so a press after the mediator is gone
    // does nothing.
    BackKeys->Add(model::ViewType::LandscapeBankView, [self](ui::IScreenManager&) {
      if (LandscapeBankMediator* mediator = self.Get(); mediator != nullptr && !mediator->ExitSubview())
        mediator->ExitView();
    });
  }
}

// Please(false) has to run while View still resolves: without a view it returns early and leaves
// the view's events bound. RemoveView therefore comes last.
void LandscapeBankMediator::Remove() {
  _refresh.Cancel();
  Please(false);
  if (auto* view = View.Get()) view->SetEnabled(false);
  RemoveView();
}

// The queued refresh captures a bare this, so it must not outlive the mediator.
void LandscapeBankMediator::OnDispose() { _refresh.Cancel(); }

// One routine both binds and unbinds, which keeps the two lists the same. A handler added here is
// also released by Remove.
void LandscapeBankMediator::Please(bool subscribe) {
  BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this,
                                                         &LandscapeBankMediator::OnItemPurchased);
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                 &LandscapeBankMediator::OnLevelReached);
  CurrencyNotifier->Please<model::CurrencyEvents::SoulsChanged>(subscribe, this,
                                                                &LandscapeBankMediator::OnSoulsChanged);
  // Binds the refresh itself, while the level and soul events carry an argument that small
  // wrappers drop before they ask for the same refresh.
  CurrencyNotifier->Please<model::CurrencyEvents::MagicBottlesChanged>(
      subscribe, this, &LandscapeBankMediator::DelayedRefreshItems);
  ServerOffersNotifier->Please<model::ServerOffersEvents::OffersChanged>(
      subscribe, this, &LandscapeBankMediator::OnOffersChanged);
  // Tested only after the notifiers, so that those are unbound even when the view has already
  // gone.
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr) return;
  view->TabSwitched.Please(subscribe, this, &LandscapeBankMediator::OnTabSwitch);
  view->ItemButtonClicked.Please(subscribe, this, &LandscapeBankMediator::OnItemButtonClick);
  view->ItemInfoButtonClicked.Please(subscribe, this, &LandscapeBankMediator::OnItemInfoButtonClick);
  view->ScrollButtonClicked.Please(subscribe, this, &LandscapeBankMediator::OnScrollButtonClick);
  view->RestorePurchasesButtonClicked.Please(subscribe, this, &LandscapeBankMediator::OnRestorePurchases);
  view->BuyOfferClick.Please(subscribe, this, &LandscapeBankMediator::OnBuyOffer);
  view->LootClick.Please(subscribe, this, &LandscapeBankMediator::OnLootClick);
  view->CloseClicked.Please(subscribe, this, &LandscapeBankMediator::ExitView);
  if (ui::BankConfirmationUIPopup* popup = view->CustomConfirmationPopup()) {
    popup->PopupShown.Please(subscribe, this, &LandscapeBankMediator::OnPopupShown);
    popup->PopupClosed.Please(subscribe, this, &LandscapeBankMediator::OnPopupClosed);
  }
}

void LandscapeBankMediator::RefreshItems() {
  // This rebuild covers whatever a queued one would have shown.
  _refresh.Cancel();
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr) return;
  const BankTab tab = CurrentTab();
  if (tab == BankTab::Offers) {
    ShowOffers(OffersController->GetOffers());
    return;
  }
  // A lot's page number is compared with the tab's integer value, so the BankTab values and the
  // configured pages have to agree.
  auto items =
      SortedLots(*BankHelper, [tab](std::int32_t page) { return page == static_cast<std::int32_t>(tab); });
  // Left empty on the other tabs, which makes the view hide its add-on cell.
  std::function<void()> addon;
  if (tab == BankTab::Heroes) {
    // The view keeps this callback, so it captures the screen manager and not the mediator.
    ui::IScreenManager* screens = ScreenManager;
    addon = [screens] { screens->OpenPanelByView(model::ViewType::EliteHeroes, {}, true, true); };
  }
  std::vector<LandscapeBankUIView::ItemState> states;
  states.reserve(items.size());
  for (auto& info : items) {
    // Asked before the move below, after which info must not be used.
    const bool canBuy = BankHelper->BuyButtonIsActive(info->Entry()->ID());
    states.emplace_back(std::move(info), canBuy);
  }
  view->RefreshItems(states, std::move(addon));
}

void LandscapeBankMediator::ShowOffers(
    const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers) {
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr) return;
  BankMediatorHelper->TryShowTicketInfo();
  // Previews are matched to offers by index, so the two lists must stay in step.
  const auto previews = ServerOffersPortraitMediator::Contents(offers, *BankMediatorHelper);
  std::map<std::string, std::vector<model::PackInfoUIItemData>> contents;
  // A null offer is skipped but keeps its index: for A, null, B the contents come from previews 0
  // and 2. Of two offers with one id, the first one's contents stay.
  for (std::size_t i = 0; i < offers.size(); ++i)
    if (offers[i]) contents.try_emplace(offers[i]->Id(), previews[i]);
  view->ShowOffers(offers, contents);
}

void LandscapeBankMediator::DelayedRefreshItems() {
  // The view is tested again when the refresh runs, since the screen may have closed after the
  // request.
  _refresh.Request(*RoutineExecutor, *this, [this] {
    if (View) RefreshItems();
  });
}

void LandscapeBankMediator::OnTabSwitch(BankTab tab) {
  // Sent before the view is tested, and also when the chosen tab is pressed again.
  UINotifier->Notify<model::UIEvents::BankTabOpened>(tab);
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr) return;
  // The old tab and its position are taken before SetCurrentTab and RefreshItems replace them.
  // Leaving Currency at 0.4 for an unvisited Heroes keeps 0.4 under Currency and opens Heroes at
  // 0.
  const BankTab old = CurrentTab();
  ScrollPositions()[old] = view->ScrollPosition();
  SetCurrentTab(tab);
  RefreshItems();
  view->SetScrollPosition(ScrollPositions()[CurrentTab()]);
  // Pressing the tab already open rebuilds the list without fading it in again.
  if (old != tab) view->ShowList();
}

void LandscapeBankMediator::ScrollToItem(std::int32_t id) {
  LandscapeBankUIView* view = View.Get();
  if (id < 0 || view == nullptr) return;
  auto entry = BankConfig->GetEntry(id);
  if (!entry) return;
  if (entry->Tab != static_cast<std::int32_t>(CurrentTab())) {
    // The switch is made by hand because SwitchToggle, called after it, changes only the toggles'
    // look and raises no event.
    OnTabSwitch(static_cast<BankTab>(entry->Tab));
    view->SwitchToggle(CurrentTab());
  }
  // The view applies this in its next update, so it wins over the position OnTabSwitch has just
  // restored. A lot that is not in the grid leads to column 0.
  view->ScrollToItem(id);
}

void LandscapeBankMediator::OnScrollButtonClick(bool directionRight) {
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr || PopupManager->AnyPopupVisible()) return;
  // The target may overshoot: from column 1 the left arrow asks for -1, which the view clamps to
  // the list's start.
  view->NormalizedSmoothScrollToColumn(view->GetCurrentColumn() +
                                       (directionRight ? ScrollStep : -ScrollStep));
}

void LandscapeBankMediator::OnItemButtonClick(std::int32_t id) {
  const auto info = BankHelper->GetItemInfo(id);
  if (!info || !info->Entry()) return;
  const auto& shared = info->Entry();
  const config::BankEntry& entry = *shared;
  // Sent before the kind or price is looked at, so a lot offered again by OnItemPurchased counts
  // as another click.
  StatNotifier->Notify<model::StatEvents::ViewBankLotClick>(shared);
  const LootType price = BankUIItem::PriceType(entry);
  LandscapeBankUIView* view = View.Get();
  ui::BankConfirmationUIPopup* custom = view ? view->CustomConfirmationPopup() : nullptr;
  // The confirm callback holds the notifier and the id rather than the mediator, so it does not
  // depend on the mediator's lifetime.
  framework::INotifier<model::IBankEvent>* bank = BankNotifier;
  auto confirm = [bank, id] { model::InitialPurchasing(*bank, id, true); };

  switch (entry.BankItemType) {
    case BankItemType::Undefined:
    case BankItemType::VIP:
    case BankItemType::GoldPack:
    // These kinds part by price and contents: void shards go to their own confirmation, cash
    // without a unit goes straight to Process, and the rest show their contents first. Each path
    // returns, so none sends the notice after the switch.
    case BankItemType::Packs: {
      if (price == LootType::VoidShard) {
        OfferForVoidShards(info, *UINotifier, *ConfirmationMediator, *ScreenManager);
        return;
      }
      const bool units = std::ranges::any_of(
          entry.LootFromPack, [](const auto& loot) { return loot && loot->Type() == LootType::Unit; });
      if (price == LootType::Cash && !units) {
        Process(shared);
        return;
      }
      BankLandscapePopup* popup = view ? view->ConfirmationPopup() : nullptr;
      if (popup == nullptr) return;
      std::vector<model::PackInfoUIItemData> always;
      // Only rows of type AlwaysLoot reach the popup; they are moved out of a preview that is not
      // used again.
      for (auto& row : BankMediatorHelper->GetPackPreview(&entry.PackFormats(), std::nullopt, false).Items)
        if (row.LootInfo.Type() == config::LootPackType::AlwaysLoot) always.push_back(std::move(row));
      const generic::Ref<LandscapeBankMediator> self(this);
      model::IHeroesInfoHelper* heroes = HeroesInfoHelper;
      model::ILootDescriber* describer = LootDescriber;
      // Buying needs the mediator, so its callback goes through a Ref; the loot info needs just
      // the two helpers.
      popup->Show(
          *info, always, BankHelper->BuyButtonIsActive(id),
          [self](std::shared_ptr<const config::BankEntry> bought) {
            if (LandscapeBankMediator* mediator = self.Get()) mediator->Process(std::move(bought));
          },
          [heroes, describer](std::int32_t lootId, LootType type) {
            ui::popup_callbacks::ViewInfo(*heroes, *describer, lootId, type);
          });
      return;
    }
    case BankItemType::TimeWarp:
    case BankItemType::SoulsTransfer:
    case BankItemType::CooldownsReset:
      // A false answer skips the notice below. The custom popup may be null here and is passed on
      // as it is.
      if (!AskToBuyAService(custom, *info, *ClickerStats, *LootHelper, *AbilitiesController, confirm)) return;
      break;
    default:
      // A kind the bank cannot sell yet buys nothing; a press must never stop the game.
      framework::Logger::LogError("Not implemented  " + std::string(generic::EnumName(entry.BankItemType)));
      return;
  }
  // Reached only by the three service kinds, once AskToBuyAService has returned true.
  UINotifier->Notify<model::UIEvents::BankConfirmationPopupShown>(id);
}

// Both a direct cash press and the content popup's buy callback end here. The request is passed on
// as a callback that carries the id alone, so it does not keep the entry alive.
void LandscapeBankMediator::Process(std::shared_ptr<const config::BankEntry> entry) {
  if (!entry) return;
  const std::int32_t id = entry->ID();
  framework::INotifier<model::IBankEvent>* bank = BankNotifier;
  BuyOrTellTheBottlesShort(*entry, *LootHelper, *CurrencyNotifier,
                           [bank, id] { model::InitialPurchasing(*bank, id, true); });
}

void LandscapeBankMediator::OnItemInfoButtonClick(std::int32_t id) {
  const auto info = BankHelper->GetItemInfo(id);
  if (!info || !info->Entry()) return;
  // The wide bank shows a hero's lot by the loot's own info, whatever the hero.
  model::IHeroesInfoHelper* heroes = HeroesInfoHelper;
  model::ILootDescriber* describer = LootDescriber;
  // The second argument is a key made from the lot's id, such as bankLandInfo_42 for lot 42.
  ShowLotInfo(
      info->Entry(), "bankLandInfo_" + std::to_string(id),
      [heroes, describer](const config::LootBaseData& loot) {
        ui::popup_callbacks::ViewInfo(*heroes, *describer, loot.ID(), loot.Type());
        return true;
      },
      *BankMediatorHelper, *StatNotifier, *UINotifier);
}

void LandscapeBankMediator::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> info) {
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr) return;
  // Closed before the lot may be offered again below, since OnItemButtonClick can open this same
  // popup.
  if (BankLandscapePopup* popup = view->ConfirmationPopup()) popup->Close();
  // The entry is looked up afresh by id. An info without an entry asks for -1, and a missing
  // result only skips the repeated offer.
  const auto entry = info ? BankConfig->GetEntry(info->Entry() ? info->Entry()->ID() : -1) : nullptr;
  // A lot bought for a game currency that shows no loot of its own is offered again, so the player
  // can take another.
  if (entry && !ext::IsReal(*entry) && !ShowsIssuedLoot(*entry) &&
      BankHelper->BuyButtonIsActive(entry->ID()) && entry->BankItemType != BankItemType::SoulsTransfer &&
      entry->BankItemType != BankItemType::VIP)
    OnItemButtonClick(entry->ID());
  // Asked for even when the lot is unknown, as a purchase can change which other lots may be
  // bought.
  DelayedRefreshItems();
}

void LandscapeBankMediator::OnOffersChanged(
    const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers) {
  if (!View) return;
  // The event's own list is shown at once when the offers are open; other tabs only queue a
  // rebuild of their lots.
  if (CurrentTab() == BankTab::Offers)
    ShowOffers(offers);
  else
    DelayedRefreshItems();
}

// Closes one popup at most per call, the content popup first. With both showing, the back key
// needs a third press to leave the bank.
bool LandscapeBankMediator::ExitSubview() {
  LandscapeBankUIView* view = View.Get();
  if (view == nullptr) return false;
  if (BankLandscapePopup* popup = view->ConfirmationPopup(); popup != nullptr && popup->IsShown()) {
    popup->Close();
    return true;
  }
  if (ui::BankConfirmationUIPopup* popup = view->CustomConfirmationPopup();
      popup != nullptr && popup->IsShown()) {
    popup->Hide();
    return true;
  }
  return false;
}

void LandscapeBankMediator::ExitView() {
  // Stored before the other screen opens, while the view can still be read. Remove does not store
  // it, so a close that bypasses ExitView keeps the tab's earlier position.
  if (LandscapeBankUIView* view = View.Get()) ScrollPositions()[CurrentTab()] = view->ScrollPosition();
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

// Paired with OnPopupClosed: listeners get true on showing and false on closing.
void LandscapeBankMediator::OnPopupShown() {
  UINotifier->Notify<model::UIEvents::RightPanelPopupToggled>(true);
}

void LandscapeBankMediator::OnPopupClosed() {
  UINotifier->Notify<model::UIEvents::RightPanelPopupToggled>(false);
}

void LandscapeBankMediator::OnRestorePurchases() {
  BankNotifier->Notify<model::BankEvents::InitializePurchaseRestoring>();
}

void LandscapeBankMediator::OnBuyOffer(std::string offerId) {
  // Asks only for the offer to be viewed; no purchase is requested here.
  ServerOffersNotifier->Notify<model::ServerOffersEvents::ViewOffer>(offerId);
}

void LandscapeBankMediator::OnLootClick(std::int32_t id, LootType type) {
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id, type);
}

}  // namespace orvik::features::bank
