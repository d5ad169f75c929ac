// What the fight modes ask of the obstacle factory: the next obstacle of a level, and the bosses of
// the daily and rating fights.
#pragma once

#include <cstdint>
#include <memory>

#include "generic/numbers/quad.h"

namespace orvik::config {
struct RatingBossEntry;
}  // namespace orvik::config

namespace orvik::model {

class IObstacle;
class IWorldMapEventEntry;
class MapParams;
class Obstacle;
class VersusObstacle;
struct ObstacleGoldData;
struct ObstacleHpData;

class IObstacleFactory {
 public:
  virtual ~IObstacleFactory() = default;

  // The next obstacle of a level; none when its pool has no usable mob. startMob asks for the first
  // obstacle of a level without progress, the only one that may be a primal mob.
  virtual std::shared_ptr<Obstacle> GetObstacle(bool isCustomGame, std::int32_t level, std::int32_t maxLevel,
                                                bool startMob, std::int32_t maxReachedLevel) = 0;
  // An obstacle of a world-map event level, with the event's own map parameters.
  virtual std::shared_ptr<Obstacle> GetObstacle(const IWorldMapEventEntry& entry, std::int32_t level,
                                                std::int32_t limit) = 0;
  // Recomputes the obstacle's hit points and refills its health; none: the current map.
  virtual void UpdateObstacle(IObstacle* obstacle, const MapParams* params = nullptr) = 0;
  virtual std::shared_ptr<Obstacle> GetDailyBossObstacle(std::int32_t bossID, generic::Quad hp,
                                                         generic::Quad totalHP, std::int32_t armor,
                                                         std::int32_t maxArmor, float scale) = 0;
  virtual std::shared_ptr<VersusObstacle> GetRatingBossObstacle(const config::RatingBossEntry& bossEntry,
                                                                generic::Quad generatedHP,
                                                                float critChanceCap) = 0;
  // Fresh records for the obstacle under the map parameters; the obstacle itself is left as it is.
  virtual void RecalculateData(const IObstacle& obstacle, ObstacleHpData& hp, ObstacleGoldData& gold,
                               const MapParams* params = nullptr) = 0;
};

}  // namespace orvik::model
