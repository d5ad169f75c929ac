#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
enum class Element : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// The kind of thing standing at the fighting spot.
ORVIK_ENUM(ObstacleType, std::int32_t, Undefined = 0, Mob = 1, Chest = 2, Boss = 3, PVP = 4)

// Whether a versus opponent's hit points came from a level or from a damage figure.
ORVIK_ENUM(HPSource, std::int32_t, Undefined = 0, Level = 1, Damage = 2)

// The hit points an obstacle was made with, and the formula and event they came from.
struct ObstacleHpData {
  std::int32_t Level = 0;
  // 0 normal, 1 boss, 2 chest.
  std::int32_t Type = 0;
  generic::Quad Hp;
  std::int32_t EntryId = 0;
};

// The gold an obstacle drops when it dies.
struct ObstacleGoldData {
  generic::Quad Gold;
  bool Crit = false;
  std::int32_t EntryId = 0;
};

// The thing the player taps: its health, armor, rewards and the model that shows it.
class IObstacle {
 public:
  virtual ~IObstacle() = default;

  virtual generic::Quad GoldReward() const = 0;
  virtual void SetGoldReward(generic::Quad value) = 0;
  virtual const ObstacleGoldData& GoldData() const = 0;
  virtual generic::Quad Health() const = 0;
  virtual void SetHealth(generic::Quad value) = 0;
  virtual const ObstacleHpData& HealthData() const = 0;
  virtual void SetHealthData(const ObstacleHpData& value) = 0;
  virtual generic::Quad MaxHealth() const = 0;
  virtual std::int32_t Armor() const = 0;
  virtual void SetArmor(std::int32_t value) = 0;
  virtual std::int32_t MaxArmor() const = 0;
  // The model id that finds the monster's template; none when the obstacle has no model.
  virtual const std::optional<std::string>& PrefabName() const = 0;
  virtual float ModelScaleFactor() const = 0;
  // The localisation key of the name; none when it has no name.
  virtual const std::optional<std::string>& Name() const = 0;
  virtual std::int32_t SoulsReward() const = 0;
  virtual bool IsArmored() const = 0;
  virtual ObstacleType Type() const = 0;
  virtual config::Element WeakElement() const = 0;
  virtual std::int32_t Level() const = 0;
  virtual void SetHpLimit(generic::Quad limit) = 0;
};

}  // namespace orvik::model
