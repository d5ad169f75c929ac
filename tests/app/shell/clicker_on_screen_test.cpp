#include <gtest/gtest.h>

#include "app/composition/game_container.h"
#include "app/support/headless_game.h"
#include "model/events/gameplay_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "ui/scene/scene_controller.h"

namespace orvik::app {
namespace {

// After start-up the player is in the main clicker, with the first monster on the scene and the fight
// taking input.
TEST(ClickerOnScreen, StartUpEntersTheClickerWithAMonsterOnTheScene) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* container = composition::ClickerContainer::Active();
  ASSERT_NE(container, nullptr);
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
  EXPECT_EQ(gameplay->CurrentMode(), model::GameMode::Clicker);
  auto* scene = dynamic_cast<ui::scene::SceneController*>(container->Resolve<ui::scene::ISceneController>());
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->ObstacleController(), nullptr) << "the scene found the clicker's monsters";
  EXPECT_TRUE(game.RunUntil([&] { return scene->ObstacleCount() > 0; }, 10));
}

}  // namespace
}  // namespace orvik::app
