/*
 * Runs ObstacleFactory on the shipped mob and level tables and checks the obstacles it builds for
 * main levels, event maps and daily bosses. The factory reads its modifiers from a GameplayParams
 * object that it shares with the test, so a call to SetMapParams or SetBossHPReductionModifier
 * affects the obstacles built or recalculated afterwards. Expected values are worked out from
 * Level2ObstacleHP and ObstacleHP2Gold, not typed in as numbers.
 */
#include "core/obstacles/obstacle_factory.h"

#include <gtest/gtest.h>

#include "../support/shipped_game_data.h"
#include "config/abilities/ability_configs.h"
#include "config/constants/global_config.h"
#include "config/levels/levels_config.h"
#include "core/gameplay/gameplay_params.h"
#include "model/formulas/core_math.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/map_params.h"
#include "model/obstacles/obstacle_models.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {
namespace {

using model::core_math::Level2ObstacleHP;
using model::core_math::ObstacleHP2Gold;

// Both chance checks fail, so no primal mob or chest can replace the normal mob or boss a test
// expects.
struct NoSpecials final : model::IRandomGenerator {
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  bool CheckProbability(double) override { return false; }
  float NextFloat() override { return 0.5F; }
  float Range(float lower, float) override { return lower; }
  std::int32_t Range(std::int32_t lower, std::int32_t) override { return lower; }
};

class ObstacleFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& shipped = testing::ShippedGameData::Get();
    params.GlobalConfig = &shipped.Config<config::IGlobalConfig>();
    params.OnInjected();
    factory.MobsConfig = &shipped.Config<config::IMobsConfig>();
    factory.LevelsConfig = &shipped.Config<config::ILevelsConfig>();
    factory.GameplayParams = &params;
    factory.RandomGenerator = &random;
  }

  // Builds a map whose hit points are doubled and then raised by 5, with one normal mob and one
  // boss. Its id, 41, should turn up as the EntryId of health records made on it.
  std::shared_ptr<model::WorldMapEventEntry> Map(config::WorldMapEventType type, std::int32_t offset) {
    model::WorldMapEventFields f;
    f.ID = 41;
    f.Type = type;
    f.LevelOffset = offset;
    f.NormalMobs = {101};
    f.Bosses = {107};
    f.MobsHPModMultiplicative = 2;
    f.MobsHPModAdditive = 5;
    return std::make_shared<model::WorldMapEventEntry>(f);
  }

  GameplayParams params;
  NoSpecials random;
  ObstacleFactory factory;
};

TEST_F(ObstacleFactoryTest, MainLevelsScaleByTheLevelAndTheBossFactor) {
  params.SetBossHPReductionModifier("artifact", 0.5);
  const auto boss = factory.GetObstacle(false, 5, 5, false, 5);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Type(), model::ObstacleType::Boss);
  // The 0.5 modifier, a multiplier of 1 and the fixed boss factor of 10 make 5, so the 105 hit
  // points of level 5 become 525.
  EXPECT_EQ(boss->MaxHealth(), Quad::Truncate(Level2ObstacleHP(5) * (Quad(0.5) * Quad(1.0) * Quad(10))));
  // Gold is derived from the reduced hit points, so a modifier that weakens bosses also lowers
  // what they pay.
  EXPECT_EQ(boss->GoldReward(), Quad::Truncate(ObstacleHP2Gold(boss->MaxHealth())));
  EXPECT_EQ(*boss->PrefabName(), "mob_107");

  // Below the highest level reached a boss level shows a normal mob with the boss's hit points.
  const auto replay = factory.GetObstacle(false, 5, 5, false, 9);
  EXPECT_EQ(replay->Type(), model::ObstacleType::Boss);
  EXPECT_NE(*replay->PrefabName(), "mob_107");
  EXPECT_EQ(replay->MaxHealth(), boss->MaxHealth());

  const auto mob = factory.GetObstacle(false, 6, 6, true, 6);
  EXPECT_EQ(mob->Type(), model::ObstacleType::Mob);
  // The boss modifier of 0.5 is still set, yet a normal mob keeps the plain hit points of its
  // level.
  EXPECT_EQ(mob->MaxHealth(), Level2ObstacleHP(6));
  EXPECT_EQ(mob->Level(), 6);
}

