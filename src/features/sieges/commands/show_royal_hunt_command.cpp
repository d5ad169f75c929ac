/*
 * Opens the royal hunt from the lairs already held, or asks for them and waits on events. The
 * three Execute overloads narrow down to OpenIfPossible and ExecuteImpl; the latter listens for
 * the answer through two flags that its wait polls, then tries OpenIfPossible again.
 */
#include "features/sieges/commands/show_royal_hunt_command.h"

#include "features/sieges/screens/siege_ui_contracts.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/global_events.h"
#include "model/events/missions_events.h"
#include "model/players/clan_permissions.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entities_controller.h"
#include "model/time/date_time_provider.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::sieges {

void ShowRoyalHuntCommand::Execute() { Execute(model::MissionId::Default()); }

void ShowRoyalHuntCommand::Execute(model::MissionId lairId) {
  if (OpenIfPossible(lairId)) return;
  RoutineExecutor->StartRoutine(Retained(ExecuteImpl(std::move(lairId))));
}

void ShowRoyalHuntCommand::Execute(model::MissionId missionId, model::RoyalHuntViewState state) {
  if (state == model::RoyalHuntViewState::Bosses) {
    // A mission not among the realm entities cannot be preselected, so the screen opens plainly.
    if (!RealmEntitiesController->Search(missionId)) {
      Execute();
      return;
    }
    // Only a summoner's rank gets the bosses index, and this path requests the lairs even when
    // they are fresh. Other ranks fall through to the plain opening on the lair.
    if (model::clan_ranks::IsRoyalHuntSummonerRank(UserProfile->CurrentPlayer().Rank)) {
      RoyalHuntMediator->SetBossesIndex(missionId);
      RoutineExecutor->StartRoutine(Retained(ExecuteImpl(std::move(missionId))));
      return;
    }
  }
  Execute(std::move(missionId));
}

bool ShowRoyalHuntCommand::OpenIfPossible(const model::MissionId& lairId) {
  const double age =
      (DateTimeProvider->OnlineSyncTime() - RealmEntitiesController->LairsLastRequest()).TotalSeconds();
  // An empty list counts as stale whatever its age: lairs fetched 10 s ago but with none in the
  // list still lead to a request, and after it to no screen.
  if (age > FreshSeconds || RealmEntitiesController->SelfEntities(config::RealmEntityType::Lair).empty())
    return false;
  if (!lairId.IsDefault()) SwitchRealm(lairId);
  ScreenManager->OpenPanelByView(model::ViewType::RoyalHunt, {}, true, true);
  return true;
}

void ShowRoyalHuntCommand::SwitchRealm(const model::MissionId& lairId) {
  for (const auto& lair : RealmEntitiesController->SelfEntities(config::RealmEntityType::Lair)) {
    // The first lair like the id decides; one without a LairAddition leaves the realm page as it
    // was.
    if (!lair || !lair->Id.Like(lairId)) continue;
    if (lair->LairAddition) RoyalHuntMediator->SetRealmIndex(lair->LairAddition->RealmId);
    return;
  }
}

generic::Steps ShowRoyalHuntCommand::ExecuteImpl(model::MissionId lairId) {
  if (Spinner) Spinner->Toggle(true, this);
  // Both subscriptions come before the request, so an answer that arrives at once is not missed.
  // They are taken back after the wait with the same owner and handlers.
  MissionsNotifier->Please<model::MissionsEvents::MissionsChanged>(true, this,
                                                                   &ShowRoyalHuntCommand::OnMissionsChanged);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(true, this, &ShowRoyalHuntCommand::OnGameStopped);
  RealmEntitiesController->RequestForce(config::RealmEntityType::Lair);
  co_yield generic::Wait::Timeout(WaitSeconds, [this] { return _lairsArrived || _gameStopped; });
  if (Spinner) Spinner->Toggle(false, this);
  MissionsNotifier->Please<model::MissionsEvents::MissionsChanged>(false, this,
                                                                   &ShowRoyalHuntCommand::OnMissionsChanged);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(false, this, &ShowRoyalHuntCommand::OnGameStopped);
  // A timeout also gets here; the screen then opens only if the held lairs pass the freshness
  // test.
  if (!_gameStopped) OpenIfPossible(lairId);
}

void ShowRoyalHuntCommand::OnMissionsChanged(std::vector<model::MissionId> ids) {
  // One lair id in a batch is enough, and the flag never falls back within the loop; changes to
  // other missions do not end the wait.
  for (const model::MissionId& id : ids) _lairsArrived = _lairsArrived || id.IsLair();
}

void ShowRoyalHuntCommand::OnGameStopped(model::StopArgs) { _gameStopped = true; }

}  // namespace orvik::features::sieges
