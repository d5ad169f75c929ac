/*
 * Checks how Progress splits the time left: GetInterval gives the next stretch and Reduce spends
 * it, ending a bonus whose time has run out. Warped time ignores the bonus timers in both.
 */
#include "core/idle/idle_progress.h"

#include <gtest/gtest.h>

namespace orvik::core::idle {
namespace {

TEST(IdleProgressTest, IntervalsStopAtTheEarlierBonusExpiryUnlessTimeIsWarped) {
  Progress progress;
  progress.seconds = 100;
  progress.dpsBonus = 2;
  progress.dpsTimeLeft = 30;
  progress.goldBonus = 3;
  progress.goldTimeLeft = 0.5;
  // The gold bonus ends within a second, so it does not cut an interval.
  EXPECT_DOUBLE_EQ(progress.GetInterval(false), 30);
  EXPECT_DOUBLE_EQ(progress.GetInterval(true), 100);

  // 100 - 30 leaves 70 s, and both bonuses return to a factor of 1.
  progress.Reduce(30, false);
  EXPECT_DOUBLE_EQ(progress.seconds, 70);
  EXPECT_DOUBLE_EQ(progress.dpsBonus, 1);
  EXPECT_DOUBLE_EQ(progress.goldBonus, 1);
  EXPECT_DOUBLE_EQ(progress.goldTimeLeft, 0);
  EXPECT_DOUBLE_EQ(progress.GetInterval(false), 70);
}

TEST(IdleProgressTest, WarpedTimeKeepsTheBonusesAndSecondsNeverGoNegative) {
  Progress progress;
  progress.seconds = 10;
  progress.dpsBonus = 2;
  progress.dpsTimeLeft = 5;
  // Asks for 20 s of the 10 left, so the rest stops at 0.
  progress.Reduce(20, true);
  EXPECT_DOUBLE_EQ(progress.seconds, 0);
  EXPECT_DOUBLE_EQ(progress.dpsBonus, 2);
  EXPECT_DOUBLE_EQ(progress.dpsTimeLeft, 5);

  CParams params;
  params.dps[config::Element::Fire] = Quad(12);
  EXPECT_EQ(params.GetDps(config::Element::Fire), Quad(12));
  // An element without an entry deals 0 damage.
  EXPECT_EQ(params.GetDps(config::Element::Ice), Quad(0));
}

}  // namespace
}  // namespace orvik::core::idle
