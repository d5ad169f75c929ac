// Which mob stands at the fighting spot: the special kinds first, then a normal mob or the boss.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/obstacles/obstacle_stats.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::config {
class IMobsConfig;
}  // namespace orvik::config

namespace orvik::model {
class IRandomGenerator;
}  // namespace orvik::model

namespace orvik::core {

// The mob ids a level may show; a special list that is absent offers no such kind.
struct ObstaclePools {
  std::vector<std::int32_t> NormalMobs;
  std::vector<std::int32_t> Bosses;
  std::optional<std::vector<std::int32_t>> PrimalMobs;
  std::optional<std::vector<std::int32_t>> Chests;
};

// What the choice reads besides the pools: the config, the generator and the chances of special kinds.
struct ObstacleChoiceContext {
  const config::IMobsConfig* Mobs = nullptr;
  model::IRandomGenerator* Random = nullptr;
  double PrimalMobProbability = 0;
  double TreasureChestProbability = 0;
  ObstacleScaling Scaling;
};

// The special kind offered on a level: a primal mob when the seeded check of the level passes, else a
// chest on a fresh draw. `allowed` is a set of SpecialMobType flags.
SpecialMobType GetSpecialMobType(std::int32_t levelNumber, std::int32_t allowed,
                                 const ObstacleChoiceContext& context);

// A primal mob or a chest, or none when neither may appear or its pool has no usable id.
std::unique_ptr<model::Obstacle> GetSpecialObstacle(std::int32_t level, std::int32_t maxLevel,
                                                    const ObstaclePools& pools, bool isBossLevel,
                                                    bool startMob, const ObstacleChoiceContext& context);

// A normal mob, or the boss on a boss level at or past maxLevel; none when the pool has no usable id.
std::unique_ptr<model::Obstacle> GetNormalObstacle(std::int32_t level, std::int32_t maxLevel,
                                                   const ObstaclePools& pools, bool isBossLevel,
                                                   const ObstacleChoiceContext& context);

}  // namespace orvik::core
