/*
 * Tests the plain functions behind obstacle numbers: which levels are boss levels, and how hit
 * points, gold and model scale are computed. Each scaling test fills an ObstacleScaling by hand,
 * so no tables or controllers are involved. CalculateHp returns a record with the kind, level and
 * entry id next to the value, and that record can be passed back in to compute the value again.
 */
#include "core/obstacles/obstacle_stats.h"

#include <gtest/gtest.h>

#include "config/abilities/ability_entries.h"
#include "model/formulas/core_math.h"

namespace orvik::core {
namespace {

using model::core_math::Level2ObstacleHP;
using model::core_math::ObstacleHP2Gold;

// Level 0 counts as a boss level because it is a multiple of the step. Steps of 0 and below cannot
// be used as a divisor and are treated like a step of 1.
TEST(ObstacleStatsTest, BossLevelsFollowTheStepAndAStepBelowOneMakesEveryLevelABoss) {
  struct Case {
    std::int32_t level, step;
    bool boss;
  } cases[] = {{5, 5, true}, {10, 5, true}, {4, 5, false}, {0, 5, true},
               {7, 0, true}, {7, -3, true}, {7, 1, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsBossLevel(c.level, c.step), c.boss) << c.level << " every " << c.step;
  }
}

TEST(ObstacleStatsTest, BossAndChestHitPointsAreTenTimesTheirMultipliers) {
  ObstacleScaling scaling;
  scaling.BossHPMultiplier = Quad(0.5);
  scaling.TreasureChestHPMultiplier = Quad(2);
  scaling.LevelId = 9;
  const auto boss = CalculateHp(5, SpecialMobType::None, true, scaling);
  // 0.5 x 10 = 5, so the 105 hit points of level 5 become 525.
  EXPECT_EQ(boss.Hp, Quad::Truncate(Level2ObstacleHP(5) * Quad(5)));
  EXPECT_EQ(boss.Type, 1);
  EXPECT_EQ(boss.EntryId, 9);
  const auto chest = CalculateHp(6, SpecialMobType::Chest, false, scaling);
  EXPECT_EQ(chest.Hp, Quad::Truncate(Level2ObstacleHP(6) * Quad(20)));
  EXPECT_EQ(chest.Type, 2);
  const auto mob = CalculateHp(6, SpecialMobType::None, false, scaling);
  // Both multipliers are set, but neither touches a normal mob.
  EXPECT_EQ(mob.Hp, Level2ObstacleHP(6));
  EXPECT_EQ(mob.Type, 0);
  // Recomputing from a record keeps its kind.
  EXPECT_EQ(CalculateHp(boss, scaling).Hp, boss.Hp);
  EXPECT_EQ(CalculateHp(chest, scaling).Hp, chest.Hp);
}

TEST(ObstacleStatsTest, LevelOffsetCountsFromOneAndInfinityMapsIgnoreEveryFactor) {
  ObstacleScaling scaling;
  scaling.LevelOffset = 1;
  EXPECT_EQ(CalculateHp(10, SpecialMobType::None, false, scaling).Hp, Level2ObstacleHP(10));
  scaling.LevelOffset = 3;
  // The level used is 10 + 3 - 1 = 12.
  EXPECT_EQ(CalculateHp(10, SpecialMobType::None, false, scaling).Hp, Level2ObstacleHP(12));

  ObstacleScaling infinity;
  infinity.MapType = kMapTypeInfinity;
  infinity.MobsHPModMultiplicative = 3;
  infinity.MobsGoldRewardMultiplicative = 2;
  // Passing the boss flag and a multiplier of 3 makes the plain result meaningful: both are
  // dropped.
  const auto boss = CalculateHp(10, SpecialMobType::None, true, infinity);
  EXPECT_EQ(boss.Hp, Level2ObstacleHP(10));
  // Gold modifiers apply on every map.
  EXPECT_EQ(CalculateGold(boss.Hp, infinity).Gold, ObstacleHP2Gold(boss.Hp) * Quad(2));
}

TEST(ObstacleStatsTest, GoldAndGoldMapsRecordTheOffsetAsLevel) {
  ObstacleScaling scaling;
  scaling.MapType = kMapTypeGold;
  scaling.LevelOffset = 40;
  EXPECT_EQ(CalculateHp(3, SpecialMobType::None, false, scaling).Level, 40);
  scaling.MapType = kMapTypeBottles;
  EXPECT_EQ(CalculateHp(3, SpecialMobType::None, false, scaling).Level, 40);
  scaling.MapType = 0;
  // The offset is still 40, so the map type alone decides which of the two levels is recorded.
  EXPECT_EQ(CalculateHp(3, SpecialMobType::None, false, scaling).Level, 3);
}

TEST(ObstacleStatsTest, NegativeModifiersNeverGiveLessThanOne) {
  ObstacleScaling scaling;
  scaling.MobsHPModMultiplicative = -4;
  scaling.MobsHPModAdditive = -100;
  scaling.MobsGoldRewardMultiplicative = 0;
  scaling.MobsGoldRewardAdditive = -5;
  scaling.LevelId = 3;
  const auto hp = CalculateHp(20, SpecialMobType::None, false, scaling);
  // Multiplying by -4 and taking off 100 gives a negative value, which is raised to 1. Gold ends
  // up the same way from 0 - 5.
  EXPECT_EQ(hp.Hp, Quad(1));
  const auto gold = CalculateGold(Level2ObstacleHP(20), scaling);
  EXPECT_EQ(gold.Gold, Quad(1));
  EXPECT_EQ(gold.EntryId, 3);
  EXPECT_FALSE(gold.Crit);
}

TEST(ObstacleStatsTest, ScaleGrowsWithTheLevelUpToTheMobsMaximum) {
  config::MobEntry mob;
  mob.NormalBaseScale = 1.0F;
  mob.BossBaseScale = 1.5F;
  mob.ScaleFactor = 0.1F;
  mob.LevelStep = 4;
  mob.MaxScaleFactor = 2.0F;
  // 1 + 0.1 x 2 / 4 = 1.05. The division keeps its fraction; whole-number division would leave the
  // scale at 1.
  EXPECT_FLOAT_EQ(GetScaleFactor(2, false, mob), 1.05F);
  EXPECT_FLOAT_EQ(GetScaleFactor(2, true, mob), 1.55F);
  // Uncapped this would be 1.5 + 0.1 x 40000 / 4, far above the maximum of 2, which holds for
  // bosses too.
  EXPECT_EQ(GetScaleFactor(40000, true, mob), 2.0F);
}

}  // namespace
}  // namespace orvik::core
