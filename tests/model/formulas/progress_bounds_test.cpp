#include "model/formulas/progress_bounds.h"
#include "model/world_map/world_map_event_entry.h"

#include <gtest/gtest.h>

#include <limits>

#include "../../config/fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_config.h"
#include "config/loot/pack_formats.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/core_math.h"

namespace orvik::model {
namespace {

using config::LootFormat;
using config::PackFormat;
using config::PackFormats;
using generic::Quad;
namespace bounds = progress_bounds;

// Loot 40 and 43; contents 1 (40, 1 to 3), 2 (43, 1), 3 (43, 10), 4 (40, 0); pack 5 draws content 1,
// pack 8 content 1 or 2, pack 9 content 3 or (never) content 2.
class PackBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    tables
        .Add(config::tables::LootConfigTable,
             "id;type;sortid;rarityid;ishidden;isenabled\n0;0;1;0;0;1\n40;15;1;0;0;1\n43;11;1;0;0;1\n")
        .Add(config::tables::ChestConfigTable, "id;type;isenabled\n")
        .Add(config::tables::SiegeBossSummonConfigTable, "id;type;isenabled\n")
        .Add(config::tables::InappTicketsTable, "id;type;isenabled\n")
        .Add(config::tables::LootContentConfigTable,
             "id;value;ishidden;isenabled\n1;40:(1-3);0;1\n2;43:1;0;1\n3;43:10;0;1\n4;40:0;0;1\n")
        .Add(config::tables::LootPacksConfigTable,
             "id;contents;ishidden;isenabled\n5;1:1;0;1\n8;1:1,2:1;0;1\n9;3:1,2:0;0;1\n")
        .Add(config::tables::BankPacksConfigTable, "id;contents;ishidden;isenabled\n");
    config::testing::ConfigurePass(loot, tables);
  }

  std::map<std::int32_t, std::int64_t> Most(std::vector<PackFormat> elements, bool random) {
    return bounds::MaxPackLoot(loot, PackFormats(std::move(elements), random));
  }

  config::LootConfig loot;
};

TEST_F(PackBoundsTest, AFixedPackAddsItsElementsAndAWeightedOneTakesTheBest) {
  using Loot = std::map<std::int32_t, std::int64_t>;
  // Two of loot 40 three times, and a range up to its limit.
  EXPECT_EQ(Most({{LootFormat(false, 40, 2, 0), 3}, {LootFormat(false, 40, 1, 4), 1}}, false),
            (Loot{{40, 10}}));
  // A weighted pack gives one element: the larger of each id, never the sum.
  EXPECT_EQ(Most({{LootFormat(false, 40, 2, 0), 1},
                  {LootFormat(false, 40, 5, 0), 1},
                  {LootFormat(false, 43, 1, 0), 1}},
                 true),
            (Loot{{40, 5}, {43, 1}}));
  // An element of weight 0 is never drawn.
  EXPECT_EQ(Most({{LootFormat(false, 40, 9, 0), 0}, {LootFormat(false, 43, 1, 0), 1}}, true),
            (Loot{{43, 1}}));
  // Nested packs: each of the draws (two to three here) gives a content's top amount.
  EXPECT_EQ(Most({{LootFormat(true, 8, 2, 3), 1}}, false), (Loot{{40, 9}, {43, 3}}));
  // A content of weight 0 counts for nothing, and an unknown pack gives nothing.
  EXPECT_EQ(Most({{LootFormat(true, 9, 1, 0), 2}}, false), (Loot{{43, 20}}));
  EXPECT_TRUE(Most({{LootFormat(true, 99, 1, 0), 1}}, false).empty());
}

