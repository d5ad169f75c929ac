/*
 * Sets up the monster and camera shake animators, then the engine's character components, then the
 * scene's own component types, each of these under a name equal to its class name.
 */
#include "ui/scene/scene_components.h"

#include "engine/characters/character_animation.h"
#include "platform/templates/component_registry.h"
#include "ui/scene/fx_manager.h"
#include "ui/scene/game_camera.h"
#include "ui/scene/level_scroller.h"
#include "ui/scene/monster_animation_controller.h"
#include "ui/scene/monster_animator.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/scene/tap_damage_fx.h"

namespace orvik::ui::scene {

void InstallSceneComponents(platform::ComponentRegistry& registry) {
  RegisterMonsterAnimator();
  RegisterCameraShakeAnimator();
  engine::InstallCharacterComponents(registry);
  // ObstacleController stands for the whole group below: once it is in the registry, a repeated
  // call stops here. The three calls above run every time.
  if (registry.Find(typeid(ObstacleController)) != nullptr) return;
  registry.Register<MonsterAnimationController>("MonsterAnimationController");
  registry.Register<ObstacleController>("ObstacleController");
  registry.Register<LevelSegment>("LevelSegment");
  registry.Register<LevelSettingConfig>("LevelSettingConfig");
  registry.Register<LevelScroller>("LevelScroller");
  registry.Register<CoinsFX>("CoinsFX");
  registry.Register<LootTrail>("LootTrail");
  registry.Register<FXManager>("FXManager");
  registry.Register<GameCamera>("GameCamera");
  registry.Register<TapDamageUIFX>("TapDamageUIFX");
}

}  // namespace orvik::ui::scene
