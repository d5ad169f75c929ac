/*
 * Checks the Quad number type from its stored bits up through conversions, arithmetic, comparison,
 * logarithms, powers and hashing. A finite nonzero value is (2^63 + the low 63 bits) * 2^exponent,
 * negative when the top bit is set. Results are truncated to the 64-bit significand instead of
 * rounded, so many cases fix the last bit exactly. Overflow goes to an infinity and underflow to
 * zero, while undefined operations give NaN. The later tests build their inputs and expected
 * values with the operations checked earlier, so a fault in the basics can show up in several of
 * them.
 */
#include "generic/numbers/quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvik::generic {
namespace {

Quad Q(double value) { return Quad(value); }

// Compares the stored parts directly. For 3 the bits are 2^62 and the exponent is -62: (2^63 +
// 2^62) * 2^-62 is 2 + 1.
void ExpectBits(Quad value, std::uint64_t bits, std::int64_t exponent) {
  EXPECT_EQ(value.SignificandBits(), bits);
  EXPECT_EQ(value.Exponent(), exponent);
}

TEST(Quad, Representation) {
  Quad zeroFilled;
  EXPECT_EQ(zeroFilled, Quad::Zero);
  // The exponent is stored with an offset, so zero's exponent, the smallest one, is stored as 0
  // and zero-filled memory is a valid zero.
  EXPECT_EQ(Quad::Zero.StoredExponent(), 0u);
  ExpectBits(Quad::One, 0, -63);
  EXPECT_EQ(Quad(1), Quad::One);
  EXPECT_EQ(Quad::FromUnsigned(1), Quad::One);
  ExpectBits(Quad(3), 0x4000000000000000ULL, -62);
  ExpectBits(Quad(std::int64_t{-1}), 0x8000000000000000ULL, -63);
  // -2^63 needs only the sign bit: the implied 2^63 times 2^0.
  ExpectBits(Quad(INT64_MIN), 0x8000000000000000ULL, 0);
  EXPECT_EQ(Quad(0.0), Quad::Zero);
  EXPECT_EQ(Quad(-0.0), Quad::Zero);
  EXPECT_TRUE(Quad::IsNaN(Quad(std::nan(""))));
  EXPECT_EQ(Quad(-std::numeric_limits<double>::infinity()), Quad::NegativeInfinity);
}

TEST(Quad, DoubleConversionIsExactAndTruncatesBack) {
  // A subnormal double has no implied leading one, so the conversion must normalise it on the way
  // in and undo that on the way out.
  double subnormal = std::numeric_limits<double>::denorm_min() * 12345;
  EXPECT_EQ(static_cast<double>(Quad(subnormal)), subnormal);
  EXPECT_EQ(static_cast<double>(Quad(-subnormal)), -subnormal);
  for (double value : {1.0, -2.5, 1e300, 1e-300, 0.1, -123456789.125}) {
    EXPECT_EQ(static_cast<double>(Quad(value)), value) << value;
  }
  // 2^1024 lies just past the largest double. In the next case, 2^63 * 2^-1200 lies below the
  // smallest subnormal, 2^-1074.
  EXPECT_EQ(static_cast<double>(Quad::LeftShift(Quad::One, 1024)), std::numeric_limits<double>::infinity());
  EXPECT_EQ(static_cast<double>(Quad::FromBits(0, -1200)), 0.0);
  // 1 + 2^-60 loses its low bits: truncated, not rounded.
  EXPECT_EQ(static_cast<double>(Quad::One + Quad::RightShift(Quad::One, 60)), 1.0);
  // The value is -(2 - 2^-63). Rounding to 53 bits would give -2; cutting off the low bits gives
  // -(2 - 2^-52).
  EXPECT_EQ(static_cast<double>(Quad::FromBits(0xFFFFFFFFFFFFFFFFULL, -63)), -(2.0 - std::ldexp(1.0, -52)));
}

TEST(Quad, IntegerConversions) {
  // 2^63 is one more than INT64_MAX, whereas -2^63 on the next line just fits.
  EXPECT_THROW((void)static_cast<std::int64_t>(Quad::LeftShift(Quad::One, 63)), std::domain_error);
  EXPECT_EQ(static_cast<std::int64_t>(Quad(INT64_MIN)), INT64_MIN);
  EXPECT_EQ(static_cast<std::int64_t>(Q(-0.5)), 0);
  EXPECT_EQ(static_cast<std::int64_t>(Q(-7.9)), -7);
  EXPECT_THROW((void)static_cast<std::int64_t>(Quad::NaN), std::domain_error);
  // A negative value throws a different exception type from one that is too large, so callers must
  // catch both.
  EXPECT_THROW((void)static_cast<std::uint64_t>(Q(-1)), std::out_of_range);
  EXPECT_EQ(static_cast<std::uint64_t>(Quad::FromUnsigned(UINT64_MAX)), UINT64_MAX);
  EXPECT_THROW((void)static_cast<std::uint64_t>(Quad::LeftShift(Quad::One, 64)), std::domain_error);
}

TEST(Quad, ArithmeticTruncates) {
  EXPECT_EQ(Quad(3) + Quad(5), Quad(8));
  // The full significand is 0xAAAAAAAAAAAAAAAA with its leading one implied. Rounding would make
  // the last digit B.
  ExpectBits(Quad(1) / Quad(3), 0x2AAAAAAAAAAAAAAAULL, -65);
  EXPECT_EQ(Quad(2) / Quad(2), Quad::One);
  EXPECT_EQ(Quad(6) * Quad(7), Quad(42));
  EXPECT_EQ(Quad(7) - Quad(7), Quad::Zero);
  EXPECT_EQ(Quad::Zero - Quad(7), Quad(-7));
  EXPECT_EQ(Quad(2) - Quad(7), Quad(-5));
  EXPECT_EQ(Quad(-2) + Quad(7), Quad(5));
  // The remainder takes the sign of the dividend: -7 is -2 * 3 - 1.
  EXPECT_EQ(Quad(-7) % Quad(3), Quad(-1));
  // Doubles near 1e20 lie 2^14 = 16384 apart, so the operands are neighbours and their difference
  // must come out exact.
  EXPECT_EQ(Quad(1e20) - Quad(1e20 - 16384), Quad(16384));
}

TEST(Quad, AdditionAcrossExponentGaps) {
  Quad big = Quad::One;
  // Shifted by 64 places, the smaller operand has no bits left within the significand.
  EXPECT_EQ(big + Quad::RightShift(Quad::One, 64), big);
  // With a gap of exactly 63 the smaller operand adds one to the significand.
  ExpectBits(big + Quad::RightShift(Quad::One, 63), 1, -63);
}

TEST(Quad, MultiplicationKeepsThreePartialProducts) {
  // (2^64 - 1)^2: the exact high word is 2^64 - 2; the formula without the low product gives less.
  Quad all = Quad::FromBits(0x7FFFFFFFFFFFFFFFULL, 0);
  Quad product = all * all;
  EXPECT_EQ(product.Exponent(), 64);
  // With the implied leading one this is 2^64 - 3, one less than the exact high word.
  EXPECT_EQ(product.SignificandBits(), 0x7FFFFFFFFFFFFFFDULL);
}

TEST(Quad, MultiplicationAgreesAcrossExponentRanges) {
  // Small exponents take the quick path, large ones the range-tested one: same sums, same bits.
  constexpr std::int64_t kSplit = std::int64_t{1} << 61;
  // The exponents of both products add up to 2^61 + 7, and the last pattern has the sign bit set,
  // so a negative operand is covered as well.
  for (std::uint64_t bits : {0x0ULL, 0x123456789ABCDEF0ULL, 0xFFFFFFFFFFFFFFFFULL}) {
    Quad quick = Quad::FromBits(bits, kSplit - 1) * Quad::FromBits(0x5555555555555555ULL, 8);
    Quad tested = Quad::FromBits(bits, kSplit + 7) * Quad::FromBits(0x5555555555555555ULL, 0);
    EXPECT_EQ(quick.SignificandBits(), tested.SignificandBits());
    EXPECT_EQ(quick.Exponent(), tested.Exponent());
  }
  // Adding with and without a carry out of the significand.
  EXPECT_EQ(Quad(3) + Quad(1), Quad(4));
  EXPECT_EQ(Quad(-3) + Quad(-1), Quad(-4));
  EXPECT_EQ(Quad(5) + Quad(1), Quad(6));
  EXPECT_EQ(Quad::MaxValue + Quad::RightShift(Quad::MaxValue, 1), Quad::PositiveInfinity);
}

TEST(Quad, SpecialValues) {
  EXPECT_EQ(Quad::MaxValue + Quad::MaxValue, Quad::PositiveInfinity);
  EXPECT_EQ(Quad::MaxValue * Quad(-2), Quad::NegativeInfinity);
  EXPECT_EQ(Quad::Epsilon / Quad(2), Quad::Zero);
  EXPECT_EQ(Quad(5) / Quad::Zero, Quad::PositiveInfinity);
  EXPECT_EQ(Quad(-5) / Quad::Zero, Quad::NegativeInfinity);
  EXPECT_TRUE(Quad::IsNaN(Quad::Zero / Quad::Zero));
  EXPECT_EQ(-Quad::PositiveInfinity, Quad::NegativeInfinity);
  // The infinities differ by more than a sign bit: negative infinity has significand bits 0, so
  // negation must handle them apart.
  EXPECT_EQ((-Quad::PositiveInfinity).SignificandBits(), 0u);
  EXPECT_TRUE(Quad::IsNaN(Quad::PositiveInfinity - Quad::PositiveInfinity));
  EXPECT_TRUE(Quad::IsNaN(Quad::Zero * Quad::PositiveInfinity));
  EXPECT_EQ(Quad::PositiveInfinity * Quad(-3), Quad::NegativeInfinity);
  EXPECT_EQ(Quad(3) / Quad::NegativeInfinity, Quad::Zero);
}

TEST(Quad, ComparisonsAndNaN) {
  EXPECT_FALSE(Quad::NaN == Quad::NaN);
  EXPECT_TRUE(Quad::NaN != Quad::NaN);
  EXPECT_FALSE(Quad::NaN < Quad::One);
  EXPECT_FALSE(Quad::NaN >= Quad::One);
  EXPECT_FALSE(Quad::One <= Quad::NaN);
  // NaN has to win in either position, which a single comparison would not ensure because
  // comparisons with NaN are false.
  EXPECT_TRUE(Quad::IsNaN(Quad::Max(Quad::NaN, Quad::One)));
  EXPECT_TRUE(Quad::IsNaN(Quad::Max(Quad::One, Quad::NaN)));
  EXPECT_TRUE(Quad::NegativeInfinity < Quad(-1e300));
  // For negative values the larger magnitude is the smaller number, so the exponent order is
  // reversed.
  EXPECT_TRUE(Quad(-1e300) < Quad(-1));
  EXPECT_TRUE(Quad(-2) < Quad(-1));
  EXPECT_TRUE(Quad(-1) < Quad::Zero);
  EXPECT_TRUE(Quad::Zero < Quad(1e-300));
  EXPECT_TRUE(Quad(1.5) < Quad(1.75));
  EXPECT_TRUE(Quad::MaxValue < Quad::PositiveInfinity);
  EXPECT_TRUE(Quad::PositiveInfinity <= Quad::PositiveInfinity);
  EXPECT_FALSE(Quad::PositiveInfinity < Quad::PositiveInfinity);
  // CompareTo reports NaN as equal, unlike ==, so sorting with it gives NaN no fixed place.
  EXPECT_EQ(Quad(2).CompareTo(Quad::NaN), 0);
  EXPECT_EQ(Quad(2).CompareTo(3.0), -1);
}

TEST(Quad, TruncateFractionAndShifts) {
  EXPECT_EQ(Quad::Truncate(Q(-2.5)), Quad(-2));
  // The fraction keeps the sign, so that -2 and -0.5 add up to -2.5 again.
  EXPECT_EQ(Quad::Fraction(Q(-2.5)), Q(-0.5));
  EXPECT_TRUE(Quad::IsNaN(Quad::Fraction(Quad::PositiveInfinity)));
  EXPECT_EQ(Quad::Fraction(Q(0.25)), Q(0.25));
  EXPECT_EQ(Quad::Fraction(Quad(4)), Quad::Zero);
  EXPECT_EQ(Quad(3) << 2, Quad(12));
  EXPECT_EQ(Quad(12) >> 2, Quad(3));
  EXPECT_EQ(Quad::Abs(Quad::NegativeInfinity), Quad::PositiveInfinity);
  EXPECT_EQ(Quad::Abs(Quad(-3)), Quad(3));
}

TEST(Quad, LogarithmsAndPowers) {
  EXPECT_DOUBLE_EQ(Quad::Log2(Quad(1024)), 10.0);
  EXPECT_NEAR(Quad::Log(Q(std::exp(3.0))), 3.0, 1e-12);
  EXPECT_TRUE(std::isnan(Quad::Log2(Quad(-1))));
  EXPECT_EQ(Quad::Log2(Quad::Zero), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(Quad::Pow(Quad(2), 10), Quad(1024));
  // A fractional power of a negative base has no real value; a whole odd power keeps the minus
  // sign.
  EXPECT_TRUE(Quad::IsNaN(Quad::Pow(Quad(-2), 0.5)));
  EXPECT_EQ(Quad::Pow(Quad(-2), 3), Quad(-8));
  EXPECT_EQ(Quad::Pow(Quad::Zero, -1), Quad::PositiveInfinity);
  for (Quad x : {Quad::Zero, Quad(5), Quad::PositiveInfinity, Quad::NegativeInfinity}) {
    EXPECT_EQ(Quad::Pow(x, 0), Quad::One);
  }
  // Unlike std::pow, which gives 1 here, a NaN base stays NaN.
  EXPECT_TRUE(Quad::IsNaN(Quad::Pow(Quad::NaN, 0)));
}

TEST(Quad, PowerInChunks) {
  // The exponent 2500 is worked off in chunks of 1000: first the rest, 500, then 1000 twice. Each
  // product is truncated, so the expected value is built in the same order to match bit for bit.
  Quad chunked = Quad::Pow(Q(1.07), 2500, 1000);
  Quad expected = Quad::Pow(Q(1.07), 500);
  expected.Multiply(Quad::Pow(Q(1.07), 1000));
  expected.Multiply(Quad::Pow(Q(1.07), 1000));
  EXPECT_EQ(chunked, expected);
}

TEST(Quad, PowerBeyondTheDoubleRange) {
  // 1.07^10491 leaves the double range inside the power; the result must still be right.
  for (double y : {10491.0, 20000.0, 123456.0}) {
    Quad power = Quad::Pow(Q(1.07), y);
    ASSERT_TRUE(power.IsFinite()) << y;
    // Compared through logarithms because the power itself no longer fits a double. The tolerance
    // grows with y, as an error in the logarithm of the base is multiplied by y.
    EXPECT_NEAR(Quad::Log2(power), y * std::log2(1.07), 1e-6 * y) << y;
  }
  Quad small = Quad::Pow(Q(1.07), -20000);
  EXPECT_TRUE(small.IsFinite());
  EXPECT_NEAR(Quad::Log2(small), -20000 * std::log2(1.07), 1e-2);
  EXPECT_EQ(Quad::Pow(Quad::MaxValue, 4), Quad::PositiveInfinity);
  EXPECT_EQ(Quad::Pow(Quad::Epsilon, 4), Quad::Zero);
  // The exponent is odd, so the sign must survive outside the double range too.
  EXPECT_LT(Quad::Pow(Q(-1.07), 20001), Quad::Zero);
}

TEST(Quad, Hash) {
  // Fixes the exact hash, so a change to how the bits are mixed fails here.
  EXPECT_EQ(Quad::One.GetHashCode(), 0x003E0000);
  EXPECT_EQ(std::hash<Quad>{}(Quad(3)), std::hash<Quad>{}(Quad(3)));
}

}  // namespace
}  // namespace orvik::generic
