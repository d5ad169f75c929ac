#include "core/idle/idle_steps.h"

#include <gtest/gtest.h>

namespace orvik::core::idle {
namespace {

SimObstacle Foe(std::int64_t hp, std::int64_t gold, std::int32_t souls = 0,
                model::ObstacleType type = model::ObstacleType::Mob) {
  SimObstacle obstacle;
  obstacle.hp = Quad(hp);
  obstacle.gold = Quad(gold);
  obstacle.souls = souls;
  obstacle.type = type;
  return obstacle;
}

// A level of two mobs is done after two kills, as in the game.
TEST(IdleStepsTest, NormalKillsPayAndMoveOnToTheNextMobThenTheNextLevel) {
  CParams cprms;
  cprms.mobsBaseCount = 2;
  Progress progress;
  progress.seconds = 100;
  progress.goldBonus = 2;
  progress.goldTimeLeft = 1000;
  progress.level = progress.maxLevel = 7;

  EXPECT_TRUE(CalculateNormalLevel(Foe(45, 10, 1), Quad(10), progress, cprms));
  // 45 / 10 is 4 whole seconds, then the walk to the next mob.
  EXPECT_DOUBLE_EQ(progress.seconds, 100 - 4 - 1.2);
  EXPECT_EQ(progress.mobNumber, 0);
  EXPECT_EQ(progress.mobs, Quad(1));
  EXPECT_EQ(progress.gold, Quad(20));
  EXPECT_EQ(progress.souls, 1);

  EXPECT_TRUE(CalculateNormalLevel(Foe(10, 1, 0, model::ObstacleType::Chest), Quad(10), progress, cprms));
  EXPECT_EQ(progress.chests, Quad(1));
  EXPECT_EQ(progress.mobNumber, -1);
  EXPECT_EQ(progress.maxLevel, 8);
  EXPECT_EQ(progress.level, 8);

  // Too little time for the kill: the time is spent and nothing is earned.
  progress.seconds = 3;
  EXPECT_FALSE(CalculateNormalLevel(Foe(1000, 99), Quad(10), progress, cprms));
  EXPECT_DOUBLE_EQ(progress.seconds, 0);
  EXPECT_EQ(progress.mobs, Quad(1));
}

TEST(IdleStepsTest, BossesAreBeatenWithinTheTimerOrStopTheAdvance) {
  CParams cprms;
  cprms.bossTimer = 30;
  Progress beaten;
  beaten.seconds = 100;
  beaten.level = beaten.maxLevel = 10;
  EXPECT_TRUE(CalculateBossLevel(Foe(200, 50, 3, model::ObstacleType::Boss), Quad(10), beaten, cprms));
  EXPECT_EQ(beaten.bosses, Quad(1));
  EXPECT_EQ(beaten.gold, Quad(50));
  EXPECT_EQ(beaten.souls, 3);
  EXPECT_EQ(beaten.maxLevel, 11);
  EXPECT_DOUBLE_EQ(beaten.seconds, 100 - 20 - 2);

  Progress failed;
  failed.seconds = 100;
  failed.level = failed.maxLevel = 10;
  EXPECT_TRUE(CalculateBossLevel(Foe(1000, 50), Quad(10), failed, cprms));
  EXPECT_FALSE(failed.autoAdvance);
  EXPECT_EQ(failed.level, 9);
  EXPECT_EQ(failed.maxLevel, 10);
  EXPECT_EQ(failed.bosses, Quad(0));
  EXPECT_DOUBLE_EQ(failed.seconds, 100 - 30 - 2);

  // A kill exactly at the timer is nudged past it and fails; time running out first ends the span.
  Progress tie;
  tie.seconds = 100;
  tie.level = tie.maxLevel = 10;
  CalculateBossLevel(Foe(300, 50), Quad(10), tie, cprms);
  EXPECT_FALSE(tie.autoAdvance);
  Progress out;
  out.seconds = 10;
  EXPECT_FALSE(CalculateBossLevel(Foe(200, 50), Quad(10), out, cprms));
  EXPECT_DOUBLE_EQ(out.seconds, 0);
  EXPECT_TRUE(out.autoAdvance);
}

}  // namespace
}  // namespace orvik::core::idle
