/*
 * Checks two linked configs. RoyalHuntConfig turns experience into lair levels and looks up the
 * trees, rewards, prices and switches of the lairs. LairSiegeConfig then takes the order and race
 * of its bosses from those lairs through a pointer, so its fixture configures the hunt first. Most
 * tests start from one valid set of tables and change what they need.
 */
#include "config/royal_hunt/royal_hunt_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_format.h"
#include "config/sieges/lair_siege_config.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// The defaults form a set that passes, so a test can replace one member and know that any failure
// comes from it. The constants have no header here because Tables() adds it; the other texts carry
// their own.
struct HuntTables {
  // The cells hold blanks around commas, a race in lower case and empty lists, all of which must
  // load.
  std::string lairs =
      "id;treesid;race;nameid;bossesid;rewardsid;isenabled\n"
      "1;7, 8;Goblins;LAIR_1;11 , 12,13,14;5,6;1\n"
      "2;;undead;LAIR_2;12;;1\n";
  std::string economy = "exp;level\n0;1\n100;2\n300;3\n";
  std::string constants = "";
  std::string trees = "id;level;heroid\n7;1;301\n8;2;302\n";
  std::string rewards = "id;level;loot;ishidden;isenabled\n5;3;L:5:1;0;1\n6;3;L:5:2;0;1\n9;2;L:5:3;0;0\n";
};

FixtureTables Tables(const HuntTables& t) {
  FixtureTables tables;
  tables.Add(tables::LairsConfigTable, t.lairs)
      .Add(tables::LairsEconomyConfigTable, t.economy)
      .Add(tables::ConstantsConfigTable, "key;value\n" + t.constants)
      .Add(tables::LairsTreesConfigTable, t.trees)
      .Add(tables::LairsRewardsConfigTable, t.rewards);
  return tables;
}

TEST(RoyalHuntConfig, ExperienceGivesTheLevelAndItsBand) {
  RoyalHuntConfig config;
  testing::ConfigurePass(config, Tables({}));
  EXPECT_EQ(config.Exp2Level(50), 1);
  EXPECT_EQ(config.Exp2Level(300), 3);
  // The band runs from the threshold reached to the next one: 50 lies between 0 and 100. From the
  // last threshold on, both ends are 300.
  EXPECT_EQ(config.Exp2Upgrade(50), std::make_pair(0, 100));
  EXPECT_EQ(config.Exp2Upgrade(300), std::make_pair(300, 300));
  EXPECT_EQ(config.Exp2Upgrade(1000), std::make_pair(300, 300));
  EXPECT_EQ(config.MaxLevel(), 3);

  // Experience below the first threshold has no level yet, so 20 gives level 0 and an empty band.
  HuntTables late;
  late.economy = "exp;level\n100;1\n300;2\n";
  testing::ConfigurePass(config, Tables(late));
  EXPECT_EQ(config.Exp2Level(20), 0);
  EXPECT_EQ(config.Exp2Upgrade(20), std::make_pair(0, 0));
}

TEST(RoyalHuntConfig, ReadsLairsTreesAndRewards) {
  RoyalHuntConfig config;
  testing::ConfigurePass(config, Tables({}));
  const auto lair = config.GetLair(1);
  ASSERT_NE(lair, nullptr);
  EXPECT_EQ(lair->Race, LairType::Goblins);
  EXPECT_EQ(lair->Bosses, (std::vector<int32_t>{11, 12, 13, 14}));
  EXPECT_EQ(config.GetLair(2)->Race, LairType::Undead);
  ASSERT_EQ(config.Lairs().size(), 2u);
  EXPECT_EQ(config.Lairs()[1]->ID, 2);

  // Lair 1 lists trees 7 and 8; tree 8 is for level 2 and names hero 302. A level without a tree,
  // or an unknown lair, gives 0.
  EXPECT_EQ(config.Level2Tree(1, 2), 302);
  EXPECT_EQ(config.Level2Tree(1, 3), 0);
  EXPECT_EQ(config.Level2Tree(9, 1), 0);
  // The first of the lair's rewards for the level, never a disabled row.
  EXPECT_EQ(config.Level2Reward(1, 3).ToString(),
            PackFormats::Fixed(*LootFormat::ParseListFromString("L:5:1")).ToString());
  EXPECT_TRUE(config.Level2Reward(1, 2).Count() == 0);
  // Lair 2 lists no rewards at all.
  EXPECT_TRUE(config.Level2Reward(2, 3).Count() == 0);
}

TEST(RoyalHuntConfig, ConstantsSetPricesAndSwitches) {
  HuntTables t;
  // Void shards have both a price and a step, so they get a cost; bottles have only a price and
  // get none. A switch is on for 1 alone: 2 and "yes" leave it off.
  t.constants =
      "lairs_time_to_arrival;600\nlairs_voids_upgrade;40\nlairs_upgrade_step_voids;10\nlairs_bottle_upgrade;"
      "5\n"
      "lairs_destroy_enabled;2\nlairs_speedup_enabled;1\nlairs_portal_enabled;yes\nlairs_portal_upgrade;"
      "900\n";
  RoyalHuntConfig config;
  testing::ConfigurePass(config, Tables(t));
  EXPECT_EQ(config.LairSendTimeout(), 600);
  ASSERT_NE(config.GetCost(LootType::VoidShard), nullptr);
  EXPECT_EQ(config.GetCost(LootType::VoidShard)->Price, 40);
  EXPECT_EQ(config.GetCost(LootType::VoidShard)->Step, 10);
  EXPECT_EQ(config.GetCost(LootType::Bottle), nullptr);
  EXPECT_FALSE(config.CanDestroyLair());
  EXPECT_TRUE(config.CanSpeedUpSquads());
  EXPECT_FALSE(config.PortalEnabled());
  EXPECT_EQ(config.PortalCost(), 900);
}

