#include "config/configure/clicker_configs.h"

#include <gtest/gtest.h>

#include "config/configure/configure_order.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "framework/container/container.h"

namespace orvik::config {
namespace {

TEST(ClickerConfigs, EveryObjectIsFoundUnderItsStepAndLinked) {
  framework::Container container;
  GameInitializer initializer(&container);
  AddClickerConfigs(initializer);
  int found = 0;
  for (const ConfigureStep& step : ConfigureOrder()) {
    if (container.TryResolve<IConfigurable>(step.key) != nullptr) ++found;
  }
  EXPECT_EQ(found, 15);
  auto* loot = dynamic_cast<LootConfig*>(container.TryResolve<ILootConfig>());
  ASSERT_NE(loot, nullptr);
  EXPECT_NE(loot->EvictionConfig, nullptr);
  auto* heroes = dynamic_cast<HeroesConfig*>(container.TryResolve<IHeroesConfig>());
  ASSERT_NE(heroes, nullptr);
  EXPECT_NE(heroes->HeroAbilitiesConfig, nullptr);
}

TEST(FeatureConfigs, EveryObjectIsFoundUnderItsStep) {
  framework::Container container;
  GameInitializer initializer(&container);
  AddFeatureConfigs(initializer, nullptr, nullptr);
  std::vector<std::string> found;
  for (const ConfigureStep& step : ConfigureOrder()) {
    if (container.TryResolve<IConfigurable>(step.key) != nullptr) found.emplace_back(step.key);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"IPVPConfig",
                                             "IDailyBossesConfig",
                                             "IPVPItemsConfig",
                                             "IClanArenaConfig",
                                             "IDailyBonusesConfig",
                                             "IAchievementsConfig",
                                             "ISciencesConfig",
                                             "IQuestsConfig",
                                             "IMissionsConfig",
                                             "IScreeningGroupsConfig",
                                             "IWeeklyRatingsConfig",
                                             "IMarketConfig",
                                             "IRecycleConfig",
                                             "IBankConfig",
                                             "IBattlerBonusesConfig",
                                             "ITalentsConfig",
                                             "IOffersConfig",
                                             "IRatingBossConfig",
                                             "IRealmsConfig",
                                             "ITitlesConfig",
                                             "IChatsConfig",
                                             "IBattlerConfig"}));
}

}  // namespace
}  // namespace orvik::config
