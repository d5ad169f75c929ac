// Opens the list of missions and keeps it fresh while it lives: rows rebuilt when missions change
// (on the next frame for a mine, at most once a second for realm entities alone), the clan's mines
// asked for every 20 seconds, and the bulk send and collect.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/missions/show_mission_popup_command.h"
#include "framework/commands/command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/global_events.h"
#include "model/events/ui_events.h"

namespace orvik::config {
class IMissionsConfig;
}

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::framework {
class ICommandRunner;
}

namespace orvik::model {
class IMinesHelper;
class IRealmEntitiesController;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::world_map {

class ShowMissionsListPopupCommand final : public ShowMissionPopupCommand, public framework::ICommand<> {
 public:
  using ShowMissionPopupCommand::Execute;
  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionsNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IMinesHelper, MinesHelper);
  DEPENDENCY(config::IMissionsConfig, MissionsConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Execute() override { ExecuteList(true); }
  // The list opened (`show`) or brought up to date where it stands.
  void ExecuteList(bool show);
  void ExecuteUpdate() { ExecuteList(false); }
  void RebuildMissions();
  // `available`: the id is known to be among the available missions.
  void RebuildMission(const model::MissionId& id, std::optional<bool> available);
  void ShowMissions();
  void UpdateMissions();
  void OnButtonClick(const model::MissionId& id);
  void OnClanButtonClicked(const std::string& clanId);
  void OnAutoSend();
  void OnAutoLoot();
  void OnMissionsChanged(std::vector<model::MissionId> ids);
  void OnClosePopup();
  void OnGameStopped(model::StopArgs args);
  // The mine's popup goes in front of the list, which is brought up to date once it closes.
  void ShowMinePopup(std::shared_ptr<MissionUIPopupArgs> args) override;

  const std::shared_ptr<MissionsListUIPopupArgs>& Args() const { return _args; }

 private:
  void Please(bool subscribe);
  void StopRebuild();
  void StopRefresher();
  generic::Steps UpdateClanMine();
  generic::Steps NeedRebuildRoutine(bool force);

  std::shared_ptr<MissionsListUIPopupArgs> _args;
  // The rows by mission, in the order they were added.
  std::vector<std::pair<model::MissionId, MissionArgs>> _rows;
  // Held weakly: the routines keep the command alive, not the other way round.
  std::weak_ptr<generic::IRoutine> _clanMineRefresher, _pendingRebuild;
};

}  // namespace orvik::features::world_map
