#include "features/bank/screens/bank_ui_mediator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/heroes_config.h"
#include "engine/preferences/cached_preferences.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_lot_presses.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "framework/core/logger.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/currency_events.h"
#include "model/events/event_args.h"
#include "model/events/gameplay_events.h"
#include "model/events/stat_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/loot_helper.h"
#include "model/loot/pack_info_data.h"
#include "model/stats/clicker_stats.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/screens/back_key.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

namespace {

using config::BankItemType;
using config::LootType;
using model::BankTab;
using model::VerticalBankTab;

// The lot pages each vertical tab lists.
bool TabShows(VerticalBankTab tab, std::int32_t lotTab) {
  switch (tab) {
    case VerticalBankTab::Default:
      return lotTab == static_cast<std::int32_t>(BankTab::Currency) ||
             lotTab == static_cast<std::int32_t>(BankTab::Bonuses);
    case VerticalBankTab::Heroes:
      return lotTab == static_cast<std::int32_t>(BankTab::Heroes);
    default:
      return false;
  }
}

}  // namespace

namespace {

std::map<VerticalBankTab, float> TopPositions() {
  return {{VerticalBankTab::Default, 1.0F}, {VerticalBankTab::Heroes, 1.0F}};
}

}  // namespace

std::map<VerticalBankTab, float>& BankUIMediator::ScrollPositionsPerTab() {
  static std::map<VerticalBankTab, float> positions = TopPositions();
  return positions;
}

void BankUIMediator::ForgetScrollPositions() { ScrollPositionsPerTab() = TopPositions(); }

VerticalBankTab BankUIMediator::CurrentBankTab() const {
  return static_cast<VerticalBankTab>(engine::PlayerPrefsWithCache::Shared().GetInt(
      model::BankTabKey, static_cast<std::int32_t>(VerticalBankTab::Default)));
}

void BankUIMediator::SetCurrentBankTab(VerticalBankTab tab) {
  engine::PlayerPrefsWithCache::Shared().SetInt(model::BankTabKey, static_cast<std::int32_t>(tab));
}

void BankUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  BankUIView* view = View.Get();
  view->SetEnabled(true);
  view->SetScrollEnabled(_scrollEnabled);
  if (auto* popup = view->ConfirmationPopup()) popup->Hide();
  RefreshItems();
  Please(true);
  if (BackKeys) {
    // The back key first closes the list's own confirmation, and only then leaves the bank.
    const generic::Ref<BankUIMediator> self(this);
    BackKeys->Add(model::ViewType::BankView, [self](ui::IScreenManager& screens) {
      BankUIMediator* mediator = self.Get();
      if (mediator == nullptr || !mediator->ExitSubview())
        screens.OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
    });
  }
  UINotifier->Notify<model::UIEvents::PortraitBankTabOpened>(CurrentBankTab());
}

void BankUIMediator::Remove() {
  _refresh.Cancel();
  Please(false);
  if (auto* view = View.Get()) view->SetEnabled(false);
  RemoveView();
}

void BankUIMediator::OnDispose() { _refresh.Cancel(); }

void BankUIMediator::Please(bool subscribe) {
  BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this, &BankUIMediator::OnItemPurchased);
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                 &BankUIMediator::OnLevelReached);
  CurrencyNotifier->Please<model::CurrencyEvents::SoulsChanged>(subscribe, this,
                                                                &BankUIMediator::OnSoulsChanged);
  CurrencyNotifier->Please<model::CurrencyEvents::MagicBottlesChanged>(subscribe, this,
                                                                       &BankUIMediator::DelayedRefreshItems);
  GameplayNotifier->Please<model::GameplayEvents::StatChanged>(subscribe, this,
                                                               &BankUIMediator::OnStatChanged);
  BankUIView* view = View.Get();
  if (view == nullptr) return;
  view->BuyButtonClicked.Please(subscribe, this, &BankUIMediator::OnBuyButtonClicked);
  view->InfoButtonClicked.Please(subscribe, this, &BankUIMediator::OnInfoButtonClicked);
  view->RestorePurchasesButtonClicked.Please(subscribe, this, &BankUIMediator::OnRestorePurchases);
  view->ScrollPositionChanged.Please(subscribe, this, &BankUIMediator::OnScrollPositionChanged);
  if (auto* popup = view->ConfirmationPopup()) {
    popup->PopupShown.Please(subscribe, this, &BankUIMediator::OnPopupShown);
    popup->PopupClosed.Please(subscribe, this, &BankUIMediator::OnPopupClosed);
  }
}

void BankUIMediator::RefreshItems() {
  _refresh.Cancel();
  BankUIView* view = View.Get();
  if (view == nullptr) return;
  const VerticalBankTab tab = CurrentBankTab();
  const auto items = SortedLots(*BankHelper, [tab](std::int32_t page) { return TabShows(tab, page); });
  std::function<void()> addon;
  if (tab == VerticalBankTab::Heroes) {
    ui::IScreenManager* screens = ScreenManager;
    addon = [screens] { screens->OpenPanelByView(model::ViewType::EliteHeroes, {}, true, true); };
  }
  std::vector<bool> states;
  states.reserve(items.size());
  for (const auto& info : items) states.push_back(BankHelper->BuyButtonIsActive(info->Entry()->ID()));
  auto& positions = ScrollPositionsPerTab();
  const auto position = positions.find(tab);
  view->RefreshItems(items, states, position == positions.end() ? 1.0F : position->second, std::move(addon));
}

