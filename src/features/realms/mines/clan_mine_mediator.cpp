/*
 * Runs the clan mine screen from opening to removal. Opening wires the view's callbacks and events
 * first, then starts a routine that shows the mine at once or waits for it behind the spinner.
 * Meanwhile a refresh loop keeps requesting the mine, and a mission change carrying its id redraws
 * the view a frame later and ends the wait. The history, parties and send-party mediators share
 * the view's state pair, so their back buttons return to whichever state was shown before. Removal
 * undoes the wiring while the view is still reachable.
 */
#include "features/realms/mines/clan_mine_mediator.h"

#include <algorithm>
#include <utility>

#include "config/missions/missions_config.h"
#include "features/realms/battles/switch_to_realm_battle_command.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "model/events/missions_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realm_entity_extensions.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::realms {

using model::ViewType;
using Entity = ClanMineView::Entity;

// ----- the send-party panel -----

void ClanMineSendPartyMediator::Please(ClanMineView* mainView, bool initialize) {
  // The view is stored before binding and dropped only after unbinding, because the teardown pass
  // finds the panel through it.
  if (initialize) MainView = mainView;
  EntitySendPartyUIRoot* panel = MainView ? MainView->_sendPartyRoot.Get() : nullptr;
  if (panel) {
    panel->Back.Please(initialize, this, &ClanMineSendPartyMediator::Close);
    panel->LootHintShow.Please(initialize, this, &ClanMineSendPartyMediator::ShowLootInfo);
  }
  // The base is called even when there is no panel and then receives null.
  EntitySendPartyMediator::Please(panel, initialize);
  if (!initialize) MainView = nullptr;
}

void ClanMineSendPartyMediator::Show(Entity entity) {
  // The state changes first, which hides the other panels, and only then does the base fill and
  // show this one. The parameter is carried over so that going back restores the same pair.
  if (MainView) MainView->Switch(CastlesState::SendParty, MainView->CurrentState.parameter);
  EntitySendPartyMediator::Show(std::move(entity));
}

void ClanMineSendPartyMediator::Close() {
  if (!MainView) return;
  // From (Main, 0), opening this panel makes the current pair (SendParty, 0) and the previous one
  // (Main, 0). Closing switches to (Main, 0), and (SendParty, 0) becomes the previous pair.
  const CastlesStatePair previous = MainView->PreviousState;
  MainView->Switch(previous.state, previous.parameter);
}

void ClanMineSendPartyMediator::ShowLootInfo(std::int32_t lootId) {
  if (LootDescriber) LootDescriber->ShowLootHintPopup(lootId, false, false);
}

// ----- the screen -----

Entity ClanMineMediator::Mine() const { return RealmEntitiesController->Search(ClanMineId); }

// Finds the side of the player's clan at the mine and computes its share of the configured total.
// An unknown mine or a clan with no side there gives no value, which the view shows as an empty
// label.
std::optional<config::LootData> ClanMineMediator::Reward() const {
  Entity mine = Mine();
  if (!mine) return std::nullopt;
  const std::string clan = UserProfile->ClanId().value_or(std::string());
  const model::RealmSide* side = model::RealmEntityDataExtensions::AllySide(mine.get(), clan);
  if (!side) return std::nullopt;
  return model::RealmEntityDataExtensions::CalculateReward(side, mine.get(),
                                                           MissionsConfig->ClanMineTotalReward());
}

void ClanMineMediator::OnInjected() {
  // Without a factory the three panel mediators stay unbuilt. The wiring and the click handlers
  // detect that by testing one dependency of each, and skip it.
  if (!FactoryContainer) return;
  FactoryContainer->BuildUp(Battles);
  FactoryContainer->BuildUp(Parties);
  FactoryContainer->BuildUp(Send);
  // The callbacks are filled only where still empty, so one handed in earlier is kept. They
  // capture the bare runner pointer, so the runner must outlive them.
  if (framework::ICommandRunner* runner = CommandRunner) {
    if (!WatchBattle)
      WatchBattle = [runner](const battler::RealmBattleData& data) { WatchRealmBattle(*runner, data); };
    if (!Battles.WatchBattle) {
      Battles.WatchBattle = [runner](const battler::RealmBattleData& data, std::int32_t fromStep) {
        WatchRealmBattle(*runner, data, fromStep);
      };
    }
  }
}

