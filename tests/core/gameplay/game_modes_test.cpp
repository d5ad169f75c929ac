/*
 * Checks which mode GameModes returns for a GameMode value: entered modes are found, the clicker
 * answers for Undefined, and modes not entered or outside the enum give null.
 */
#include "core/gameplay/game_modes.h"

#include <gtest/gtest.h>

#include "generic/routines/steps.h"

namespace orvik::core {
namespace {

using model::GameMode;

// Does nothing on every call; the tests compare just its address to see which controller was
// returned.
struct IdleMode final : model::IClickerControllerBase {
  generic::Steps ActivateRoutine() override { co_return; }
  void OnDeactivate() override {}
  void OnScrollSwitch() override {}
  void Update(float) override {}
  void OnSceneTap(generic::Pair<float>) override {}
  void OnTryToSwitchToLevel(int) override {}
  void OnObstacleDestroyed(model::IObstacle*) override {}
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs>) override {}
  void OnGamePaused() override {}
  void OnGameUnpaused() override {}
};

TEST(GameModesTest, OnlyEnteredModesPlayAndTheClickerStandsInForUndefined) {
  IdleMode clicker;
  IdleMode custom;
  GameModes modes;
  // With no clicker entered yet there is nothing to stand in, so even Undefined gives null.
  EXPECT_EQ(modes.Playing(GameMode::Undefined), nullptr);
  modes.Enter(GameMode::Clicker, {&clicker, nullptr, MapSetting::ClickerLevel});
  modes.Enter(GameMode::Custom, {&custom, nullptr, MapSetting::EntryAndGiven});

  ASSERT_NE(modes.Playing(GameMode::Undefined), nullptr);
  EXPECT_EQ(modes.Playing(GameMode::Undefined)->Controller, &clicker);
  EXPECT_EQ(modes.Find(GameMode::Undefined), nullptr);
  EXPECT_EQ(modes.Playing(GameMode::Custom)->Controller, &custom);
  EXPECT_EQ(modes.Playing(GameMode::Custom)->Setting, MapSetting::EntryAndGiven);
  // Modes whose features are not built yet are refused rather than played by another controller.
  EXPECT_EQ(modes.Playing(GameMode::PVP), nullptr);
  EXPECT_EQ(modes.Playing(static_cast<GameMode>(42)), nullptr);
  // Entering a value outside the enum is ignored without failing, and the lookup after it shows
  // that nothing was stored.
  modes.Enter(static_cast<GameMode>(-1), {&custom, nullptr, MapSetting::None});
  EXPECT_EQ(modes.Playing(static_cast<GameMode>(-1)), nullptr);
}

}  // namespace
}  // namespace orvik::core
