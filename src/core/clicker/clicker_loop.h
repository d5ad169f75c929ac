// The damage loop on the current obstacle: taps with critical hits and armour, damage per second each
// frame, and the obstacle's health and death events.
#pragma once

#include <limits>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "model/events/clicker_event_args.h"
#include "model/obstacles/obstacle_loop.h"

namespace orvik::model {
class IClickerStats;
class IRandomGenerator;
struct IGameplayEvent;
}  // namespace orvik::model

namespace orvik::core {

// The loop of the tapping modes; versus modes cap the critical chance.
class ObstacleLoop : public model::IObstacleLoop, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(model::IClickerStats, Stats);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);

  model::IObstacle* CurrentObstacle() const override { return _current; }
  generic::Quad DealTapDamage(generic::Pair<float> screenPoint) override;
  void SetNewObstacle(model::IObstacle* obstacle) override;
  // One frame: the frame's share of damage per second, reduced by armour after.
  void Update(float deltaTime) override;
  void ResetObstacle() override;
  generic::Quad GetObstacleDamage(const model::IObstacle* obstacle) const override;
  // Takes damage off the obstacle, reports its health, and its death once it reaches 0.
  void ApplyDamage(generic::Quad damage);

 protected:
  // An armoured obstacle loses a plate and never crits; otherwise one draw decides a critical hit.
  generic::Quad ApplyCritAndArmor(generic::Quad damage, model::TapType& tapType, double critChanceCap);
  static bool Alive(const model::IObstacle* obstacle);

  // Reports the current obstacle's health and armour.
  void NotifyHealth();

  model::IObstacle* _current = nullptr;
};

// The loop of the main clicker and the custom game: damage per second after armour, times the frame.
class ClickerLoop : public ObstacleLoop {
 public:
  void Update(float deltaTime) override;
};

}  // namespace orvik::core
