// The switches into the main clicker and into a world-map event from any other mode: cover, arrange
// the screens, switch the mode and level, then uncover and give play back after a pause.
#pragma once

#include <cstdint>
#include <memory>

#include "generic/routines/steps.h"
#include "ui/clicker/state_switch_command.h"

namespace orvik::config {
class IGlobalConfig;
}

namespace orvik::framework {
class ICommandRunner;
}

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IGameplayController;
class IGameplayHelper;
class IGameplayParams;
class IHeroTimedAbilitiesController;
class IProgressController;
class IProgressProfile;
class IWorldMapConfig;
class IWorldMapEventEntry;
}  // namespace orvik::model

namespace orvik::ui {
class IGameHUDMediator;
class IScreenFade;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::ui::clicker {

// Executed with a level; 0 is the highest level reached.
class SwitchToClickerModeCommand final : public StateSwitchCommandOf<int> {
 public:
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IProgressController, ProgressController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);
  DEPENDENCY(model::IGameplayHelper, GameplayHelper);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(IGameHUDMediator, GameHudMediator);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);

  void Execute(int level) override;
  void Interrupt() override;

 private:
  generic::Steps Switch(int level);
  std::shared_ptr<generic::IRoutine> _switchRoutine;
};

// Executed with the event, its level setting and whether the map is only being scrolled; a scrolled
// switch changes the mode at once, without cover, lock or pause.
class SwitchToCustomModeCommand final : public StateSwitchCommandOf<model::IWorldMapEventEntry*, int, bool> {
 public:
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(IGameHUDMediator, GameHudMediator);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);

  void Execute(model::IWorldMapEventEntry* eventEntry, int levelSetting, bool scrolling) override;
  void Interrupt() override;

 private:
  generic::Steps Switch(std::shared_ptr<const model::IWorldMapEventEntry> entry, int levelSetting,
                        bool scrolling);
  std::shared_ptr<generic::IRoutine> _switchRoutine;
};

// Enters the infinity cave at its first level setting from a shortcut; nothing when the catalogue has
// no infinity cave or it is the event being played.
class SwitchToInfinityCaveCommand final : public StateSwitchCommandOf<> {
 public:
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(IGameHUDMediator, GameHudMediator);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);

  void Execute() override;
  void Interrupt() override;

 private:
  generic::Steps Switch();
  // A copy of the catalogue's entry at level setting 1; the catalogue's own is left as it is.
  std::shared_ptr<const model::IWorldMapEventEntry> _entry;
  std::shared_ptr<generic::IRoutine> _switchRoutine;
};

// Leaves a special fight for the main clicker at the current level; nothing in the clicker itself.
class LeaveSpecialFightCommand final : public framework::Command<> {
 public:
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IGameplayController, GameplayController);

  void Execute() override;
};

}  // namespace orvik::ui::clicker
