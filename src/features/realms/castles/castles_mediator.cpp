/*
 * Feeds the castles view with data and reacts to its events without keeping a castle list:
 * Castles() reads the entities anew on each call, and Castle() and Datas() build on it. Initialize
 * hooks the view and notifiers through Please, then DelayedStart opens the target kept in
 * PreloadId or PreloadIndex, at once or after a wait for castles. Realm and mission events meet in
 * one PopupUpdate routine, which opens a target still waiting and updates the view. Those two
 * routines share _delayedStart. Remove undoes the hooks before it lets the view go.
 */
#include "features/realms/castles/castles_mediator.h"

#include <algorithm>
#include <utility>

#include "config/battler/battler_config.h"
#include "features/battler/realm/realm_battle_data.h"
#include "features/realms/battles/switch_to_realm_battle_command.h"
#include "features/realms/castles/castle_owners.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "model/events/missions_events.h"
#include "model/events/realm_events.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::realms {

using config::RealmEntityType;
using generic::DateTime;
using model::ClanMember;
using model::ClanRank;
using model::ViewType;
using Entity = CastlesView::Entity;

namespace {

// Gives a copy of the first owner member ranked Leader. A null castle, one without its
// DarkCastleAddition and a clan without a leader all give an empty optional, so callers may pass
// the result of Castle() unchecked.
std::optional<ClanMember> LeaderOf(const Entity& castle) {
  if (!castle || !castle->DarkCastleAddition) return std::nullopt;
  for (const ClanMember& member : castle->DarkCastleAddition->OwnerClanMembers)
    if (member.Rank == ClanRank::Leader) return member;
  return std::nullopt;
}

}  // namespace

std::vector<Entity> CastlesMediator::Castles() const {
  return castle_owners::Ordered(*RealmEntitiesController);
}

// Null stands for a negative index, one past the end and a realm whose castles have not come, when
// the list is empty and even index 0 misses. The handlers below rely on this and test the pointer
// instead of the index.
Entity CastlesMediator::Castle(std::int32_t index) const {
  std::vector<Entity> castles = Castles();
  if (index < 0 || static_cast<std::size_t>(index) >= castles.size()) return nullptr;
  return castles[static_cast<std::size_t>(index)];
}

// An empty result is what DelayedStart and PopupUpdate take as "the castles are not here yet".
std::optional<std::vector<CastleUIItemData>> CastlesMediator::Datas() const {
  return castle_owners::Datas(Castles(), *ProfileHelper);
}

// True only if the main castle's owner is the player's own clan and the player stands in its
// member list as Leader or Admin. A missing or blank owner is ruled out first, so a player without
// a clan cannot match a castle without an owner.
bool CastlesMediator::CanSetupShield() const {
  Entity main = Castle(0);
  const std::optional<std::string> clan = UserProfile->ClanId();
  if (!main || !main->OwnerId || generic::IsBlank(*main->OwnerId) || !clan || *main->OwnerId != *clan ||
      !main->DarkCastleAddition)
    return false;
  const std::string& self = UserProfile->Id();
  const auto& members = main->DarkCastleAddition->OwnerClanMembers;
  return std::any_of(members.begin(), members.end(), [&](const ClanMember& m) {
    return m.ID == self && (m.Rank == ClanRank::Leader || m.Rank == ClanRank::Admin);
  });
}

// Pushes one snapshot of realm, rights and time to the rows, so they all count from the same
// moment. Without a current realm both values are empty and the rows hide.
void CastlesMediator::UpdateRows() {
  if (!View) return;
  const model::RealmInfo* realm = RealmsController->CurrentRealm();
  const std::optional<model::PretendentData> pretendent = realm ? realm->Pretendent : std::nullopt;
  const std::optional<model::CastleShieldData> shield = realm ? realm->DarkCastleShield : std::nullopt;
  const DateTime now = DateTimeProvider->OnlineSyncTime();
  const bool canSetup = CanSetupShield();
  // A pretender takes the place of the shield: while there is one, the shield rows get no data and
  // hide themselves, even if a shield is still recorded in the realm.
  for (CastlesUIShieldRoot* row : View->Shields())
    row->UpdateState(!pretendent ? shield : std::nullopt, canSetup, now);
  for (CastlesUIPretendentRoot* row : View->Pretendents()) row->UpdateState(pretendent, now);
}

