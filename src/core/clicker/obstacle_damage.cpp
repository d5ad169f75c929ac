#include "core/clicker/obstacle_damage.h"

#include "model/obstacles/obstacle.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

config::Element DamageElement(config::Element weakElement) {
  // The stats keep no Unknown slot, and asking for it would fail on every frame.
  return weakElement == config::Element::Unknown ? config::Element::Neutral : weakElement;
}

generic::Quad ReduceDamageByArmor(const model::IObstacle* obstacle, generic::Quad damage) {
  if (obstacle == nullptr) {
    return generic::Quad(0);
  }
  if (!obstacle->IsArmored()) {
    return damage;
  }
  // Multiplied before dividing, in that order, since each step truncates.
  return damage * generic::Quad(obstacle->MaxArmor() - obstacle->Armor()) /
         generic::Quad(obstacle->MaxArmor());
}

generic::Quad GetObstacleDamage(const model::IObstacle* obstacle, const model::IClickerStats& stats) {
  if (obstacle == nullptr) {
    return generic::Quad(0);
  }
  const generic::Quad dps = stats.GetStatValue(config::StatType::DPS, DamageElement(obstacle->WeakElement()));
  return ReduceDamageByArmor(obstacle, dps);
}

generic::Quad GetTapDamage(const model::IObstacle* obstacle, const model::IClickerStats& stats) {
  if (obstacle == nullptr) {
    return generic::Quad(0);
  }
  return stats.GetStatValue(config::StatType::ClickDamage, DamageElement(obstacle->WeakElement()));
}

}  // namespace orvik::core