void BankUIMediator::DelayedRefreshItems() {
  _refresh.Request(*RoutineExecutor, *this, [this] {
    if (View) RefreshItems();
  });
}

void BankUIMediator::OnStatChanged(model::StatChangedEventArgs args) {
  if (args.StatType == config::StatType::GoldMultiplier) DelayedRefreshItems();
}

void BankUIMediator::ScrollToItem(std::int32_t itemID, float offset) {
  if (BankUIView* view = View.Get()) view->ScrollToItem(itemID, offset);
}

void BankUIMediator::ScrollToBottles() {
  BankUIView* view = View.Get();
  if (view == nullptr) return;
  for (std::size_t i = 0; BankUIItem* cell = view->Cell(i); ++i) {
    if (!cell->OwnerNode().ActiveSelf() || !cell->Entry()) continue;
    if (config::bank_entry_extensions::IsBottles(*cell->Entry())) {
      view->ScrollToItem(cell->Entry()->ID(), 0);
      return;
    }
  }
}

bool BankUIMediator::ExitSubview() {
  BankUIView* view = View.Get();
  ui::BankConfirmationUIPopup* popup = view ? view->ConfirmationPopup() : nullptr;
  if (popup == nullptr || !popup->IsShown()) return false;
  popup->Hide();
  return true;
}

void BankUIMediator::SetScrollEnabled(bool enabled) {
  _scrollEnabled = enabled;
  if (BankUIView* view = View.Get()) view->SetScrollEnabled(enabled);
}

void BankUIMediator::OnBuyButtonClicked(std::int32_t id) {
  const auto info = BankHelper->GetItemInfo(id);
  if (!info || !info->Entry()) return;
  const config::BankEntry& entry = *info->Entry();
  BankUIView* view = View.Get();
  ui::BankConfirmationUIPopup* popup = view ? view->ConfirmationPopup() : nullptr;
  framework::INotifier<model::IBankEvent>* bank = BankNotifier;
  auto confirm = [bank, id] { model::InitialPurchasing(*bank, id, true); };

  switch (entry.BankItemType) {
    case BankItemType::Undefined:
    case BankItemType::VIP:
    case BankItemType::GoldPack:
    case BankItemType::Packs:
      if (BankUIItem::PriceType(entry) == LootType::VoidShard)
        OfferForVoidShards(info, *UINotifier, *ConfirmationMediator, *ScreenManager);
      else
        BuyOrTellTheBottlesShort(entry, *LootHelper, *CurrencyNotifier, confirm);
      return;
    case BankItemType::TimeWarp:
    case BankItemType::SoulsTransfer:
    case BankItemType::CooldownsReset:
      if (!AskToBuyAService(popup, *info, *ClickerStats, *LootHelper, *AbilitiesController, confirm)) return;
      break;
    default:
      // A kind the bank cannot sell yet buys nothing; a press must never stop the game.
      framework::Logger::LogError("[BankUIMediator] Not implemented  " +
                                  std::string(generic::EnumName(entry.BankItemType)));
      return;
  }
  UINotifier->Notify<model::UIEvents::BankConfirmationPopupShown>(id);
}

void BankUIMediator::OnInfoButtonClicked(std::int32_t id) {
  const auto info = BankHelper->GetItemInfo(id);
  if (!info || !info->Entry()) return;
  // The tall bank shows the hero's own popup, where the hero's table knows him.
  config::IHeroesConfig* heroes = HeroesConfig;
  model::IHeroesInfoHelper* helper = HeroesInfoHelper;
  ShowLotInfo(
      info->Entry(), "bankInfo_" + std::to_string(id),
      [heroes, helper](const config::LootBaseData& loot) {
        const auto hero = heroes->GetHeroEntryByLootID(loot.ID(), loot.Type());
        if (!hero || hero->ID < 0) return false;
        helper->ShowHeroInfoPopup(hero->ID, false);
        return true;
      },
      *BankMediatorHelper, *StatNotifier, *UINotifier);
}

void BankUIMediator::OnPopupShown() { UINotifier->Notify<model::UIEvents::RightPanelPopupToggled>(true); }

void BankUIMediator::OnPopupClosed() { UINotifier->Notify<model::UIEvents::RightPanelPopupToggled>(false); }

void BankUIMediator::OnRestorePurchases() {
  BankNotifier->Notify<model::BankEvents::InitializePurchaseRestoring>();
}

void BankUIMediator::OnScrollPositionChanged(float position) {
  ScrollPositionsPerTab()[CurrentBankTab()] = position;
}

}  // namespace orvik::features::bank
