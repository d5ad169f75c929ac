/*
 * Reads the server's achievement statistics from a JSON list, keeping their order, and prints one
 * as text.
 */
#include "model/achievements/achievement_stat.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::vector<AchievementStat> AchievementStat::Parse(const Json& list) {
  std::vector<AchievementStat> stats;
  if (!list.IsArray()) return stats;
  for (const Json& item : list.AsArray()) {
    if (!item.IsObject()) continue;
    AchievementStat stat;
    stat.ID = dict::GetInt(item, "config_id");
    // Drops the element before its other fields are read. Repeated ids are not merged: two
    // elements yield two records.
    if (stat.ID <= 0) continue;
    stat.Pending = dict::GetBool(item, "pending");
    stat.Progress = dict::GetQuad(item, "actual_progress");
    stats.push_back(stat);
  }
  return stats;
}

std::string AchievementStat::ToString() const { return std::to_string(ID) + ":" + Progress.ToString(); }

}  // namespace orvik::model
