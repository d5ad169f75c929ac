#include "ui/models/date_utils.h"

#include <array>

#include "generic/time/time_span.h"

namespace orvik::ui::date_utils {

using generic::DateTime;
using generic::TimeSpan;

int GetFreshness(DateTime dt, DateTime now) {
  if (dt == DateTime::MinValue() || now == DateTime::MinValue()) return 1;
  const TimeSpan since = now - dt;
  struct Step {
    TimeSpan atLeast;
    int grade;
  };
  static const std::array<Step, 9> steps{{{TimeSpan::FromDays(21), 1},
                                          {TimeSpan::FromDays(12), 2},
                                          {TimeSpan::FromDays(7), 3},
                                          {TimeSpan::FromHours(48), 4},
                                          {TimeSpan::FromHours(24), 5},
                                          {TimeSpan::FromMinutes(120), 6},
                                          {TimeSpan::FromMinutes(60), 7},
                                          {TimeSpan::FromMinutes(30), 8},
                                          {TimeSpan::FromSeconds(30), 9}}};
  for (const Step& step : steps)
    if (since >= step.atLeast) return step.grade;
  return 10;
}

std::string_view GetFreshnessLocalizationKey(int freshness) {
  static constexpr std::array<std::string_view, 11> keys{
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_09", "CLAN_PROFILE_TIME_LAST_ENTRANCE_09",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_08", "CLAN_PROFILE_TIME_LAST_ENTRANCE_07",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_06", "CLAN_PROFILE_TIME_LAST_ENTRANCE_05",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_04", "CLAN_PROFILE_TIME_LAST_ENTRANCE_03",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_02", "CLAN_PROFILE_TIME_LAST_ENTRANCE_01",
      "CLAN_PROFILE_TIME_LAST_ENTRANCE_001"};
  if (freshness < 2 || freshness > 10) return keys[1];
  return keys[freshness];
}

std::string_view GetFreshnessLocalizationKey(DateTime dt, DateTime now) {
  return GetFreshnessLocalizationKey(GetFreshness(dt, now));
}

}  // namespace orvik::ui::date_utils
