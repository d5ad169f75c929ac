/*
 * Folds repeated upgrades of one artifact into one record and converts such a record to and from
 * its JSON body.
 */
#include "model/artifacts/artifact_upgrade_data.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace orvik::model {

using generic::Json;

bool ArtifactUpgradeData::Merge(const ArtifactUpgradeData& other) {
  if (ConfigId != other.ConfigId || Delta != other.Delta) return false;
  // Level 5 at cost 100 merged with level 6 at cost 120, once each, gives level 6, cost 220, times
  // 2.
  Level = std::max(Level, other.Level);
  if (__builtin_add_overflow(Cost, other.Cost, &Cost)) Cost = std::numeric_limits<std::int64_t>::max();
  if (__builtin_add_overflow(Times, other.Times, &Times)) Times = std::numeric_limits<std::int32_t>::max();
  return true;
}

Json ArtifactUpgradeData::Serialize() const {
  Json body;
  body.Set("cost", Cost);
  body.Set("level", Level);
  body.Set("times", Times);
  return body;
}

std::optional<ArtifactUpgradeData> ArtifactUpgradeData::Parse(std::int32_t configId, const Json& body) {
  const std::int64_t* cost = body["cost"].IfInt();
  const std::int64_t* level = body["level"].IfInt();
  const std::int64_t* times = body["times"].IfInt();
  if (!cost || !level || !times) return std::nullopt;
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Checked before the casts below, which would silently change a number that does not fit 32
  // bits.
  if (*level < kMin || *level > kMax || *times < kMin || *times > kMax) return std::nullopt;
  // The body holds no step, so Delta becomes 0 and the record merges only with others whose Delta
  // is 0.
  ArtifactUpgradeData data(configId, static_cast<std::int32_t>(*level), 0, *cost);
  data.Times = static_cast<std::int32_t>(*times);
  return data;
}

}  // namespace orvik::model