void ClanMineMediator::Initialize(const std::vector<std::any>& initParams) {
  // The id is checked first, so for any other kind of mission the view is not even initialized.
  if (!ClanMineId.IsClanMine() || !InitializeView(initParams)) return;
  // The callbacks must be in place before the start routine runs, since its first switch asks the
  // view for the mine through them. A start routine left from an earlier opening is stopped before
  // the new one replaces it.
  Please(true);
  if (_start) RoutineExecutor->StopRoutine(_start);
  _start = RoutineExecutor->StartRoutine(DelayedStart());
}

void ClanMineMediator::Remove() {
  // Unwiring comes first and releasing the view last, because both unwiring and hiding reach the
  // panels through the view.
  Please(false);
  if (_start) RoutineExecutor->StopRoutine(_start);
  _start = nullptr;
  if (ClanMineView* view = View.Get()) view->Hide();
  RemoveView();
}

// Wires and unwires with one list, so a handler added here is also removed here. The view's
// callbacks capture this mediator and are cleared on the way out to keep the view from calling it
// afterwards.
void ClanMineMediator::Please(bool subscribe) {
  _delayedStart = false;
  if (ClanMineView* view = View.Get()) {
    if (subscribe) {
      view->Timer = [this] { return DateTimeProvider->OnlineSyncTime(); };
      // The view passes its state parameter, but the screen has a single mine, so these callbacks
      // ignore it.
      view->RequestMine = [this](std::int32_t) { return Mine(); };
      view->RequestSelfClanId = [this] { return UserProfile->ClanId().value_or(std::string()); };
      view->RequestMarkerState = [this](std::int32_t) {
        Entity mine = Mine();
        // The log marker needs both a finished battle on the mine and logs not yet watched.
        return mine && mine->LastFinishedBattle && RealmEntitiesController->HasUnwatchedLogs(mine->Id);
      };
      view->RequestReward = [this](std::int32_t) { return Reward(); };
      view->SendBlocked = [this] { return UserProfile->Account().SendSquadsDisabled; };
    } else {
      view->Timer = nullptr;
      view->RequestMine = nullptr;
      view->RequestSelfClanId = nullptr;
      view->RequestMarkerState = nullptr;
      view->RequestReward = nullptr;
      view->SendBlocked = nullptr;
    }
    view->OnSendParty.Please(subscribe, this, &ClanMineMediator::OnSendParty);
    view->OnClose.Please(subscribe, this, &ClanMineMediator::Close);
    view->OnShowParties.Please(subscribe, this, &ClanMineMediator::OnShowParties);
    view->OnShowBattle.Please(subscribe, this, &ClanMineMediator::OnShowBattle);
    view->OnClanClick.Please(subscribe, this, &ClanMineMediator::OnClanClick);
    view->OnShowBattles.Please(subscribe, this, &ClanMineMediator::OnShowBattles);
    // A mediator that the container has not built up has nothing to work with.
    if (Battles.RealmEntitiesController) {
      Battles.Please(view->_battlesRoot.Get(), subscribe);
      Battles.ActivateView.Please(subscribe, this, &ClanMineMediator::SwitchToBattles);
    }
    if (Parties.RealmRequests) {
      Parties.Please(view->_partiesRoot.Get(), subscribe);
      Parties.OnShow.Please(subscribe, this, &ClanMineMediator::OnPartiesShown);
      Parties.OnClose.Please(subscribe, this, &ClanMineMediator::OnPartiesClosed);
    }
    // This mediator gets the whole view rather than just its panel, as it switches the screen's
    // state itself.
    if (Send.NetworkingNotifier) Send.Please(view, subscribe);
  }
  // Kept outside the view check so that the subscription is also dropped when the view is already
  // gone.
  MissionNotifier->Please<model::MissionsEvents::MissionsChanged>(subscribe, this,
                                                                  &ClanMineMediator::OnMissionsChanged);
  // Runs in both directions, so wiring twice cannot leave two refresh loops. The start routine is
  // not among those stopped here; opening and removal handle it themselves.
  StopRoutines();
  if (subscribe) _dataRefresh = RoutineExecutor->StartRoutine(DataRefresh());
}

void ClanMineMediator::StopRoutines() {
  for (auto* routine : {&_popupUpdate, &_dataRefresh}) {
    if (*routine) RoutineExecutor->StopRoutine(*routine);
    *routine = nullptr;
  }
}

generic::Steps ClanMineMediator::DelayedStart() {
  if (Mine()) {
    if (ClanMineView* view = View.Get()) view->Switch(CastlesState::Main, 0);
    co_return;
  }
  // The flag means the mine is still awaited. The update routine clears it after redrawing, which
  // ends the wait early; if it is still set after 10 seconds, the wait timed out and the screen
  // closes.
  _delayedStart = true;
  if (ClanMineView* view = View.Get()) view->Hide();
  Spinner->Toggle(true, this);
  co_yield generic::Wait::Timeout(StartWaitSeconds, [this] { return !_delayedStart; });
  Spinner->Toggle(false, this);
  // A mine that never comes (gone, or the realm unreachable) would otherwise hold the whole game
  // behind the spinner.
  if (_delayedStart) {
    _delayedStart = false;
    Close();
  }
}

