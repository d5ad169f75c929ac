/*
 * Checks how kills are gathered into a batch and sent to the server as progress reports, and how
 * loot drops and level rewards are decided. Kill raises the MobKilled event, the rewards
 * controller in the test world adds it to its batch, and Reports reads back the requests that were
 * sent. A batch goes out when it is full, when the levels no longer fit, when a level reward is
 * due, or when the timer or a sync asks for it.
 */
#include "core/progress/mob_rewards_controller.h"

#include <gtest/gtest.h>

#include "../support/clicker_world.h"
#include "generic/random/random_sequence.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::core {
namespace {

class MobRewardsTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Start(); }

  void Kill(std::int32_t level, std::int32_t number, generic::Quad gold, std::int32_t type = 0) {
    model::MobData mob;
    mob.Level = level;
    mob.Number = number;
    mob.Gold = gold;
    mob.Type = type;
    w.mobs.Notify<model::MobsEvents::MobKilled>(mob);
  }
  // Requests are never removed from the sent list here, so the sizes the tests compare are running
  // totals.
  std::vector<generic::Json> Reports() const {
    std::vector<generic::Json> bodies;
    for (const auto& task : w.h.requests.sent) {
      if (task->ShortUrl == "/clicker/progress") bodies.push_back(task->Params);
    }
    return bodies;
  }

  testing::ClickerWorld w;
};

TEST_F(MobRewardsTest, AKillThatGaveNothingLeavesTheBatchEmpty) {
  Kill(3, 0, generic::Quad(0));
  EXPECT_TRUE(w.rewards.Data().Empty());
  w.h.requests.Sync(net::RequestSync::Mobs);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(MobRewardsTest, ABatchHoldsAtMostOneHundredAndOneKills) {
  // The first kill is a boss and the other 101 are normal mobs. The 102nd kill finds the batch
  // full, so the batch is sent and that kill starts a new one.
  for (int i = 0; i < 102; ++i) Kill(7, i % 10, generic::Quad(2), i == 0 ? 1 : 0);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1U);
  EXPECT_EQ(reports[0]["mobs"].AsInt(), 100);
  EXPECT_EQ(reports[0]["bosses"].AsInt(), 1);
  EXPECT_EQ(reports[0]["begin"].AsInt(), 7);
  // This matches the 101 kills made on level 7, not the Number of the last one, which is 0.
  EXPECT_EQ(reports[0]["endp"].AsInt(), 101);
  EXPECT_EQ(generic::Quad::ParseDictionary(reports[0]["gold"]), generic::Quad(202));
  EXPECT_TRUE(reports[0]["eid"].IsNull());
  EXPECT_EQ(w.rewards.Data().MobsKilled, 1);
}

TEST_F(MobRewardsTest, GoingBackOrSpanningTooManyLevelsSendsTheBatchFirst) {
  Kill(10, 0, generic::Quad(1));
  Kill(9, 0, generic::Quad(1));
  EXPECT_EQ(Reports().size(), 1U);
  Kill(22, 0, generic::Quad(1));
  // The batch now spans levels 9 to 22 and is still held. The span is judged when the next kill
  // arrives, before that kill is added, so the second kill on level 22 sends it.
  EXPECT_EQ(Reports().size(), 1U);
  Kill(22, 1, generic::Quad(1));
  ASSERT_EQ(Reports().size(), 2U);
  EXPECT_EQ(Reports()[1]["begin"].AsInt(), 9);
  EXPECT_EQ(Reports()[1]["end"].AsInt(), 22);
  // The send timer sends what is left a minute later.
  for (int i = 0; i < 61; ++i) w.Frame(1.0);
  EXPECT_EQ(Reports().size(), 3U);
  EXPECT_TRUE(w.rewards.Data().Empty());
}

