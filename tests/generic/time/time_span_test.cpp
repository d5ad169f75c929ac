/*
 * Checks a signed duration counted in ticks, 10,000,000 to the second. Out-of-range amounts are
 * handled in two ways: factories taking floating-point numbers stop at the nearest limit, while
 * arithmetic and FromParts throw std::overflow_error. Text that is not a duration makes TryParse
 * return an empty result and Parse throw std::invalid_argument.
 */
#include "generic/time/time_span.h"

#include <cmath>

#include <gtest/gtest.h>

namespace orvik::generic {
namespace {

TEST(TimeSpan, ComponentsCarryTheSign) {
  // Negation applies to the whole span, and each component then carries the sign.
  TimeSpan span = -TimeSpan::FromParts(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), -1);
  EXPECT_EQ(span.Hours(), -2);
  EXPECT_EQ(span.Minutes(), -3);
  EXPECT_EQ(span.Seconds(), -4);
  EXPECT_EQ(span.Milliseconds(), -5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
  // 0.1 has no exact binary form, yet the tick count has to come out exact.
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
}

TEST(TimeSpan, FloatingPointAmountsSaturate) {
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(-INFINITY), TimeSpan::MinValue());
  // NaN is neither above nor below a limit, so clamping does not settle it; zero is the chosen
  // result.
  EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero());
}

TEST(TimeSpan, ArithmeticReportsOverflow) {
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
  // The smallest 64-bit value has no positive counterpart: its magnitude is one more than the
  // maximum.
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  // The number of days fits in 64 bits, but its conversion to ticks does not.
  EXPECT_THROW(TimeSpan::FromParts(INT64_MAX / 2, 0, 0, 0), std::overflow_error);
}

TEST(TimeSpan, TextRoundTrips) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // Days and fraction appear in the text when they are not zero; the fraction then has seven
  // digits.
  for (Case c : {Case{TimeSpan::Zero(), "00:00:00"}, Case{TimeSpan::FromParts(0, 1, 2, 3), "01:02:03"},
                 Case{TimeSpan::FromParts(3, 4, 5, 6) + TimeSpan(7), "3.04:05:06.0000007"},
                 Case{-TimeSpan::FromParts(0, 0, 0, 1, 500), "-00:00:01.5000000"},
                 Case{TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
                 Case{TimeSpan::MinValue(), "-10675199.02:48:05.4775808"}}) {
    EXPECT_EQ(c.span.ToString(), c.text);
    if (c.span != TimeSpan::MinValue()) EXPECT_EQ(TimeSpan::TryParse(c.text), c.span) << c.text;
  }
}

TEST(TimeSpan, ParsesTheStandardDurationForms) {
  // A lone number counts days, while two parts joined by a colon are hours and minutes.
  EXPECT_EQ(TimeSpan::Parse(" 2 "), TimeSpan::FromDays(2));
  EXPECT_EQ(TimeSpan::Parse("1:30"), TimeSpan::FromMinutes(90));
  // The minus covers everything after it, fraction included: one day, twelve hours and a quarter
  // second, all negative.
  EXPECT_EQ(TimeSpan::Parse("-1.12:00:00.25"), -(TimeSpan::FromHours(36) + TimeSpan::FromMilliseconds(250)));
  // Fields past their range are refused and not carried over: 24:00 does not become one day.
  for (const char* text : {"", "-", "24:00", "1:60", "1:2:60", "1.", "1:2:3.", "1:2:3x", "1:2:3:4", "a"}) {
    EXPECT_FALSE(TimeSpan::TryParse(text)) << text;
  }
  EXPECT_THROW(TimeSpan::Parse("soon"), std::invalid_argument);
}

}  // namespace
}  // namespace orvik::generic
