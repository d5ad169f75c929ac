/*
 * Steps a tweener by hand and checks its value, its completion result and the positions derived
 * from it.
 */
#include "engine/animation/fast_tweener.h"

#include <gtest/gtest.h>

namespace orvik::engine {
namespace {

TEST(FastTweener, ReachesItsScaledTargetInSteps) {
  // Each 0.5 step adds 0.25, so the fourth one reaches the target and returns true.
  FastTweener tween(1, 2);
  EXPECT_FALSE(tween.Update(0.5F));
  EXPECT_FLOAT_EQ(tween.Value, 0.25F);
  EXPECT_FALSE(tween.Update(0.5F));
  EXPECT_FALSE(tween.Update(0.5F));
  EXPECT_FLOAT_EQ(tween.Value, 0.75F);
  EXPECT_TRUE(tween.Update(0.5F));
  EXPECT_FLOAT_EQ(tween.Value, 1.0F);
  EXPECT_FLOAT_EQ(tween.ScaledPosition(), 1.0F);
  EXPECT_TRUE(tween.Update(3)) << "the position stays at the target";
  EXPECT_FLOAT_EQ(tween.ScaledPosition(), 1.0F);
}

TEST(FastTweener, AStepBackTakesTheValueBelowZeroWhilePosStaysClamped) {
  FastTweener tween(2);
  tween.Update(-1);
  EXPECT_FLOAT_EQ(tween.Value, -0.5F);
  EXPECT_FLOAT_EQ(tween.Pos(10, 20, false), 10);
  // One step of 2 after -1 leaves 1 out of 2, halfway from 10 to 20.
  tween.Update(2);
  EXPECT_FLOAT_EQ(tween.Pos(10, 20), 15);
}

}  // namespace
}  // namespace orvik::engine
