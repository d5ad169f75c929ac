/*
 * Checks how large amounts are shortened for display, with grouped digits and a symbol or with a
 * mantissa and exponent, and how such text is parsed back. The plain form allows up to five digits
 * before the symbol and the cut form up to three; past the last permitted symbol the output turns
 * scientific. That limit is static state shared by the tests, so the fixture restores it after
 * each one.
 */
#include "generic/numbers/big_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace orvik::generic {
namespace {

struct Short {
  double value;
  bool cut;
  const char* text;
};

class BigNumberTest : public testing::Test {
 protected:
  void TearDown() override { BigNumber::SymbolLimit = BigNumber::LastSymbol; }
};

TEST_F(BigNumberTest, Suffixes) {
  // Below 100,000 the amount is rounded and written whole; above that it is truncated, so
  // 1,234,567 gives 1,234K. The cut form shows 1.2 million as 1,2M. The last symbol, *, stands for
  // 10^63: 1e67 is still 10,000*, but 1e68 would need six digits.
  for (Short s : {Short{0, false, "0"},           Short{999, false, "999"},
                  Short{999.4, false, "999"},     Short{999.5, false, "1,000"},
                  Short{1000, false, "1,000"},    Short{99999, false, "99,999"},
                  Short{100000, false, "100K"},   Short{1234567, false, "1,234K"},
                  Short{1234567, true, "1,2M"},   Short{12345678, false, "12,345K"},
                  Short{12345678, true, "12,3M"}, Short{123456789, false, "123M"},
                  Short{123456789, true, "123M"}, Short{1e15, false, "1,000T"},
                  Short{1e18, false, "1,000q"},   Short{1e21, false, "1,000Q"},
                  Short{1e67, false, "10,000*"},  Short{1e68, false, "1.0E+68"},
                  Short{1e66, true, "1.0E+66"},   Short{1e65, true, "100*"}}) {
    EXPECT_EQ(BigNumber::ShortenToString(s.value, false, s.cut), s.text) << s.value << (s.cut ? " cut" : "");
  }
}

TEST_F(BigNumberTest, ScientificDisplay) {
  EXPECT_EQ(BigNumber::ShortenToString(1234.0, true), "1.2E+3");
  EXPECT_EQ(BigNumber::ShortenToString(1250.0, true), "1.3E+3");  // half away from zero
  // The mantissa 9.99999 rounds up to 10.0, which carries into the exponent.
  EXPECT_EQ(BigNumber::ShortenToString(999999.0, true), "1.0E+6");
  EXPECT_EQ(BigNumber::ShortenToString(999.0, true), "999");
  // With a limit of 2, M is the last symbol: 99,999M still fits, while 123,456M has too many
  // digits and turns scientific.
  BigNumber::SymbolLimit = 2;
  EXPECT_EQ(BigNumber::ShortenToString(123456789.0), "123M");
  EXPECT_EQ(BigNumber::ShortenToString(99999999999.0), "99,999M");
  EXPECT_EQ(BigNumber::ShortenToString(1.23456789e11), "1.2E+11");
  EXPECT_EQ(BigNumber::ShortenToString(1e9, false, true), "1.0E+9");
}

TEST_F(BigNumberTest, GroupedWritesTheWholeAmountWithItsThousandsSeparated) {
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {999, "999"}, {1000, "1,000"}, {12500, "12,500"}, {1234567.6, "1,234,568"},
      {-4200, "-4,200"}, {NAN, "0"}};
  for (auto [value, text] : cases) EXPECT_EQ(BigNumber::Grouped(value), text) << value;
}

TEST_F(BigNumberTest, Overloads) {
  // For the 32-bit overload, true does not bring the scientific form, as it does for the 64-bit
  // one.
  EXPECT_EQ(BigNumber::ShortenToString(std::int32_t{2147483647}, true), "2,147M");
  EXPECT_EQ(BigNumber::ShortenToString(std::int64_t{1234}, true), "1.2E+3");
  EXPECT_EQ(BigNumber::ShortenToString(Quad(100000)), "100K");
  EXPECT_EQ(BigNumber::ShortenToString(Quad::Parse("1.5E+400")), "1.5E+400");
  EXPECT_EQ(BigNumber::ShortenToString(Quad::PositiveInfinity), "Infinity");
  EXPECT_EQ(BigNumber::ShortenToString(Quad::NaN), "NaN");
}

TEST_F(BigNumberTest, NegativeAmountsKeepTheirDigits) {
  EXPECT_EQ(BigNumber::ShortenToString(-99.0), "-99");
  EXPECT_EQ(BigNumber::ShortenToString(-1234.0), "-1,234");
  EXPECT_EQ(BigNumber::ShortenToString(-123456.0), "-123K");
  // An amount that rounds to zero drops its minus sign.
  EXPECT_EQ(BigNumber::ShortenToString(-0.2), "0");
  EXPECT_EQ(BigNumber::ShortenToString(Quad(-1234567)), "-1,234K");
}

TEST_F(BigNumberTest, IntersperseAndParse) {
  EXPECT_EQ(BigNumber::IntersperseFromRight("1234", 3, ','), "1,234");
  // A separator also goes in front when the length is a multiple of the group size. A size of 0
  // changes nothing, and -1 groups as 1 would.
  EXPECT_EQ(BigNumber::IntersperseFromRight("123", 3, ','), ",123");
  EXPECT_EQ(BigNumber::IntersperseFromRight("123", 0, ','), "123");
  EXPECT_EQ(BigNumber::IntersperseFromRight("123", -1, ','), ",1,2,3");
  EXPECT_DOUBLE_EQ(BigNumber::Parse("1,234K"), 1234000);
  // Commas carry no value for Parse, so this is 12 followed by M, or 12,000,000.
  EXPECT_DOUBLE_EQ(BigNumber::Parse("1,2M"), 12000000);
  EXPECT_DOUBLE_EQ(BigNumber::Parse("1.5E+20"), 1.5e20);
  EXPECT_DOUBLE_EQ(BigNumber::Parse("999"), 999);
  EXPECT_THROW(BigNumber::Parse("x"), std::invalid_argument);
}

}  // namespace
}  // namespace orvik::generic
