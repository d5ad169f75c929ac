// What a versus fight's pieces ask of each other: the opponent's live values, the loop's extra damage
// step and the hit points of an opponent derived from the player's own damage.
#pragma once

#include "generic/numbers/quad.h"
#include "model/events/event_args.h"

namespace orvik::model {

// The opponent consulted on every tap of a versus fight.
class IVersusOpponentController {
 public:
  virtual ~IVersusOpponentController() = default;
  virtual PVPAbilityProcType ActiveProcType() const = 0;
  virtual void Deactivate() = 0;
  virtual void StopCurrentAbility() = 0;
  // The chance that a tap misses, 0 to 1.
  virtual double DodgeChance() const = 0;
  // The share of the maximum health regained each second.
  virtual double RegenValue() const = 0;
  // The factor on every tap that lands; 1 means none.
  virtual float DamageReductionMultiplier() const = 0;
};

// The damage loop of a versus fight, for damage that is not a tap.
class IVersusLoop {
 public:
  virtual ~IVersusLoop() = default;
  // Takes damage off the current opponent, with its health and death events.
  virtual void ApplyObstacleDamage(generic::Quad value) = 0;
};

// The hit points of an opponent measured against the player's own damage.
class IVersusHelper {
 public:
  virtual ~IVersusHelper() = default;
  // The hit points, and the highest critical chance the player's taps may use against it.
  virtual generic::Quad GetVersusObstacleHPByDamage(float& critChanceCap) = 0;
};

}  // namespace orvik::model
