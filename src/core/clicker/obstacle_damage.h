// The damage that the player's stats deal to an obstacle, by its weakness and its armour.
#pragma once

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"

namespace orvik::model {
class IClickerStats;
class IObstacle;
}  // namespace orvik::model

namespace orvik::core {

// The element whose stats hit an obstacle: a mob without a known weakness is hit as Neutral.
config::Element DamageElement(config::Element weakElement);

// Damage let through the broken plates of an armoured obstacle; 0 for no obstacle.
generic::Quad ReduceDamageByArmor(const model::IObstacle* obstacle, generic::Quad damage);

// Damage per second against an obstacle, after its armour; 0 for no obstacle.
generic::Quad GetObstacleDamage(const model::IObstacle* obstacle, const model::IClickerStats& stats);

// Tap damage against an obstacle before critical hits and armour; 0 for no obstacle.
generic::Quad GetTapDamage(const model::IObstacle* obstacle, const model::IClickerStats& stats);

}  // namespace orvik::core