TEST_F(ObstacleFactoryTest, MapModifiersApplyExceptOnInfinityMapsWhereOnlyGoldChanges) {
  params.SetMapParams(Map(config::WorldMapEventType::WithEvents, 3), 0);
  const auto mob = factory.GetObstacle(true, 4, 4, false, 0);
  // An offset of 3 plays two levels higher.
  const Quad hp = Level2ObstacleHP(6) * Quad(2.0) + Quad(5.0);
  // The multiplier comes before the addition; adding 5 first would give 5 more after doubling.
  EXPECT_EQ(mob->MaxHealth(), hp);
  EXPECT_EQ(mob->HealthData().EntryId, 41);

  params.SetMapParams(Map(config::WorldMapEventType::Infinity, 1), 0);
  const auto boss = factory.GetObstacle(true, 5, 5, false, 0);
  EXPECT_EQ(boss->Type(), model::ObstacleType::Boss);
  // Neither the boss factor of 10 nor the map's doubling and extra 5 is applied: the boss has the
  // plain 105 hit points of level 5. An offset of 1 does not shift the level.
  EXPECT_EQ(boss->MaxHealth(), Level2ObstacleHP(5));
}

TEST_F(ObstacleFactoryTest, RecalculatedRecordsKeepTheirIdsAndTheCritMark) {
  auto mob = factory.GetObstacle(false, 6, 6, false, 6);
  // This is a copy of the record, so marking it leaves the first mob's gold data alone.
  model::ObstacleGoldData marked = mob->GoldData();
  marked.Crit = true;
  marked.EntryId = 12;
  model::Obstacle copy(6, mob->HealthData(), 0, marked, 0, 1, model::ObstacleType::Mob, nullptr);
  params.SetMapParams(Map(config::WorldMapEventType::WithEvents, 0), 0);
  model::ObstacleHpData hp;
  model::ObstacleGoldData gold;
  // The results go into the two records passed in, and the obstacle itself stays as it was, as the
  // last check before UpdateObstacle shows.
  factory.RecalculateData(copy, hp, gold);
  EXPECT_EQ(hp.Hp, Level2ObstacleHP(6) * Quad(2.0) + Quad(5.0));
  // The active map has id 41, but a recalculated record keeps the id it was created with.
  EXPECT_EQ(hp.EntryId, mob->HealthData().EntryId);
  EXPECT_EQ(gold.EntryId, 12);
  EXPECT_TRUE(gold.Crit);
  EXPECT_EQ(copy.MaxHealth(), mob->MaxHealth());

  factory.UpdateObstacle(&copy);
  EXPECT_EQ(copy.MaxHealth(), hp.Hp);
  // Current health is set to the new maximum along with it.
  EXPECT_EQ(copy.Health(), hp.Hp);
}

TEST_F(ObstacleFactoryTest, DailyBossHealthIsAtLeastOne) {
  const auto boss = factory.GetDailyBossObstacle(107, Quad(0), Quad(0), 9, 5, 10.0F);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->MaxHealth(), Quad(1));
  EXPECT_EQ(boss->Health(), Quad(1));
  EXPECT_EQ(boss->Armor(), 5);
  // A daily boss carries -1 in place of a level.
  EXPECT_EQ(boss->Level(), -1);
  EXPECT_FLOAT_EQ(boss->ModelScaleFactor(), 1.5F);
  // An unknown mob id gives null even with valid health, so callers have to check the result.
  EXPECT_EQ(factory.GetDailyBossObstacle(999999, Quad(1), Quad(1), 0, 0, 1), nullptr);
}

}  // namespace
}  // namespace orvik::core
