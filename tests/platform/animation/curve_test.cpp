/*
 * Evaluates small keyframe curves and compares the results with values worked out by hand: between
 * keys, outside them, and for a time that is no number. Every test builds its own curves, so no
 * state passes between tests, and the wrap modes are plain fields that take effect on the next
 * evaluation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/animation/curve.h"

namespace orvik::platform {
namespace {

TEST(Curve, HermiteSegmentsFollowTheirTangents) {
  Curve flat({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5F), 0.5F);
  EXPECT_LT(flat.Evaluate(0.1F), 0.1F) << "flat tangents ease in";
  Curve line = Curve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5F), 1.0F);
  // An infinite last field in the first key turns the segment into a step: 3 holds up to time 1,
  // where 7 takes over.
  Curve step({Keyframe{0, 3, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 7, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99F), 3.0F);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0F), 7.0F);
}

TEST(Curve, WrapsBeforeAndAfterItsKeys) {
  Curve c = Curve::Linear(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 0.0F);
  EXPECT_FLOAT_EQ(c.Evaluate(5), 1.0F);
  c.postWrap = CurveWrap::Loop;
  EXPECT_NEAR(c.Evaluate(2.25F), 0.25F, 1e-5F);
  c.postWrap = CurveWrap::PingPong;
  // The second pass runs backwards, so 1.25 reads the line at 1 - 0.25 = 0.75.
  EXPECT_NEAR(c.Evaluate(1.25F), 0.75F, 1e-5F);
  c.preWrap = CurveWrap::Loop;
  EXPECT_NEAR(c.Evaluate(-0.25F), 0.75F, 1e-5F);
  EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0.0F);
  EXPECT_FLOAT_EQ(Curve({Keyframe{2, 9}}).Evaluate(0), 9.0F);
}

TEST(Curve, KeysStaySortedByTime) {
  Curve c({Keyframe{1, 1}, Keyframe{0, 0}});
  c.AddKey(Keyframe{0.5F, 5});
  ASSERT_EQ(c.Keys().size(), 3U);
  EXPECT_EQ(c.Keys()[1].value, 5);
  EXPECT_FLOAT_EQ(c.Duration(), 1.0F);
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST(CurveNotANumber, ATimeThatIsNoNumberGivesTheFirstKeyInsteadOfReadingOutsideTheKeys) {
  Curve curve = Curve::Linear(0, 2, 1, 5);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2);
  curve.postWrap = CurveWrap::Loop;
  // Infinity has no remainder to loop by, so the first key's value is expected here too.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 2);
}

}  // namespace
}  // namespace orvik::platform
