// The main clicker: the level being played with its monster count or boss timer, the death of each
// obstacle with its rewards and kill report, and the obstacles the scene shows next.
#pragma once

#include <memory>

#include "config/levels/level_entries.h"
#include "core/clicker/clicker_controller_base.h"

namespace orvik::config {
class ILevelsConfig;
struct LevelEntry;
}  // namespace orvik::config

namespace orvik::model {
class IGameSettings;
class IGameplayHelper;
class IMobRewardsController;
class IObstacleLoop;
class IProgressController;
class IProgressProfile;
class IRateGameController;
class ISceneController;
}  // namespace orvik::model

namespace orvik::core {

class ClickerController final : public ClickerControllerBase, public model::IClickerController {
 public:
  // Completing the maximum level when it is this level offers the store rating.
  static constexpr int RateGameLevel = 50;

  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IGameplayHelper, GameplayHelper);
  DEPENDENCY(model::IProgressController, ProgressController);
  DEPENDENCY(model::IMobRewardsController, MobRewardsController);
  DEPENDENCY(model::IRateGameController, RateGameController);
  DEPENDENCY(model::ISceneController, SceneController);
  DEPENDENCY(model::IObstacleLoop, Loop);

  bool IsBossLevel() const override { return _currentLevel != nullptr && _currentLevel->IsBossLevel(); }
  void RefreshLevelTarget() override;

  generic::Steps ActivateRoutine() override;
  void OnDeactivate() override {}
  void Update(float deltaTime) override;
  void OnSceneTap(generic::Pair<float> screenPoint) override;
  void OnTryToSwitchToLevel(int newLevel) override;
  void OnObstacleDestroyed(model::IObstacle* obstacle) override;
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) override;

  int LevelSetting() const override;
  int CurrentLevel() const override;
  void SwitchObstacle() override { AddObstacles(1, false); }
  bool CanBeatBoss() const override { return _canBeatBoss; }
  void SetCanBeatBoss(bool value) { _canBeatBoss = value; }

  int MaxLevel() const;
  int MaxReachedLevel() const;
  int MaxLevelProgress() const;
  // The level being played; none before the first activation.
  const config::IClickerLevel* Level() const { return _currentLevel.get(); }

 private:
  std::shared_ptr<const config::LevelEntry> CurrentLevelEntry() const;
  void SwitchToNextObstacle(int currentLevel, bool wasCompleted);
  void AddObstacles(int offset, bool skipNextObstacle);
  std::shared_ptr<model::IObstacle> MakeObstacle(bool startMob);
  void CompleteTimerLevel();
  void UpdateCounterLevel(float progress);
  void UpdateTimerLevel(float deltaTime);
  void UpdateCanBeatBoss();
  void NotifyObjective();

  std::unique_ptr<config::IClickerLevel> _currentLevel;
  // The obstacle in front, kept alive while the loop fights it.
  std::shared_ptr<model::IObstacle> _current;
  bool _canBeatBoss = false;
};

}  // namespace orvik::core
