// The main game's one way into the obstacle scene: it spawns and switches the monsters, scrolls the
// floor between them and plays their hit and death animations with the clicker's effects.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/lifetime/ref.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/gameplay/scene_controller.h"

namespace orvik::config {
class IGlobalConfig;
class IMobsConfig;
}  // namespace orvik::config

namespace orvik::framework {
template <class G>
class INotifier;
}

namespace orvik::model {
class IGameplayController;
class IGameplayParams;
class IProgressProfile;
struct IGameplayEvent;
struct ISoundEvent;
}  // namespace orvik::model

namespace orvik::platform {
class World;
}

namespace orvik::ui {
class IEffectsUIMediator;
class IScreenFade;
}  // namespace orvik::ui

namespace orvik::ui::scene {

class IFXManager;
class IObstacleController;
class ILevelScroller;
class LevelSettingConfig;
class MonsterAnimationController;

// The scene's operations beyond what the rules call.
class ISceneController : public model::ISceneController {
 public:
  virtual IObstacleController* ObstacleController() const = 0;
  virtual ILevelScroller* LevelScroller() const = 0;
  virtual void Toggle(bool value) = 0;
  virtual void Initialize() = 0;
  virtual generic::Steps FadeInOnTopOfWindows(bool now = false) = 0;
  virtual generic::Steps FadeOutOnTopOfWindows(bool now = false) = 0;
  virtual void PlayCoinPerClickFX() = 0;
  // Ends exactly when the floor has moved one obstacle distance.
  virtual generic::Steps ScrollToNextObstacle() = 0;
  virtual void StopScrolling() = 0;
};

class SceneController final : public ISceneController, public framework::IDependent, public generic::Tracked {
 public:
  static constexpr int PerClickCoinsEffectParticlesCount = 5;

  static constexpr const char* PvpBattleAmbient = "common_add_ambient_base_btl";

  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::IMobsConfig, MobsConfig);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(IFXManager, FXManager);
  DEPENDENCY(IEffectsUIMediator, EffectsUIMediator);
  DEPENDENCY(platform::World, World);

  // The number of the PvP opponent's model, which is never turned.
  std::string PvpObstacleModelId = "pvp_opponent";
  int CurrentSettingIndex = 0;

  IObstacleController* ObstacleController() const override { return _obstacleController; }
  ILevelScroller* LevelScroller() const override { return _levelScroller; }
  void Toggle(bool value) override;
  void StopScrollingAndClearScene() override;
  void Initialize() override;
  generic::Steps FadeInOnTopOfWindows(bool now = false) override;
  generic::Steps FadeOutOnTopOfWindows(bool now = false) override;
  void PreloadAndInitializeLevel(const std::vector<std::int32_t>& mobIndices) override;
  void PlayCoinPerClickFX() override;
  generic::Steps ScrollToNextObstacle() override;
  void SpawnObstacle(std::shared_ptr<model::IObstacle> obstacle, int offset, bool tryEnableTaunts) override;
  std::shared_ptr<model::IObstacle> SwitchToNextObstacle() override;
  void StopScrolling() override;
  void PlayDamageAnimation(generic::Pair<float> point, model::TapType type, config::Element element,
                           generic::Quad damage) override;
  void PlayDeathAnimation(generic::Quad goldReward, bool dropLoot, bool dropBottles) override;
  void ToggleAttackAnimation(bool attacking) override;
  void PreloadAndInitializePVPLevel(int pvpSettingIndex) override;

  // For a scene built by hand, as a test does.
  void Use(IObstacleController* obstacles, ILevelScroller* scroller) {
    _obstacleController = obstacles;
    _levelScroller = scroller;
  }
  std::size_t ObstacleCount() const { return _monsterControllers.size(); }
  // The monster being fought; none when the list is empty or its model has gone.
  MonsterAnimationController* FrontMonster() const;

  void OnInjected() override;
  void OnDispose() override;
  // Back from a battle or another full-screen activity: the setting's ambient plays again.
  void OnReturnedToMainActivity();

 private:
  void Please(bool subscribe);
  void PlaySettingAmbient();
  void Clear();
  void SwitchSetting();

  IObstacleController* _obstacleController = nullptr;
  ILevelScroller* _levelScroller = nullptr;
  const LevelSettingConfig* _currentConfig = nullptr;
  std::vector<std::pair<std::shared_ptr<model::IObstacle>, generic::Ref<MonsterAnimationController>>>
      _monsterControllers;
};

}  // namespace orvik::ui::scene
