/*
 * Runs the idle simulation on small tables whose numbers can be worked out by hand. The obstacle
 * config feeds the factory, the factory feeds the Calculator, and a run spends the seconds in
 * Progress while adding kills and levels to that same object. Stats gathers rows along the way and
 * may be left out. The tests of table folding, statistics, comparison and row parsing use those
 * parts without a Calculator.
 */
#include "core/idle/idle_calculator.h"

#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "model/formulas/core_math.h"

namespace orvik::core::idle {
namespace {

using model::core_math::Level2ObstacleHP;

// Levels 1 to 100 with mob 1 and boss 2; mob 3 wears armour.
IdleObstacleConfig Table() {
  IdleObstacleConfig config;
  for (std::int32_t level = 1; level <= 100; ++level) {
    // Mob 3, the one with armour, stands on level 7 alone, so runs that stay on other levels never
    // meet it.
    const std::vector<std::int32_t> mobs{level == 7 ? 3 : 1};
    const std::vector<std::int32_t> bosses{2};
    config.AddLevel(level, &mobs, &bosses, {0}, {0});
  }
  config.AddMob(1, 0, config::Element::Neutral);
  config.AddMob(2, 0, config::Element::Neutral);
  config.AddMob(3, 2, config::Element::Neutral);
  return config;
}

CParams Fighting(Quad dps) {
  CParams cprms;
  // The damage is Neutral like every mob in the table, so no other element comes into play.
  cprms.dps = {{config::Element::Neutral, dps}};
  cprms.mobsBaseCount = 3;
  cprms.bossTimer = 30;
  return cprms;
}

TEST(IdleCalculatorTest, ALevelTakesItsMobCountOfKillsAndLevelsAdvance) {
  IdleObstacleConfig config = Table();
  IdleObstacleFactory factory(config);
  Calculator calculator(factory);
  Progress progress;
  progress.level = progress.maxLevel = 1;
  // Each kill takes no whole second: two walks to the next mob and one level change a level.
  progress.seconds = 2 * (1.2 + 1.2 + 2);
  Stats stats;
  // Damage equal to the hit points of level 10 fells the weaker mobs of levels 1 and 2 in under a
  // second. The 8.8 s then cover two levels of 3 kills each: 6 mobs, and level 1 becomes 3.
  calculator.Calculate(progress, OParams{}, Fighting(Level2ObstacleHP(10)), &stats);
  EXPECT_EQ(progress.mobs, Quad(6));
  EXPECT_EQ(progress.maxLevel, 3);
  EXPECT_EQ(progress.mobNumber, -1);
  // A row for each level left behind.
  ASSERT_EQ(stats.Count(), 2U);
  EXPECT_EQ(stats[0].level, 1);
  EXPECT_EQ(stats[1].level, 2);
}

TEST(IdleCalculatorTest, AFailedBossStopsTheAdvanceAndTheRestIsFarmedBelowIt) {
  IdleObstacleConfig config = Table();
  IdleObstacleFactory factory(config);
  Calculator calculator(factory);
  Progress progress;
  progress.level = progress.maxLevel = 5;
  progress.seconds = 1000;
  Stats stats;
  // The boss would take 40 s against a 30 s timer.
  const Quad bossHp = Quad::Truncate(Level2ObstacleHP(5) * Quad(10));
  calculator.Calculate(progress, OParams{}, Fighting(bossHp / Quad(40)), &stats);
  EXPECT_FALSE(progress.autoAdvance);
  // The player drops one level to farm, while maxLevel keeps the 5 already reached.
  EXPECT_EQ(progress.level, 4);
  EXPECT_EQ(progress.maxLevel, 5);
  EXPECT_EQ(stats.StuckedBoss().level, 5);
  EXPECT_EQ(progress.bosses, Quad(0));
  EXPECT_GT(progress.mobs, Quad(100));
  EXPECT_DOUBLE_EQ(progress.seconds, 0);
}

TEST(IdleCalculatorTest, ArmourOrTooLittleDamageEndsTheSimulation) {
  IdleObstacleConfig config = Table();
  IdleObstacleFactory factory(config);
  Calculator calculator(factory);
  // Two ways to get nowhere: on level 7 armour holds against even 1e30 damage, and on level 3 a
  // damage of 1 is too little.
  for (const auto& [level, dps] : {std::pair{7, Quad(1e30)}, std::pair{3, Quad(1)}}) {
    Progress progress;
    progress.level = progress.maxLevel = level;
    progress.seconds = 500;
    calculator.Calculate(progress, OParams{}, Fighting(dps), nullptr);
    // All the time is used up without any gold, so a hopeless fight still ends the run.
    EXPECT_DOUBLE_EQ(progress.seconds, 0) << level;
    EXPECT_EQ(progress.gold, Quad(0)) << level;
  }
}

TEST(IdleCalculatorTest, FarmingMixesChestsInAtTheirChance) {
  IdleObstacleConfig config = Table();
  IdleObstacleFactory factory(config);
  Calculator calculator(factory);
  OParams oprms;
  oprms.chestProbability = 0.5;
  // A chest of level 1 has 100 x 0.88 hit points: an 8.8 s fight, 10 s with the walk.
  oprms.chestHpMult = Quad(0.88);
  // 8 hit points at 10 damage take 0.8 s, and the 1.2 s walk makes 2 s a mob.
  SimObstacle mob;
  mob.hp = Quad(8);
  mob.gold = Quad(3);
  Progress progress;
  progress.level = 1;
  // A mob cycle of 2 s: rounds = 100 / (4 + 10 - 2).
  calculator.CalculateWithoutAutoAdvance(progress, oprms, mob, Fighting(Quad(10)), 100, true);
  // At a chance of one half a round is two kills, one of them a chest: 4 s for two mobs, less the
  // 2 s of the one replaced, plus 10 s for the chest. 100 / 12 gives 8 whole rounds, each with one
  // mob and one chest.
  EXPECT_EQ(progress.mobs, Quad(8));
  EXPECT_EQ(progress.chests, Quad(8));
}

// 150 folds onto 50, and 200 onto 100 rather than 0, as the table starts at level 1. A level
// without a row, such as 51, is created with no mobs.
TEST(IdleCalculatorTest, LevelsPastTheTableFoldOntoItsHundredLevels) {
  IdleObstacleConfig config;
  const std::vector<std::int32_t> fifty{50};
  const std::vector<std::int32_t> hundred{100};
  config.AddLevel(50, &fifty, nullptr, {}, {});
  config.AddLevel(100, &hundred, nullptr, {}, {});
  EXPECT_EQ(*config.GetOrCreate(150)->mobs, fifty);
  EXPECT_EQ(*config.GetOrCreate(200)->mobs, hundred);
  EXPECT_FALSE(config.GetOrCreate(51)->mobs.has_value());
  config.Fill(10);
  // GetLevel only looks up: level 300 stays null although the table has a row for 100.
  EXPECT_EQ(config.GetLevel(300), nullptr);
}

TEST(IdleCalculatorTest, StatisticsAddARowWhenTheLevelChangesAndNeverMoreThanTheirCapacity) {
  Stats stats;
  Progress progress;
  stats.Record(progress);
  // A new Progress is at level 0, which is no change of level for empty statistics, so no row is
  // added.
  EXPECT_EQ(stats.Count(), 0U);
  // 1100 changes of level are more than the rows that may be kept, so the count has to stop at
  // Capacity.
  for (std::int32_t level = 1; level <= 1100; ++level) {
    progress.level = level;
    stats.Record(progress);
  }
  EXPECT_EQ(stats.Count(), Stats::Capacity);
  stats.Clear();
  EXPECT_EQ(stats.Count(), 0U);
}

TEST(IdleCalculatorTest, DifferenceNamesEachDifferingValue) {
  Progress a;
  Progress b;
  EXPECT_EQ(Difference(a, nullptr), "Another instance is null");
  EXPECT_EQ(Difference(a, &b), "");
  b.gold = Quad(5);
  b.level = 3;
  // One line for each differing value, gold before level whatever the order they were set in;
  // equal objects give an empty text.
  EXPECT_EQ(Difference(a, &b), "Gold 0 != 5\nLevel 0 != 3\n");
  EXPECT_FALSE(Equals(a, b));
  EXPECT_EQ(ToDictionary(b, true)["gold_v"].AsString(), "5");
}

}  // namespace
}  // namespace orvik::core::idle

