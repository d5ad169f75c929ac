// Makes every obstacle the player fights: the mobs, bosses, primal mobs and chests of a level, and
// the daily and rating bosses, scaled by the gameplay and map parameters.
#pragma once

#include "core/obstacles/obstacle_choice.h"
#include "framework/container/dependent.h"
#include "model/formulas/core_math.h"
#include "model/obstacles/obstacle_factory.h"

namespace orvik::config {
class ILevelsConfig;
}  // namespace orvik::config

namespace orvik::model {
class IGameplayParams;
}  // namespace orvik::model

namespace orvik::core {

class ObstacleFactory final : public model::IObstacleFactory, public framework::IDependent {
 public:
  DEPENDENCY(config::IMobsConfig, MobsConfig);
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);

  std::shared_ptr<model::Obstacle> GetObstacle(bool isCustomGame, std::int32_t level, std::int32_t maxLevel,
                                               bool startMob, std::int32_t maxReachedLevel) override;
  std::shared_ptr<model::Obstacle> GetObstacle(const model::IWorldMapEventEntry& entry, std::int32_t level,
                                               std::int32_t limit) override;
  void UpdateObstacle(model::IObstacle* obstacle, const model::MapParams* params = nullptr) override;
  std::shared_ptr<model::Obstacle> GetDailyBossObstacle(std::int32_t bossID, Quad hp, Quad totalHP,
                                                        std::int32_t armor, std::int32_t maxArmor,
                                                        float scale) override;
  std::shared_ptr<model::VersusObstacle> GetRatingBossObstacle(const config::RatingBossEntry& bossEntry,
                                                               Quad generatedHP,
                                                               float critChanceCap) override;
  void RecalculateData(const model::IObstacle& obstacle, model::ObstacleHpData& hp,
                       model::ObstacleGoldData& gold, const model::MapParams* params = nullptr) override;

  // The scaling of the gameplay parameters on a map; none: the current map.
  ObstacleScaling Scaling(const model::MapParams* params);

 private:
  ObstacleChoiceContext Context(const model::MapParams* params);

  // A level is fought for many kills, so its far-level power is taken once.
  model::ObstacleHPCache _hpCache;
};

}  // namespace orvik::core
