/*
 * Checks a manual and a system clock, calendar arithmetic on days and weeks, and a marker that
 * reports changes. The manual clock keeps a wall time, which can be set or moved either way, and
 * an elapsed time that does not go back. The calendar functions take the moment as an argument, so
 * their tests give the same result on any day.
 */
#include <gtest/gtest.h>

#include "generic/time/calendar.h"
#include "generic/time/clock.h"
#include "generic/time/time_stamp.h"

namespace orvik::generic {
namespace {

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
  VirtualClock clock(DateTime(2024, 5, 3, 12));
  const IClock& reader = clock;
  EXPECT_EQ(reader.UtcNow(), DateTime(2024, 5, 3, 12));
  clock.Advance(TimeSpan::FromSeconds(90));
  EXPECT_EQ(reader.UtcNow(), DateTime(2024, 5, 3, 12, 1, 30));
  EXPECT_EQ(reader.SinceStart(), TimeSpan::FromSeconds(90));
  // Setting the wall clock back does not run the steady clock backward.
  clock.Set(DateTime(2020, 1, 1));
  clock.Advance(TimeSpan::FromSeconds(-5));
  EXPECT_EQ(reader.UtcNow(), DateTime(2019, 12, 31, 23, 59, 55));
  // Advancing by minus five seconds moved the wall time to 23:59:55 but left the elapsed time
  // alone.
  EXPECT_EQ(reader.SinceStart(), TimeSpan::FromSeconds(90));
}

TEST(Clock, SystemClockReadsTheRealTime) {
  SystemClock clock;
  EXPECT_GT(clock.UtcNow(), DateTime(2024, 1, 1));
  TimeSpan first = clock.SinceStart();
  // Two quick reads may return the same value, so equality has to pass.
  EXPECT_GE(clock.SinceStart(), first);
}

TEST(Calendar, DaysAndWeeks) {
  using namespace calendar;
  const DateTime wednesday(2024, 5, 1, 15, 30);
  const DateTime sunday(2024, 5, 5, 8);
  const DateTime monday(2024, 4, 29, 9);
  EXPECT_EQ(BeginOfDay(wednesday), DateTime(2024, 5, 1));
  // The end of a day is its last tick, not the next midnight.
  EXPECT_EQ(EndOfDay(wednesday), DateTime(2024, 5, 2) - TimeSpan(1));
  EXPECT_EQ(Yesterday(wednesday), DateTime(2024, 4, 30));
  // The same day counts for Next, which gives its midnight; Tuesday is therefore six days ahead.
  EXPECT_EQ(Next(wednesday, DayOfWeek::Wednesday), DateTime(2024, 5, 1));
  EXPECT_EQ(Next(wednesday, DayOfWeek::Tuesday), DateTime(2024, 5, 7));
  EXPECT_EQ(Previous(wednesday, DayOfWeek::Thursday), DateTime(2024, 4, 25));
  EXPECT_EQ(BeginOfWeek(monday), DateTime(2024, 4, 29));
  // Weeks begin on Monday, so a Sunday belongs to the week that started six days earlier.
  EXPECT_EQ(BeginOfWeek(sunday), DateTime(2024, 4, 29));
  EXPECT_EQ(EndOfWeek(sunday), DateTime(2024, 5, 6) - TimeSpan(1));
  // 15:30 falls in the four-hour block from 12:00 to 16:00. A zero step defines no blocks and
  // leaves the moment unchanged.
  EXPECT_EQ(Truncate(wednesday, TimeSpan::FromHours(4)), DateTime(2024, 5, 1, 12));
  EXPECT_EQ(Truncate(wednesday, TimeSpan::Zero()), wednesday);
}

TEST(Calendar, SecondsUntilExpired) {
  using calendar::SecondsUntilExpired;
  const DateTime now(2024, 5, 1);
  // -1 means that no expiry is set, which keeps it apart from 0, already expired.
  EXPECT_EQ(SecondsUntilExpired(now, std::nullopt), -1);
  EXPECT_EQ(SecondsUntilExpired(now, now - TimeSpan(1)), 0);
  EXPECT_DOUBLE_EQ(SecondsUntilExpired(now, now + TimeSpan::FromMilliseconds(2500)), 2.5);
}

TEST(TimeStamp, ReportsAChangeOnce) {
  TimeStamp stamp;
  EXPECT_FALSE(stamp.Check());
  stamp.Modified();
  stamp.Modified(false);
  stamp.Modified([] { return true; });
  // Three calls but two steps, because passing false records no change.
  EXPECT_EQ(stamp.Stamp, INT64_MIN + 2);
  EXPECT_TRUE(stamp.Check());
  // Check clears what it reports, so it stays false until the next change.
  EXPECT_FALSE(stamp.Check());
  // An empty function counts as no change; calling it would throw std::bad_function_call.
  stamp.Modified(std::function<bool()>());
  EXPECT_FALSE(stamp.Check());
}

}  // namespace
}  // namespace orvik::generic
