/*
 * Checks how GetSpecialObstacle and GetNormalObstacle pick a mob id from a pool and turn it into
 * an obstacle, with no shipped tables and no real randomness. The fixture points the context at a
 * small hand-filled mob table and a scripted random source, and puts one mob in each of four
 * pools, so the prefab name of a result tells which pool it came from. Tests set the scripted
 * answers or change the pools first, then look at the obstacle or the null pointer that comes
 * back.
 */
#include "core/obstacles/obstacle_choice.h"

#include <gtest/gtest.h>

#include <map>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/core_math.h"
#include "model/formulas/random_generator.h"

namespace orvik::core {
namespace {

using model::ObstacleType;

// Answers the chance checks as told, and counts the fresh chest draws.
struct ScriptedRandom final : model::IRandomGenerator {
  bool primal = false;
  bool chest = false;
  int chestDraws = 0;
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return primal; }
  bool CheckProbability(double) override {
    ++chestDraws;
    return chest;
  }
  float NextFloat() override { return 0; }
  float Range(float lower, float) override { return lower; }
  // Returning the lower bound keeps a draw from a range the same on every run.
  std::int32_t Range(std::int32_t lower, std::int32_t) override { return lower; }
};

struct Mobs final : config::IMobsConfig {
  std::map<std::int32_t, std::shared_ptr<const config::MobEntry>> entries;
  void Add(std::int32_t id, const char* model) {
    auto entry = std::make_shared<config::MobEntry>();
    entry->ID = id;
    entry->ModelID = model;
    entry->NormalBaseScale = 1;
    entry->BossBaseScale = 2;
    entry->LevelStep = 10;
    entry->MaxScaleFactor = 3;
    entry->Armor = 4;
    entries[id] = entry;
  }
  // An id that was not added gives null, which is how id 99 plays a mob missing from the table in
  // the last test.
  std::shared_ptr<const config::MobEntry> GetEntry(std::int32_t id) const override {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : it->second;
  }
  std::vector<std::shared_ptr<const config::MobEntry>> GetAllEntries() const override { return {}; }
};

class ObstacleChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mobs.Add(1, "mob");
    mobs.Add(2, "boss");
    mobs.Add(3, "primal");
    mobs.Add(4, "chest");
    context.Mobs = &mobs;
    context.Random = &random;
    pools.NormalMobs = {1};
    pools.Bosses = {2};
    pools.PrimalMobs = std::vector<std::int32_t>{3};
    pools.Chests = std::vector<std::int32_t>{4};
  }

  Mobs mobs;
  ScriptedRandom random;
  ObstacleChoiceContext context;
  ObstaclePools pools;
};

TEST_F(ObstacleChoiceTest, ThePrimalMobAppearsOnlyAsTheFirstObstacleOfTheTopLevelWithSouls) {
  random.primal = true;
  random.chest = true;
  const std::int32_t level = 200;
  // Guards the premise: with a reward below 1 the primal mob would be refused for lack of souls,
  // and the checks below would prove nothing.
  ASSERT_GE(model::clicker_math::LevelToSoulsReward(level), 1);
  auto primal = GetSpecialObstacle(level, level, pools, false, true, context);
  ASSERT_NE(primal, nullptr);
  EXPECT_EQ(primal->PrefabName(), "primal");
  EXPECT_EQ(primal->SoulsReward(), model::clicker_math::LevelToSoulsReward(level));
  EXPECT_EQ(primal->Type(), ObstacleType::Mob);
  EXPECT_EQ(primal->Armor(), 4);

  // When the seeded check passes but the primal mob may not appear, no chest takes its place.
  EXPECT_EQ(GetSpecialObstacle(level, level + 1, pools, false, true, context), nullptr);
  EXPECT_EQ(GetSpecialObstacle(level, level, pools, false, false, context), nullptr);
  // Level 100 is also the top level and the first obstacle, so only the level itself, and with it
  // the souls reward, differs from the call that succeeded.
  EXPECT_EQ(GetSpecialObstacle(100, 100, pools, false, true, context), nullptr);
  // The chest answer is true all along, so a count of zero shows that a passed seeded check ends
  // the choice before a chest is drawn for.
  EXPECT_EQ(random.chestDraws, 0);

  // On a boss level the primal mob is a boss with boss hit points.
  auto boss = GetSpecialObstacle(level, level, pools, true, true, context);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Type(), ObstacleType::Boss);
  EXPECT_EQ(boss->HealthData().Type, 1);
}

// The seeded check stays false here, which lets the choice go on to the chest draw.
TEST_F(ObstacleChoiceTest, ChestsAreFreshDrawsAndNeverOnBossLevels) {
  random.chest = true;
  auto chest = GetSpecialObstacle(12, 12, pools, false, false, context);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->Type(), ObstacleType::Chest);
  EXPECT_EQ(chest->SoulsReward(), 0);
  EXPECT_EQ(chest->MaxHealth(), Quad::Truncate(model::core_math::Level2ObstacleHP(12) * Quad(10)));
  EXPECT_EQ(GetSpecialObstacle(10, 10, pools, true, false, context), nullptr);
  pools.Chests.reset();
  EXPECT_EQ(GetSpecialObstacle(12, 12, pools, false, false, context), nullptr);
  // One draw for three calls: the boss level and the missing chest pool both return null before
  // the random source is asked.
  EXPECT_EQ(random.chestDraws, 1);
}

TEST_F(ObstacleChoiceTest, BossLevelsShowTheBossOnlyAtTheTopLevel) {
  auto top = GetNormalObstacle(10, 10, pools, true, context);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->PrefabName(), "boss");
  EXPECT_EQ(top->Type(), ObstacleType::Boss);
  EXPECT_FLOAT_EQ(top->ModelScaleFactor(), 2.0F);

  // Replaying an old boss level: a normal mob's model with the boss's type and hit points.
  auto replay = GetNormalObstacle(10, 30, pools, true, context);
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->PrefabName(), "mob");
  EXPECT_EQ(replay->Type(), ObstacleType::Boss);
  // Hit points follow the level and the boss flag, not the model shown, so level 10 gives the same
  // value at top level 10 and at top level 30.
  EXPECT_EQ(replay->MaxHealth(), top->MaxHealth());

  auto mob = GetNormalObstacle(11, 11, pools, false, context);
  ASSERT_NE(mob, nullptr);
  EXPECT_EQ(mob->Type(), ObstacleType::Mob);
  EXPECT_EQ(mob->MaxHealth(), model::core_math::Level2ObstacleHP(11));
}

TEST_F(ObstacleChoiceTest, APoolWithoutAKnownMobGivesNoObstacle) {
  pools.NormalMobs.clear();
  EXPECT_EQ(GetNormalObstacle(3, 3, pools, false, context), nullptr);
  pools.NormalMobs = {99};
  EXPECT_EQ(GetNormalObstacle(3, 3, pools, false, context), nullptr);
  random.chest = true;
  // An empty list is a different case from the reset pool above: the pool exists but has nothing
  // to pick. The chest answer is true, so a failed draw cannot explain the null.
  pools.Chests = std::vector<std::int32_t>{};
  EXPECT_EQ(GetSpecialObstacle(3, 3, pools, false, false, context), nullptr);
}

}  // namespace
}  // namespace orvik::core
