/*
 * Builds one row per mission, copies the rows into a shared argument object and opens or updates
 * the list popup with it. ExecuteList starts a session: it makes new arguments, rebuilds the rows,
 * renews the subscriptions and restarts the clan mine polling, so it has to run before the other
 * methods touch the arguments. From then on mission events schedule a rebuild through a routine,
 * while button clicks act directly. Closing the popup or stopping the game ends the subscriptions
 * and both routines.
 */
#include "features/world_map/missions/show_missions_list_popup_command.h"

#include <algorithm>
#include <cmath>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/missions/missions_config.h"
#include "features/loot/show_loot_issued_popup_command.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "model/events/missions_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities_controller.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::world_map {

using config::MissionCompletionState;
using model::MissionId;

namespace {

// Counted in scaled seconds, unlike the rebuild delay below, which goes to the plain Seconds wait.
constexpr float kClanMinePeriod = 20;
constexpr float kRebuildDelay = 1;
constexpr std::string_view kMineIcon = "UI_Mine_Mission_Icon";
constexpr std::string_view kClanMineTitle = "CLAN_MINE_TITLE";

}  // namespace

void ShowMissionsListPopupCommand::ExecuteList(bool show) {
  _rows.clear();
  // A new object for each run: arguments handed out earlier are no longer refreshed by this
  // command, so a caller that wants the current ones reads Args() again.
  _args = std::make_shared<MissionsListUIPopupArgs>();
  // The arguments are the command's own, so their callbacks hold it weakly; the popup queue's
  // empty-queue action and the routines keep it alive while the list lives.
  std::weak_ptr<ShowMissionsListPopupCommand> self =
      std::static_pointer_cast<ShowMissionsListPopupCommand>(shared_from_this());
  _args->OnActionButtonClicked = [self](const MissionId& id) {
    if (auto command = self.lock()) command->OnButtonClick(id);
  };
  _args->OnClanButtonClicked = [self](const std::string& clan) {
    if (auto command = self.lock()) command->OnClanButtonClicked(clan);
  };
  // CurrentTime captures the clock alone and works without locking the command, but the provider
  // has to outlive the arguments.
  model::IDateTimeProvider* clock = DateTimeProvider;
  _args->CurrentTime = [clock] { return clock->GetOnlineSyncTime(); };
  _args->OnAutoLootMines = [self] {
    if (auto command = self.lock()) command->OnAutoLoot();
  };
  _args->OnAutoSendMines = [self] {
    if (auto command = self.lock()) command->OnAutoSend();
  };
  RebuildMissions();
  // ExecuteList runs again whenever a mine's popup closes; dropping the old subscriptions first
  // keeps the handlers from being registered on top of themselves.
  Please(false);
  Please(true);
  // The field can track one routine, so the old polling is stopped before its handle is
  // overwritten.
  StopRefresher();
  if (RoutineExecutor) _clanMineRefresher = RoutineExecutor->StartRoutine(Retained(UpdateClanMine()));
  // The rows are already fresh at this point, and a rebuild left over from an earlier event would
  // only repeat the work.
  StopRebuild();
  if (show) {
    ShowMissions();
  } else {
    UpdateMissions();
  }
}

void ShowMissionsListPopupCommand::Please(bool subscribe) {
  if (MissionsNotifier)
    MissionsNotifier->Please<model::MissionsEvents::MissionsChanged>(
        subscribe, this, &ShowMissionsListPopupCommand::OnMissionsChanged);
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                             &ShowMissionsListPopupCommand::OnGameStopped);
}

// Asks first and waits afterwards, so the first request does not sit out a full period. The loop
// has no exit of its own, which is why StopRefresher has to end it.
generic::Steps ShowMissionsListPopupCommand::UpdateClanMine() {
  while (true) {
    if (RealmEntitiesController) RealmEntitiesController->RequestForce(config::RealmEntityType::ClanMine);
    co_yield generic::Wait::ScaledSeconds(kClanMinePeriod);
  }
}

// Refreshes the rows and flags without telling the popup; callers follow up with ShowMissions or
// UpdateMissions.
void ShowMissionsListPopupCommand::RebuildMissions() {
  _rows.clear();
  for (const MissionId& id : MissionsController->GetAvailableMissions()) RebuildMission(id, true);
  _args->MissionsArgs.clear();
  for (const auto& [id, row] : _rows) _args->MissionsArgs.push_back(row);
  _args->RealmHasClanMine =
      RealmsController && UserProfile && RealmsController->ClanMinesEnabled(UserProfile->RealmId());
  _args->ClanMinesRequested = RealmEntitiesController && RealmEntitiesController->SelfClanMinesRequested();
  // Without a perfect miner both flags are left empty rather than false, so the popup can tell a
  // missing bulk action from one that has nothing to do.
  if (MinesHelper && MinesHelper->HasPerfectMiner()) {
    _args->CanAutoLootMines = MinesHelper->HasCompletedMines();
    _args->CanAutoSendMines = MinesHelper->HasEnoughHeroes() && MinesHelper->HasFreeMines();
  } else {
    _args->CanAutoLootMines.reset();
    _args->CanAutoSendMines.reset();
  }
}