void CastlesMediator::Initialize(const std::vector<std::any>& initParams) {
  // Please must run before DelayedStart, because it clears _delayedStart and _targetWaits and
  // gives the view the callbacks it draws from. StopStart first ends a wait left from an earlier
  // opening, so two starts never compete for the spinner.
  if (!InitializeView(initParams)) return;
  Please(true);
  StopStart();
  _start = RoutineExecutor->StartRoutine(DelayedStart());
}

void CastlesMediator::Remove() {
  // Unsubscribing goes through View, so it has to come before RemoveView.
  Please(false);
  StopStart();
  if (CastlesView* view = View.Get()) view->Hide();
  RemoveView();
}

// Hooks or unhooks everything with one flag, so each subscription added here has its removal on
// the same line or in the other branch. A new callback or event has to be handled for both values
// of the flag.
void CastlesMediator::Please(bool subscribe) {
  _delayedStart = false;
  _targetWaits = false;
  CastlesView* view = View.Get();
  if (view != nullptr) {
    if (subscribe) {
      view->RequestDatas = [this] { return Datas(); };
      view->RequestCastle = [this](std::int32_t index) { return Castle(index); };
      view->RequestLeader = [this](std::int32_t index) { return LeaderOf(Castle(index)); };
      view->RequestPlayers = [this](std::int32_t index) -> std::shared_ptr<const AvatarList> {
        // The list keeps the order and length of OwnerClanMembers, with null for an avatar that
        // was not found. Dropping the gaps would shift the positions, while OnShowPlayer uses its
        // index directly on the member list.
        Entity castle = Castle(index);
        if (!castle || !castle->DarkCastleAddition) return nullptr;
        std::vector<std::string> names;
        for (const ClanMember& member : castle->DarkCastleAddition->OwnerClanMembers)
          names.push_back(member.Avatar);
        auto infos = ProfileHelper->AvatarInfos(names, true, false);
        auto list = std::make_shared<AvatarList>();
        for (const std::string& name : names) {
          auto found = infos.find(name);
          list->push_back(found != infos.end() ? found->second : nullptr);
        }
        return list;
      };
      view->RequestSelfClanId = [this] { return UserProfile->ClanId().value_or(std::string()); };
      view->RequestMarkerState = [this](std::int32_t index) {
        Entity castle = Castle(index);
        return castle && castle->LastFinishedBattle && RealmEntitiesController->HasUnwatchedLogs(castle->Id);
      };
      // Gives the shield's end only while it lies ahead. With an end at 12:00:00 the view gets
      // that time at 11:59:59 and nothing from 12:00:00 on, since the comparison is strict.
      view->RequestShieldState = [this]() -> std::optional<DateTime> {
        const model::RealmInfo* realm = RealmsController->CurrentRealm();
        if (!realm || !realm->DarkCastleShield || !realm->DarkCastleShield->ExpiresAt) return std::nullopt;
        const DateTime until = *realm->DarkCastleShield->ExpiresAt;
        return until > DateTimeProvider->OnlineSyncTime() ? std::optional(until) : std::nullopt;
      };
      view->RequestRounds = [this] { return BattlerConfig->RoundsLimit(); };
      view->SendBlocked = [this] { return UserProfile->Account().SendSquadsDisabled; };
      view->Timer = [this] { return DateTimeProvider->OnlineSyncTime(); };
    } else {
      // The callbacks capture this, so they are emptied lest the view call into a mediator that
      // has let go of it.
      view->RequestDatas = nullptr;
      view->RequestCastle = nullptr;
      view->RequestLeader = nullptr;
      view->RequestPlayers = nullptr;
      view->RequestSelfClanId = nullptr;
      view->RequestMarkerState = nullptr;
      view->RequestShieldState = nullptr;
      view->RequestRounds = nullptr;
      view->SendBlocked = nullptr;
      view->Timer = nullptr;
    }
    view->OnClose.Please(subscribe, this, &CastlesMediator::Close);
    view->OnShowPlayer.Please(subscribe, this, &CastlesMediator::OnShowPlayer);
    view->OnClanClick.Please(subscribe, this, &CastlesMediator::OnClanClick);
    view->OnSendParty.Please(subscribe, this, &CastlesMediator::OnSendParty);
    // This and the checks on the other panel mediators test one of their dependencies to see
    // whether OnInjected has built them up; one that was not is left unhooked.
    if (History.Requests) History.Please(view, subscribe);
    // A mediator that the container has not built up has nothing to send with.
    if (Send.NetworkingNotifier) Send.Please(view, subscribe);
    view->OnShowParties.Please(subscribe, this, &CastlesMediator::OnShowParties);
    if (Parties.RealmRequests) {
      Parties.Please(view->_partiesRoot.Get(), subscribe);
      Parties.OnShow.Please(subscribe, this, &CastlesMediator::OnPartiesShown);
      Parties.OnClose.Please(subscribe, this, &CastlesMediator::OnPartiesClosed);
    }
    if (Battles.RealmEntitiesController) {
      Battles.Please(view->_battlesRoot.Get(), subscribe);
      Battles.ActivateView.Please(subscribe, this, &CastlesMediator::SwitchToBattles);
    }
    view->OnShowBattles.Please(subscribe, this, &CastlesMediator::OnShowBattles);
    view->OnShowBattle.Please(subscribe, this, &CastlesMediator::OnShowBattle);
    for (CastlesUIShieldRoot* row : view->Shields())
      row->SetupShield.Please(subscribe, this, &CastlesMediator::OnSetupShield);
  }
  // The notifiers stand outside the view check, so the mediator also unsubscribes when the view is
  // already gone.
  RealmNotifier->Please<model::RealmEvents::CurrentRealmUpdated>(subscribe, this,
                                                                 &CastlesMediator::OnRealmUpdated);
  MissionNotifier->Please<model::MissionsEvents::MissionsChanged>(subscribe, this,
                                                                  &CastlesMediator::OnMissionsChanged);
  // Runs for both flag values, so a second subscription replaces the refresh loops instead of
  // adding another pair.
  StopRoutines();
  if (subscribe) {
    _shieldRefresh = RoutineExecutor->StartRoutine(ShieldRefresh());
    _dataRefresh = RoutineExecutor->StartRoutine(DataRefresh());
  } else {
    // The target is forgotten on leaving, so the next opening shows the overview unless its opener
    // sets one. On subscribing it is kept, because it was set before Initialize and is still to be
    // opened.
    PreloadIndex = -1;
    PreloadId = model::MissionId::Default();
  }
}

