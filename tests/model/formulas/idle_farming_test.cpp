#include "model/formulas/idle_farming.h"

#include <gtest/gtest.h>

#include "model/formulas/core_math.h"

namespace orvik::model {
namespace {

using namespace idle_farming;

TEST(IdleFarming, KillsCountWholeCyclesAndNothingThatCannotKill) {
  struct Row {
    std::int64_t hp;
    std::int64_t dps;
    double seconds;
    bool boss;
    std::int64_t kills;
  };
  // hp 100 at 50 a second: 2 s a kill plus 1 s between mobs.
  for (Row row : {Row{100, 50, 30, false, 10}, Row{100, 50, 31.9, false, 10}, Row{100, 1, 1000, false, 0},
                  Row{100, 50, 1.5, false, 0}, Row{100, 10, 100, true, 0}, Row{100, 50, 30, true, 10}}) {
    EXPECT_EQ(Kills(Quad(row.hp), Quad(row.dps), row.seconds, 1.0, 5.0, row.boss), Quad(row.kills))
        << row.hp << "/" << row.dps << " for " << row.seconds;
  }
}

TEST(IdleFarming, LevelGoldPaysEachKillAndAFifthLevelIsABoss) {
  Quad hp = core_math::Level2ObstacleHP(3);
  Quad dps = DpsOfKillRate(hp, 2.0, 1.0);
  EXPECT_EQ(dps, hp);
  // One kill a second of fighting and one of walking: 50 kills in 100 s.
  EXPECT_EQ(LevelGold(3, dps, 100, 1.0, 30, 1.0), core_math::ObstacleHP2Gold(hp) * Quad(50));
  EXPECT_EQ(LevelGold(3, dps, 100, 1.0, 30, 2.0), core_math::ObstacleHP2Gold(hp) * Quad(100));
  // The same damage against level 5's boss takes longer than a one-second timer.
  EXPECT_EQ(LevelGold(5, core_math::Level2ObstacleHP(5), 100, 1.0, 1.0, 1.0), Quad::Zero);
  // Kills as fast as the walk allows fell each obstacle in a frame: the time away still pays.
  EXPECT_GT(DpsOfKillRate(hp, 1.0, 1.0), hp * Quad(59));
  EXPECT_EQ(DpsOfKillRate(hp, 0.5, 1.0), DpsOfKillRate(hp, 1.0, 1.0));
  EXPECT_GT(LevelGold(3, DpsOfKillRate(hp, 1.0, 1.0), 100, 1.0, 30, 1.0), Quad::Zero);
  // No pace says nothing of the damage.
  EXPECT_EQ(DpsOfKillRate(hp, 0.0, 1.0), Quad::Zero);
}

}  // namespace
}  // namespace orvik::model
