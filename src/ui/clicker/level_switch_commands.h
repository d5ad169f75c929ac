// The level switch of the main clicker and of the custom game, and the scroll to the next obstacle of
// the same level.
#pragma once

#include <memory>

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "ui/clicker/state_switch_command.h"

namespace orvik::config {
class IGlobalConfig;
}

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IClickerController;
class ICustomGameController;
class IGameplayController;
class IGameplayParams;
class IHeroTimedAbilitiesController;
class IProgressController;
struct ISceneEvent;
}  // namespace orvik::model

namespace orvik::ui {
class IGameHUDMediator;
class IScreenFade;
namespace scene {
class ISceneController;
}
}  // namespace orvik::ui

namespace orvik::ui::clicker {

// Covers the screen, changes the level and gives the fight back after a pause; with `scrolling` the
// level changes at once, with no cover, lock or pause.
class SwitchLevelCommand final : public StateSwitchCommandOf<int, bool, bool> {
 public:
  DEPENDENCY(model::ICustomGameController, CustomGameController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IProgressController, ProgressController);
  DEPENDENCY(IGameHUDMediator, GameHudMediator);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);

  void Execute(int levelNum, bool custom, bool scrolling) override;
  void Interrupt() override;

 private:
  generic::Steps Switch(int levelNum, bool custom, bool scrolling);
  std::shared_ptr<generic::IRoutine> _switchRoutine;
  bool _locked = false;
};

// Scrolls the floor to the obstacle waiting at the next spot while the mode puts it in place.
class MoveToNextObstacleCommand final : public framework::Command<> {
 public:
  DEPENDENCY(framework::INotifier<model::ISceneEvent>, SceneNotifier);
  DEPENDENCY(model::IClickerController, ClickerController);
  DEPENDENCY(model::ICustomGameController, CustomGameController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(scene::ISceneController, SceneController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IGameHUDMediator, GameHudMediator);

  void Execute() override;

 private:
  generic::Steps Scroll();
  void SetMoving(bool value);
};

}  // namespace orvik::ui::clicker
