// The damage loop on the current obstacle: damage per second each frame, and its health and death events.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"

namespace orvik::model {
class IClickerStats;
struct IGameplayEvent;
class IObstacle;
}  // namespace orvik::model

namespace orvik::core {

// Applies the player's damage per second to the obstacle in front of them.
class ClickerLoop final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(model::IClickerStats, Stats);

  model::IObstacle* CurrentObstacle() const { return _current; }
  // Makes an obstacle current and shows its bars; none clears the spot.
  void SetNewObstacle(model::IObstacle* obstacle);
  // One frame: damage per second, after armour, times the frame time.
  void Update(float deltaTime);
  // Takes damage off the obstacle, reports its health, and its death once it reaches 0.
  void ApplyDamage(generic::Quad damage);
  // Full armour and health again, as when a timed level restarts.
  void ResetObstacle();

 private:
  void NotifyHealth();

  model::IObstacle* _current = nullptr;
};

}  // namespace orvik::core
