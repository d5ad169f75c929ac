// The custom game: the fights of world-map events (caves, currency caves, event chains, the infinity
// cave), level by level with the shared loop, their progress kept by the caves controller.
#pragma once

#include <memory>

#include "config/levels/level_entries.h"
#include "core/clicker/clicker_controller_base.h"

namespace orvik::model {
// Forward declarations suffice here because the class names these types only through pointers and
// dependencies, so a change to their headers does not rebuild the users of this one.
class ICavesController;
class IObstacleLoop;
class ISceneController;
class IWorldMapEventEntry;
struct WorldMapEventState;
}  // namespace orvik::model

namespace orvik::core {

// Plays under two interfaces besides its base: GameplayController drives it through the base, and
// reaches LevelSetting by casting to IClickerController where a mode's map parameters need it.
class CustomGameController final : public ClickerControllerBase,
                                   public model::ICustomGameController,
                                   public model::IClickerController {
 public:
  DEPENDENCY(framework::INotifier<model::IMobsEvent>, MobsNotifier);
  DEPENDENCY(model::ISceneController, SceneController);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(model::IObstacleLoop, Loop);

  // False while no level has been made, so callers may ask before the first activation.
  bool IsBossLevel() const override { return _level != nullptr && _level->IsBossLevel(); }
  // GameplayController yields this routine after it has set the map parameters and announced the
  // mode, so the entry and setting are already in place when it runs.
  generic::Steps ActivateRoutine() override;
  // Nothing is released here, so _level and _current outlast the end of the mode and the queries
  // above go on answering from them.
  void OnDeactivate() override {}
  void Update(float deltaTime) override;
  void OnSceneTap(generic::Pair<float> screenPoint) override;
  void OnTryToSwitchToLevel(int newLevel) override;
  void OnObstacleDestroyed(model::IObstacle* obstacle) override;
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) override;

  bool IsFinished() const override;
  int MaxLevel() const override;
  void UpdateCurrentLevel(int level) override;
  int LevelSetting() const override;
  int CurrentLevel() const override;
  void SwitchObstacle() override;
  bool CanBeatBoss() const override { return _canBeatBoss; }

  int MaxLevelProgress() const;
  bool IsOnLastLevel() const;
  // A borrowed pointer, null without a level; it dangles once _level is replaced, so callers must
  // not keep it.
  const config::IClickerLevel* CurrentClickerLevel() const { return _level.get(); }

 private:
  std::int32_t MapID() const;
  const model::IWorldMapEventEntry* Entry() const;
  model::IWorldMapEventEntry* NotifiedEntry() const;
  const model::WorldMapEventState* CurrentState() const;
  bool InfiniteMobs() const;
  int CustomLevel() const;
  bool CanSwitchToLevel(int level) const;
  bool CanSpawnMob() const;
  bool CanSpawnNextMob() const;
  void SwitchToNextObstacle(int currentLevel, bool wasCompleted);
  void AddObstacles(int offset, bool skipNextObstacle);
  std::shared_ptr<model::IObstacle> MakeObstacle();
  void CompleteTimerLevel();
  void UpdateCounterLevel(float progress);
  void UpdateTimerLevel(float deltaTime);
  void UpdateCompletionTime(float deltaTime);
  void UpdateCanBeatBoss();
  void ResetBossTimer();

  // Sole owner of the level being played; null is a legal state that the inline getters allow for.
  std::unique_ptr<config::IClickerLevel> _level;
  std::shared_ptr<model::IObstacle> _current;
  bool _canBeatBoss = false;
};

}  // namespace orvik::core
