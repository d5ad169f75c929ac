// The obstacle records that the clicker fights: a plain mob, chest or boss, and the versus opponents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/enumerations/enumerations.h"
#include "model/obstacles/obstacle.h"

namespace orvik::config {
struct MobEntry;
}  // namespace orvik::config

namespace orvik::model {

// A mob, chest or boss: its health, armour, rewards and the model that shows it.
class Obstacle : public IObstacle {
 public:
  Obstacle() = default;
  // Name, model and weak element come from the mob; with no mob there are none, and Unknown.
  Obstacle(std::int32_t level, const ObstacleHpData& health, std::int32_t armor, const ObstacleGoldData& gold,
           std::int32_t soulsReward, float scaleFactor, ObstacleType type, const config::MobEntry* mob);
  Obstacle(const ObstacleHpData& health, std::int32_t armor, const ObstacleGoldData& gold);
  Obstacle(const ObstacleHpData& health, std::int32_t armor, const ObstacleGoldData& gold,
           std::int32_t soulsReward, float scaleFactor, ObstacleType type,
           std::optional<std::string> nameId = {}, std::optional<std::string> prefabName = {},
           config::Element weakElement = config::Element::Unknown, std::int32_t level = 0);

  generic::Quad GoldReward() const override { return _goldData.Gold; }
  void SetGoldReward(generic::Quad value) override { _goldData.Gold = value; }
  const ObstacleGoldData& GoldData() const override { return _goldData; }
  generic::Quad Health() const override { return _health; }
  void SetHealth(generic::Quad value) override { _health = value; }
  const ObstacleHpData& HealthData() const override { return _healthData; }
  void SetHealthData(const ObstacleHpData& value) override { _healthData = value; }
  generic::Quad MaxHealth() const override { return _healthData.Hp; }
  std::int32_t Armor() const override { return _armor; }
  void SetArmor(std::int32_t value) override;
  std::int32_t MaxArmor() const override { return _maxArmor; }
  const std::optional<std::string>& PrefabName() const override { return _prefabName; }
  float ModelScaleFactor() const override { return _modelScaleFactor; }
  const std::optional<std::string>& Name() const override { return _name; }
  std::int32_t SoulsReward() const override { return _soulsReward; }
  bool IsArmored() const override { return _maxArmor >= 1 && _armor > 0; }
  ObstacleType Type() const override { return _type; }
  config::Element WeakElement() const override { return _weakElement; }
  std::int32_t Level() const override { return _level; }
  void SetHpLimit(generic::Quad limit) override;

 protected:
  std::int32_t _maxArmor = 0;
  std::int32_t _armor = 0;

 private:
  generic::Quad _health;
  ObstacleHpData _healthData;
  ObstacleGoldData _goldData;
  std::int32_t _soulsReward = 0;
  std::optional<std::string> _name;
  std::optional<std::string> _prefabName;
  float _modelScaleFactor = 0;
  ObstacleType _type = ObstacleType::Undefined;
  config::Element _weakElement = config::Element::Unknown;
  std::int32_t _level = 0;
};

// An opponent of a versus fight: it may dodge, and it caps the tapper's critical chance.
class VersusObstacle : public Obstacle {
 public:
  VersusObstacle(std::optional<std::string> name, const ObstacleHpData& health, std::int32_t armor,
                 double dodge, std::optional<std::string> prefabName, ObstacleType type, HPSource source,
                 double critChanceCap);
  VersusObstacle(const config::MobEntry& mob, const ObstacleHpData& health, std::int32_t armor, double dodge,
                 ObstacleType type, HPSource source, double critChanceCap);

  double DodgeChance() const { return _dodgeChance; }
  HPSource HPGeneratedBy() const { return _hpGeneratedBy; }
  double CritChanceCap() const { return _critChanceCap; }

 private:
  double _dodgeChance = 0;
  HPSource _hpGeneratedBy = HPSource::Undefined;
  double _critChanceCap = 0;
};

// A PvP opponent: a versus obstacle that shows the opponent's flag and can grow its armour.
class PVPObstacle final : public VersusObstacle {
 public:
  PVPObstacle(std::optional<std::string> name, std::string flag, const ObstacleHpData& health,
              HPSource hpSource, std::int32_t armor, double dodge, double critChanceCap,
              std::optional<std::string> prefabName);

  const std::string& Flag() const { return _flag; }
  // Adds to the armour; a sum past the maximum raises the maximum with it.
  void IncreaseArmor(std::int32_t value);

 private:
  std::string _flag;
};

}  // namespace orvik::model
