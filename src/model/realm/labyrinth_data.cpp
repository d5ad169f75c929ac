/*
 * Reads a labyrinth reply into one record stamped with the caller's time, and tells which states
 * are fights.
 */
#include "model/realm/labyrinth_data.h"

#include <cmath>
#include <limits>

#include "model/json/dict_reads.h"

namespace orvik::model {

bool IsBoss(LabyrinthState state) {
  const auto value = static_cast<std::int32_t>(state);
  // The chest, 3, lies between the fights and is left out; 11 or 42 is no fight either.
  return value == 2 || (value >= 4 && value <= 10);
}

namespace {

std::int64_t Saturated(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(value);
}

}  // namespace

LabyrinthData LabyrinthData::Parse(const generic::Json& data, const generic::DateTime& time) {
  LabyrinthData labyrinth;
  labyrinth.Timestamp = time;
  labyrinth.Level = dict::GetInt(data, "level");
  labyrinth.SavedLevel = dict::GetInt(data, "saved_level");
  labyrinth.Score = Saturated(dict::GetDouble(data, "points"));
  labyrinth.BossId = dict::GetInt(data, "boss_id");
  // The cast checks nothing, so a number without a named state is kept as it came.
  labyrinth.State = static_cast<LabyrinthState>(dict::GetInt(data, "state"));
  labyrinth.ConfigId = dict::GetInt(data, "config_id");
  labyrinth.Siege = SiegeBaseData::Parse(dict::GetObject(data, "current_boss"));
  labyrinth.CreatedAt = dict::GetUniversalTime(data, "created_at");
  return labyrinth;
}

}  // namespace orvik::model
