/*
 * Checks how a past date is graded by age and how dates are written for a culture. The freshness
 * tests pass their own current time, so the machine's clock has no influence. One table covers
 * both the grade and the text key of each age, and further checks cover unset dates, unknown
 * grades and enum names. The formatting tests use noon in UTC-like terms only to hold the calendar
 * day steady across time zones.
 */
#include "ui/models/date_utils.h"

#include <gtest/gtest.h>

#include "generic/time/time_span.h"

namespace orvik::ui {
namespace {

using generic::DateTime;
using generic::TimeSpan;

TEST(DateUtils, FreshnessFallsByItsThresholdsAndAnUnsetDateIsTheOldest) {
  using date_utils::Freshness;
  const DateTime now(2026, 6, 1, 12, 0);
  struct Case {
    // Subtracted from now, so a negative span is a date in the future: -5 seconds gives 12:00:05,
    // which counts as just now.
    TimeSpan ago;
    Freshness grade;
    const char* key;
  } cases[] = {
      {TimeSpan::FromSeconds(29.9), Freshness::JustNow, "CLAN_PROFILE_TIME_LAST_ENTRANCE_001"},
      {TimeSpan::FromSeconds(-5), Freshness::JustNow, "CLAN_PROFILE_TIME_LAST_ENTRANCE_001"},
      {TimeSpan::FromSeconds(30), Freshness::FewMinutes, "CLAN_PROFILE_TIME_LAST_ENTRANCE_01"},
      {TimeSpan::FromMinutes(30), Freshness::HalfHour, "CLAN_PROFILE_TIME_LAST_ENTRANCE_02"},
      {TimeSpan::FromMinutes(119), Freshness::Hour, "CLAN_PROFILE_TIME_LAST_ENTRANCE_03"},
      {TimeSpan::FromMinutes(120), Freshness::FewHours, "CLAN_PROFILE_TIME_LAST_ENTRANCE_04"},
      {TimeSpan::FromHours(24), Freshness::Day, "CLAN_PROFILE_TIME_LAST_ENTRANCE_05"},
      {TimeSpan::FromHours(48), Freshness::FewDays, "CLAN_PROFILE_TIME_LAST_ENTRANCE_06"},
      {TimeSpan::FromDays(7), Freshness::Week, "CLAN_PROFILE_TIME_LAST_ENTRANCE_07"},
      {TimeSpan::FromDays(20) + TimeSpan::FromHours(23), Freshness::Old,
       "CLAN_PROFILE_TIME_LAST_ENTRANCE_08"},
      {TimeSpan::FromDays(21), Freshness::VeryOld, "CLAN_PROFILE_TIME_LAST_ENTRANCE_09"},
  };
  // A threshold belongs to the grade that starts there: 29.9 seconds is still JustNow and 30 is
  // FewMinutes; 119 minutes is Hour and 120 is FewHours.
  for (const Case& c : cases) {
    EXPECT_EQ(date_utils::GetFreshness(now - c.ago, now), c.grade) << c.ago.TotalSeconds();
    EXPECT_EQ(date_utils::GetFreshnessLocalizationKey(now - c.ago, now), c.key) << c.ago.TotalSeconds();
  }
  // An unset date on either side gives the oldest grade, even where the difference would come out
  // negative.
  EXPECT_EQ(date_utils::GetFreshness(DateTime::MinValue(), now), Freshness::VeryOld);
  EXPECT_EQ(date_utils::GetFreshness(now, DateTime::MinValue()), Freshness::VeryOld);
  // None and numbers without a grade, such as 11, fall back to the oldest text instead of failing.
  EXPECT_EQ(date_utils::GetFreshnessLocalizationKey(Freshness::None), "CLAN_PROFILE_TIME_LAST_ENTRANCE_09");
  EXPECT_EQ(date_utils::GetFreshnessLocalizationKey(static_cast<Freshness>(11)),
            "CLAN_PROFILE_TIME_LAST_ENTRANCE_09");
  // The grades go by their names as well as by their numbers.
  EXPECT_EQ(generic::EnumToString(Freshness::FewMinutes), "FewMinutes");
  EXPECT_EQ(generic::ParseEnum<Freshness>("HalfHour"), Freshness::HalfHour);
  EXPECT_EQ(static_cast<int>(Freshness::JustNow), 10);
}

TEST(DateUtils, DatesAreWrittenInTheLanguagesOwnWords) {
  // Noon keeps the day the same in any time zone the machine may be set to.
  const DateTime day(2026, 3, 5, 12, 0);
  EXPECT_EQ(date_utils::FormatLocalDate(day, "en-US"), "05 March 2026");
  EXPECT_EQ(date_utils::FormatLocalDate(day, "de-DE"), "05 März 2026");
  EXPECT_EQ(date_utils::FormatLocalDate(day, ""), "03/05/2026") << "no culture: the invariant form";
  const std::string both = date_utils::FormatLocalTime(day, false, "en-US");
  // Only the date part is compared, since the clock part depends on the time zone of the machine.
  EXPECT_NE(both.find(", 05 March 2026"), std::string::npos) << both;
  // With true the date is left out, and the comma that separates it goes too.
  EXPECT_EQ(date_utils::FormatLocalTime(day, true, "en-US").find(','), std::string::npos);
}

}  // namespace
}  // namespace orvik::ui