// Builds the row of one mission, then replaces the old one or appends it. The early returns for
// missing data or a missing entity come before any change to the rows, so an existing row then
// stays as it was.
void ShowMissionsListPopupCommand::RebuildMission(const MissionId& id, std::optional<bool> available) {
  if (id.IsDefault() || id.IsBroken()) return;
  // Among realm missions only clan mines get a row.
  if (id.IsRealmMission() && !id.IsClanMine()) return;
  auto data = MissionsController->GetMissionData(id);
  if (!data) return;
  std::shared_ptr<const model::RealmEntityData> entity;
  if (id.IsRealmMission()) {
    entity = RealmEntitiesController ? RealmEntitiesController->Search(id) : nullptr;
    if (!entity) {
      // The entity is not at hand yet, so it is requested and the row is left for a later rebuild
      // to add.
      if (RealmEntitiesController) RealmEntitiesController->Request(id);
      return;
    }
  }
  auto found = std::find_if(_rows.begin(), _rows.end(), [&id](const auto& row) { return row.first == id; });
  // An optional compares unequal to true both when it is empty and when it holds false, so either
  // one leads to the check, and a mission no longer listed loses its row. The full rebuild passes
  // true because its ids come from that same list.
  if (available != true) {
    auto missions = MissionsController->GetAvailableMissions();
    if (std::find(missions.begin(), missions.end(), id) == missions.end()) {
      if (found != _rows.end()) _rows.erase(found);
      return;
    }
  }
  MissionArgs row;
  row.MissionInfo = data;
  if (data->State() != MissionCompletionState::Idle) {
    for (std::int32_t heroId : data->Heroes()) {
      auto entry = HeroesConfig->GetHeroEntry(heroId);
      if (!entry) continue;
      auto frame = HeroFrameRegistry
                       ? HeroFrameRegistry->GetFrameSpriteData(entry.get(), true, model::EliteData{})
                       : std::nullopt;
      row.HeroesData.emplace_back(std::move(entry), frame.value_or(model::HeroFrameData{}));
    }
  }
  if (entity) {
    // Without the missions config the total is 0, so the sides are still listed, each with a
    // reward of 0.
    row.ClanMineData = entity;
    const double total =
        MissionsConfig ? static_cast<double>(MissionsConfig->ClanMineTotalReward().Count()) : 0;
    for (const model::RealmSide& side : entity->Sides) {
      // A side with no id or a negative duration gets no reward entry.
      if (side.Duration < 0 || !side.ID()) continue;
      // The reward is the total scaled by the duration in days of 86400 seconds. With a total of
      // 1000, a duration of 21600 is 0.25 days and gives 250; llround takes fractions to the
      // nearest whole number.
      const double days = static_cast<double>(side.Duration) / 86400.0;
      row.ClanMineRewards.emplace_back(*side.ID(), static_cast<std::int64_t>(std::llround(total * days)));
    }
    if (UserProfile) row.SelfClanId = UserProfile->ClanId().value_or(std::string());
  }
  found = std::find_if(_rows.begin(), _rows.end(), [&id](const auto& item) { return item.first == id; });
  // Replacing in place keeps the mission's position in the list, while a new mission goes to the
  // end.
  if (found != _rows.end()) {
    found->second = std::move(row);
  } else {
    _rows.emplace_back(id, std::move(row));
  }
}

void ShowMissionsListPopupCommand::ShowMissions() {
  auto self = std::static_pointer_cast<ShowMissionsListPopupCommand>(shared_from_this());
  if (PopupManager) PopupManager->ShowPopup<MissionListUIPopup>(_args, [self] { self->OnClosePopup(); });
}

void ShowMissionsListPopupCommand::UpdateMissions() {
  // Copied again here because RebuildMission changes _rows alone, as happens after a claim in
  // OnButtonClick.
  _args->MissionsArgs.clear();
  for (const auto& [id, row] : _rows) _args->MissionsArgs.push_back(row);
  if (PopupManager) PopupManager->UpdatePopup<MissionListUIPopup>(_args);
}

