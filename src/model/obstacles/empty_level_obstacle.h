#pragma once

#include <optional>
#include <string>

#include "model/obstacles/obstacle.h"

namespace orvik::model {

// The placeholder standing at the fighting spot when a level has nothing to fight: it has no health,
// so the obstacle loops count it as dead and neither damage it nor take taps on it.
class EmptyLevelObstacle final : public IObstacle {
 public:
  static constexpr const char* EmptyPrefabName = "Empty_Level_Prefab";

  generic::Quad GoldReward() const override { return _goldData.Gold; }
  void SetGoldReward(generic::Quad value) override { _goldData.Gold = value; }
  const ObstacleGoldData& GoldData() const override { return _goldData; }
  generic::Quad Health() const override { return {}; }
  void SetHealth(generic::Quad) override {}
  const ObstacleHpData& HealthData() const override { return _healthData; }
  void SetHealthData(const ObstacleHpData& value) override { _healthData = value; }
  generic::Quad MaxHealth() const override { return {}; }
  std::int32_t Armor() const override { return 0; }
  void SetArmor(std::int32_t) override {}
  std::int32_t MaxArmor() const override { return 0; }
  const std::optional<std::string>& PrefabName() const override;
  float ModelScaleFactor() const override { return 1; }
  const std::optional<std::string>& Name() const override;
  std::int32_t SoulsReward() const override { return 0; }
  bool IsArmored() const override { return false; }
  ObstacleType Type() const override { return ObstacleType::Mob; }
  config::Element WeakElement() const override;
  std::int32_t Level() const override { return 0; }
  // Only the record takes the limit; the placeholder's health stays 0.
  void SetHpLimit(generic::Quad limit) override { _healthData.Hp = limit; }

 private:
  ObstacleHpData _healthData;
  ObstacleGoldData _goldData;
};

}  // namespace orvik::model
