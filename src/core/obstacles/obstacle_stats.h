// Hit points, gold and model scale of an obstacle, from its level and the map it is fought on.
#pragma once

#include <cstdint>

#include "generic/numbers/quad.h"
#include "model/gameplay/gameplay_params.h"
#include "model/obstacles/obstacle.h"

namespace orvik::config {
struct MobEntry;
}  // namespace orvik::config

namespace orvik::model {
class ObstacleHPCache;
}  // namespace orvik::model

namespace orvik::core {

using generic::Quad;

// Which special obstacles may replace a normal mob; a set may allow both.
enum class SpecialMobType : std::int32_t { None = 0, PrimalMob = 1, Chest = 2 };

// The world-map kinds whose rules change how an obstacle is scaled.
inline constexpr std::int32_t kMapTypeGold = 6;
inline constexpr std::int32_t kMapTypeBottles = 7;
inline constexpr std::int32_t kMapTypeInfinity = 10;

// The values of the gameplay and map parameters that scale an obstacle.
struct ObstacleScaling {
  Quad BossHPMultiplier = Quad(1);
  Quad TreasureChestHPMultiplier = Quad(1);
  std::int32_t LevelOffset = 0;
  std::int32_t MapType = 0;
  double MapBossHPMultiplier = 1;
  double MobsHPModMultiplicative = 1;
  double MobsHPModAdditive = 0;
  double MobsGoldRewardMultiplicative = 1;
  double MobsGoldRewardAdditive = 0;
  std::int32_t LevelId = 0;
  // Hit points by level, taken once a level when given.
  model::ObstacleHPCache* Cache = nullptr;
};

using model::IsBossLevel;

// The hit-point record of an obstacle of a level; kind Chest marks a treasure chest.
model::ObstacleHpData CalculateHp(std::int32_t level, SpecialMobType kind, bool isBossLevel,
                                  const ObstacleScaling& scaling);
// The same record recomputed for other parameters: its level, and boss or chest from its type.
model::ObstacleHpData CalculateHp(const model::ObstacleHpData& record, const ObstacleScaling& scaling);
// The gold that an obstacle of these hit points drops.
model::ObstacleGoldData CalculateGold(Quad hp, const ObstacleScaling& scaling);
// The model scale of a mob at a level, capped by the mob's maximum.
float GetScaleFactor(std::int32_t levelIndex, bool isBossLevel, const config::MobEntry& entry);

}  // namespace orvik::core
