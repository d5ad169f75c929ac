/*
 * Pins down the numeric and text results of the colour, curve and variant helpers. Colours are
 * checked as hex text, packed integers and rich-text tags, curves by mapping times to values and
 * back. The bisection cases make sure the inverse search ends even when no exact answer can be
 * reached.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/extensions/color_extensions.h"
#include "engine/extensions/curve_extensions.h"
#include "engine/extensions/rnd_variant_selector.h"
#include "generic/debug/errors.h"

namespace orvik::engine {
namespace {

using namespace color_extensions;
using namespace curve_extensions;

TEST(ColorExtensions, HexFormsPackingAndRichText) {
  platform::Color red{1, 0, 0, 1};
  EXPECT_EQ(ToStringHexARGB(red), "FFFF0000");
  EXPECT_EQ(ToStringHexRGBA(red), "FF0000FF");
  EXPECT_EQ(ToStringHexRGB(red), "FF0000");
  // The packed form holds alpha in the top byte: 0x80 is 128, so alpha becomes 128/255.
  platform::Color packed = SetARGB(0x80FF0000u);
  EXPECT_FLOAT_EQ(packed.r, 1);
  EXPECT_FLOAT_EQ(packed.a, 128 / 255.0f);
  EXPECT_EQ(Colorize("10", red), "<color=#FF0000FF>10</color>");
  // Braces in the text must come through untouched, not be taken for a format placeholder.
  EXPECT_EQ(Colorize("{0}", red), "<color=#FF0000FF>{0}</color>");
  // The packed value is ARGB but the tag is RGBA, so the leading 80 moves to the end.
  EXPECT_EQ(Colorize("x", 0x8000FF00u), "<color=#00FF0080>x</color>");
  // The intensity is limited to 0..99: 150 gives 99, and -1 gives 0.
  EXPECT_FLOAT_EQ(GetHdrColor(red, 150).r, 99);
  EXPECT_FLOAT_EQ(GetHdrColor(red, -1).r, 0);
  EXPECT_FLOAT_EQ(IncreaseBrightness({0.5f, 0.25f, 0, 1}, 2).r, 1);
}

TEST(CurveExtensions, ReverseDurationAndInverseEvaluation) {
  platform::Curve curve(platform::Curve::WithLinearTangents(
      {{.time = 0, .value = 0}, {.time = 1, .value = 5}, {.time = 3, .value = 1}}));
  platform::Curve reversed = Reverse(curve);
  ASSERT_EQ(reversed.Keys().size(), 3u);
  // Reversing mirrors each time in the span: the middle key moves from 1 to 3 - 1 = 2 and keeps
  // its value.
  EXPECT_FLOAT_EQ(reversed.Keys()[1].time, 2);
  EXPECT_FLOAT_EQ(reversed.Keys()[1].value, 5);
  EXPECT_FLOAT_EQ(Duration(nullptr), 0);
  platform::Curve single({{.time = 2, .value = 1}});
  // A lone key spans no time, even though it sits at 2.
  EXPECT_FLOAT_EQ(Duration(&single), 0);
  // 2.5 is crossed twice, at 0.5 on the way up to 5 and at 2.25 on the way down to 1.
  std::vector<float> times = InverseEvaluate(curve, 2.5f, 1e-3f);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(curve.Evaluate(times[0]), 2.5f, 1e-3f);
  EXPECT_NEAR(curve.Evaluate(times[1]), 2.5f, 1e-3f);
}

TEST(CurveExtensions, BisectionEndsAtAJumpAndWithNoTolerance) {
  // The infinite tangent turns the segment into a step, so the curve never takes the value 0.5 and
  // the search has to stop by itself.
  platform::Keyframe low{.time = 0, .value = 0, .outTangent = INFINITY};
  platform::Curve step({low, {.time = 1, .value = 1}});
  std::vector<float> times = InverseEvaluate(step, 0.5f, 0);
  EXPECT_FALSE(times.empty());
  platform::Curve line({{.time = 0, .value = 0, .outTangent = 1}, {.time = 1, .value = 1, .inTangent = 1}});
  // Zero tolerance may never be met in float arithmetic, yet one time must come back.
  EXPECT_EQ(InverseEvaluate(line, 0.3f, 0).size(), 1u);
}

TEST(RndVariantSelector, CyclesThroughEveryVariantAndNeedsOne) {
  RndVariantSelector<char> selector({'A', 'B', 'C'});
  for (int cycle = 0; cycle < 5; ++cycle) {
    // A new map for each cycle: three draws must give three different variants, in whatever order.
    std::map<char, int> seen;
    for (int i = 0; i < 3; ++i) ++seen[selector.Get()];
    EXPECT_EQ(seen.size(), 3u);
  }
  RndVariantSelector<int> one({7});
  EXPECT_EQ(one.Get(), 7);
  EXPECT_EQ(one.Get(), 7);
  EXPECT_THROW(RndVariantSelector<int>({}), generic::ArgumentError);
}

}  // namespace
}  // namespace orvik::engine

namespace orvik::engine {
namespace {

TEST(ColorConverter, TransferCurvesInvertEachOther) {
  EXPECT_NEAR(ColorConverter::ToLinear(0.5f), 0.7354f, 1e-4);
  EXPECT_NEAR(ColorConverter::FromLinear(0.5f), 0.2140f, 1e-4);
  for (float x = 0; x <= 1; x += 0.05f)
    EXPECT_NEAR(ColorConverter::ToLinear(ColorConverter::FromLinear(x)), x, 1e-5);
  EXPECT_TRUE(ShouldConvertText({0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(ShouldConvertText({0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace orvik::engine
