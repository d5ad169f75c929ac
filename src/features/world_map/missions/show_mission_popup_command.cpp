/*
 * Builds the argument pack for one mine's popup and hands it to the popup manager, either to open
 * a popup or to refresh the one on display. Both paths go through GetMissionPopupArgs, which reads
 * the mission, collects its heroes and wires the callbacks. The timer callbacks lead back into
 * this command, so an expired countdown builds a new pack and updates the popup with it.
 */
#include "features/world_map/missions/show_mission_popup_command.h"

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::world_map {

void ShowMissionPopupCommand::Execute(int missionId) {
  // ShowMinePopup is virtual, so a derived command can change how the popup is shown and still
  // reuse this lookup.
  if (auto args = GetMissionPopupArgs(missionId)) ShowMinePopup(std::move(args));
}

void ShowMissionPopupCommand::ShowMinePopup(std::shared_ptr<MissionUIPopupArgs> args) {
  if (PopupManager) PopupManager->ShowPopup<MissionUIPopup>(std::move(args));
}

void ShowMissionPopupCommand::UpdateMinePopup(const model::MissionId& id) {
  // Tested before the arguments are built, so no mission lookup is spent when there is nowhere to
  // send them.
  if (!PopupManager) return;
  if (auto args = GetMissionPopupArgs(id.ConfigId))
    PopupManager->UpdatePopup<MissionUIPopup>(std::move(args));
}

std::shared_ptr<MissionUIPopupArgs> ShowMissionPopupCommand::GetMissionPopupArgs(int missionId) {
  const model::MissionId id = model::MissionId::ForMine(missionId);
  auto info = MissionsController->GetMissionData(id);
  if (!info) return nullptr;
  auto args = std::make_shared<MissionUIPopupArgs>();
  args->Info = info;
  for (std::int32_t heroId : info->Heroes()) {
    auto entry = HeroesConfig->GetHeroEntry(heroId);
    // A hero id without a config entry is skipped, so HeroesData can be shorter than the mission's
    // hero list.
    if (!entry) continue;
    model::HeroFrameData frame =
        HeroFrameRegistry ? HeroFrameRegistry->GetFrameSpriteData(entry.get(), true, model::EliteData{})
                                .value_or(model::HeroFrameData{})
                          : model::HeroFrameData{};
    args->HeroesData.emplace_back(std::move(entry), frame);
  }
  // The popup holds the command through its callbacks until it is shown again.
  auto self = std::static_pointer_cast<ShowMissionPopupCommand>(shared_from_this());
  // These two callbacks capture the controller's pointer and not the command, so the controller
  // has to outlive the arguments.
  model::IMissionsController* missions = MissionsController;
  args->OnSelected = [missions](const model::MissionId& mine, const std::vector<std::int32_t>& heroes) {
    return missions->TryToStartMission(mine, heroes);
  };
  args->OnClaimReward = [missions](const model::MissionId& mine) { return missions->TryToClaimReward(mine); };
  args->OnTimerExpired = [self](const model::MissionId& mine) { self->UpdateMinePopup(mine); };
  args->TimerFunc = [self](const model::MissionId& mine) { return self->MissionTimerFunction(mine); };
  return args;
}

double ShowMissionPopupCommand::MissionTimerFunction(const model::MissionId& id) const {
  auto finish = MissionsController->GetMissionExpired(id);
  if (!finish) return -1;
  const double left = (*finish - DateTimeProvider->OnlineSyncTime()).TotalSeconds();
  // A finish 90 seconds ahead gives 90 and one 5 seconds past gives 0, which keeps a mine that has
  // run out apart from one without a finish.
  return left > 0 ? left : 0;
}

}  // namespace orvik::features::world_map
