/*
 * Turns taps and frame time into damage on one obstacle and reports the results as events. Both
 * paths end in ApplyDamage, the one place in the loop that takes health off and signals death. The
 * loop holds a plain pointer and doesn't own the obstacle, so the caller of SetNewObstacle must
 * keep it alive until it is replaced.
 */
#include "core/clicker/clicker_loop.h"

#include <algorithm>
#include <memory>

#include "core/clicker/obstacle_damage.h"
#include "model/events/event_args.h"
#include "model/events/gameplay_events.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

bool ObstacleLoop::Alive(const model::IObstacle* obstacle) {
  return obstacle != nullptr && generic::Quad(0) < obstacle->Health();
}

void ObstacleLoop::SetNewObstacle(model::IObstacle* obstacle) {
  _current = obstacle;
  GameplayNotifier->Notify<model::GameplayEvents::ObstacleChanged>(obstacle);
  // Null leaves the loop without a target; updates and taps then do nothing.
  if (obstacle != nullptr) {
    NotifyHealth();
  }
}

generic::Quad ObstacleLoop::GetObstacleDamage(const model::IObstacle* obstacle) const {
  return core::GetObstacleDamage(obstacle, *Stats);
}

void ObstacleLoop::Update(float deltaTime) {
  if (!Alive(_current)) {
    return;
  }
  const generic::Quad dps =
      Stats->GetStatValue(config::StatType::DPS, DamageElement(_current->WeakElement()));
  // Armour acts on the frame's share here: 100 a second over 0.02 seconds enters the reduction as
  // 2. ClickerLoop multiplies by the frame time last instead.
  ApplyDamage(ReduceDamageByArmor(_current, dps * generic::Quad(static_cast<double>(deltaTime))));
}

void ClickerLoop::Update(float deltaTime) {
  if (!Alive(_current)) {
    return;
  }
  ApplyDamage(GetObstacleDamage(_current) * generic::Quad(static_cast<double>(deltaTime)));
}

generic::Quad ObstacleLoop::ApplyCritAndArmor(generic::Quad damage, model::TapType& tapType,
                                              double critChanceCap) {
  // The caller must have checked _current. The reduction is worked out before the plate comes off,
  // so this hit still meets the old armour value, and no random number is drawn.
  if (_current->IsArmored()) {
    damage = ReduceDamageByArmor(_current, damage);
    _current->SetArmor(_current->Armor() - 1);
    tapType = model::TapType::Armor;
    return damage;
  }
  const float roll = RandomGenerator->NextFloat();
  const double chance = std::min(
      static_cast<double>(Stats->GetStatValue(config::StatType::CritChance, config::Element::Neutral)),
      critChanceCap);
  // With a chance of 0.25 capped at 0.1, a roll of 0.2 is no crit. A roll equal to the chance is
  // one.
  if (chance >= static_cast<double>(roll)) {
    damage = damage * Stats->GetStatValue(config::StatType::CritMultiplier, config::Element::Neutral);
    tapType = model::TapType::Crit;
  }
  return damage;
}

generic::Quad ObstacleLoop::DealTapDamage(generic::Pair<float> screenPoint) {
  if (!Alive(_current)) {
    return generic::Quad(0);
  }
  model::TapType tapType = model::TapType::Normal;
  generic::Quad damage = GetTapDamage(_current, *Stats);
  damage = ApplyCritAndArmor(damage, tapType, std::numeric_limits<double>::max());
  // The tap is announced before its damage lands, because ApplyDamage may report the death, and
  // handlers of that may put another obstacle into _current.
  GameplayNotifier->Notify<model::GameplayEvents::ObstacleTapped>(
      std::make_shared<const model::ObstacleTappedEventArgs>(_current, damage, tapType,
                                                             _current->WeakElement(), screenPoint));
  ApplyDamage(damage);
  return damage;
}

void ObstacleLoop::ApplyDamage(generic::Quad damage) {
  if (_current == nullptr) {
    return;
  }
  // Health 5 with damage 8 becomes -3, is reported as 0 and then signals the death. A further call
  // on the same dead obstacle would signal it again, which is why the updates and taps check Alive
  // first. After the last event _current may have changed, so nothing here uses it any more.
  _current->SetHealth(_current->Health() - damage);
  NotifyHealth();
  if (!(generic::Quad(0) < _current->Health())) {
    GameplayNotifier->Notify<model::GameplayEvents::ObstacleDestroyed>(_current);
  }
}

void ObstacleLoop::ResetObstacle() {
  if (_current == nullptr) {
    return;
  }
  _current->SetArmor(_current->MaxArmor());
  _current->SetHealth(_current->MaxHealth());
}

void ObstacleLoop::NotifyHealth() {
  model::ObstacleHealthArmorChangedEventArgs args;
  // The killing blow may take health below 0; the bars show 0.
  args.CurrentHealth = generic::Quad(0) < _current->Health() ? _current->Health() : generic::Quad(0);
  args.MaxHealth = _current->MaxHealth();
  args.CurrentArmor = _current->Armor();
  args.MaxArmor = _current->MaxArmor();
  GameplayNotifier->Notify<model::GameplayEvents::ObstacleHealthChanged>(args);
}

}  // namespace orvik::core
