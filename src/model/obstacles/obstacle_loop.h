// The damage loop on the obstacle in front of the player, shared by the clicker and the custom game.
#pragma once

#include "generic/events/pair.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

class IObstacle;

class IObstacleLoop {
 public:
  virtual ~IObstacleLoop() = default;

  virtual IObstacle* CurrentObstacle() const = 0;
  // One tap with critical hits and armour; the damage dealt, 0 without a living obstacle.
  virtual generic::Quad DealTapDamage(generic::Pair<float> screenPoint) = 0;
  // Makes an obstacle current and shows its bars; none clears the spot.
  virtual void SetNewObstacle(IObstacle* obstacle) = 0;
  // One frame of damage per second.
  virtual void Update(float deltaTime) = 0;
  // Full armour and health again.
  virtual void ResetObstacle() = 0;
  // Damage per second against an obstacle, after its armour.
  virtual generic::Quad GetObstacleDamage(const IObstacle* obstacle) const = 0;
};

}  // namespace orvik::model