TEST_F(MobRewardsTest, TheLootRollRepeatsFromTheSessionSeedAndNeedsOne) {
  model::Obstacle mob(model::ObstacleHpData{}, 0, model::ObstacleGoldData{}, 0, 1, model::ObstacleType::Mob);
  const std::int32_t setting = w.levels.GetLevelEntry(1)->SettingIndex;
  w.session.seed = 0;
  // A seed of 0 means there is no session seed, and then nothing drops.
  EXPECT_FALSE(w.rewards.CheckDropLoot(mob, 1, 3, setting));
  w.session.seed = 12345;
  for (int kill = 0; kill < 10; ++kill) {
    // For level 1 the roll is read at position 10 + kill of the seeded sequence, as a number from
    // 0 to 100, and loot drops when it is below the chance.
    const bool expected =
        generic::RandomSequence(12345).Take(10 + kill, 0, 100) < w.h.global.MonsterLootChance();
    EXPECT_EQ(w.rewards.CheckDropLoot(mob, 1, kill, setting), expected) << kill;
    // Asking twice must give the same answer: the roll depends on seed, level and kill number, and
    // a check uses nothing up.
    EXPECT_EQ(w.rewards.CheckDropLoot(mob, 1, kill, setting), expected) << kill;
  }
  // Bosses and soul-giving mobs never drop.
  model::Obstacle boss(model::ObstacleHpData{}, 0, model::ObstacleGoldData{}, 0, 1,
                       model::ObstacleType::Boss);
  // The 5 is the souls reward, the one thing that sets this mob apart from the first.
  model::Obstacle primal(model::ObstacleHpData{}, 0, model::ObstacleGoldData{}, 5, 1,
                         model::ObstacleType::Mob);
  for (int kill = 0; kill < 10; ++kill) {
    EXPECT_FALSE(w.rewards.CheckDropLoot(boss, 1, kill, setting));
    EXPECT_FALSE(w.rewards.CheckDropLoot(primal, 1, kill, setting));
  }
}

TEST_F(MobRewardsTest, ANewTopLevelSendsTheRewardOfTheLevelJustCompletedWithTheReport) {
  Kill(49, 3, generic::Quad(5));
  // Counted before the reward, since the test world may already hold some of this loot.
  const generic::Quad bottles = w.h.items.Count(10, model::LootStorageType::Default);
  w.clicker.Notify<model::ClickerEvents::NewMaxLevelReached>(51);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2U) << "a jump past the next level sends the batch first";
  EXPECT_EQ(reports[0]["end"].AsInt(), 49);
  // Level 50's reward is six of loot 10 and one opening of pack 10, carried as id and count pairs.
  const generic::Json& packs = reports[1]["packs"];
  ASSERT_TRUE(packs.IsArray());
  ASSERT_GE(packs.Size(), 2U);
  EXPECT_EQ(packs[0].AsInt(), 10);
  EXPECT_EQ(packs[1].AsInt(), 6);
  EXPECT_EQ(reports[1]["end"].AsInt(), 51);
  EXPECT_EQ(reports[1]["endp"].AsInt(), 0);
  // At least six more, not exactly six, because the opened pack may add to the same loot.
  EXPECT_GE(w.h.items.Count(10, model::LootStorageType::Default), bottles + generic::Quad(6));
  EXPECT_TRUE(w.rewards.Data().Empty());

  // Level 110 grants a hidden gild point and no pack: the report carries only the point.
  w.clicker.Notify<model::ClickerEvents::NewMaxLevelReached>(111);
  // The batch was empty, so this jump adds one report, where the jump from 49 to 51 added two.
  ASSERT_EQ(Reports().size(), 3U);
  EXPECT_EQ(Reports()[2]["gild"].AsInt(), 1);
  EXPECT_TRUE(Reports()[2]["packs"].IsNull());
  // A level with neither sends nothing yet.
  w.clicker.Notify<model::ClickerEvents::NewMaxLevelReached>(112);
  EXPECT_EQ(Reports().size(), 3U);
  // The new top level is remembered in the batch and waits for a later send.
  EXPECT_TRUE(w.rewards.Data().MaxLevelIncreased);
}

}  // namespace
}  // namespace orvik::core