namespace orvik::core::idle {
namespace {

TEST(IdleTablesTest, RowsReadTheirListsAndShortRowsGiveNothing) {
  // The level is in the first cell and the lists fill the fifth to the eighth: mobs, bosses,
  // primal and chests. Spaces are trimmed, and blanks, 0 and -2 are dropped, which leaves 3 and 4.
  const auto level = IdleLevelEntry::ParseRow({"12", "x", "x", "x", " 3, 4 ,,0,-2", "", "7", "0"});
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->level, 12);
  EXPECT_EQ(*level->mobs, (std::vector<std::int32_t>{3, 4}));
  EXPECT_FALSE(level->bosses.has_value());
  EXPECT_EQ(*level->primal, (std::vector<std::int32_t>{7}));
  EXPECT_FALSE(level->chests.has_value()) << "only ids above 0 are kept";
  // A row with too few cells gives no entry, while a cell that holds no number throws.
  EXPECT_FALSE(IdleLevelEntry::ParseRow({"1", "", "", "", ""}).has_value());
  EXPECT_THROW(IdleLevelEntry::ParseRow({"1", "", "", "", "a,2", "", "", ""}), generic::FormatError);

  // The id is in the first cell, the element in the ninth, where 2 reads as Fire, and the armour
  // in the tenth.
  const auto mob = IdleMobEntry::ParseRow({"101", "", "", "", "", "", "", "", "2", "3"});
  ASSERT_TRUE(mob.has_value());
  EXPECT_EQ(mob->id, 101);
  EXPECT_EQ(mob->element, config::Element::Fire);
  EXPECT_EQ(mob->armor, 3);
  EXPECT_FALSE(IdleMobEntry::ParseRow({"101"}).has_value());
}

}  // namespace
}  // namespace orvik::core::idle
