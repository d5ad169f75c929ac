/*
 * Resolves one tap in a versus fight: a dodge roll, then critical hit or armour, then the
 * opponent's damage reduction, and last the damage itself. The opponent controller is fetched anew
 * on each call, and without one there is no reduction and no regeneration.
 */
#include "core/pvp/versus_loop.h"

#include <limits>
#include <memory>

#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle_models.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

// The cast also yields null when there is no current obstacle, so that case is uncapped too.
double VersusLoop::CritChanceCap() const {
  const auto* versus = dynamic_cast<const model::VersusObstacle*>(_current);
  return versus != nullptr ? versus->CritChanceCap() : std::numeric_limits<double>::max();
}

generic::Quad VersusLoop::DealTapDamage(generic::Pair<float> screenPoint) {
  if (!Alive(_current)) {
    return generic::Quad(0);
  }
  model::TapType tapType = model::TapType::Normal;
  generic::Quad damage = Stats->GetStatValue(config::StatType::PVPDamage, config::Element::Neutral);
  const model::IVersusOpponentController* opponent = VersusOpponentController();
  const double dodge = opponent != nullptr ? opponent->DodgeChance() : 0.0;
  // A dodge chance of 0.25 turns every roll up to 0.25 into a miss.
  const bool missed = dodge >= static_cast<double>(RandomGenerator->NextFloat());
  if (missed) {
    tapType = model::TapType::Miss;
  } else {
    damage = ApplyCritAndArmor(damage, tapType, CritChanceCap());
    damage = ApplyAbilityDamage(damage, tapType);
  }
  // Sent before ApplyDamage; on a miss it carries the unreduced stat value, so the tap type is
  // what tells.
  GameplayNotifier->Notify<model::GameplayEvents::ObstacleTapped>(
      std::make_shared<const model::ObstacleTappedEventArgs>(_current, damage, tapType,
                                                             config::Element::Neutral, screenPoint));
  if (missed) {
    return generic::Quad(0);
  }
  ApplyDamage(damage);
  return damage;
}

void VersusLoop::ApplyRegen(double deltaTime) {
  const model::IVersusOpponentController* opponent = VersusOpponentController();
  if (_current == nullptr || opponent == nullptr) {
    return;
  }
  // With 950 of 1000 health, a regeneration of 0.1 and one second, this gives 1050, cut to 1000
  // below.
  generic::Quad health =
      _current->Health() + _current->MaxHealth() * generic::Quad(opponent->RegenValue() * deltaTime);
  if (_current->MaxHealth() < health) {
    health = _current->MaxHealth();
  }
  _current->SetHealth(health);
}

generic::Quad VersusLoop::ApplyAbilityDamage(generic::Quad damage, model::TapType& tapType) const {
  const model::IVersusOpponentController* opponent = VersusOpponentController();
  const float reduction = opponent != nullptr ? opponent->DamageReductionMultiplier() : 1.0F;
  // Runs after the critical roll, so Armor replaces a critical tap type; 0.7 leaves 70 of 100
  // damage.
  if (reduction < 1.0F) {
    tapType = model::TapType::Armor;
  }
  return damage * generic::Quad(static_cast<double>(reduction));
}

}  // namespace orvik::core