// Leaves _start alone, since that routine may hold the spinner and has to be ended through
// StopStart.
void CastlesMediator::StopRoutines() {
  for (auto* routine : {&_popupUpdate, &_dataRefresh, &_shieldRefresh}) {
    if (*routine) RoutineExecutor->StopRoutine(*routine);
    *routine = nullptr;
  }
}

// An id wins over an index: PreloadIndex counts only while PreloadId is the default one.
void CastlesMediator::OpenTarget() {
  if (PreloadId.IsDefault())
    OpenPreload();
  else
    OpenPreloadMission();
}

// Tries the index as a castle first, then as one of the popup constants, and falls back to the
// overview. So index 0 with castles present opens the main castle, while -1 matches no castle and
// leads to the overview unless it equals a popup constant.
void CastlesMediator::OpenPreload() {
  CastlesView* view = View.Get();
  if (view == nullptr) return;
  const std::int32_t index = PreloadIndex;
  // Cleared before anything is opened, so a target is used once and a later call does not jump
  // back to it.
  PreloadIndex = -1;
  PreloadId = model::MissionId::Default();
  Entity castle = index >= 0 ? Castle(index) : nullptr;
  if (castle) {
    view->Mode = false;
    view->Switch(castle->Id.IsMainDarkCastle() ? CastlesState::DarkCastle : CastlesState::Avanpost, index);
  } else if (index == PretendentPopup || index == FullRules || index == ShieldPopup) {
    view->Mode = false;
    view->Switch(index == PretendentPopup ? CastlesState::Pretendent
                 : index == FullRules     ? CastlesState::SpecialRules
                                          : CastlesState::Shield,
                 0);
  } else {
    view->Mode = true;
    view->Switch(CastlesState::Main, 0);
  }
  // The way back to the map survives only if a castle or popup was opened directly. Once the
  // overview is shown, Close leads to the game's HUD.
  OpenMapOnClose = OpenMapOnClose && !view->Mode;
}

