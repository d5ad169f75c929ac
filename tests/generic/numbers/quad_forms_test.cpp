/*
 * Checks the forms a Quad takes outside arithmetic: text in several formats, JSON dictionaries,
 * two-element arrays and the built-in number types. The cases rest on one layout: a value is a
 * 64-bit significand times a power of two, the significand's leading one is implied, and its top
 * bit in SignificandBits holds the sign. One therefore has bits 0 and exponent -63, since 2^63 *
 * 2^-63 is 1. Writers and readers are checked apart and then together in a round trip.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/numbers/quad_math.h"

namespace orvik::generic {
namespace {

struct Shown {
  double value;
  const char* text;
};

TEST(QuadText, ScientificApproximate) {
  // Up to 15 significant digits are shown. Plain notation runs from 0.0001 to below 1E+15, and an
  // exponent is used outside that span.
  for (Shown shown :
       {Shown{1234.5, "1234.5"}, Shown{1e20, "1E+20"}, Shown{0.00001, "1E-05"}, Shown{0.0001, "0.0001"},
        Shown{1e15, "1E+15"}, Shown{123456789012345.0, "123456789012345"},
        Shown{1.23456789012345678e17, "1.23456789012346E+17"}, Shown{-2.5, "-2.5"},
        Shown{1.0 / 3, "0.333333333333333"}}) {
    EXPECT_EQ(Quad(shown.value).ToString(), shown.text) << shown.value;
  }
  EXPECT_EQ(Quad::Zero.ToString(), "0");
  EXPECT_EQ(Quad::NegativeInfinity.ToString(), "-Infinity");
  EXPECT_EQ(Quad::NaN.ToString("F0"), "NaN");
  // Beyond the doubles the mantissa comes from a double logarithm and carries its error.
  Quad huge = Quad::Parse("1.5E+400");
  EXPECT_THAT(huge.ToString(), testing::MatchesRegex(R"(1\.(5|49999999999[0-9]*)E\+400)"));
  EXPECT_THAT((-huge).ToString(), testing::StartsWith("-1.49999999999"));
  EXPECT_EQ(huge.GetExponent(), 400);
  EXPECT_EQ(Quad::Parse("2.5E-400").ToString(), "0");  // parsed as a double, which underflows
}

TEST(QuadText, OtherFormats) {
  // Integers below 2^64 print their digits; the rest a mantissa of exact digits and an exponent.
  EXPECT_EQ(Quad(1500).ToString(QuadStringFormat::ScientificExact), "1500");
  EXPECT_EQ(Quad(2.5).ToString(QuadStringFormat::ScientificExact), "2.5e+0");
  EXPECT_EQ(Quad(1500.5).ToString(QuadStringFormat::ScientificExact),
            "1.5004999999999999998e+3");  // truncated division
  EXPECT_EQ(Quad(0.5).ToString(QuadStringFormat::ScientificExact), "5.0e-1");
  EXPECT_EQ(Quad(100).ToString(QuadStringFormat::ScientificExact), "100");
  EXPECT_EQ(Quad(-100).ToString(QuadStringFormat::ScientificExact), "-100");
  // This form writes the exponent in hex too: 3f is 63. The leading one, implied in the stored
  // bits, is written out as 8000000000000000.
  EXPECT_EQ(Quad::One.ToString(QuadStringFormat::HexExponential), "8000000000000000*2^-3f");
  EXPECT_EQ(Quad::One.ToString(QuadStringFormat::DecimalExponential), "9223372036854775808*2^-63");
  // 13835058055282163712 is 3 * 2^62, so scaling by 2^-62 gives 3; the sign is written in front,
  // not as part of the significand.
  EXPECT_EQ(Quad(-3).ToString(QuadStringFormat::DecimalExponential), "-13835058055282163712*2^-62");
  EXPECT_THROW((void)Quad::One.ToString(static_cast<QuadStringFormat>(9)), std::invalid_argument);
  EXPECT_EQ(Quad(2.5).ToString("F0"), "3");  // half away from zero
  EXPECT_EQ(Quad(1250).ToString("0.0E+0"), "1.3E+3");
  EXPECT_EQ(Quad::Parse("1.5E+400").ToString("0.0"), "1.5E+400");
  EXPECT_EQ(Quad::Parse("1.5E+400").ToString(std::string_view()), "1.5E+400");
  EXPECT_EQ(Quad::Parse("1.25E+1400").ToString(std::string_view()), "1E+1400");
  // The second argument is a minimum width, filled with leading zeros.
  EXPECT_EQ(Quad::IntegerString(Quad(42), 5), "00042");
  // 2^64 is one more than an unsigned 64-bit integer can hold.
  EXPECT_THROW(Quad::IntegerString(Quad::LeftShift(Quad::One, 64), 1), std::out_of_range);
}

TEST(QuadText, Parse) {
  EXPECT_EQ(Quad::Parse("12345"), Quad(12345));
  EXPECT_EQ(Quad::Parse("1,5"), Quad(1.5));
  EXPECT_EQ(Quad::Parse("1.5"), Quad(1.5));
  EXPECT_EQ(Quad::Parse("1,500"), Quad(1.5));  // the comma is tried first
  EXPECT_EQ(Quad::Parse("0e+5"), Quad::Zero);
  // Text with an exponent need not convert exactly, so these checks allow a tolerance.
  EXPECT_NEAR(static_cast<double>(Quad::Parse("2e+3")), 2000, 1e-9);
  EXPECT_NEAR(static_cast<double>(Quad::Parse("1E+20")) / 1e20, 1, 1e-13);
  EXPECT_THROW(Quad::Parse("abc"), std::invalid_argument);
  EXPECT_THROW(Quad::Parse(""), std::invalid_argument);
  // The largest decimal exponent takes the binary exponent past 32 bits without wrapping.
  EXPECT_NEAR(Quad::Log2(Quad::Parse("1e+2147483647")), 2147483647 * std::log2(10.0), 1e3);
  EXPECT_LT(Quad::Parse("-1e+2147483647"), Quad::Zero);
  // One more than the largest 32-bit signed integer, and so refused.
  EXPECT_THROW(Quad::Parse("1e+2147483648"), std::invalid_argument);
  // Starts at a value other than zero to show that a failed TryParse resets its output.
  Quad result = Quad(7);
  EXPECT_FALSE(Quad::TryParse("abc", result));
  EXPECT_EQ(result, Quad::Zero);
  EXPECT_FALSE(Quad::TryParse("1.5e+x", result));
  EXPECT_TRUE(Quad::IsValid("1,5"));
  EXPECT_TRUE(Quad::TryParse(" 3E+2 ", result));
  EXPECT_NEAR(static_cast<double>(result), 300, 1e-9);
}

TEST(QuadDictionary, Writes) {
  // A significand of 0 is left out, so One needs only its exponent. Zero is marked by the smallest
  // 64-bit exponent.
  EXPECT_EQ(WriteJson(Quad::One.ToDict()), R"({"e":-63})");
  EXPECT_EQ(WriteJson(Quad::Zero.ToDict()), R"({"e":-9223372036854775808})");
  EXPECT_EQ(WriteJson(Quad(std::int64_t{-1}).ToDict()),
            R"({"b":9223372036854775808,"s":9223372036854775808,"e":-63})");
  // 4611686018427387904 is 2^62; with the implied 2^63 that makes 3 * 2^62, and the exponent -62
  // brings it down to 3.
  EXPECT_EQ(WriteJson(Quad(3).ToDict()), R"({"b":4611686018427387904,"s":4611686018427387904,"e":-62})");
  // 2^63 has both words 0; it keeps "e":0 so that it does not read back as zero.
  EXPECT_EQ(WriteJson(Quad::FromBits(0, 0).ToDict()), R"({"e":0})");
}

TEST(QuadDictionary, Reads) {
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"e":-63})")), Quad::One);
  // With "b" present a missing exponent counts as 0, whereas "s" alone reads as zero.
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"b":4611686018427387904})")), Quad::FromBits(1ULL << 62, 0));
  EXPECT_EQ(Quad::ParseDictionary(ParseJson("{}")), Quad::Zero);
  EXPECT_EQ(Quad::ParseDictionary(Json()), Quad::Zero);
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"s":5})")), Quad::Zero);
  // The long names are read too, but there a significand without an exponent gives zero.
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"SignificandBits":0,"Exponent":-63})")), Quad::One);
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"SignificandBits":0})")), Quad::Zero);
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"significant_bits":0,"exponent":-63})")), Quad::One);
  // The significand may be text, and the fractional exponent -62.5 becomes -62.
  EXPECT_EQ(Quad::ParseDictionary(ParseJson(R"({"b":"0","e":-62.5})")), Quad::FromBits(0, -62));
  EXPECT_THROW(Quad::ParseDictionary(ParseJson(R"({"b":-1})")), JsonError);
  for (Quad value :
       {Quad::One, Quad::Zero, Quad(-1), Quad(1e300), Quad::PositiveInfinity, Quad::NegativeInfinity,
        Quad::MaxValue, Quad::MinValue, Quad::Epsilon, Quad::FromBits(0, 0)}) {
    Quad back = Quad::ParseDictionary(ParseJson(WriteJson(value.ToDict())));
    // Both stored parts are compared, so the round trip must keep the exact representation.
    EXPECT_EQ(back.SignificandBits(), value.SignificandBits());
    EXPECT_EQ(back.Exponent(), value.Exponent());
  }
  // NaN is unequal to itself, so it cannot join the loop's comparisons by value and gets its own
  // check.
  EXPECT_TRUE(Quad::IsNaN(Quad::ParseDictionary(Quad::NaN.ToDict())));
}

TEST(QuadArray, SerializeAndDeserialize) {
  EXPECT_EQ(SerializeQuad(Quad::Zero), (std::array<std::int64_t, 2>{0, INT64_MIN}));
  // The array holds signed integers, so the sign bit 2^63 of the significand shows up as
  // INT64_MIN.
  EXPECT_EQ(SerializeQuad(Quad(std::int64_t{-1})), (std::array<std::int64_t, 2>{INT64_MIN, -63}));
  std::array<std::int64_t, 2> zero = SerializeQuad(Quad::Zero);
  EXPECT_EQ(DeserializeQuad(zero), Quad::Zero);
  std::int64_t one[1] = {0};
  // A wrong number of elements gives NaN, not an exception, and so does an object with an extra
  // member. An element of the wrong kind throws.
  EXPECT_TRUE(Quad::IsNaN(DeserializeQuad(one)));
  EXPECT_EQ(DeserializeQuad(ParseJson("[0,-63]")), Quad::One);
  EXPECT_TRUE(Quad::IsNaN(DeserializeQuad(ParseJson("[0]"))));
  EXPECT_THROW(DeserializeQuad(ParseJson(R"([0,"x"])")), JsonError);
  EXPECT_EQ(DeserializeQuad(ParseJson(R"({"significant_bits":0,"exponent":-63})")), Quad::One);
  EXPECT_TRUE(Quad::IsNaN(DeserializeQuad(ParseJson(R"({"significant_bits":0,"exponent":-63,"x":1})"))));
}

TEST(QuadMath, ClampsAndConversions) {
  EXPECT_EQ(ClampToInt(Quad(1e12)), INT32_MAX);
  EXPECT_EQ(ClampToInt(Quad(-1e12)), INT32_MIN);
  // Fractions are cut off towards zero; values out of range stop at the nearest limit.
  EXPECT_EQ(ClampToInt(Quad(3.9)), 3);
  EXPECT_EQ(ClampToInt(Quad(-3.9)), -3);
  EXPECT_EQ(ClampToLong(Quad::PositiveInfinity), INT64_MAX);
  EXPECT_THROW(ClampToInt(Quad::NaN), std::domain_error);
  // 25.6 percent is cut to 25, and a negative share gives 0.
  EXPECT_EQ(ToPercents(Quad(0.256)), 25);
  EXPECT_EQ(ToPercents(Quad(-1)), 0);
  EXPECT_EQ(ToDouble(Quad::PositiveInfinity), std::numeric_limits<double>::max());
  // With an int bound of -5 the result is 0, not -5.
  EXPECT_EQ(QuadMath::Min(Quad(5), -5), 0);
  EXPECT_EQ(QuadMath::Min(Quad(5), 7), 5);
  EXPECT_EQ(QuadMath::Min(Quad(5), std::int64_t{3}), 3);
  EXPECT_EQ(QuadMath::Min(Quad(1e300), 1e30f), 1e30f);
  // The two bounds may come in either order, and NaN passes through unclamped.
  EXPECT_EQ(Clamp(Quad(5), Quad(10), Quad(1)), Quad(5));
  EXPECT_EQ(Clamp(Quad(50), Quad(10), Quad(1)), Quad(10));
  EXPECT_EQ(Clamp(Quad(-5), Quad(1), Quad(10)), Quad(1));
  EXPECT_TRUE(Quad::IsNaN(Clamp(Quad::NaN, Quad(1), Quad(10))));
  // -1 fails the predicate, so the replacement is returned.
  EXPECT_EQ(Sanitize(Quad(-1), [](Quad q) { return q >= Quad::Zero; }, Quad::One), Quad::One);
}

}  // namespace
}  // namespace orvik::generic
