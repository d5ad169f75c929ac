/*
 * Builds a small clicker scene from inline templates, so that scene tests can drive a level
 * scroller and an obstacle controller with known models. The constructor registers component types
 * and screen globals first, then the animator controller and the templates, and last instantiates
 * the scene that uses them. SetUpLevel is a separate step that loads the level setting and
 * preloads the models, and Mob makes obstacles to spawn. The template library is shared through a
 * static pointer in LevelSettingConfig, which the destructor clears.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "model/obstacles/obstacle_models.h"
#include "platform/animation/animator.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/scene/level_scroller.h"
#include "ui/scene/monster_animation_controller.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/ui_components.h"

namespace orvik::ui::scene::testing {

// A small scene: two monster models (one with a rotation root and an animator), a soul ring, a
// floor of 10-unit segments and a far layer, a scroller and an obstacle controller.
class SceneFixture {
 public:
  explicit SceneFixture(glm::ivec2 screen = {720, 1280}) : host(screen) {
    InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(screen.x, screen.y, "");
    engine::screen::Set(glm::vec2(screen));
    // "death" and "attack" keep the default parameter type, while "hit" and "taunt" are triggers
    // and the two "_num" parameters are integers.
    auto controller = std::make_shared<platform::AnimatorController>();
    for (const char* state : {"Idle", "Hit", "Death"}) controller->states.push_back({.name = state});
    for (const char* name : {"death", "attack"}) controller->parameters.push_back({.name = name});
    for (const char* name : {"hit", "taunt"})
      controller->parameters.push_back({.name = name, .type = platform::AnimatorParameterType::Trigger});
    controller->parameters.push_back({.name = "taunt_num", .type = platform::AnimatorParameterType::Int});
    controller->parameters.push_back({.name = "atk_num", .type = platform::AnimatorParameterType::Int});
    platform::AnimatorController::Register("test_monster", controller);
    // The Animator names the controller registered just above. It sits two levels below the
    // model's root, under the tilted RotationRoot, while mob_flat has neither a rotation root nor
    // an animator.
    library.AddSource("t/mob_a", R"(<Node name="mob_a"><MonsterAnimationController taunts="3"/>
                                      <Node name="RotationRoot" rotation="10, 0, 0">
                                        <Node name="Body"><Animator controller="test_monster"/></Node>
                                      </Node></Node>)");
    library.AddSource(
        "t/mob_flat",
        R"(<Node name="mob_flat"><MonsterAnimationController/><Node name="Sprite" rotation="0, 5, 0"/></Node>)");
    library.AddSource("t/empty", R"(<Node name="Empty_Level_Prefab"><MonsterAnimationController/></Node>)");
    library.AddSource("t/ring", R"(<Node name="ring"/>)");
    // The extents are half sizes: 5 to each side of the centre gives a segment 10 units long.
    library.AddSource("t/floor", R"(<Node name="floor"><LevelSegment extents="5, 0, 0"/></Node>)");
    library.AddSource("t/far",
                      R"(<Node name="far" position="0, 3, 20"><LevelSegment extents="5, 0, 0"/></Node>)");
    library.AddSource(
        "scene/levels/levelsetting_1",
        R"(<Node><LevelSettingConfig index="1" ambientMusicName="ambient_test" layers="t/floor; t/far"/></Node>)");
    library.AddSource("t/scene", R"(<Node name="Level"><LevelScroller/>
                                      <Node name="Obstacles"><ObstacleController models="t/mob_a; t/mob_flat; t/empty"
                                        soulRing="t/ring"/></Node></Node>)");
    // The static pointer refers to a member of this fixture, so the destructor must reset it or it
    // would dangle into the next test.
    LevelSettingConfig::SetLibrary(&library);
    host.GetWorld().CreateScene("Clicker");
    root = &library.Instantiate("t/scene", &host.GetWorld().ActiveScene().Holder());
    // These pointers are borrowed from the instantiated tree and are not to be deleted here.
    scroller = root->GetComponent<LevelScroller>();
    obstacles = root->Find("Obstacles")->GetComponent<ObstacleController>();
  }
  ~SceneFixture() { LevelSettingConfig::SetLibrary(nullptr); }

  static std::shared_ptr<model::Obstacle> Mob(std::string model,
                                              model::ObstacleType type = model::ObstacleType::Mob,
                                              int souls = 0) {
    model::ObstacleHpData hp;
    hp.Hp = generic::Quad(10);
    return std::make_shared<model::Obstacle>(hp, 0, model::ObstacleGoldData{}, souls, 1.0F, type, "MOB",
                                             std::move(model), config::Element::Neutral, 1);
  }

  void SetUpLevel() {
    scroller->SwitchSetting(LevelSettingConfig::Load(1));
    obstacles->PreloadLevelObjects({"mob_a", "mob_flat", "Empty_Level_Prefab"});
  }

  // The host must stay declared before the library, whose initializer takes the host's world.
  // Members are destroyed in reverse, so the library also goes before that world.
  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  platform::Node* root = nullptr;
  LevelScroller* scroller = nullptr;
  ObstacleController* obstacles = nullptr;
};

}  // namespace orvik::ui::scene::testing
