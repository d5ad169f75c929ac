// The daily boss's fight on the clicker scene: one boss, one timer. The switch command covers the
// screen and moves the game into the mode; the fight controller plays it, reports the outcome to the
// daily boss controller and hands the result to the won or lose popup.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/levels/level_entries.h"
#include "core/clicker/clicker_controller_base.h"
#include "model/records/server_records.h"
#include "ui/clicker/state_switch_command.h"

namespace orvik::config {
class IDailyBossesConfig;
class IGlobalConfig;
}  // namespace orvik::config

namespace orvik::framework {
class ICommandRunner;
}

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IDailyBossController;
class IGameplayController;
class IHeroTimedAbilitiesController;
class IObstacle;
class IObstacleLoop;
class IProgressProfile;
class ISceneController;
class IWorldMapConfig;
class IWorldMapEventEntry;
class IWorldMapUIMediator;
class Obstacle;
}  // namespace orvik::model

namespace orvik::ui {
class IGameHUDMediator;
class IMarkersUIMediator;
class IScreenFade;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::daily_boss {

class DailyBossFightController final : public core::ClickerControllerBase, public model::IVersusController {
 public:
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(model::ISceneController, SceneController);
  DEPENDENCY(model::IObstacleLoop, Loop);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);

  static constexpr const char* Ambient = "common_add_ambient_base_btl";

  const std::shared_ptr<const model::IWorldMapEventEntry>& EventEntry() const { return _eventEntry; }
  void SetEventEntry(std::shared_ptr<const model::IWorldMapEventEntry> entry) {
    _eventEntry = std::move(entry);
  }
  bool BossFightInProgress() const { return _inProgress; }
  const config::BossLevel* CurrentClickerLevel() const { return _level.get(); }

  bool IsBossLevel() const override { return true; }
  void OnSceneTap(generic::Pair<float> screenPoint) override;
  void OnTryToSwitchToLevel(int) override {}
  void OnObstacleDestroyed(model::IObstacle* obstacle) override;
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) override;
  generic::Steps ActivateRoutine() override;
  // Leaving the mode during a fight is reported as a defeat.
  void OnDeactivate() override { Defeat(); }
  void Update(float deltaTime) override;
  void Surrender() override { Defeat(); }

 private:
  void Defeat();
  void OnWin(std::optional<model::DailyBossData> data);
  void OnDefeat(std::optional<model::DailyBossData> data,
                std::optional<std::vector<std::int32_t>> lostHeroes);
  void ReturnToClicker();

  std::shared_ptr<const model::IWorldMapEventEntry> _eventEntry;
  std::unique_ptr<config::BossLevel> _level;
  std::shared_ptr<model::Obstacle> _boss;
  bool _inProgress = false;
};

// Executed with the started boss's record: covers the windows, leaves the map and the abilities,
// switches into the daily boss mode and gives play back after the boss level's pause.
class SwitchToDailyBossModeCommand final
    : public ui::clicker::StateSwitchCommandOf<std::shared_ptr<const model::DailyBossData>> {
 public:
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IWorldMapConfig, WorldMapConfig);
  DEPENDENCY(config::IDailyBossesConfig, DailyBossesConfig);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IGameHUDMediator, GameHudMediator);
  DEPENDENCY(ui::IMarkersUIMediator, MarkersUIMediator);
  DEPENDENCY(model::IWorldMapUIMediator, WorldMapMediator);

  void Execute(std::shared_ptr<const model::DailyBossData> data) override;
  void Interrupt() override;

  // The one-boss event the fight is played as; its id is the first boss event's of the map, or 0.
  static std::shared_ptr<const model::IWorldMapEventEntry> MakeEventEntry(const model::IWorldMapConfig* map,
                                                                          std::int32_t bossId);

 private:
  generic::Steps Switch(std::shared_ptr<const model::IWorldMapEventEntry> entry, std::int32_t setting);
  std::shared_ptr<generic::IRoutine> _switchRoutine;
};

}  // namespace orvik::features::daily_boss