// Looks for the castle that matches the id and passes its position on as the state's parameter. An
// id that fits none of the four opens the overview, just as an unknown index does.
void CastlesMediator::OpenPreloadMission() {
  CastlesView* view = View.Get();
  if (view == nullptr) return;
  const model::MissionId id = PreloadId;
  PreloadIndex = -1;
  PreloadId = model::MissionId::Default();
  bool found = false;
  for (std::int32_t index = 0; index < 4 && !found; ++index) {
    Entity castle = Castle(index);
    if (!castle || !castle->Id.Like(id)) continue;
    view->Mode = false;
    view->Switch(id.IsMainDarkCastle() ? CastlesState::DarkCastle : CastlesState::Avanpost, index);
    found = true;
  }
  if (!found) {
    view->Mode = true;
    view->Switch(CastlesState::Main, 0);
  }
  OpenMapOnClose = OpenMapOnClose && !view->Mode;
}

// Safe to call with nothing started: both the routine and the spinner are let go only if they are
// held.
void CastlesMediator::StopStart() {
  if (_start) RoutineExecutor->StopRoutine(_start);
  _start = nullptr;
  // A screen closed, or opened again, while it waited for the realm's castles lets go of the spinner
  // it waited behind: left held, it took every tap and turned every back key into the exit question.
  if (_waitSpinner) Spinner->Toggle(false, this);
  _waitSpinner = false;
}

// Opens the target at once if the castles are there. Otherwise it hides the view and waits up to
// StartWaitSeconds for PopupUpdate to clear _delayedStart; the target itself is then opened by
// PopupUpdate, not here.
generic::Steps CastlesMediator::DelayedStart() {
  if (Datas()) {
    OpenTarget();
    co_return;
  }
  _delayedStart = true;
  if (CastlesView* view = View.Get()) view->Hide();
  Spinner->Toggle(true, this);
  _waitSpinner = true;
  co_yield generic::Wait::Timeout(StartWaitSeconds, [this] { return !_delayedStart; });
  // Dropped together with the spinner, so that a StopStart coming later, as when Close below leads
  // to Remove, does not release it a second time.
  _waitSpinner = false;
  Spinner->Toggle(false, this);
  // A realm whose castles never come would otherwise hold the whole game behind the spinner.
  if (_delayedStart) {
    _delayedStart = false;
    Close();
  }
}

generic::Steps CastlesMediator::PopupUpdate() {
  // Waiting a frame gathers the events of one burst: OnRealmUpdated starts nothing while
  // _popupUpdate is set, so several updates in a frame cost one pass.
  co_yield generic::NextFrame();
  if (CastlesView* view = View.Get()) {
    // An update can come before the castles do (the realm's own record, or another entity's): the
    // castle or popup asked for waits for them rather than being lost to the overview.
    if (_delayedStart || _targetWaits) {
      // _targetWaits carries the request over to the next update, because _delayedStart is cleared
      // at the end of this pass whether or not the castles came.
      _targetWaits = !Datas();
      if (!_targetWaits) OpenTarget();
    }
    view->UpdateData();
  }
  _popupUpdate = nullptr;
  // Ends the wait in DelayedStart. It comes after the check above, which still needs the old
  // value.
  _delayedStart = false;
  UpdateRows();
}

