/*
 * Splits the boss siege screen among sub-mediators, which Please connects to the view and later
 * disconnects. A caller may first leave a siege or the list flag here; Initialize takes both,
 * subscribes, hides the panels and leaves Show to a callback that waits on the ratings. Remove
 * goes the other way: it hides, unsubscribes and only then drops the view. Calls that can come
 * while no view is attached test View first.
 */
#include "features/sieges/screens/boss_siege_ui_mediator.h"

#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_screen_opening.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/siege_data.h"
#include "model/events/realm_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

// The sub-mediators receive this while the object is still being built, _attack first of all, so
// their constructors must not call back through it.
BossSiegeUIMediator::BossSiegeUIMediator()
    : _attack(this),
      _ratings(this),
      _decks(this),
      _restoring(this),
      _interval(this),
      _list(this),
      _rules(this) {}

BossSiegeUIMediator::~BossSiegeUIMediator() = default;

void BossSiegeUIMediator::OnInjected() {
  if (!FactoryContainer) return;
  FactoryContainer->BuildUp(_bank);
  FactoryContainer->BuildUp(_restoring);
  FactoryContainer->BuildUp(_interval);
  FactoryContainer->BuildUp(_ratings);
  FactoryContainer->BuildUp(_decks);
  FactoryContainer->BuildUp(_attack);
  FactoryContainer->BuildUp(_list);
  FactoryContainer->BuildUp(_rules);
}

void BossSiegeUIMediator::OnDispose() {
  _bank.OnDispose();
  _ratings.OnDispose();
  _list.OnDispose();
}

// Takes effect only before the screen opens: Initialize later reads the siege back through
// _attack.Data(). With a view attached the call is ignored.
void BossSiegeUIMediator::SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) {
  if (View) return;
  _attack.Setup(std::move(data));
}

void BossSiegeUIMediator::ShowSiegeList() {
  if (!View) return;
  // The popup closes before the refresh, which fills the cells only of a popup that reports itself
  // shown.
  if (auto* popup = View->SummonItems()) popup->Hide();
  RefreshSummonItems();
  _list.UpdateList();
}

void BossSiegeUIMediator::RefreshSummonItems() {
  if (!View || !LootConfig || !LootHelper || !LootDescriber) return;
  std::vector<std::shared_ptr<const model::LootUIItemData>> loot;
  bool many = false;
  for (std::int32_t id : LootConfig->BossSiegeSummonItems()) {
    const generic::Quad count = model::loot_helper::Count(*LootHelper, id);
    if (count <= generic::Quad(0)) continue;
    // One item has to pass the limit alone, as counts are not added up: two items held 9 times
    // each leave many false, while 10 of one sets it, and the item held 9 times is then listed
    // too.
    many = many || count > generic::Quad(SummonItemsShownAbove);
    if (auto data = LootDescriber->GetLootUIItemData(id, count, true)) loot.push_back(std::move(data));
  }
  View->SetSummonBtnState(many);
  SummonItemsPopup* popup = View->SummonItems();
  if (many && popup && popup->IsShown()) popup->UpdateLoot(std::move(loot));
}

void BossSiegeUIMediator::OnShowSummonItems() {
  SummonItemsPopup* popup = View ? View->SummonItems() : nullptr;
  if (!popup) return;
  // Show has to precede the refresh, since RefreshSummonItems skips a popup that is not shown and
  // the cells would stay unfilled.
  popup->Show();
  RefreshSummonItems();
}

void BossSiegeUIMediator::OnSummonItemClicked(std::int32_t lootId, config::LootType) {
  if (LootDescriber) LootDescriber->ShowLootHintPopup(lootId, true, true);
}

void BossSiegeUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  if (!_initialized) {
    // Remove does not reset this flag, so the layout step runs on the first opening only.
    _initialized = true;
    LayOutTheSiegeScreen(*View.Get(), DateTimeProvider);
  }
  Please(true);
  RefreshSummonItems();
  // Both requests are copied to locals before HideAll reaches _attack.Hide(), and the callback
  // below captures them by value. Clearing the flag keeps one request for the list from deciding
  // the next opening as well.
  std::shared_ptr<const model::SiegeFullData> requested = _attack.Data();
  const bool showList = _showListMode;
  _showListMode = false;
  HideAll();
  std::int32_t count = 0;
  // Only the count matters here; the returned rows are ignored. False asks for the players'
  // ratings, not the clans'.
  Requests->GetRatings(_ratings.CurrentPeriod().period, false, count);
  // A week's ratings the server turns down are told and the screen closes, the game going on.
  ShowOnceTheRatingsAreThere(
      count, _ratings, RoutineExecutor,
      [this, showList, requested] {
        // The callback may come after Remove, so the view is tested again; Show relies on this, as
        // it uses View unchecked.
        if (View) Show(showList, requested);
      },
      [this] {
        if (View) OnCloseClick();
      });
}

void BossSiegeUIMediator::Show(bool showSiegeList,
                               std::shared_ptr<const model::SiegeFullData> showAttackData) {
  // True means the list or a siege took the screen; the ratings are the fallback.
  if (ShowTheListOrTheSiege(showSiegeList, std::move(showAttackData), _list, _attack)) return;
  // The boss siege opens on the ratings' tab the player last chose, the players' or the clans'.
  _ratings.Show();
  View->SetClanTab(_ratings.IsClanRating());
}

void BossSiegeUIMediator::HideAll() {
  _ratings.Hide();
  _list.Hide();
  _decks.Hide();
  _attack.Hide();
  _rules.Hide();
}

void BossSiegeUIMediator::Please(bool subscribe) {
  BossSiegeUIView* view = View.Get();
  if (view) {
    view->CloseClicked.Please(subscribe, this, &BossSiegeUIMediator::OnCloseClick);
    view->ShowSiegesClicked.Please(subscribe, this, &BossSiegeUIMediator::OnShowSiegesClick);
    view->PlayersTabClicked.Please(subscribe, this, &BossSiegeUIMediator::OnPlayersTabClick);
    view->ClansTabClicked.Please(subscribe, this, &BossSiegeUIMediator::OnClansTabClick);
    if (auto* list = view->SiegesWidget())
      list->ShowSummonItems.Please(subscribe, this, &BossSiegeUIMediator::OnShowSummonItems);
    if (auto* popup = view->SummonItems())
      popup->LootItemClicked.Please(subscribe, this, &BossSiegeUIMediator::OnSummonItemClicked);
  }
  // On unsubscribing, the sub-mediators get a null contract in place of the view, so whatever
  // needs the view must happen before Please(false).
  ISiegeUIView* contract = subscribe ? view : nullptr;
  _bank.Please(contract, subscribe);
  _ratings.Please(contract, subscribe);
  _decks.Please(contract, subscribe);
  _attack.Please(contract, subscribe);
  _restoring.Please(contract, subscribe);
  _list.Please(contract, subscribe);
  _rules.Please(contract, subscribe);
  if (RealmNotifier)
    RealmNotifier->Please<model::RealmEvents::DayChanged>(subscribe, this,
                                                          &BossSiegeUIMediator::OnDayChanged);
}

void BossSiegeUIMediator::OnShowSiegesClick() { _list.Show(); }
void BossSiegeUIMediator::OnPlayersTabClick() { _ratings.OnPlayersTabClick(); }
void BossSiegeUIMediator::OnClansTabClick() { _ratings.OnClansTabClick(); }

// Shared by the close button, a failed ratings request and the day change. It only asks for the
// game's HUD panel; the clean-up is in Remove.
void BossSiegeUIMediator::OnCloseClick() {
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
}

void BossSiegeUIMediator::OnDayChanged() {
  if (RealmsController && UserProfile && !RealmsController->SiegesEnabled(UserProfile->RealmId()))
    OnCloseClick();
}

void BossSiegeUIMediator::Remove() {
  // The panels hide while their mediators still hold the view, and RemoveView comes last because
  // Please(false) needs the view to detach its handlers.
  HideAll();
  Please(false);
  _showListMode = false;
  RemoveView();
}

}  // namespace orvik::features::sieges