TEST(ProgressBoundsTest, TheMarginStandsOverTheClientsBatch) {
  // The client's fullest batch passes; the levels follow the kills, each kill or none.
  EXPECT_GE(bounds::MaxKillsInReport, bounds::MaxKillsInBatch + 1);
  EXPECT_GE(bounds::MaxLevelsInReport(0), 1);
  EXPECT_GE(bounds::MaxLevelsInReport(bounds::MaxKillsInBatch + 1), bounds::MaxLevelSpan + 1);
  // Kills beyond a report's count are no more levels, and negative ones none.
  EXPECT_EQ(bounds::MaxLevelsInReport(1'000'000), bounds::MaxLevelsInReport(bounds::MaxKillsInReport));
  EXPECT_EQ(bounds::MaxLevelsInReport(-5), bounds::MaxLevelsInReport(0));
  // Souls: none below the first level that pays them.
  EXPECT_EQ(bounds::MaxReportSouls(80, 100, 1), 0);
  // Then its level's souls by the known soul bonus with the margin, whole souls up; no bonus below one.
  EXPECT_EQ(bounds::MaxReportSouls(200, 3, 1), core_math::LevelToSouls(200) * 10 * 3);
  EXPECT_EQ(bounds::MaxReportSouls(200, 3, 1.25), core_math::LevelToSouls(200) * 13 * 3);
  EXPECT_EQ(bounds::MaxReportSouls(200, 3, 0), bounds::MaxReportSouls(200, 3, 1));
  EXPECT_EQ(bounds::MaxReportSouls(200, 3, std::numeric_limits<double>::quiet_NaN()),
            bounds::MaxReportSouls(200, 3, 1));
  // Gold: a kill's ceiling at the level for every kill, and a touch's for every touch a report may hold.
  EXPECT_EQ(bounds::MaxReportGold(10, 0, 1),
            Quad(static_cast<double>(bounds::MaxTouchesInReport)) * bounds::MaxTouchGold(10, 1));
  // A touch pays its monster's gold by the ability's factor, with no critical hit on it.
  EXPECT_EQ(bounds::MaxTouchGold(10, 1) * Quad(clicker_math::GoldCeilingCritFactor),
            bounds::MaxKillGold(10, 1) * Quad(bounds::TouchGoldFactor));
  EXPECT_LT(bounds::MaxReportGold(10, 5, 1), bounds::MaxReportGold(11, 5, 1));
  // A kill's ceiling is a boss in a chest with its critical hit and the player's known gold bonus with the
  // margin, never past every bonus at their tops; nor is a bonus below one, or none, less than one.
  const Quad boss = core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(132) * core_math::BossHPMult);
  EXPECT_GE(bounds::MaxKillGold(132, 50), boss * Quad(50 * bounds::GoldBonusMargin));
  EXPECT_EQ(bounds::MaxKillGold(132, 1e40), bounds::MaxKillGold(132, 1e28));
  EXPECT_GE(bounds::MaxKillGold(132, 1e40), boss * clicker_math::MaxPossibleGoldBonus());
  EXPECT_EQ(bounds::MaxKillGold(132, 0.001), bounds::MaxKillGold(132, 1));
  EXPECT_EQ(bounds::MaxKillGold(132, std::numeric_limits<double>::quiet_NaN()), bounds::MaxKillGold(132, 1));
  // Drops: the seed's rolls of a level's monsters below the chance, none on a boss level or with no seed.
  // Seed 1's rolls of level 1's ten monsters (numbers 10 to 19) are 15 88 34 53 47 14 54 68 56 17.
  const bounds::DropRules half{.chance = 50, .mobsPerLevel = 10, .levelsPerBoss = 5};
  EXPECT_EQ(bounds::MostDrops(1, 1, 1, half), 5);
  EXPECT_EQ(bounds::MostDrops(1, 1, 1, {.chance = 10, .mobsPerLevel = 10, .levelsPerBoss = 5}), 0);
  EXPECT_EQ(bounds::MostDrops(1, 5, 5, half), 0) << "a boss level";
  EXPECT_EQ(bounds::MostDrops(0, 1, 4, half), 0) << "no seed";
  EXPECT_EQ(bounds::MostDrops(1, 1, 4, {.chance = 100, .mobsPerLevel = 10, .levelsPerBoss = 5}), 40);
  // A new player's report at level 1 is held to what its kills pay, far below 10^39.
  EXPECT_LT(bounds::MaxReportGold(1, bounds::MaxKillsInReport, 1), Quad(1e20));
  EXPECT_GT(clicker_math::MaxPossibleGoldForLevel(1), Quad(1e90));
}

