/*
 * Checks how times map to numbered weeks and days and back again, with the offset moving the hour
 * at which both begin.
 */
#include "model/formulas/periods.h"

#include <gtest/gtest.h>

#include "generic/time/time_span.h"

namespace orvik::model::periods {
namespace {

using generic::DateTime;
using generic::TimeSpan;

TEST(PeriodsTest, WeeksBeginOnTheReferenceMondayAtTheRealmsHour) {
  struct Case {
    DateTime time;
    std::int32_t offset;
    std::int32_t period;
  };
  // This Monday starts week 500 and is day 0. The last row lies 364 days earlier, which is 52
  // weeks, hence 448.
  const DateTime monday(2026, 3, 30);
  const Case cases[] = {
      {monday, 0, 500},
      {monday - TimeSpan(1), 0, 499},
      {DateTime(2026, 4, 6), 0, 501},
      {DateTime(2026, 4, 5, 23, 59, 59), 0, 500},
      {DateTime(2026, 3, 30, 2, 59, 59), 3, 499},
      {DateTime(2026, 3, 30, 3, 0), 3, 500},
      {DateTime(2026, 4, 6, 3, 0), 3, 501},
      // A negative offset starts the week on the Sunday before in universal time.
      {DateTime(2026, 3, 29, 22, 0), -2, 500},
      {DateTime(2025, 3, 31), 0, 448},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeriodOf(c.time, c.offset), c.period) << c.time.ToString() << " offset " << c.offset;
    // The period's bounds hold the time, whatever its number.
    EXPECT_LE(PeriodStart(c.period, c.offset), c.time);
    // The start belongs to the period and the end to the next one, so neighbouring weeks neither
    // overlap nor leave a gap.
    EXPECT_GT(PeriodEnd(c.period, c.offset), c.time);
  }
  EXPECT_EQ(PeriodEnd(500, 0) - PeriodStart(500, 0), TimeSpan::FromDays(7));
}

TEST(PeriodsTest, DaysCountFromTheReferenceMondayBothWays) {
  EXPECT_EQ(DayOf(DateTime(2026, 3, 30), 0), 0);
  // Days round down, not toward zero: a minute before the reference is already day -1.
  EXPECT_EQ(DayOf(DateTime(2026, 3, 29, 23, 59), 0), -1);
  // With offset 5 the day turns at 05:00, so 04:00 on the 31st still counts as day 0.
  EXPECT_EQ(DayOf(DateTime(2026, 3, 31, 4, 0), 5), 0);
  EXPECT_EQ(DayOf(DateTime(2026, 3, 31, 5, 0), 5), 1);
  EXPECT_EQ(DayStart(1, 5), DateTime(2026, 3, 31, 5, 0));
  EXPECT_EQ(DayStart(-7, 0), DateTime(2026, 3, 23));
}

}  // namespace
}  // namespace orvik::model::periods
