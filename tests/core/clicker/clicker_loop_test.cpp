/*
 * Checks how the loop turns frame time and taps into damage on one obstacle, with real stats fed
 * from small configuration tables. The tests place modifiers in the stats, and the loop picks them
 * up when it deals damage, so a change between two taps affects the second. A death is announced
 * through the gameplay notifier that the fixture shares between stats, loop and counter. Expected
 * values are read back from the same stats instead of being written as fixed numbers.
 */
#include "core/clicker/clicker_loop.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "core/clicker/clicker_stats.h"
#include "framework/events/notifier.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::core {
namespace {

// Counts announcements, not dead obstacles, so a death announced twice would show up as 2.
struct Deaths : generic::Tracked {
  int count = 0;
  void OnDestroyed(model::IObstacle*) { ++count; }
};

class ClickerLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    tables.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, tables);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    stats.SetModifier("hero", StatType::DPS, ModifierType::Additive, Quad(60), Element::Neutral);
    loop.GameplayNotifier = &gameplay;
    loop.Stats = &stats;
    gameplay.Subscribe<model::GameplayEvents::ObstacleDestroyed>(&deaths, &Deaths::OnDestroyed);
  }
  void TearDown() override { stats.OnDispose(); }

  // Members are destroyed in reverse order, so the configuration and notifiers declared first
  // outlive the stats and loop that point to them.
  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  ClickerStats stats;
  ClickerLoop loop;
  Deaths deaths;
};

TEST_F(ClickerLoopTest, FramesDealDamagePerSecondTimesTheFrameTimeAndKillOnce) {
  const Quad dps = stats.GetStatValue(StatType::DPS, Element::Neutral);
  model::ObstacleHpData hp;
  hp.Hp = dps;  // one second of damage
  model::Obstacle mob(hp, 0, model::ObstacleGoldData{}, 0, 1.0F, model::ObstacleType::Mob, std::nullopt,
                      std::nullopt, Element::Unknown);
  loop.SetNewObstacle(&mob);
  // The first half second removes half the health and the second removes the rest. The third hits
  // an obstacle already dead and must not announce another death.
  loop.Update(0.5F);
  EXPECT_EQ(mob.Health(), dps - dps * Quad(0.5));
  EXPECT_EQ(deaths.count, 0);
  loop.Update(0.5F);
  loop.Update(0.5F);
  EXPECT_EQ(deaths.count, 1);

  // Resetting brings even a dead obstacle back to full health.
  loop.ResetObstacle();
  EXPECT_EQ(mob.Health(), dps);
  // With no obstacle set, both timed and direct damage are ignored without a crash or a further
  // death.
  loop.SetNewObstacle(nullptr);
  loop.Update(1.0F);
  loop.ApplyDamage(Quad(5));
  EXPECT_EQ(deaths.count, 1);
}

}  // namespace
}  // namespace orvik::core

namespace orvik::core {
namespace {

// Answers every draw with the same number and counts the draws.
struct CountedRandom final : model::IRandomGenerator {
  float value = 0.5F;
  int draws = 0;
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  bool CheckProbability(double) override { return false; }
  float NextFloat() override {
    ++draws;
    return value;
  }
  // Both Range overloads give the lower bound and leave the counter alone, so draws reflects
  // NextFloat only.
  float Range(float lower, float) override { return lower; }
  std::int32_t Range(std::int32_t lower, std::int32_t) override { return lower; }
};

TEST_F(ClickerLoopTest, ArmourTakesTapsPlateByPlateAndOnlyBareTapsDrawForACrit) {
  CountedRandom random;
  loop.RandomGenerator = &random;
  stats.SetModifier("tap", StatType::ClickDamage, ModifierType::Additive, Quad(99), Element::Neutral);
  stats.SetModifier("crit", StatType::CritMultiplier, ModifierType::Additive, Quad(4), Element::Neutral);
  const Quad tap = stats.GetStatValue(StatType::ClickDamage, Element::Neutral);
  const Quad crit = stats.GetStatValue(StatType::CritMultiplier, Element::Neutral);
  model::ObstacleHpData hp;
  // Enough health to outlast every tap below, so no death cuts a case short.
  hp.Hp = Quad(1e9);
  model::Obstacle plated(hp, 2, model::ObstacleGoldData{}, 0, 1.0F, model::ObstacleType::Mob);
  loop.SetNewObstacle(&plated);
  // Damage follows the share of plates already gone, and each tap then breaks one. With 2 of 2
  // whole the tap deals 0; with 1 gone it deals half and strips the last plate. Neither tap draws
  // a random number.
  EXPECT_EQ(loop.DealTapDamage({}), Quad(0)) << "all plates whole";
  EXPECT_EQ(loop.DealTapDamage({}), tap * Quad(1) / Quad(2));
  EXPECT_EQ(random.draws, 0);
  EXPECT_EQ(plated.Armor(), 0);

  // A tap crits when the chance is at least the roll, the equal case included: chance 0 crits on a
  // roll of 0 but not on 0.01, and 0.5 crits on 0.5. A chance above 1 simply crits.
  struct Case {
    double chance;
    float roll;
    bool crits;
  } cases[] = {{0, 0.0F, true}, {0, 0.01F, false}, {0.5, 0.5F, true}, {1, 0.99F, true}, {2, 0.999F, true}};
  for (const auto& c : cases) {
    stats.SetModifier("chance", StatType::CritChance, ModifierType::Additive, Quad(c.chance),
                      Element::Neutral);
    random.value = c.roll;
    const int before = random.draws;
    const Quad dealt = loop.DealTapDamage({});
    // A bare tap draws exactly once even when the chance is 0 or above 1, so the chance does not
    // alter how many random numbers are used up.
    EXPECT_EQ(random.draws, before + 1);
    const Quad chance = stats.GetStatValue(StatType::CritChance, Element::Neutral);
    EXPECT_EQ(dealt, static_cast<double>(chance) >= c.roll ? tap * crit : tap) << c.chance << " " << c.roll;
    // Ties the chance read back from the stats to the table, so a change in the base chance that
    // altered a case would be noticed.
    EXPECT_EQ(static_cast<double>(chance) >= c.roll, c.crits) << c.chance << " " << c.roll;
  }
}

}  // namespace
}  // namespace orvik::core
