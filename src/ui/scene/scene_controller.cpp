/*
 * Drives the obstacle scene on behalf of the game rules. A preload clears the old level, loads the
 * models and the level setting, and passes the setting to the scroller. SpawnObstacle then appends
 * pairs of obstacle and monster controller, and SwitchToNextObstacle drops the front one. Hit,
 * death and attack animations act on the front pair, so the order of the list decides which
 * monster reacts. Where a collaborator is absent, its part of the work is skipped or a default
 * value is used.
 */
#include "ui/scene/scene_controller.h"

#include <algorithm>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/constants/global_config.h"
#include "framework/events/notifier.h"
#include "model/events/gameplay_events.h"
#include "model/events/sound_events.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/obstacles/empty_level_obstacle.h"
#include "model/profiles/progress_profile_interface.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/clicker/effects_ui_mediator.h"
#include "ui/scene/fx_manager.h"
#include "ui/scene/level_scroller.h"
#include "ui/scene/monster_animation_controller.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/screens/screen_fade_interface.h"

namespace orvik::ui::scene {

void SceneController::OnInjected() { Please(true); }

void SceneController::OnDispose() { Please(false); }

// One function serves both directions, with true from OnInjected and false from OnDispose, so a
// handler added here is also removed.
void SceneController::Please(bool subscribe) {
  if (GameplayNotifier)
    GameplayNotifier->Please<model::GameplayEvents::PlayCoinsFX>(subscribe, this,
                                                                 &SceneController::PlayCoinPerClickFX);
  if (Sounds)
    Sounds->Please<model::SoundEvents::ReturnedToMainActivity>(subscribe, this,
                                                               &SceneController::OnReturnedToMainActivity);
}

void SceneController::PlaySettingAmbient() {
  if (_currentConfig != nullptr && Sounds)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(model::PlayAmbientArgs{
        _currentConfig->AmbientMusicName(), engine::SoundSetting::Clicker, false, true});
}

void SceneController::OnReturnedToMainActivity() { PlaySettingAmbient(); }

void SceneController::Initialize() {
  if (World) {
    // A scroller or obstacle controller that is already set, through Use or an earlier call, is
    // kept; the world is searched only for what is still null.
    if (_levelScroller == nullptr) _levelScroller = World->FindObjectOfType<scene::LevelScroller>();
    if (_obstacleController == nullptr)
      _obstacleController = World->FindObjectOfType<scene::ObstacleController>();
  }
  if (FXManager) {
    float throttle = GlobalConfig ? static_cast<float>(GlobalConfig->MaxFXPerSecond()) : 1.0F;
    FXManager->Initialize({config::Element::Neutral, config::Element::Fire, config::Element::Ice}, throttle);
  }
}

void SceneController::Toggle(bool value) {
  if (_levelScroller != nullptr) _levelScroller->Toggle(value);
  if (FXManager) FXManager->Toggle(value);
}

void SceneController::StopScrollingAndClearScene() {
  StopScrolling();
  if (_obstacleController != nullptr) _obstacleController->ClearObstacles();
}

generic::Steps SceneController::FadeInOnTopOfWindows(bool now) {
  // Without a ScreenFade the routine ends at once, so a caller waiting on it simply goes on.
  if (ScreenFade) co_yield ScreenFade->FadeInOnTopOfWindows(now);
}

generic::Steps SceneController::FadeOutOnTopOfWindows(bool now) {
  if (ScreenFade) co_yield ScreenFade->FadeOutOnTopOfWindows(now);
}

void SceneController::Clear() {
  // While this is null, PlaySettingAmbient requests nothing, even on a return to the main
  // activity.
  _currentConfig = nullptr;
  if (_levelScroller != nullptr) _levelScroller->Clear();
  _monsterControllers.clear();
  if (_obstacleController != nullptr) _obstacleController->ClearAssets();
}

void SceneController::PreloadAndInitializeLevel(const std::vector<std::int32_t>& mobIndices) {
  Clear();
  std::vector<std::string> models;
  for (std::int32_t index : mobIndices) {
    auto entry = MobsConfig ? MobsConfig->GetEntry(index) : nullptr;
    if (entry == nullptr) continue;  // an unknown mob has no model to show
    // Mobs that share a model add it once: models A, B, A leave A, B in the list.
    if (std::find(models.begin(), models.end(), entry->ModelID) == models.end())
      models.push_back(entry->ModelID);
  }
  // SpawnObstacle replaces a null obstacle with an EmptyLevelObstacle, so this prefab is preloaded
  // whatever the mobs are.
  models.emplace_back(model::EmptyLevelObstacle::EmptyPrefabName);
  if (_obstacleController != nullptr) _obstacleController->PreloadLevelObjects(models);
  // Only the address is kept, so the setting that Load returns must stay alive while it is
  // current. Without GameplayParams, setting 1 is loaded.
  _currentConfig =
      &LevelSettingConfig::Load(GameplayParams ? GameplayParams->CurrentLevelSetting() : 1, "levels");
  SwitchSetting();
}

void SceneController::PreloadAndInitializePVPLevel(int pvpSettingIndex) {
  Clear();
  _currentConfig = &LevelSettingConfig::Load(pvpSettingIndex, "levels");
  if (_obstacleController != nullptr) _obstacleController->PreloadLevelObjects({PvpObstacleModelId});
  SwitchSetting();
  // With a scroller present, SwitchSetting has just requested the setting's own ambient. This
  // request has to follow it, so that the battle ambient is the last one asked for.
  if (Sounds)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{PvpBattleAmbient, engine::SoundSetting::Clicker, false, false});
}

