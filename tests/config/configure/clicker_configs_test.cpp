/*
 * Checks that the two registration functions put their config objects into the container under the
 * keys of the configure order, and that the objects are linked to each other. The clicker objects
 * come first where both are used, since the feature objects receive pointers to some of them.
 * Nothing is configured here: the tests look at registration and links alone.
 */
#include "config/configure/clicker_configs.h"

#include <gtest/gtest.h>

#include "config/abilities/ability_configs.h"
#include "config/bank/bank_config.h"
#include "config/configure/configure_order.h"
#include "config/configure/feature_configs.h"
#include "config/configure/game_initializer.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/ratings/rating_boss_config.h"
#include "framework/container/container.h"

namespace orvik::config {
namespace {

TEST(ClickerConfigs, EveryObjectIsFoundUnderItsStepAndLinked) {
  // Declared before the initializer, which holds a pointer to it, so that it is destroyed after
  // it.
  framework::Container container;
  GameInitializer initializer(&container);
  AddClickerConfigs(initializer);
  int found = 0;
  for (const ConfigureStep& step : ConfigureOrder()) {
    // Steps that belong to other groups of configs resolve to null in this container and are
    // simply not counted.
    if (container.TryResolve<IConfigurable>(step.key) != nullptr) ++found;
  }
  // Has to change along with AddClickerConfigs or the configure order. An object registered under
  // a key that is no step would not be counted, so a misspelt key lowers the number.
  EXPECT_EQ(found, 15);
  // The container hands out the interface; the cast to the concrete class is needed to reach the
  // link fields. It gives null if another class is registered, hence the assertion before the
  // field is read.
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
  // The three clicker objects are passed as null because just the keys matter here, so registering
  // must work without using them.
  AddFeatureConfigs(initializer, nullptr, nullptr, nullptr);
  std::vector<std::string> found;
  for (const ConfigureStep& step : ConfigureOrder()) {
    if (container.TryResolve<IConfigurable>(step.key) != nullptr) found.emplace_back(step.key);
  }
  // The names are gathered while walking the configure order, so this list fixes the relative
  // order of the feature steps as well as their keys. Moving a step in that order means moving it
  // here.
  EXPECT_EQ(found, (std::vector<std::string>{"IPVPConfig",           "IDailyBossesConfig",
                                             "IPVPItemsConfig",      "IClanArenaConfig",
                                             "IDailyBonusesConfig",  "IAchievementsConfig",
                                             "ISciencesConfig",      "IQuestsConfig",
                                             "IMissionsConfig",      "IScreeningGroupsConfig",
                                             "IWeeklyRatingsConfig", "IMarketConfig",
                                             "IRecycleConfig",       "IBankConfig",
                                             "ILairSiegeConfig",     "ILabyrinthConfig",
                                             "IRoyalHuntConfig",     "IBattlerBonusesConfig",
                                             "ITalentsConfig",       "IOffersConfig",
                                             "IBossSiegeConfig",     "IRatingBossConfig",
                                             "IRealmsConfig",        "ITitlesConfig",
                                             "IChatsConfig",         "IBattlerUIConfig",
                                             "IChessConfig",         "IBattlerConfig"}));
}

TEST(FeatureConfigs, LinksTheClickerObjectsItIsGiven) {
  framework::Container container;
  GameInitializer initializer(&container);
  AddClickerConfigs(initializer);
  // Taken from the container after the clicker configs are added, as they would resolve to null
  // before that.
  auto* heroes = container.TryResolve<IHeroesConfig>();
  auto* loot = container.TryResolve<ILootConfig>();
  auto* mobs = container.TryResolve<IMobsConfig>();
  // The order of the arguments is mobs, loot, heroes, which is not the order in which they were
  // resolved.
  AddFeatureConfigs(initializer, mobs, loot, heroes);
  auto* bank = dynamic_cast<BankConfig*>(container.TryResolve<IBankConfig>());
  ASSERT_NE(bank, nullptr);
  // Compares pointers: the bank must refer to the very object in the container, not to another one
  // of the same class.
  EXPECT_EQ(bank->HeroesConfig, heroes);
  EXPECT_EQ(bank->LootConfig, loot);
  auto* ratingBoss = dynamic_cast<RatingBossConfig*>(container.TryResolve<IRatingBossConfig>());
  ASSERT_NE(ratingBoss, nullptr);
  EXPECT_EQ(ratingBoss->MobsConfig, mobs);
}

}  // namespace
}  // namespace orvik::config
