/*
 * Covers two small configurations that each turn their tables into lookups in one pass. Level loot
 * is asked for by setting and level and rewards by exact level, both from enabled rows only.
 * Totems are looked up by hero and must stay readable after the source table has dropped its rows.
 */
#include "config/levels/level_rewards_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

TEST(LevelRewardsConfig, LootRangesAndLevelRewards) {
  FixtureTables tables;
  tables
      .Add(tables::LevelLootConfigTable,
           "setting;lvl_min;lvl_max;isenabled\n2;10;20;1\n2;20;30;1\n2;40;50;0\n")
      .Add(tables::LevelRewardsConfigTable,
           "lvl_id;pack_id;isenabled\n50;L:1:5;1\n50;L:1:10,L:3:2;1\n100;7;1\n150;8;0\n");
  LevelRewardsConfig config;
  testing::ConfigurePass(config, tables);
  EXPECT_TRUE(config.ContainsLoot(2, 10));
  // The upper end of a range is exclusive: level 20 belongs to the second row, 20 to 30, which
  // covers 29 but not 30.
  EXPECT_TRUE(config.ContainsLoot(2, 20));
  EXPECT_TRUE(config.ContainsLoot(2, 29));
  EXPECT_FALSE(config.ContainsLoot(2, 30));
  EXPECT_FALSE(config.ContainsLoot(2, 9));
  EXPECT_FALSE(config.ContainsLoot(2, 45)) << "disabled row";
  EXPECT_FALSE(config.ContainsLoot(3, 15));

  ASSERT_TRUE(config.GetLevelReward(50));
  const PackFormats& pack = config.GetLevelReward(50)->PackFormats();
  ASSERT_EQ(pack.Count(), 2u) << "the later row wins and gives every entry";
  EXPECT_FALSE(pack.IsRandom());
  EXPECT_TRUE(config.GetLevelReward(100));
  // Rewards match the exact level, so 101 does not fall back to the reward of 100.
  EXPECT_FALSE(config.GetLevelReward(101));
  EXPECT_FALSE(config.GetLevelReward(150));
}

TEST(InfinityGemConfig, TotemsOutliveTheTable) {
  FixtureTables tables;
  tables.Add(
      tables::InfinityGemConfigTable,
      "hero;bonus;icon;color;name\n3;50;totem_moth;#a0f;TOTEM_MOTH\n1;20;totem_warden;#fa0;TOTEM_WARDEN\n");
  InfinityGemConfig config;
  testing::ConfigurePass(config, tables);
  // Dropping the rows shows that the configuration keeps its own copies. The cast is needed
  // because List hands out const tables.
  const_cast<ConfigTable*>(tables.List()[0])->DropData();
  ASSERT_EQ(config.GetAllTotemConfs().size(), 2u);
  // Totems keep the order of the file, so hero 3 comes before hero 1.
  EXPECT_EQ(config.GetAllTotemConfs()[0].HeroId, 3);
  EXPECT_EQ(config.GetTotemConf(1).Bonus, 20);
  EXPECT_THROW(config.GetTotemConf(9), generic::KeyNotFoundError);
}

}  // namespace
}  // namespace orvik::config
