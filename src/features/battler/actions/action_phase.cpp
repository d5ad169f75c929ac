/*
 * Turns a phase's effect descriptors into routines that play on the card owning the play
 * parameters. A phase's Play puts the Play of each of its instances in one set beside a wait, and
 * an instance's Play delays, collects its effects from the owner and plays them together.
 */
#include "features/battler/actions/action_phase.h"

#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_set.h"

namespace orvik::features::battler {

const EffectsInstanceList& BattlerActionEffectsInstance::EmptyList() {
  static const EffectsInstanceList empty =
      std::make_shared<const std::vector<BattlerActionEffectsInstance>>();
  return empty;
}

namespace {

// The descriptor and the instances are held by the routines: the record that made them may go first.
generic::Steps PlayDescriptor(std::shared_ptr<const IBattlerActionEffectDescriptor> descriptor,
                              BattlerActionEffectPlayParams playParams) {
  co_yield BattleWait::Seconds(descriptor->Delay());
  // The owner is read after the wait, so a null owner ends the routine with the delay already
  // spent.
  BattlerCard* owner = playParams.Owner();
  if (owner == nullptr) co_return;
  auto instances = owner->GetEffectsInstance<BattlerActionEffect>(descriptor->EffectsPrefabs());
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& instance : instances) {
    if (auto* effect = instance.Get()) set->Add(effect->Play(playParams));
  }
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps PlayPhase(EffectsInstanceList instances, float minDuration,
                         BattlerActionEffectPlayParams playParams) {
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& instance : *instances) set->Add(instance.Play(playParams));
  // The wait sets a floor on the phase: with a minimum of 0.5, effects that end at 0.3 give 0.5
  // and effects that end at 0.8 give 0.8.
  set->Add(generic::Routine::Make(WaitSeconds(minDuration)));
  co_yield set;
}

}  // namespace

generic::Steps BattlerActionEffectsInstance::Play(BattlerActionEffectPlayParams playParams) const {
  return PlayDescriptor(_descriptor, std::move(playParams));
}

generic::Steps BattlerActionPhaseInstance::Play(BattlerActionEffectPlayParams playParams) const {
  return PlayPhase(_instances, _phase != nullptr ? _phase->MinDuration() : 0.0F, std::move(playParams));
}

}  // namespace orvik::features::battler
