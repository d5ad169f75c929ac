#include <gtest/gtest.h>

#include <string>

#include "features/daily_boss/daily_boss_popups.h"
#include "model/formulas/random_generator.h"

namespace orvik::features::daily_boss {
namespace {

using generic::Quad;

// Always the same draw, and the number of draws made.
class Draws final : public model::IRandomGenerator {
 public:
  explicit Draws(float value) : value(value) {}
  float NextFloat() override {
    ++count;
    return value;
  }
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  bool CheckProbability(double) override { return false; }
  std::int32_t Range(std::int32_t min, std::int32_t) override { return min; }
  float Range(float min, float) override { return min; }
  float value;
  int count = 0;
};

VictoryChanceInputs Inputs(double click, double dps, std::int32_t timer) {
  VictoryChanceInputs in;
  in.ClickDamage = Quad(click);
  in.DPS = Quad(dps);
  in.CritMultiplier = Quad(3);
  in.CritChance = 0.5F;
  in.BossTimer = timer;
  return in;
}

TEST(VictoryChance, EachStepOfTheEstimateNamesItsText) {
  struct Case {
    const char* what;
    VictoryChanceInputs in;
    double hp;
    std::int32_t armor;
    float draw;
    const char* expected;
  };
  const Case cases[] = {
      {"the heroes alone, no armour", Inputs(0, 100, 10), 1000, 0, 1, "100%"},
      {"the same with armour 1", Inputs(0, 100, 10), 1000, 1, 1, "> 99%"},
      {"armour 4 over a long timer", Inputs(0, 1, 2000), 1500, 4, 1, "> 50%"},
      // 1000 seconds: the long-timer test is skipped and a tap a second does not make up the rest.
      {"armour 4 over 1000 seconds", Inputs(0, 1, 1000), 1500, 4, 1, "< 5%"},
      // Ten taps of 300 each, crits all, plus 10 of damage: 3100 of 1000.
      {"crits with twice the hit points to spare", Inputs(100, 10, 10), 1000, 0, 0, "> 95%"},
      {"a tap a second is enough", Inputs(100, 10, 10), 1000, 0, 0.9F, "> 90%"},
      // One tap a second falls short (10 x 20); eight a second make 640 + 200.
      {"only the abilities' taps are enough", Inputs(8, 20, 10), 800, 0, 0.9F, "> 90%"},
      {"half the hit points left", Inputs(0, 50, 10), 1000, 0, 1, "1%"},
      {"four fifths left", Inputs(0, 20, 10), 1000, 0, 1, "< 1%"},
      {"three fifths left", Inputs(0, 40, 10), 1000, 0, 1, "1%"},
      {"two fifths left", Inputs(0, 60, 10), 1000, 0, 1, "< 5%"},
  };
  for (const Case& c : cases) {
    Draws random(c.draw);
    EXPECT_EQ(EstimateVictoryChance(c.in, Quad(c.hp), c.armor, random), c.expected) << c.what;
  }
}

TEST(VictoryChance, ArmourTakesAGrowingShareOfTheHitsAndTheAbilitiesTapFaster) {
  // Armour 2 over 4 seconds of 100 a second: a tap a second deals 50 + 100 + 100 + 100; eight taps
  // a second break the armour in the first second and deal the full 400.
  Draws random(1);
  EXPECT_EQ(EstimateVictoryChance(Inputs(0, 100, 4), Quad(350), 2, random), "> 90%");
  EXPECT_EQ(random.count, 4) << "won by a tap a second";
  EXPECT_EQ(EstimateVictoryChance(Inputs(0, 100, 4), Quad(400), 2, random), "> 90%");
  EXPECT_EQ(random.count, 4 + 4 + 32) << "won only by the abilities' taps";
  EXPECT_EQ(EstimateVictoryChance(Inputs(0, 100, 4), Quad(401), 2, random), "< 5%");

  for (auto [autoClicks, taps] : {std::pair{0.0, 8}, {2.5, 12}}) {
    VictoryChanceInputs in = Inputs(0, 0, 5);
    in.AutoClicks = autoClicks;
    Draws counted(1);
    EstimateVictoryChance(in, Quad(1000), 0, counted);
    EXPECT_EQ(counted.count, 5 + 5 * taps) << autoClicks;
  }
}

}  // namespace
}  // namespace orvik::features::daily_boss