void SceneController::SwitchSetting() {
  // Without a scroller the method stops before the ambient request too.
  if (_currentConfig == nullptr || _levelScroller == nullptr) return;
  _levelScroller->SwitchSetting(*_currentConfig);
  _levelScroller->ReplaceLightSource(_currentConfig->_lightPrefab);
  PlaySettingAmbient();
}

void SceneController::SpawnObstacle(std::shared_ptr<model::IObstacle> obstacle, int offset,
                                    bool tryEnableTaunts) {
  if (obstacle == nullptr) obstacle = std::make_shared<model::EmptyLevelObstacle>();
  // An obstacle with no prefab name is compared as an empty string, so with the default
  // PvpObstacleModelId it is turned like an ordinary monster.
  const bool applyRotation = obstacle->PrefabName().value_or("") != PvpObstacleModelId;
  MonsterAnimationController* controller = nullptr;
  platform::Node* floor = _levelScroller != nullptr ? _levelScroller->FloorLayerRoot() : nullptr;
  if (_obstacleController != nullptr && floor != nullptr)
    controller = _obstacleController->SpawnObstacleWithOffset(*obstacle, *floor, applyRotation, offset,
                                                              tryEnableTaunts);
  // The pair is kept even without a model, so that the list stays in step with the rules' obstacles.
  _monsterControllers.emplace_back(std::move(obstacle), controller);
}

// Drops the beaten front pair and returns the obstacle behind it. With A and B in the list the
// first call returns B, the second returns null, and further calls on the empty list return null
// as well.
std::shared_ptr<model::IObstacle> SceneController::SwitchToNextObstacle() {
  if (!_monsterControllers.empty()) _monsterControllers.erase(_monsterControllers.begin());
  return _monsterControllers.empty() ? nullptr : _monsterControllers.front().first;
}

generic::Steps SceneController::ScrollToNextObstacle() {
  // Lacking either part, the routine finishes without moving the floor.
  if (_levelScroller == nullptr || _obstacleController == nullptr) co_return;
  const float time = GlobalConfig ? static_cast<float>(GlobalConfig->SceneTransitionTime()) : 0.35F;
  co_yield _levelScroller->ScrollForDistance(_obstacleController->DistanceBetweenObstacles(), time);
}

void SceneController::StopScrolling() {
  if (_levelScroller != nullptr) _levelScroller->Stop();
}

MonsterAnimationController* SceneController::FrontMonster() const {
  return _monsterControllers.empty() ? nullptr : _monsterControllers.front().second.Get();
}

void SceneController::PlayDamageAnimation(generic::Pair<float> point, model::TapType type,
                                          config::Element element, generic::Quad damage) {
  MonsterAnimationController* monster = FrontMonster();
  // With no monster in front there is nothing to hit and nothing to show.
  if (monster == nullptr) return;
  // A miss skips the monster's hit reaction but still goes on to the tap effects below.
  if (type != model::TapType::Miss) monster->PlayDamage(false);
  // The hit reaction has already played by now; while the scene scrolls or gameplay is disabled,
  // only the effect and the damage number are held back.
  if (GameplayController && (GameplayController->Scrolling() || !GameplayController->Enabled())) return;
  if (FXManager) FXManager->PlayTapFX(point, type, element, damage);
  if (EffectsUIMediator) EffectsUIMediator->ShowTapDamageEffect(damage, type);
}

void SceneController::PlayDeathAnimation(generic::Quad goldReward, bool dropLoot, bool dropBottles) {
  MonsterAnimationController* monster = FrontMonster();
  if (monster == nullptr) return;
  monster->PlayDeath();
  // The effects below are mounted on the dying monster's own node.
  platform::Node& mount = monster->OwnerNode();
  if (dropLoot && FXManager) FXManager->PlayLootFX(mount);
  // Bottles replace the coins: with a reward of 50 gold and both drop flags set, the loot and the
  // bottles play and the coin effect does not.
  if (dropBottles) {
    if (FXManager) FXManager->PlayBottlesFX(100, mount);
    return;
  }
  // A zero reward shows no coins. The particle count depends on the level as well as the gold,
  // with level 1 assumed when there is no profile.
  if (goldReward > generic::Quad(0) && FXManager) {
    const int level = ProgressProfile ? ProgressProfile->CurrentLevel() : 1;
    FXManager->PlayCoinsFX(model::clicker_math::CoinsParticlesCountByGold(level, goldReward), mount);
  }
}

void SceneController::PlayCoinPerClickFX() {
  MonsterAnimationController* monster = FrontMonster();
  // The count is fixed here, unlike the death effect, which scales with the reward.
  if (monster != nullptr && FXManager)
    FXManager->PlayCoinsFX(PerClickCoinsEffectParticlesCount, monster->OwnerNode());
}

void SceneController::ToggleAttackAnimation(bool attacking) {
  if (MonsterAnimationController* monster = FrontMonster()) monster->SetAttacking(attacking);
}

}  // namespace orvik::ui::scene