generic::Steps ClanMineMediator::PopupUpdate() {
  // Waiting a frame gathers several changes into one redraw, since further changes are ignored
  // while this routine is pending.
  co_yield generic::NextFrame();
  // The hidden view of a screen that waited behind the spinner is in its mine state, so this opens it.
  if (ClanMineView* view = View.Get()) view->UpdateData();
  // Clearing the handle lets the next change start a new update.
  _popupUpdate = nullptr;
  _delayedStart = false;
}

void ClanMineMediator::OnMissionsChanged(std::vector<model::MissionId> ids) {
  if (_popupUpdate) return;
  if (std::any_of(ids.begin(), ids.end(), [this](const model::MissionId& id) { return id == ClanMineId; }))
    _popupUpdate = RoutineExecutor->StartRoutine(PopupUpdate());
}

generic::Steps ClanMineMediator::DataRefresh() {
  while (ClanMineView* view = View.Get()) {
    // With an unchanged state a round takes 9.5 + 0.5 = 10 seconds. A switch ends the first wait
    // at once, so returning to the mine's panel requests fresh data after about half a second, and
    // quick switching cannot send a request for each step.
    const CastlesStatePair seen = view->CurrentState;
    if (seen.state == CastlesState::Main) RealmEntitiesController->Request(ClanMineId);
    co_yield generic::Wait::Timeout(static_cast<float>(RefreshSeconds), [this, seen] {
      ClanMineView* now = View.Get();
      return now == nullptr || !(now->CurrentState == seen);
    });
    co_yield generic::Wait::Seconds(RefreshPause);
  }
}

void ClanMineMediator::Close() {
  ScreenManager->HideView(ViewType::ClanMine);
  UINotifier->Notify<model::UIEvents::ShowMissionsListPopup>();
}

void ClanMineMediator::OnSendParty(std::int32_t) {
  Entity mine = Mine();
  if (!mine || !model::HasClan(*UserProfile) || !Send.NetworkingNotifier || !Send.View) return;
  Send.Show(mine);
}

void ClanMineMediator::OnShowParties(std::int32_t, bool ally) {
  Entity mine = Mine();
  if (!mine || !Parties.RealmRequests) return;
  // The last argument is true when the tapped side is not the mine's owner. If clan A owns the
  // mine, a player of A gets false for the ally side and true for the enemy side; for a player of
  // B it is the other way round.
  const bool differs = UserProfile->ClanId().value_or(std::string()) != mine->OwnerId.value_or(std::string());
  Parties.ShowParties(mine->Id, UserProfile->RealmId(), ally ? differs : !differs);
}

void ClanMineMediator::OnShowBattle(std::int32_t) {
  Entity mine = Mine();
  if (!mine || !WatchBattle) return;
  const battler::RealmBattleData data = battler::RealmBattleData::FromEntityData(
      *mine, UserProfile->RealmId(), UserProfile->ClanId().value_or(std::string()));
  // A blank battle id means there is no battle to watch, so the click does nothing.
  if (!generic::IsBlank(data.BattleId)) WatchBattle(data);
}

void ClanMineMediator::OnShowBattles(std::int32_t) {
  if (Battles.RealmEntitiesController) Battles.ShowHistory(ClanMineId);
}

void ClanMineMediator::SwitchToBattles() {
  if (ClanMineView* view = View.Get()) view->Switch(CastlesState::Battles, view->CurrentState.parameter);
}

void ClanMineMediator::OnPartiesShown() {
  if (ClanMineView* view = View.Get()) view->Switch(CastlesState::Parties, view->CurrentState.parameter);
}

void ClanMineMediator::OnPartiesClosed() {
  // Works as the send-party panel's back does: the state before the parties list is shown again
  // with its own parameter.
  if (ClanMineView* view = View.Get()) view->Switch(view->PreviousState.state, view->PreviousState.parameter);
}

void ClanMineMediator::OnClanClick(std::string id) {
  // Checked before anything is hidden, so a blank id leaves the mine on screen.
  if (generic::IsBlank(id)) return;
  ScreenManager->HideView(ViewType::ClanMine);
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(ViewType::ClanProfileView, id, true, true);
}

}  // namespace orvik::features::realms
