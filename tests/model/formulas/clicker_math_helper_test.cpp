/*
 * Checks the clicker's price, coin and lottery formulas at their rounding points and limits. The
 * weighted pickers take their random source as a callable, so the tests feed them fixed draws and
 * can also see how wide a range was asked for and how many draws were used.
 */
#include "model/formulas/clicker_math_helper.h"

#include <gtest/gtest.h>

#include "model/formulas/core_math.h"

namespace orvik::model {
namespace {

using namespace clicker_math;

TEST(ClickerMath, ArtifactPriceRoundsHalvesToEven) {
  // costPower 0 makes the price base * levels * 1.02: 76.5 and 25.5 are exact halves.
  EXPECT_EQ(GetArtifactPrice(75, 0.0, 0, 1), 76);
  EXPECT_EQ(GetArtifactPrice(25, 0.0, 0, 1), 26);
  // (10 / 2) * (3^2 - 1^2) * 1.02 = 40.8.
  EXPECT_EQ(GetArtifactPrice(10, 1.0, 1, 3), 41);
  // The power of 10 raises a million levels to the 11th, far past 64 bits, so the price stops at
  // the maximum.
  EXPECT_EQ(GetArtifactPrice(INT32_MAX, 10.0, 0, 1000000), INT64_MAX);
  // Repeated raises price each step from where the last one ended.
  EXPECT_EQ(GetArtifactPrice(10, 1.0, 1, 1, 2),
            GetArtifactPrice(10, 1.0, 1, 2) + GetArtifactPrice(10, 1.0, 2, 3));
  EXPECT_EQ(GetArtifactPrice(10, 1.0, 1, 1, 0), 0);
}

TEST(ClickerMath, CoinParticlesStayWithinBounds) {
  EXPECT_EQ(CoinsParticlesCountByGold(1, Quad::Zero), 1);
  EXPECT_EQ(CoinsParticlesCountByGold(1, Quad(1)), 5);  // floor(1/7 + 2.5 + 2.5)
  EXPECT_EQ(CoinsParticlesCountByGold(1, Quad(1e300)), 120);
  // Levels above 150 count as 150, which is why the loop below computes its gold with the same
  // cap.
  EXPECT_EQ(CoinsParticlesCountByGold(100000, Quad(1)), CoinsParticlesCountByGold(150, Quad(1)));
  for (int level : {1, 7, 70, 150, 9000}) {
    const Quad gold = core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(std::min(level, 150)));
    const int count = CoinsParticlesCountByGold(level, gold * Quad(3));
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 120);
  }
}

TEST(ClickerMath, GoldBoundsAndBaseStat) {
  EXPECT_EQ(MaxPossibleGoldBonus(), Quad::Pow(Quad(10), 30, 1000));
  EXPECT_GT(MaxPossibleGoldForLevel(10), core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(310)));
  EXPECT_EQ(HeroLevelToBaseMainStat(Quad(12), 5), Quad(60));
}

TEST(ClickerMath, SingleWeightedValueScansSpans) {
  const std::vector<Weighted<int>> values{{1, 0}, {2, 5}, {3, 5}};
  // Ignores the bounds it is given and returns a set draw. Value 2 owns draws 0 to 4 and value 3
  // owns 5 to 9.
  auto fixed = [](std::int32_t r) { return [r](std::int32_t, std::int32_t) { return r; }; };
  EXPECT_EQ(GetSingleRandomWeightedValue(values, fixed(0)), 2);  // weight 0 is never chosen
  EXPECT_EQ(GetSingleRandomWeightedValue(values, fixed(4)), 2);
  EXPECT_EQ(GetSingleRandomWeightedValue(values, fixed(5)), 3);
  EXPECT_EQ(GetSingleRandomWeightedValue(values, fixed(99)), 3);  // beyond the total: the last
  std::int32_t asked = -1;
  auto bounds = [&](std::int32_t lower, std::int32_t upper) {
    asked = upper - lower;
    return 0;
  };
  GetSingleRandomWeightedValue(values, bounds);
  // The range asked for is as wide as the sum of the weights, 0 + 5 + 5.
  EXPECT_EQ(asked, 10);
  // Throws if called: a list of one or none must be settled without a draw, the empty one giving
  // the default value.
  auto never = [](std::int32_t, std::int32_t) -> std::int32_t { throw std::logic_error("drew"); };
  EXPECT_EQ(GetSingleRandomWeightedValue(std::vector<Weighted<int>>{{7, 1}}, never), 7);
  EXPECT_EQ(GetSingleRandomWeightedValue(std::vector<Weighted<int>>{}, never), 0);
}

TEST(ClickerMath, MultipleWeightedValueTakesGreatestKey) {
  const std::vector<Weighted<char>> values{{'a', 1}, {'b', 3}, {'c', 0}};
  // The highest draw goes to the weightless entry, which must still lose. The others score 0.0625
  // and about 0.397.
  std::vector<float> draws{0.5f, 0.5f, 0.99f};
  std::size_t next = 0;
  auto draw = [&] { return draws[next++]; };
  // keys: 0.5^4 and 0.5^(4/3); the weightless entry's key is 0.
  EXPECT_EQ(GetMultipleRandomWeightedValue(values, draw), 'b');
  EXPECT_EQ(next, 3u);
  // All three draws are spent by now, so the empty list has to throw before asking for another.
  EXPECT_THROW(GetMultipleRandomWeightedValue(std::vector<Weighted<char>>{}, draw),
               generic::InvalidOperationError);
}

}  // namespace
}  // namespace orvik::model
