// The records that the tap, level-start and fight-start events carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/enumerations/enumerations.h"
#include "config/levels/level_entries.h"
#include "generic/events/pair.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

class IObstacle;
class PVPObstacle;
class VersusObstacle;

// How a tap landed.
ORVIK_ENUM(TapType, std::int32_t, Undefined = 0, Normal = 1, Crit = 2, Miss = 3, Armor = 4)

// One tap on an obstacle.
class ObstacleTappedEventArgs {
 public:
  ObstacleTappedEventArgs(IObstacle* obstacle, generic::Quad damage, TapType type, config::Element element,
                          generic::Pair<float> point)
      : Obstacle(obstacle), Type(type), Damage(damage), Point(point), Element(element) {}

  IObstacle* Obstacle = nullptr;
  TapType Type = TapType::Undefined;
  generic::Quad Damage;
  generic::Pair<float> Point;
  config::Element Element = config::Element::Neutral;
};

// A level starts: its number and name, the obstacle in front and the objective.
class ClickerLevelInitializedEventArgs {
 public:
  std::int32_t Level = 0;
  std::optional<std::string> LevelName;
  IObstacle* Obstacle = nullptr;
  // The obstacle's weak element; Unknown while there is no obstacle.
  config::Element WeakElement = config::Element::Unknown;
  bool ObjectiveDone = false;
  float ObjectiveProgress = 0;
  config::LevelObjectiveType ObjectiveType = config::LevelObjectiveType::MonsterCount;
  float LevelTarget = 0;
};

// A PvP fight is set up: the opponent, the fight's full time and the player's PvP damage. A PvP
// opponent is always fought as Neutral.
class PVPInitializedEventArgs {
 public:
  std::int32_t Level = 0;
  std::optional<std::string> LevelName;
  PVPObstacle* Obstacle = nullptr;
  double Timer = 0;
  generic::Quad PVPDamage;
  static config::Element WeakElement() { return config::Element::Neutral; }
};

// A rating-boss fight is set up: the boss, the time left and the player's PvP damage.
class RatingBossFightInitializedEventArgs {
 public:
  std::int32_t Level = 0;
  std::optional<std::string> LevelName;
  VersusObstacle* Obstacle = nullptr;
  double Timer = 0;
  generic::Quad Damage;
  // The boss's weak element, Unknown without a boss.
  config::Element WeakElement() const;
};

}  // namespace orvik::model