TEST(ProgressBoundsTest, ACustomGamesKillIsPaidAtItsMapsLevelAndModifiers) {
  // A map of offset 15 plays its level 1 as level 15, its hit points and gold raised by its factors.
  model::WorldMapEventFields event;
  event.LevelOffset = 15;
  event.BossHPMultiplier = 1.5;
  event.MobsHPModMultiplicative = 1.5;
  event.MobsGoldRewardMultiplicative = 2;
  const bounds::LevelMap map = bounds::MapOf(event);
  EXPECT_EQ(map.levelsAdded, 14);
  const Quad boss =
      core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(19) * core_math::BossHPMult * Quad(1.5 * 1.5)) *
      Quad(2 * 10);
  EXPECT_GE(bounds::MaxKillGold(5, 1, map), boss * Quad(bounds::GoldBonusMargin));
  EXPECT_GT(bounds::MaxKillGold(5, 1, map), bounds::MaxKillGold(19, 1));
  // No offset, or one, adds no level; modifiers that shrink a monster or are none leave the main
  // clicker's figure.
  model::WorldMapEventFields shrinking;
  shrinking.LevelOffset = 1;
  shrinking.MobsHPModMultiplicative = 0.1;
  shrinking.MobsGoldRewardMultiplicative = -3;
  shrinking.BossHPMultiplier = std::numeric_limits<double>::quiet_NaN();
  shrinking.MobsGoldRewardAdditive = -1e300;
  EXPECT_EQ(bounds::MaxKillGold(7, 1, bounds::MapOf(shrinking)), bounds::MaxKillGold(7, 1));
  EXPECT_EQ(bounds::MaxKillGold(7, 1, bounds::MapOf(model::WorldMapEventFields{})),
            bounds::MaxKillGold(7, 1));
  // An added gold is paid on top, as the game adds it.
  model::WorldMapEventFields added;
  added.MobsGoldRewardAdditive = 1e20;
  EXPECT_GE(bounds::MaxKillGold(1, 1, bounds::MapOf(added)), Quad(1e20 * 10 * bounds::GoldBonusMargin));
}

TEST(ProgressBoundsTest, AReportsKillsTookAtLeastAKillOfEachLevelPassedAndTheRestOnItsFirst) {
  using progress_bounds::LeastReportHitPoints;
  const auto hp = [](std::int32_t level) { return core_math::Level2ObstacleHP(level); };
  EXPECT_EQ(LeastReportHitPoints(10, 12, 0), Quad::Zero);
  // Five kills over three levels: one on each, two more on the first.
  EXPECT_EQ(LeastReportHitPoints(10, 12, 5), hp(10) * Quad(3) + hp(11) + hp(12));
  // Two kills over three levels: the two lowest.
  EXPECT_EQ(LeastReportHitPoints(10, 12, 2), hp(10) + hp(11));
  // A report that ends before it begins, or begins at no level, counts from its first level.
  EXPECT_EQ(LeastReportHitPoints(10, 5, 2), hp(10) * Quad(2));
  EXPECT_EQ(LeastReportHitPoints(-1, 1, 1), hp(1));
  // A million kills count as the most a report may hold.
  EXPECT_EQ(LeastReportHitPoints(10, 10, 1'000'000),
            hp(10) * Quad(static_cast<double>(progress_bounds::MaxKillsInReport)));
}

}  // namespace
}  // namespace orvik::model
