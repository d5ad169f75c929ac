#include <gtest/gtest.h>

#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "config/configure/game_initializer.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/levels_config.h"
#include "config/loot/loot_config.h"
#include "config/tables/configurable.h"
#include "framework/container/container.h"

namespace orvik::app {
namespace {

// Start-up configures every config object from the downloaded tables, so the shipped data is in force.
TEST(ConfigsInForce, StartUpConfiguresTheShippedLevelsHeroesAndLoot) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 60));
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  auto* initializer = main->Resolve<config::GameInitializer>();
  EXPECT_TRUE(initializer->Configured());
  EXPECT_EQ(initializer->Error(), std::nullopt);

  EXPECT_FALSE(main->Resolve<config::IHeroesConfig>()->GetAllHeroes().empty());
  auto* levels = main->Resolve<config::ILevelsConfig>();
  EXPECT_NE(levels->GetLevelEntry(1), nullptr);
  EXPECT_NE(levels->GetLevelEntry(100), nullptr);
  const config::ILootConfig& loot = *main->Resolve<config::ILootConfig>();
  EXPECT_NE(loot[0], nullptr);  // the gold
  EXPECT_EQ(loot[-12345], nullptr);
  // A feature that is not in the game yet still has its place in the configure order.
  EXPECT_NE(main->TryResolve<config::IConfigurable>("IChessConfig"), nullptr);
}

}  // namespace
}  // namespace orvik::app
