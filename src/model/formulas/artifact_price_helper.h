// Artifact prices as the shop and the local server both charge them: levels bought from a level,
// the most levels a budget buys, the next artifact, a reroll, and the refund of a reset.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "generic/enums/enums.h"
#include "model/artifacts/artifact_data.h"

namespace orvik::config {
class IArtifactsConfig;
}

namespace orvik::model {

// The upgrade steps of the artifact screen; the value is the number of levels a step adds.
ORVIK_ENUM(ArtifactCostStep, std::int32_t, Undefined = 0, One = 1, Ten = 10, TwentyFive = 25, Hundred = 100,
           Thousand = 1000, Maximum = 2147483647)

namespace artifact_cost_step {
std::string MakeString(ArtifactCostStep step);
ArtifactCostStep Next(ArtifactCostStep step);
}  // namespace artifact_cost_step

namespace artifact_price {

// The price from currentLevel (exclusive) to targetLevel (inclusive); -1 for an unknown artifact.
std::int64_t GetCostForUpgrade(const config::IArtifactsConfig& config, std::int32_t artifactId,
                               std::int32_t currentLevel, std::int32_t targetLevel);
// The price of the highest level within costLimit, that level in `level`; the price of one level
// when even that is beyond the limit (level stays current); 0 when nothing is left to buy; -1 for an
// unknown artifact.
std::int64_t GetCostForMaxUpgrade(const config::IArtifactsConfig& config, std::int32_t artifactId,
                                  std::int32_t currentLevel, std::int64_t costLimit, std::int32_t& level);
// What the next artifact paid in that currency costs, by the number of owned ones of that currency.
std::int64_t GetCostForNextArtifact(const config::IArtifactsConfig& config,
                                    std::span<const ArtifactData> owned, std::int32_t currencyLootId);
std::int64_t GetRerollCost(const config::IArtifactsConfig& config, std::span<const ArtifactData> owned,
                           std::int32_t currencyLootId);
// 75 % of what was spent on the owned, visible artifacts, rounded down, per currency loot id.
std::map<std::int32_t, std::int64_t> CalculateRefund(const config::IArtifactsConfig& config,
                                                     std::span<const ArtifactData> owned);

}  // namespace artifact_price
}  // namespace orvik::model
