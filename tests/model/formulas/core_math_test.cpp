#include "model/formulas/core_math.h"

#include <gtest/gtest.h>

#include "model/formulas/clicker_math_helper.h"

namespace orvik::model {
namespace {

using namespace core_math;

TEST(CoreMath, ObstacleHitPointsAndGoldByLevel) {
  struct Row {
    std::int32_t level;
    std::int64_t hp;
    std::int64_t gold;
  };
  for (Row row : {Row{1, 10, 1}, Row{2, 26, 2}, Row{3, 45, 4}, Row{10, 777, 77}}) {
    EXPECT_EQ(Level2ObstacleHP(row.level), Quad(row.hp)) << row.level;
    EXPECT_EQ(ObstacleHP2Gold(Level2ObstacleHP(row.level)), Quad(row.gold)) << row.level;
  }
  // Far levels stay finite and keep growing.
  EXPECT_FALSE(Quad::IsInfinity(Level2ObstacleHP(40000)));
  EXPECT_GT(Level2ObstacleHP(40000), Level2ObstacleHP(39999));
}

TEST(CoreMath, SoulsByLevel) {
  for (auto [level, souls] : {std::pair{1, 0}, {80, 0}, {81, 0}, {105, 1}, {130, 2}}) {
    EXPECT_EQ(LevelToSouls(level), souls) << level;
    EXPECT_EQ(clicker_math::LevelToSoulsReward(level), souls) << level;
  }
  EXPECT_EQ(LevelToSouls(INT32_MAX), INT32_MAX);
}

TEST(CoreMath, HeroUpgradeCost) {
  const Quad base(100);
  EXPECT_EQ(HeroUpgradeCost(Quad::Zero, 5, 50), Quad::Zero);
  EXPECT_EQ(HeroUpgradeCost(Quad(-3), 0, 10), Quad::Zero);
  EXPECT_EQ(HeroUpgradeCost(base, 0, 10), base);  // hiring costs the base whatever the target
  // One level from 1 is base * (1.07^2 - 1.07) / 0.07 = base * 1.07, up to rounding.
  EXPECT_NEAR(static_cast<double>(HeroUpgradeCost(base, 1, 2)), 107.0, 1e-9);
  // The closed sum of ten levels matches the series.
  double series = 0;
  for (int k = 5; k < 15; ++k) series += 100.0 * std::pow(1.07, k);
  EXPECT_NEAR(static_cast<double>(HeroUpgradeCost(base, 5, 15)), series, series * 1e-12);
  // A lower or equal target buys nothing and is never a negative price.
  EXPECT_EQ(HeroUpgradeCost(base, 20, 10), Quad::Zero);
  EXPECT_EQ(HeroUpgradeCost(base, 20, 20), Quad::Zero);
}

TEST(CoreMath, PvpAbilityCostTruncatesEachLevel) {
  const Quad base(100);
  EXPECT_EQ(PVPAbilityUpgradeCost(base, 0, 7), base);
  EXPECT_EQ(PVPAbilityUpgradeCost(base, 3, 3), Quad::Zero);
  EXPECT_EQ(PVPAbilityUpgradeCost(base, 3, 1), Quad::Zero);
  // trunc(107.00...) + trunc(114.49) = 221, where an untruncated sum would be 221.49.
  EXPECT_EQ(PVPAbilityUpgradeCost(base, 1, 3), Quad(221));
}

}  // namespace
}  // namespace orvik::model

namespace orvik::model {
namespace {

TEST(ObstacleHPCache, AgreesWithTheFormulaAcrossSlotCollisions) {
  ObstacleHPCache cache;
  for (std::int32_t level : {1, 65, 1, 129, 40000, 65, 40000}) {
    EXPECT_EQ(cache.HitPoints(level), core_math::Level2ObstacleHP(level)) << level;
    EXPECT_EQ(cache.Gold(level), core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(level))) << level;
  }
}

}  // namespace
}  // namespace orvik::model
