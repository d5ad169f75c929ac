/*
 * Builds the obstacle records and keeps their armour and health within bounds. The public
 * constructors all end in one full constructor, which fills the fields, starts health at the full
 * amount and starts armour at no less than 0. The versus classes delegate to it as well and add
 * their own fields on top. Later armour changes go through SetArmor, which relies on the maximum
 * being up to date when it is called.
 */
#include "model/obstacles/obstacle_models.h"

#include <utility>

#include "config/abilities/ability_entries.h"

namespace orvik::model {

namespace {

std::optional<std::string> NameOf(const config::MobEntry* mob) {
  return mob != nullptr ? std::optional<std::string>(mob->NameID) : std::nullopt;
}

std::optional<std::string> ModelOf(const config::MobEntry* mob) {
  return mob != nullptr ? std::optional<std::string>(mob->ModelID) : std::nullopt;
}

}  // namespace

// Level stands first here but last in the full constructor, where it defaults to 0.
Obstacle::Obstacle(std::int32_t level, const ObstacleHpData& health, std::int32_t armor,
                   const ObstacleGoldData& gold, std::int32_t soulsReward, float scaleFactor,
                   ObstacleType type, const config::MobEntry* mob)
    : Obstacle(health, armor, gold, soulsReward, scaleFactor, type, NameOf(mob), ModelOf(mob),
               mob != nullptr ? mob->WeakElement : config::Element::Unknown, level) {}

Obstacle::Obstacle(const ObstacleHpData& health, std::int32_t armor, const ObstacleGoldData& gold)
    : Obstacle(health, armor, gold, 0, 1.0F, ObstacleType::Mob) {}

Obstacle::Obstacle(const ObstacleHpData& health, std::int32_t armor, const ObstacleGoldData& gold,
                   std::int32_t soulsReward, float scaleFactor, ObstacleType type,
                   std::optional<std::string> nameId, std::optional<std::string> prefabName,
                   config::Element weakElement, std::int32_t level)
    : _maxArmor(armor),
      _armor(armor < 0 ? 0 : armor),
      _health(health.Hp),
      _healthData(health),
      _goldData(gold),
      _soulsReward(soulsReward),
      _name(std::move(nameId)),
      _prefabName(std::move(prefabName)),
      _modelScaleFactor(scaleFactor),
      _type(type),
      _weakElement(weakElement),
      _level(level) {}

void Obstacle::SetArmor(std::int32_t value) {
  if (value < 0) {
    _armor = 0;
  } else {
    // With a maximum of 50, a value of 70 gives 50, 20 gives 20 and -3 gives 0.
    _armor = value > _maxArmor ? _maxArmor : value;
  }
}

// Changes the maximum and refills to it, so a wounded obstacle is whole again; SetHealthData
// leaves the current health as it was.
void Obstacle::SetHpLimit(generic::Quad limit) {
  _healthData.Hp = limit;
  _health = limit;
}

// Versus opponents carry default gold data, no souls, a scale of 1 and level 0, and their weak
// element is Neutral rather than Unknown.
VersusObstacle::VersusObstacle(std::optional<std::string> name, const ObstacleHpData& health,
                               std::int32_t armor, double dodge, std::optional<std::string> prefabName,
                               ObstacleType type, HPSource source, double critChanceCap)
    : Obstacle(health, armor, ObstacleGoldData{}, 0, 1.0F, type, std::move(name), std::move(prefabName),
               config::Element::Neutral, 0),
      _dodgeChance(dodge),
      _hpGeneratedBy(source),
      _critChanceCap(critChanceCap) {}

// Only the name and model are taken from the mob; its weak element is not used.
VersusObstacle::VersusObstacle(const config::MobEntry& mob, const ObstacleHpData& health, std::int32_t armor,
                               double dodge, ObstacleType type, HPSource source, double critChanceCap)
    : VersusObstacle(mob.NameID, health, armor, dodge, mob.ModelID, type, source, critChanceCap) {}

PVPObstacle::PVPObstacle(std::optional<std::string> name, std::string flag, const ObstacleHpData& health,
                         HPSource hpSource, std::int32_t armor, double dodge, double critChanceCap,
                         std::optional<std::string> prefabName)
    : VersusObstacle(std::move(name), health, armor, dodge, std::move(prefabName), ObstacleType::PVP,
                     hpSource, critChanceCap),
      _flag(std::move(flag)) {}

void PVPObstacle::IncreaseArmor(std::int32_t value) {
  const std::int32_t sum = _armor + value;
  // The maximum must grow before SetArmor runs, or the sum would be cut back to the old one. At 80
  // of 100, adding 30 gives 110 of 110, while adding 10 gives 90 of 100.
  if (sum > _maxArmor) _maxArmor = sum;
  SetArmor(sum);
}

}  // namespace orvik::model
