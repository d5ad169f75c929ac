/*
 * Turns the tick of a lasting effect into a record and plays it on the card that carries it.
 * Filling stores one closure per target that can change either snapshot. The start phase runs it
 * for the end state and plays the look for the effect kind, then the hit phase runs it again for
 * the shown state and crashes the card if no hit points are left.
 */
#include "features/battler/actions/effect_action.h"

#include "features/battler/actions/test_action.h"
#include "features/battler/effects/card_state_effects.h"
#include "generic/routines/routines_queue.h"

namespace orvik::features::battler {

using battle_engine::Effect;

void EffectPrefab::Describe(platform::Fields<EffectPrefab>& f) {
  f.Optional("type", &EffectPrefab::_type).Optional("effect", &EffectPrefab::_effect);
}

void BattlerCardEffectAction::Describe(platform::Fields<BattlerCardEffectAction>& f) {
  f.Optional("_effects", &BattlerCardEffectAction::_effects);
}

// StartRoutine asks this to decide whether the start effect plays, and HitRoutine to decide
// whether to pause after the shown change. A kind missing from the list gets neither.
bool BattlerCardEffectAction::HasDelay(Effect effect) {
  switch (effect) {
    case Effect::Poison:
    case Effect::Bleed:
    case Effect::Burn:
    case Effect::Decay:
    case Effect::Heal:
      return true;
    default:
      return false;
  }
}

void BattlerCardEffectAction::FillSourcePlayback(BattlerEffectActionSourcePlaybeck& playback,
                                                 const battle_engine::AbilityResultPtr& result,
                                                 const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  auto tick = std::dynamic_pointer_cast<const battle_engine::AbstractEffectResult>(result);
  BattlerCard* self = Card();
  // A result that is no effect tick leaves the target list empty, so the later phases change
  // nothing.
  if (tick == nullptr || self == nullptr) return;
  // The card looks itself up by its own id, so source and target of the tick are the same card.
  for (auto* action : GetTargetActions<BattlerCardEffectAction>({self->Id}, cards, 0))
    playback._targets.push_back(action->TargetInitialize(tick, cards, self));
}

std::shared_ptr<IBattlerActionTargetPlayback> BattlerCardEffectAction::TargetInitialize(
    std::shared_ptr<const battle_engine::AbstractEffectResult> result, const CardList& cards,
    BattlerCard* source) {
  auto playback = std::make_shared<BattlerActionTargetPlayback>();
  FillTargetPlayback(*playback, std::const_pointer_cast<battle_engine::AbstractEffectResult>(result), cards,
                     source, std::nullopt);
  if (result == nullptr) return playback;
  generic::Ref<BattlerCard> target(Card());
  const Effect kind = result->GetEffect();
  // The values are taken out of the result here, so the closure works without it and gives the
  // same change for both snapshots.
  const auto effects = result->Effects;
  const std::int64_t hp = result->HpAfter;
  const bool damage = battle_engine::AbstractEffectResult::IsDamageKind(kind);
  std::optional<battle_engine::StatMap> stats;
  // Decay is the one kind that passes new stats along; for the others the optional stays empty.
  if (kind == Effect::Decay) stats = result->Stats;
  playback->SnapshotAlterationAction = [target, kind, effects, hp, damage, stats](SnapshotType type) {
    BattlerCard* card = target.Get();
    if (card == nullptr) return;
    if (damage &&
        (kind == Effect::Poison || kind == Effect::Bleed || kind == Effect::Burn || kind == Effect::Decay)) {
      // The count drops to 0 together with the hit points: hp 0 gives count 0, hp 250 gives
      // DefaultCount.
      card->UpdateStats(hp, hp < 1 ? 0 : BattlerConstants::DefaultCount, stats, type, true, 0.1F, true,
                        battle_engine::HitResultType::Damaged, false, kind);
    } else if (damage && kind == Effect::Heal) {
      card->Cure(hp, type, false, true);
    }
    // The effect list is set for kinds without damage too, since such a tick may change nothing
    // else.
    if (effects) card->SetEffects(*effects, type);
  };
  return playback;
}

generic::Steps BattlerCardEffectAction::StartRoutine(SourceView pl) {
  auto tick = std::dynamic_pointer_cast<const battle_engine::AbstractEffectResult>(pl->AbilityResult);
  if (tick == nullptr || _effects.empty()) co_return;
  // The end state takes the tick before the first wait, while the shown state changes only in
  // HitRoutine.
  for (const auto& target : pl->_targets) {
    if (target->SnapshotAlterationAction) target->SnapshotAlterationAction(SnapshotType::Target);
  }
  const Effect kind = tick->GetEffect();
  auto queue = std::make_shared<generic::RoutinesQueue>();
  bool queued = false;
  if (HasDelay(kind)) {
    queue->Enqueue(PlayPhase(pl->StartEffect));
    queued = true;
  }
  if (kind != Effect::None) {
    auto found = std::find_if(_effects.begin(), _effects.end(), [kind](const EffectPrefab& prefab) {
      // The prefab keeps its kind as a plain integer, so the enum is converted for the comparison.
      // With duplicate entries the first one wins, even if its look is unset.
      return prefab._type == static_cast<std::int64_t>(battle_engine::ToUnderlying(kind));
    });
    if (found != _effects.end() && found->_effect) {
      queue->Enqueue(GetEffectInstance(found->_effect, 0).Play(OwnParams()));
      queued = true;
    }
  }
  if (queued) co_yield queue;
}

generic::Steps BattlerCardEffectAction::HitRoutine(SourceView pl) {
  auto tick = std::dynamic_pointer_cast<const battle_engine::AbstractEffectResult>(pl->AbilityResult);
  const bool delayed = tick != nullptr && HasDelay(tick->GetEffect());
  for (const auto& target : pl->_targets) {
    if (!target->SnapshotAlterationAction) continue;
    // Without looks the start changed nothing: the end state takes the tick here, so that it never
    // falls behind the shown one.
    if (_effects.empty()) target->SnapshotAlterationAction(SnapshotType::Target);
    target->SnapshotAlterationAction(SnapshotType::Animated);
    if (delayed) co_yield BattleWait::Seconds(0.5F);
    BattlerCard* card = Card();
    // This is checked after the shown change and the pause, so the player sees the tick land
    // before the card crashes.
    if (card != nullptr && card->Hp() < 1) {
      if (auto* crash = card->CrashEffect()) co_yield crash->Crash(generic::Ref<BattlerCard>(card));
    }
  }
}

}  // namespace orvik::features::battler