// Realm missions hand over to the entity popup. Otherwise a finished mission is claimed where it
// stands, an idle one opens its own popup, and a click in another state does nothing.
void ShowMissionsListPopupCommand::OnButtonClick(const MissionId& id) {
  if (id.IsRealmMission()) {
    if (PopupManager) PopupManager->ClosePopup<MissionListUIPopup>(true, false);
    if (UINotifier) UINotifier->Notify<model::UIEvents::ShowEntityPopup>(id);
    return;
  }
  switch (MissionsController->GetMissionState(id)) {
    case MissionCompletionState::Finished: {
      MissionsController->TryToClaimReward(id);
      // Only a mission that still has a row is rebuilt, so a claim cannot add one. The rebuild
      // follows the claim to pick up the new state, and its nullopt asks for the availability
      // check.
      const bool held =
          std::any_of(_rows.begin(), _rows.end(), [&id](const auto& row) { return row.first == id; });
      if (held) RebuildMission(id, std::nullopt);
      UpdateMissions();
      break;
    }
    case MissionCompletionState::Idle: {
      auto missions = MissionsController->GetAvailableMissions();
      // The clicked row may be older than the controller's list, so availability is checked again
      // before the popup opens.
      if (std::find(missions.begin(), missions.end(), id) == missions.end()) break;
      if (auto args = GetMissionPopupArgs(id.ConfigId)) ShowMinePopup(std::move(args));
      break;
    }
    default:
      break;
  }
}

void ShowMissionsListPopupCommand::ShowMinePopup(std::shared_ptr<MissionUIPopupArgs> args) {
  auto self = std::static_pointer_cast<ShowMissionsListPopupCommand>(shared_from_this());
  // Closing this popup runs ExecuteUpdate, which makes new arguments and restarts subscriptions
  // and polling, so the list reflects what was done in the mine's popup.
  if (PopupManager)
    PopupManager->ShowPopup<MissionUIPopup>(std::move(args), [self] { self->ExecuteUpdate(); }, true);
}

void ShowMissionsListPopupCommand::OnClanButtonClicked(const std::string& clanId) {
  if (PopupManager) PopupManager->ClosePopup<MissionListUIPopup>(true, false);
  if (!ScreenManager) return;
  ScreenManager->ClearHistory(model::ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, clanId, true, true);
}

// The rows are not touched here; they follow with the next rebuild, for example one started by a
// MissionsChanged event.
void ShowMissionsListPopupCommand::OnAutoSend() {
  if (MinesHelper) MinesHelper->FillMines();
}

void ShowMissionsListPopupCommand::OnAutoLoot() {
  if (!MinesHelper) return;
  auto loot = MinesHelper->CompleteMines();
  // A full rebuild follows right here, after the mines are completed, so a pending one is no
  // longer needed.
  StopRebuild();
  RebuildMissions();
  UpdateMissions();
  // Tested after the update, so the list is refreshed even when there is no loot to show.
  if (!CommandRunner || !loot) return;
  auto options = std::make_shared<loot::LootIssuedPopupCustomData>();
  options->TopIcon = std::string(kMineIcon);
  options->Title = localization::Localization::Shared().Get(kClanMineTitle);
  options->Force = true;
  options->ForcePopup = true;
  options->ForceMultiply = true;
  auto command = std::make_shared<loot::ShowLootIssuedPopupCommand>();
  CommandRunner->ExecuteCommand<loot::IssuedLoot, loot::IssuedLootOptions>(*command, std::move(loot),
                                                                           std::move(options));
}

void ShowMissionsListPopupCommand::StopRebuild() {
  if (auto routine = _pendingRebuild.lock(); routine && RoutineExecutor)
    RoutineExecutor->StopRoutine(routine);
  // Dropped even if the routine has already ended, so OnMissionsChanged sees nothing pending.
  _pendingRebuild.reset();
}

void ShowMissionsListPopupCommand::StopRefresher() {
  if (auto routine = _clanMineRefresher.lock(); routine && RoutineExecutor)
    RoutineExecutor->StopRoutine(routine);
  _clanMineRefresher.reset();
}

// A change that includes a mine replaces a pending rebuild with one on the next frame. Other
// changes are ignored while a rebuild is pending, since it will read the whole state anyway: five
// of them within the one-second delay cost one rebuild.
void ShowMissionsListPopupCommand::OnMissionsChanged(std::vector<MissionId> ids) {
  const bool force = std::any_of(ids.begin(), ids.end(), [](const MissionId& id) { return id.IsMine(); });
  if (!force && !_pendingRebuild.expired()) return;
  StopRebuild();
  if (RoutineExecutor) _pendingRebuild = RoutineExecutor->StartRoutine(Retained(NeedRebuildRoutine(force)));
}

generic::Steps ShowMissionsListPopupCommand::NeedRebuildRoutine(bool force) {
  if (force) {
    co_yield generic::NextFrame();
  } else {
    co_yield generic::Wait::Seconds(kRebuildDelay);
  }
  RebuildMissions();
  UpdateMissions();
  // The executor may still hold the routine during this last step, so the handle is cleared by
  // hand to let the next event schedule a rebuild.
  _pendingRebuild.reset();
}

void ShowMissionsListPopupCommand::OnClosePopup() {
  Please(false);
  StopRefresher();
  StopRebuild();
}

// Ends the polling and rebuilds even if the popup's close action has not run.
void ShowMissionsListPopupCommand::OnGameStopped(model::StopArgs) { OnClosePopup(); }

}  // namespace orvik::features::world_map
