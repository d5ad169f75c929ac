#include "ui/models/date_utils.h"

#include <gtest/gtest.h>

#include "generic/time/time_span.h"

namespace orvik::ui {
namespace {

using generic::DateTime;
using generic::TimeSpan;

TEST(DateUtils, FreshnessFallsByItsThresholdsAndAnUnsetDateIsTheOldest) {
  const DateTime now(2026, 6, 1, 12, 0);
  struct Case {
    TimeSpan ago;
    int grade;
    const char* key;
  } cases[] = {
      {TimeSpan::FromSeconds(29.9), 10, "CLAN_PROFILE_TIME_LAST_ENTRANCE_001"},
      {TimeSpan::FromSeconds(-5), 10, "CLAN_PROFILE_TIME_LAST_ENTRANCE_001"},
      {TimeSpan::FromSeconds(30), 9, "CLAN_PROFILE_TIME_LAST_ENTRANCE_01"},
      {TimeSpan::FromMinutes(30), 8, "CLAN_PROFILE_TIME_LAST_ENTRANCE_02"},
      {TimeSpan::FromHours(24), 5, "CLAN_PROFILE_TIME_LAST_ENTRANCE_05"},
      {TimeSpan::FromDays(20) + TimeSpan::FromHours(23), 2, "CLAN_PROFILE_TIME_LAST_ENTRANCE_08"},
      {TimeSpan::FromDays(21), 1, "CLAN_PROFILE_TIME_LAST_ENTRANCE_09"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(date_utils::GetFreshness(now - c.ago, now), c.grade) << c.ago.TotalSeconds();
    EXPECT_EQ(date_utils::GetFreshnessLocalizationKey(now - c.ago, now), c.key) << c.ago.TotalSeconds();
  }
  EXPECT_EQ(date_utils::GetFreshness(DateTime::MinValue(), now), 1);
  EXPECT_EQ(date_utils::GetFreshnessLocalizationKey(0), "CLAN_PROFILE_TIME_LAST_ENTRANCE_09");
}

TEST(DateUtils, DatesAreWrittenInTheLanguagesOwnWords) {
  // Noon keeps the day the same in any time zone the machine may be set to.
  const DateTime day(2026, 3, 5, 12, 0);
  EXPECT_EQ(date_utils::FormatLocalDate(day, "en-US"), "05 March 2026");
  EXPECT_EQ(date_utils::FormatLocalDate(day, "de-DE"), "05 März 2026");
  EXPECT_EQ(date_utils::FormatLocalDate(day, ""), "03/05/2026") << "no culture: the invariant form";
  const std::string both = date_utils::FormatLocalTime(day, false, "en-US");
  EXPECT_NE(both.find(", 05 March 2026"), std::string::npos) << both;
  EXPECT_EQ(date_utils::FormatLocalTime(day, true, "en-US").find(','), std::string::npos);
}

}  // namespace
}  // namespace orvik::ui
