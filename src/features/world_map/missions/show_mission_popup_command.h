// Opens the popup of one mine from the missions' rules: its read model, the heroes to show with their
// frames, and the callbacks that send heroes, claim the reward and follow the countdown.
#pragma once

#include <memory>

#include "features/world_map/missions/mission_popup.h"
#include "framework/commands/base_command.h"

namespace orvik::config {
class IHeroesConfig;
}

namespace orvik::model {
class IDateTimeProvider;
class IHeroFrameRegistry;
class IMissionsController;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::world_map {

class ShowMissionPopupCommand : public framework::Command<int> {
 public:
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(model::IMissionsController, MissionsController);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void Execute(int missionId) override;
  // Queued behind the popups already waiting.
  virtual void ShowMinePopup(std::shared_ptr<MissionUIPopupArgs> args);
  // The popup shown again with the mine's state of now.
  virtual void UpdateMinePopup(const model::MissionId& id);

  // Null for a mine that the missions table does not know.
  std::shared_ptr<MissionUIPopupArgs> GetMissionPopupArgs(int missionId);
  // Seconds until the mine's finish: -1 without one, 0 once it has passed.
  double MissionTimerFunction(const model::MissionId& id) const;
};

}  // namespace orvik::features::world_map