TEST(RoyalHuntConfig, RefusesRepeatedKeysAnEmptyEconomyAndBadConstants) {
  RoyalHuntConfig config;
  testing::ConfigurePass(config, Tables({}));
  const struct {
    const char* what;
    HuntTables tables;
  } failures[] = {
      {"a repeated lair", {.lairs = "id;race\n1;Elves\n1;Humans\n"}},
      {"an empty economy", {.economy = "exp;level\n"}},
      {"a repeated threshold", {.economy = "exp;level\n0;1\n0;2\n"}},
      {"a bad constant", {.constants = "lairs_portal_upgrade;lots\n"}},
      {"a repeated tree", {.trees = "id;level;heroid\n7;1;1\n7;2;2\n"}},
      {"a repeated reward", {.rewards = "id;level;loot;ishidden;isenabled\n5;1;L:5:1;0;1\n5;2;L:5:1;0;1\n"}},
  };
  for (const auto& failure : failures) {
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables(failure.tables))) << failure.what;
    // The repeated lair case gives lair 1 as Elves and Humans, so reading Goblins proves that the
    // old table stayed.
    EXPECT_EQ(config.GetLair(1)->Race, LairType::Goblins) << failure.what;
  }
}

// The lair bosses, chained by the lairs of the hunt.
class LairSiegeConfigTest : public ::testing::Test {
 protected:
  // The hunt must be configured and its pointer set before the siege pass, since the bosses are
  // chained by its lairs.
  LairSiegeConfigTest() {
    testing::ConfigurePass(hunt, Tables({}));
    FixtureTables tables;
    tables
        .Add(tables::LairSiegeScoreRewardsConfigTable,
             "id;score;loot;ishidden;isenabled\n4;10;;0;1\n2;5;;0;0\n")
        .Add(tables::LairSiegeBossesConfigTable,
             "id;bossname;sortid;lairlevel;players;heroid;points;ishidden;isenabled\n"
             "11;A;1;1;5;301;10;0;1\n12;B;2;1;5;302;10;0;1\n13;C;3;3;5;303;10;0;1\n14;D;4;2;5;304;10;0;1\n");
    config.RoyalHuntConfig = &hunt;
    testing::ConfigurePass(config, tables);
  }
  // Declared before the config that points to it, so it is destroyed after it.
  RoyalHuntConfig hunt;
  LairSiegeConfig config;
};

TEST_F(LairSiegeConfigTest, CountsTheBossesALairLevelOpens) {
  // Lair 1 chains 11, 12, 13, 14, which need levels 1, 1, 3, 2. The count stops at the first boss
  // still closed: at level 2, boss 13 holds back 14 and the count stays 2, while level 3 opens all
  // four.
  EXPECT_EQ(config.Level2BossCount(1, 1), 2);
  EXPECT_EQ(config.Level2BossCount(1, 2), 2);
  EXPECT_EQ(config.Level2BossCount(1, 3), 4);
  EXPECT_EQ(config.Level2BossCount(7, 3), 0);
  // These are the open bosses after the given one: 13 and 14 follow 12. The last boss and an
  // unknown one give 0.
  EXPECT_EQ(config.Level2BossFrees(1, 3, 12), 2);
  EXPECT_EQ(config.Level2BossFrees(1, 3, 14), 0);
  EXPECT_EQ(config.Level2BossFrees(1, 3, 99), 0);
}

TEST_F(LairSiegeConfigTest, ChainsBossesAndGivesThemTheirRace) {
  EXPECT_EQ(config.GetBossNext(1, 11)->ID, 12);
  EXPECT_EQ(config.GetBossNext(1, 14), nullptr);
  EXPECT_EQ(config.GetBossNext(1, 99), nullptr);
  EXPECT_EQ(config.GetBossNext(2, 12), nullptr);
  // Boss 12 stands in a goblin lair and an undead one.
  EXPECT_EQ(config.Boss2Setting(11), LairType::Goblins);
  // Its two lairs differ in race, so no single race is given, the same answer as for an unknown
  // boss.
  EXPECT_EQ(config.Boss2Setting(12), LairType::None);
  EXPECT_EQ(config.Boss2Setting(99), LairType::None);
}

TEST_F(LairSiegeConfigTest, ItsRewardsGoToClanMembersOnly) {
  // The ids come out sorted although row 4 stands first, and row 2 is among them with isenabled at
  // 0.
  EXPECT_EQ(config.RewardIds(), (std::vector<int32_t>{2, 4}));
  EXPECT_TRUE(config.GetScoreRewards(0, true, false).empty());
  EXPECT_EQ(config.GetScoreRewards(0, true, true).size(), 2u);
  EXPECT_TRUE(config.GetPlaceRewards(0, true, true).empty());
  EXPECT_EQ(config.GetReward(4)->Score, 10);
}

}  // namespace
}  // namespace orvik::config