void CastlesMediator::OnRealmUpdated() {
  if (!_popupUpdate) _popupUpdate = RoutineExecutor->StartRoutine(PopupUpdate());
}

// Only a change that touches a dark castle entity matters here; it takes the same path as a realm
// update and shares its single pass.
void CastlesMediator::OnMissionsChanged(std::vector<model::MissionId> ids) {
  const bool castles = std::any_of(ids.begin(), ids.end(), [](const model::MissionId& id) {
    return id.EntityType == RealmEntityType::DarkCastle;
  });
  if (castles) OnRealmUpdated();
}

// Asks for all castles on the overview and for just the shown one on a castle page; other states
// ask for nothing but keep the loop alive. It ends by itself once the view is gone.
generic::Steps CastlesMediator::DataRefresh() {
  while (CastlesView* view = View.Get()) {
    const CastlesStatePair seen = view->CurrentState;
    if (seen.state == CastlesState::Main) {
      RealmEntitiesController->Request(RealmEntityType::DarkCastle);
      UpdateRows();
    } else if (seen.state == CastlesState::DarkCastle || seen.state == CastlesState::Avanpost) {
      if (Entity castle = Castle(seen.parameter)) RealmEntitiesController->Request(castle->Id);
    }
    // The long wait is cut short when the state or its parameter changes, so a newly opened castle
    // is asked for soon. The pause after it always runs, giving 9.5 + 0.5 = 10 seconds on a page
    // left open and at least half a second between requests for a player who switches quickly.
    co_yield generic::Wait::Timeout(static_cast<float>(RefreshSeconds), [this, seen] {
      CastlesView* now = View.Get();
      return now == nullptr || !(now->CurrentState == seen);
    });
    co_yield generic::Wait::Seconds(RefreshPause);
  }
}

generic::Steps CastlesMediator::ShieldRefresh() {
  while (CastlesView* view = View.Get()) {
    const CastlesState state = view->CurrentState.state;
    // Only the states checked here get the tick, and not while the start still waits for castles.
    if ((state == CastlesState::Main || state == CastlesState::Shield || state == CastlesState::Pretendent) &&
        !_delayedStart)
      UpdateRows();
    co_yield generic::Wait::Seconds(1.0);
  }
}

// The routine is not kept in a field, so StopRoutines does not end it and the request runs on
// after the screen closes.
void CastlesMediator::OnSetupShield() { RoutineExecutor->StartRoutine(RaiseShield()); }

generic::Steps CastlesMediator::RaiseShield() {
  auto task = RealmRequests->ActivateShield(true);
  // A refusal is told and the rows keep their state, the realm as it was. Only the king's leader and
  // admins raise the shield, so its refusal (403) may be the news that his clan sent him away, for the
  // clan's profile to confirm; a lost connection stops the game.
  if (NetworkingNotifier)
    net::HandleRefusals(
        *task, *RequestController, *NetworkingNotifier, true,
        [](framework::INotifier<model::INetworkingEvent>& notifier, const model::NetworkingException& error) {
          if (error.StatusCode != 403) return false;
          net::TellClanRefusal(notifier, error);
          return true;
        });
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The screen may have closed during the request, hence the check on View.
  if (task->Success() && task->Result && View) UpdateRows();
}

// Always leads somewhere: to the world map, opened only if it is not already active, or to the
// HUD.
void CastlesMediator::Close() {
  if (CastlesView* view = View.Get()) view->Hide();
  ScreenManager->HideView(ViewType::Castles);
  if (OpenMapOnClose) {
    if (!ScreenManager->ViewActive(ViewType::WorldMapUIView))
      ScreenManager->OpenPanelByView(ViewType::WorldMapUIView, {}, true, true);
  } else {
    ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
  }
}

