/*
 * Checks a calendar moment stored as a count of ticks, 10,000 to the millisecond, starting at 0
 * for the first day of year 1. The tests cover its fields, limits, month arithmetic, Unix time,
 * and text in both directions. Leaving the years 1 to 9999 throws std::out_of_range; for text,
 * TryParse returns an empty optional and Parse throws std::invalid_argument. Adding a TimeSpan
 * reaches single ticks, finer than the constructor's milliseconds.
 */
#include "generic/time/date_time.h"

#include <gtest/gtest.h>

namespace orvik::generic {
namespace {

TEST(DateTime, CalendarFieldsRoundTripAcrossTheRange) {
  struct Case {
    int year, month, day;
    DayOfWeek weekDay;
  };
  // The dates take in both ends of the range, the Unix epoch and the leap day of 2000, a century
  // year that has one because 400 divides it.
  for (Case c : {Case{1, 1, 1, DayOfWeek::Monday}, Case{1970, 1, 1, DayOfWeek::Thursday},
                 Case{2000, 2, 29, DayOfWeek::Tuesday}, Case{2024, 5, 3, DayOfWeek::Friday},
                 Case{9999, 12, 31, DayOfWeek::Friday}}) {
    DateTime moment(c.year, c.month, c.day, 13, 4, 5, 678);
    EXPECT_EQ(moment.Year(), c.year);
    EXPECT_EQ(moment.Month(), c.month);
    EXPECT_EQ(moment.Day(), c.day);
    EXPECT_EQ(moment.Hour(), 13);
    EXPECT_EQ(moment.Minute(), 4);
    EXPECT_EQ(moment.Second(), 5);
    EXPECT_EQ(moment.Millisecond(), 678);
    EXPECT_EQ(moment.WeekDay(), c.weekDay) << c.year;
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // The last millisecond spans 10,000 ticks, so its first tick plus 9999 is the final one.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTime, RejectsMomentsOutsideTheCalendar) {
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  // 1900 is divisible by 100 but not by 400, so it has no February 29.
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 12, 31), std::out_of_range);
  EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
  // Zero ticks plus the largest span still fits in 64 bits, so a check for integer overflow alone
  // would miss that the sum lies past the last moment.
  EXPECT_THROW(DateTime::MinValue() + TimeSpan::MaxValue(), std::out_of_range);
}

TEST(DateTime, MonthsClipTheDay) {
  // February 2024 has 29 days, so day 31 is cut to 29 and does not spill into March.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 3, 15, 6).AddMonths(-3), DateTime(2023, 12, 15, 6));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(DateTime, UnixTimeCountsFrom1970AndTruncatesTowardZero) {
  EXPECT_EQ(DateTime(1970, 1, 2).ToUnixSeconds(), 86400);
  // This is half a second before the epoch: -0.5 truncates to 0, where rounding down would give
  // -1.
  EXPECT_EQ((DateTime(1969, 12, 31, 23, 59, 59, 500)).ToUnixSeconds(), 0);
  EXPECT_EQ(DateTime::FromUnixSeconds(1714749429), DateTime(2024, 5, 3, 15, 17, 9));
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1714749429123).Millisecond(), 123);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
}

TEST(DateTime, PrintsTheRoundTripFormAndPatterns) {
  // 45 milliseconds are 450,000 ticks, and six more make 450,006, printed as the seven digits
  // 0450006.
  DateTime moment = DateTime(2024, 5, 3, 15, 17, 9, 45) + TimeSpan(6);
  EXPECT_EQ(moment.ToString(), "2024-05-03T15:17:09.0450006Z");
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01T00:00:00.0000000Z");
  // Case matters in patterns: MM is the month and mm the minute, while hh is the twelve-hour
  // clock, so 15 prints as 03.
  EXPECT_EQ(moment.Format("yyyy_MM_hh_mm_ss"), "2024_05_03_17_09");
  EXPECT_EQ(moment.Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'"), "Fri, 03 May 2024 15:17:09 GMT");
  // The backslash makes the first f a literal letter; the fff after it prints the milliseconds.
  EXPECT_EQ(moment.Format("dddd d MMMM yy h:m tt \\f fff"), "Friday 3 May 24 3:17 PM f 045");
  // One or two y's print the year within its century, 5 and 05; longer runs give the full year,
  // padded with zeros to their length.
  EXPECT_EQ(DateTime(2005, 1, 2).Format("y yy yyy yyyyy K zzz"), "5 05 2005 02005 Z +00:00");
}

TEST(DateTime, ParsesTheInvariantForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const DateTime afternoon(2024, 5, 3, 15, 17, 9);
  // An offset is subtracted to reach UTC: 17:17 at +02:00 is 15:17, and the last case falls back
  // into the previous year. Fraction digits past the seventh are cut, not rounded, so .12345678
  // gives 1234567 ticks. Dates with slashes put the month first, and 12:00 AM is midnight.
  for (Case c : {
           Case{"2024-05-03", DateTime(2024, 5, 3)},
           Case{"  2024-05-03T15:17:09  ", afternoon},
           Case{"2024-05-03 15:17:09", afternoon},
           Case{"2024-05-03T15:17:09.5Z", afternoon + TimeSpan::FromMilliseconds(500)},
           Case{"2024-05-03T15:17:09.12345678Z", afternoon + TimeSpan(1234567)},
           Case{"2024-05-03T17:17:09+02:00", afternoon},
           Case{"2024-05-03T10:17:09-0500", afternoon},
           Case{"2024-05-03T15:17", DateTime(2024, 5, 3, 15, 17)},
           Case{"5/3/2024", DateTime(2024, 5, 3)},
           Case{"5/3/2024 3:17:09 PM", afternoon},
           Case{"5/3/2024 12:00 AM", DateTime(2024, 5, 3)},
           Case{"Fri, 03 May 2024 15:17:09 GMT", afternoon},
           Case{"May 3, 2024", DateTime(2024, 5, 3)},
           Case{"3 may 2024 15:17:09", afternoon},
           Case{"2024-01-01T00:30:00+01:00", DateTime(2023, 12, 31, 23, 30)},
       }) {
    std::optional<DateTime> parsed = DateTime::TryParse(c.text);
    // ASSERT leaves the test here on failure, so the empty optional is not dereferenced on the
    // next line.
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
  // Single-digit fields and a few odd ticks show that printing and parsing lose neither padding
  // nor precision.
  DateTime odd = DateTime(1, 2, 3, 4, 5, 6) + TimeSpan(7);
  EXPECT_EQ(DateTime::Parse(odd.ToString()), odd);
}

TEST(DateTime, RejectsWhatIsNotADate) {
  // Some of these are well formed yet have no valid moment: midnight of the first day at +01:00
  // lies before the range in UTC, and 23:00 of the last day at -02:00 lies after it. Hour 13 does
  // not go with PM.
  for (const char* text :
       {"", "   ", "2024-13-01", "2024-02-30", "2024-05-03T", "2024-05-03T25:00", "2024-05-03 15:17 extra",
        "3/5", "13/1/2024 1:00 PM", "Foo 3, 2024", "0001-01-01T00:00:00+01:00", "9999-12-31T23:00:00-02:00",
        "20240-01-01", "5/3/2024 13:00 PM", "2024-05-03T10:00+15:00"}) {
    EXPECT_FALSE(DateTime::TryParse(text)) << text;
  }
  EXPECT_THROW(DateTime::Parse("yesterday"), std::invalid_argument);
}

}  // namespace
}  // namespace orvik::generic
