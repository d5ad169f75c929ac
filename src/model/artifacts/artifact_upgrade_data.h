// One artifact upgrade charged on the client and not yet told to the server: repeated upgrades by the
// same step travel together as one request with their count and summed cost.
#pragma once

#include <cstdint>
#include <optional>

#include "generic/json/json.h"

namespace orvik::model {

struct ArtifactUpgradeData {
  ArtifactUpgradeData() = default;
  ArtifactUpgradeData(std::int32_t configId, std::int32_t level, std::int32_t delta, std::int64_t cost)
      : ConfigId(configId), Level(level), Delta(delta), Cost(cost) {}

  std::int32_t ConfigId = 0;
  // The level after the upgrades.
  std::int32_t Level = 0;
  // The levels one upgrade adds.
  std::int32_t Delta = 0;
  std::int32_t Times = 1;
  std::int64_t Cost = 0;

  // Takes in an upgrade of the same artifact by the same step; false, and nothing changed, otherwise.
  bool Merge(const ArtifactUpgradeData& other);
  // The request body: {"cost", "level", "times"}.
  generic::Json Serialize() const;
  // The body as the server reads it back; none when a key is missing or not an integer.
  static std::optional<ArtifactUpgradeData> Parse(std::int32_t configId, const generic::Json& body);

  friend bool operator==(const ArtifactUpgradeData&, const ArtifactUpgradeData&) = default;
};

}  // namespace orvik::model