// The index is a position in the member list of the castle now shown, which the state's parameter
// names.
void CastlesMediator::OnShowPlayer(std::int32_t index) {
  CastlesView* view = View.Get();
  if (view == nullptr) return;
  Entity castle = Castle(view->CurrentState.parameter);
  if (!castle || !castle->DarkCastleAddition) return;
  const auto& members = castle->DarkCastleAddition->OwnerClanMembers;
  if (index < 0 || static_cast<std::size_t>(index) >= members.size()) return;
  // Hides the screen directly rather than through Close, which would open the map or the HUD as
  // well.
  ScreenManager->HideView(ViewType::Castles);
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(ViewType::ClanPlayerProfileView, members[static_cast<std::size_t>(index)].ID,
                                 true, true);
}

// Builds up the panels' mediators, whose dependencies Please later tests. Without a container they
// stay bare and their panels are not hooked.
void CastlesMediator::OnInjected() {
  if (!FactoryContainer) return;
  FactoryContainer->BuildUp(History);
  FactoryContainer->BuildUp(Send);
  FactoryContainer->BuildUp(Parties);
  FactoryContainer->BuildUp(Battles);
  if (framework::ICommandRunner* runner = CommandRunner) {
    Battles.WatchBattle = [runner](const battler::RealmBattleData& data, std::int32_t fromStep) {
      WatchRealmBattle(*runner, data, fromStep);
    };
  }
}

void CastlesMediator::OnShowBattle(std::int32_t index) {
  Entity castle = Castle(index);
  if (!castle || !CommandRunner) return;
  const battler::RealmBattleData data = battler::RealmBattleData::FromEntityData(
      *castle, UserProfile->RealmId(), UserProfile->ClanId().value_or(std::string()));
  // A blank battle id means there is nothing to watch, and the click does nothing.
  if (!generic::IsBlank(data.BattleId)) WatchRealmBattle(*CommandRunner, data);
}

// Only loads the history; the page is switched when Battles raises ActivateView and
// SwitchToBattles runs. Parties work the same way through OnShow and OnPartiesShown.
void CastlesMediator::OnShowBattles(std::int32_t index) {
  Entity castle = Castle(index);
  if (!castle || !Battles.RealmEntitiesController) return;
  Battles.ShowHistory(castle->Id);
}

void CastlesMediator::SwitchToBattles() {
  // The parameter is passed on unchanged, so the new page still belongs to the same castle.
  if (CastlesView* view = View.Get()) view->Switch(CastlesState::Battles, view->CurrentState.parameter);
}

void CastlesMediator::OnShowParties(std::int32_t index, bool ally) {
  Entity castle = Castle(index);
  if (!castle || !Parties.RealmRequests) return;
  const std::optional<std::string> clan = UserProfile->ClanId();
  // No clan and no owner both count as an empty string and so as equal. For a player of clan A at
  // a castle of clan B, differs is true and the call gets true for ally and false otherwise; at a
  // castle of his own clan the two swap.
  const bool differs = clan.value_or(std::string()) != castle->OwnerId.value_or(std::string());
  Parties.ShowParties(castle->Id, UserProfile->RealmId(), ally ? differs : !differs);
}

void CastlesMediator::OnPartiesShown() {
  if (CastlesView* view = View.Get()) view->Switch(CastlesState::Parties, view->CurrentState.parameter);
}

void CastlesMediator::OnPartiesClosed() {
  // Returns to the page the parties were opened from, with its castle index.
  if (CastlesView* view = View.Get()) view->Switch(view->PreviousState.state, view->PreviousState.parameter);
}

// Needs a castle, a clan and a Send mediator that is both built up and attached to its view;
// otherwise the click is dropped.
void CastlesMediator::OnSendParty(std::int32_t index) {
  Entity castle = Castle(index);
  if (!castle || !model::HasClan(*UserProfile) || !Send.NetworkingNotifier || !Send.View) return;
  Send.Show(castle);
}

void CastlesMediator::OnClanClick(std::string id) {
  if (generic::IsBlank(id)) return;
  Entity main = Castle(0);
  // Only the main castle's owner can be opened. An absent owner differs from any id, so it is
  // turned away here too.
  if (!main || main->OwnerId != id) return;
  ScreenManager->HideView(ViewType::Castles);
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(ViewType::ClanProfileView, id, true, true);
}

}  // namespace orvik::features::realms
