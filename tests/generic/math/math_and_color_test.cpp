/*
 * Checks the numeric helpers at their edges (swapped bounds, ties, saturation, angle wrapping,
 * reads past the end) and then the conversion between colours and hex text. The helpers are called
 * directly and share no state between tests.
 */
#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "generic/math/color.h"
#include "generic/math/math_utils.h"

namespace orvik::generic {
namespace {

using namespace math_utils;

TEST(MathUtils, BoundsAndRounding) {
  // The bounds may come in either order.
  EXPECT_EQ(Clamp(5, 10, 0), 5);
  EXPECT_EQ(Clamp(15, 10, 0), 10);
  // Round sends ties to the even neighbour, whereas RoundToDivisor sends them upwards: 15 gives 20
  // and -15 gives -10.
  EXPECT_EQ(Round(0.5), 0);
  EXPECT_EQ(Round(1.5), 2);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(RoundToDivisor(14, 10), 10);
  EXPECT_EQ(RoundToDivisor(15, 10), 20);
  EXPECT_EQ(RoundToDivisor(-15, 10), -10);
  EXPECT_EQ(CeilingFraction(7, 2), 4);
  EXPECT_EQ(CeilingFraction(6, 2), 3);
  EXPECT_EQ(CeilingFraction(-7, 2), -2);
  EXPECT_FALSE(IsWithinRange(3.0, 3.0, 3.0));
  EXPECT_TRUE(IsWithinRange(3.0, 3.0, 4.0));
  EXPECT_FALSE(IsWithinRange(10, 0, 10, IncludeBoundaries::Lower));
  EXPECT_TRUE(IsWithinRange(0, 0, 10, IncludeBoundaries::Lower));
  EXPECT_FALSE(IsWithinRange(0, 0, 10, IncludeBoundaries::Both));
  EXPECT_EQ(PlacesCount(0), 0);
  EXPECT_EQ(PlacesCount(999), 3);
  EXPECT_EQ(PlacesCount(-5), 0);
  EXPECT_EQ(ClampToInt(1e12), INT32_MAX);
  EXPECT_EQ(ClampToInt(-2.9), -2);
  EXPECT_EQ(ClampToLong(-1e30), INT64_MIN);
  // -2^40 saturates instead of losing its high bits.
  EXPECT_EQ(ClampToInt(int64_t{-1} << 40), INT32_MIN);
  EXPECT_FLOAT_EQ(Fpart(-2.25f), -0.25f);
  EXPECT_FLOAT_EQ(RerangeClamp(20, 0, 10, 0, 1), 1);
  // Without the clamp the mapping extrapolates: 20 on 0..10 lands at 2 on 0..1.
  EXPECT_FLOAT_EQ(Rerange(20, 0, 10, 0, 1), 2);
}

TEST(MathUtils, AnglesBitsAndLoops) {
  EXPECT_NEAR(AngleNormalize(7.0f), 7.0f - 6.2831855f, 1e-6);
  EXPECT_NEAR(AngleNormalize2PI(-1.0f), 6.2831855f - 1.0f, 1e-6);
  EXPECT_NEAR(AngleDiff(3.0f, -3.0f), -6.0f + 6.2831855f, 1e-6);
  EXPECT_TRUE(GetBit(0b100, 2));
  EXPECT_FALSE(GetBit(0xFF, 8));
  EXPECT_EQ(SetBit(0, 3, true), 8);
  EXPECT_EQ(SetBit(8, 9, false), 8);
  std::vector<int> seen;
  // To includes both ends and counts down when the start is the larger.
  To(3, 1, [&](int i) { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  int count = 0;
  Times(-2, [&] { ++count; });
  Times(3, [&](int) { ++count; });
  EXPECT_EQ(count, 3);
  const uint8_t bytes[] = {1, 2, 3};
  // Bytes are read most significant first, and those past the end count as zero.
  EXPECT_EQ(ToUlong(bytes, 0), 0x0102030000000000ull);
  // This offset plus eight bytes is 2^31, just over the 32-bit limit, and must still read as
  // zeros.
  EXPECT_EQ(ToUlong(bytes, 2147483640), 0u);
}

TEST(Color, HexRoundTrip) {
  EXPECT_EQ(color_utils::ColorToHex(Color{1, 0, 0, 1}), "FF0000FF");
  Color orange = color_utils::HexToColor("FF8000");
  EXPECT_EQ(orange.a, 1);
  EXPECT_FLOAT_EQ(orange.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(color_utils::HexToColor("ff000080").a, 128 / 255.0f);
  // Unreadable alpha digits leave the colour opaque.
  EXPECT_EQ(color_utils::HexToColor("FF0000zz").a, 1);
  EXPECT_EQ(color_utils::HexToColor(" F0000").r, 15 / 255.0f);
  EXPECT_THROW(color_utils::HexToColor("#FF0000"), FormatError);
  EXPECT_THROW(color_utils::HexToColor("FF00"), FormatError);
  EXPECT_EQ(color_utils::ColorToHex(color_utils::HexToColor("12AB34CD")), "12AB34CD");
}

}  // namespace
}  // namespace orvik::generic
