/*
 * Checks that the scene controller turns gameplay events into the right animations, effects and
 * sounds, and keeps its queue of obstacles in step. Real obstacles and a real scroller come from
 * the scene fixture, while effects, damage numbers and gameplay state are fakes. A test queues
 * obstacles with SpawnObstacle, calls the controller, and compares the strings the fakes recorded,
 * in order. Most effects need a monster at the front of the queue, so spawning comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../core/support/fake_gameplay.h"
#include "framework/events/notifier.h"
#include "model/events/sound_events.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/obstacles/empty_level_obstacle.h"
#include "platform/animation/animator.h"
#include "scene_fixture.h"
#include "ui/clicker/effects_ui_mediator.h"
#include "ui/scene/fx_manager.h"
#include "ui/scene/scene_controller.h"

namespace orvik::ui::scene::testing {
namespace {

// Writes each tap, coin, loot and bottle effect into one list, so a test can check the order
// between kinds as well as the counts. The remaining calls do nothing.
class FakeFx final : public IFXManager {
 public:
  std::vector<std::string> played;
  platform::Node* LootTrailTarget() const override { return nullptr; }
  void SetLootTrailTarget(platform::Node*) override {}
  void Initialize(const std::vector<config::Element>&, float) override {}
  void Clear() override {}
  void Toggle(bool) override {}
  void PlayTapFX(generic::Pair<float>, model::TapType type, config::Element, generic::Quad) override {
    played.push_back("tap " + generic::EnumToString(type));
  }
  void PlayCoinsFX(int count, platform::Node&) override {
    played.push_back("coins " + std::to_string(count));
  }
  void PlayLootFX(platform::Node&) override { played.push_back("loot"); }
  void PlayBottlesFX(int count, platform::Node&) override {
    played.push_back("bottles " + std::to_string(count));
  }
  void PlayPvpEffect(model::PVPAbilityProcType) override {}
  void StopPvpEffects() override {}
};

// Records damage and tap type as one string, such as "0 Miss" for a miss with no damage.
class FakeNumbers final : public IEffectsUIMediator {
 public:
  std::vector<std::string> shown;
  void ShowTapDamageEffect(generic::Quad damage, model::TapType type) override {
    shown.push_back(damage.ToString() + " " + generic::EnumToString(type));
  }
  void ShowMonsterDrop(config::LootType, const std::string&) override {}
};

class SceneControllerTest : public ::testing::Test {
 protected:
  SceneControllerTest() {
    scene.SetUpLevel();
    // The controller gets the fixture's own obstacles and scroller, so tests can inspect the
    // monsters it spawns directly.
    controller.Use(scene.obstacles, scene.scroller);
    controller.FXManager = &fx;
    controller.GameplayController = &gameplay;
    controller.EffectsUIMediator = &numbers;
  }
  SceneFixture scene;
  FakeFx fx;
  FakeNumbers numbers;
  core::testing::FakeGameplay gameplay;
  // Declared last so that it is destroyed first: it holds plain pointers to the fakes above.
  SceneController controller;
};

// Each call is made with an empty queue and has to return without touching a monster or playing an
// effect.
TEST_F(SceneControllerTest, EffectsWithNoMonsterInFrontDoNothing) {
  controller.PlayDamageAnimation({1, 2}, model::TapType::Normal, config::Element::Neutral, generic::Quad(5));
  controller.PlayDeathAnimation(generic::Quad(100), true, false);
  controller.PlayCoinPerClickFX();
  controller.ToggleAttackAnimation(true);
  EXPECT_TRUE(fx.played.empty());
}

TEST_F(SceneControllerTest, SwitchingDropsTheFrontAndGivesTheOneWaiting) {
  auto first = SceneFixture::Mob("mob_a");
  auto second = SceneFixture::Mob("mob_flat");
  EXPECT_EQ(controller.SwitchToNextObstacle(), nullptr);
  controller.SpawnObstacle(first, 0, true);
  controller.SpawnObstacle(second, 1, true);
  // Switching removes the front and returns the new one: first goes and second is returned, then
  // second goes and nothing is left.
  EXPECT_EQ(controller.SwitchToNextObstacle(), second);
  EXPECT_EQ(controller.SwitchToNextObstacle(), nullptr);
  EXPECT_EQ(controller.ObstacleCount(), 0u);
  controller.SpawnObstacle(nullptr, 0, true);
  // Switching empties the controller's queue but leaves the monsters standing in the scene, so the
  // two earlier ones and the placeholder make 3, while the queue holds 1.
  ASSERT_EQ(scene.obstacles->Monsters().size(), 3u);
  // A null obstacle still takes a place in the queue and gets a placeholder node, at the same x as
  // any obstacle with offset 0.
  platform::Node& placeholder = scene.obstacles->Monsters().back()->OwnerNode();
  EXPECT_EQ(placeholder.Name(), model::EmptyLevelObstacle::EmptyPrefabName);
  EXPECT_FLOAT_EQ(placeholder.Position().x, 0);
  EXPECT_EQ(controller.ObstacleCount(), 1u);
}

TEST_F(SceneControllerTest, TapsAnimateAlwaysAndShowEffectsOnlyWhilePlayRuns) {
  controller.SpawnObstacle(SceneFixture::Mob("mob_a"), 0, true);
  platform::Animator& animator = *scene.obstacles->Monsters()[0]->Animator();
  controller.PlayDamageAnimation({1, 2}, model::TapType::Miss, config::Element::Neutral, generic::Quad(0));
  EXPECT_EQ(fx.played, (std::vector<std::string>{"tap Miss"}));
  EXPECT_EQ(numbers.shown, (std::vector<std::string>{"0 Miss"}));
  // Scrolling and disabled play are tried one at a time, so each is shown to suppress effects on
  // its own.
  gameplay.scrolling = true;
  controller.PlayDamageAnimation({1, 2}, model::TapType::Crit, config::Element::Neutral, generic::Quad(9));
  gameplay.scrolling = false;
  gameplay.enabled = false;
  controller.PlayDamageAnimation({1, 2}, model::TapType::Normal, config::Element::Neutral, generic::Quad(9));
  EXPECT_EQ(fx.played.size(), 1u);
  EXPECT_EQ(numbers.shown.size(), 1u) << "no number while the scene scrolls or play is held";
  scene.host.RunFrames(1);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"), true);
}

// Expected coin counts come from the game's own formula, so the table below stays right if the
// formula changes.
std::string Coins(int gold) {
  return std::to_string(model::clicker_math::CoinsParticlesCountByGold(1, generic::Quad(gold)));
}

TEST_F(SceneControllerTest, DeathsDropCoinsLootOrBottles) {
  struct Case {
    generic::Quad gold;
    bool loot;
    bool bottles;
    std::vector<std::string> played;
  };
  // Loot is played before the coins and in addition to them, while bottles take the place of the
  // coins. No gold and no flags play nothing.
  const std::vector<Case> cases = {
      {generic::Quad(0), false, false, {}},
      {generic::Quad(1), false, false, {"coins " + Coins(1)}},
      {generic::Quad(50), true, false, {"loot", "coins " + Coins(50)}},
      {generic::Quad(50), false, true, {"bottles 100"}},
  };
  for (const Case& c : cases) {
    fx.played.clear();
    controller.SpawnObstacle(SceneFixture::Mob("mob_a"), 0, true);
    controller.PlayDeathAnimation(c.gold, c.loot, c.bottles);
    EXPECT_EQ(fx.played, c.played) << c.gold.ToString();
    // Removes this case's monster from the front, so the next case's death plays on the monster it
    // has just spawned.
    controller.SwitchToNextObstacle();
  }
}

TEST_F(SceneControllerTest, ALevelPlaysItsSettingsAmbientAndAgainOnReturningToTheClicker) {
  framework::Notifier<model::ISoundEvent> sounds;
  std::vector<model::PlayAmbientArgs> asked;
  sounds.Subscribe<model::SoundEvents::PlayAmbient>(generic::Handler<model::PlayAmbientArgs>::Closure(
      [&asked](model::PlayAmbientArgs args) { asked.push_back(args); }));
  // The notifier has to be set before OnInjected, which is where the controller starts listening.
  controller.Sounds = &sounds;
  controller.OnInjected();
  sounds.Notify<model::SoundEvents::ReturnedToMainActivity>();
  EXPECT_TRUE(asked.empty()) << "no setting yet";
  // Loading the level asks for its ambient once. Returning to the clicker asks for the same name
  // again, and only once more, which gives 2 requests in all.
  controller.PreloadAndInitializeLevel({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Name, "ambient_test");
  EXPECT_EQ(asked[0].Setting, engine::SoundSetting::Clicker);
  EXPECT_TRUE(asked[0].RemovePrevAmbients);
  EXPECT_FALSE(asked[0].RandomizeStartTime);
  sounds.Notify<model::SoundEvents::ReturnedToMainActivity>();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].Name, "ambient_test");
  // The notifier is a local and ends with this test, while the controller belongs to the fixture
  // and outlives it, so it has to stop listening here.
  controller.OnDispose();
}

}  // namespace
}  // namespace orvik::ui::scene::testing
