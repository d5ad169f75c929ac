/*
 * Sorts the time between two moments into a freshness grade and turns a grade into the text key
 * that describes it. The grade's number ties the two halves together: one function picks it from a
 * table of thresholds, the other uses it as an index into a table of keys, so the enum's values
 * and the order of the keys must change together. The overload taking two dates chains both steps.
 */
#include "ui/models/date_utils.h"

#include <array>

#include "generic/time/time_span.h"

namespace orvik::ui::date_utils {

using generic::DateTime;
using generic::TimeSpan;

Freshness GetFreshness(DateTime dt, DateTime now) {
  // An unset `now` would otherwise give a negative span and come out as JustNow.
  if (dt == DateTime::MinValue() || now == DateTime::MinValue()) return Freshness::VeryOld;
  const TimeSpan since = now - dt;
  struct Step {
    TimeSpan atLeast;
    Freshness grade;
  };
  // Longest first, because the first threshold met wins: 36 hours misses 48, meets 24 and grades
  // as Day.
  static const std::array<Step, 9> steps{{{TimeSpan::FromDays(21), Freshness::VeryOld},
                                          {TimeSpan::FromDays(12), Freshness::Old},
                                          {TimeSpan::FromDays(7), Freshness::Week},
                                          {TimeSpan::FromHours(48), Freshness::FewDays},
                                          {TimeSpan::FromHours(24), Freshness::Day},
                                          {TimeSpan::FromMinutes(120), Freshness::FewHours},
                                          {TimeSpan::FromMinutes(60), Freshness::Hour},
                                          {TimeSpan::FromMinutes(30), Freshness::HalfHour},
                                          {TimeSpan::FromSeconds(30), Freshness::FewMinutes}}};
  for (const Step& step : steps)
    if (since >= step.atLeast) return step.grade;
  // A `dt` later than `now` gives a negative span, meets no threshold and ends here too.
  return Freshness::JustNow;
}

std::string_view GetFreshnessLocalizationKey(Freshness freshness) {
  static constexpr std::array<std::string_view, 11> keys{
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_09", "CLAN_PROFILE_TIME_LAST_ENTRANCE_09",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_08", "CLAN_PROFILE_TIME_LAST_ENTRANCE_07",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_06", "CLAN_PROFILE_TIME_LAST_ENTRANCE_05",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_04", "CLAN_PROFILE_TIME_LAST_ENTRANCE_03",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_02", "CLAN_PROFILE_TIME_LAST_ENTRANCE_01",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_001"};
  const auto grade = static_cast<std::int32_t>(freshness);
  if (grade < static_cast<std::int32_t>(Freshness::Old) ||
      grade > static_cast<std::int32_t>(Freshness::JustNow))
    return keys[static_cast<std::int32_t>(Freshness::VeryOld)];
  return keys[static_cast<std::size_t>(grade)];
}

std::string_view GetFreshnessLocalizationKey(DateTime dt, DateTime now) {
  return GetFreshnessLocalizationKey(GetFreshness(dt, now));
}

}  // namespace orvik::ui::date_utils
