/*
 * Plays an attack whose hits can carry an extra, such as a status, effects or a dispel, and
 * borrows the acting card's attack action to show them. FillSourcePlayback turns the ability
 * result into lists that share one index per hit, and the routines walk them by that index. RuleOf
 * then decides between a look sent to each target and one separate effect spanning the targets.
 * Either way a hit goes to the struck card's Target snapshot first and is shown afterwards, and
 * GetDuration repeats the same choice to work out the length.
 */
#include "features/battler/actions/attack_bonus_action.h"

#include <algorithm>

#include "features/battler/actions/test_action.h"
#include "features/battler/card/clearable_routine_executor.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::StatType;

namespace {

// Hands the routine to the card's own executor, so the caller does not wait for it. With a null
// card, or no executor of the right type, the routine is dropped unplayed.
void StartOn(BattlerCard* card, generic::Steps body) {
  auto* executor = card != nullptr && card->EffectExecutor != nullptr
                       ? dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor)
                       : nullptr;
  if (executor != nullptr) executor->StartRoutine(std::move(body));
}

std::int32_t HeroIdOf(const BattlerCard* card) { return card != nullptr ? card->BattlerConfigId() : 0; }

}  // namespace

// Empty entries are left out, so positions here do not match `Targets`: a, null, c comes back as
// a, c. Code that pairs a record with its hit has to read TargetBonusActionsPlaybacks instead.
std::vector<PlaybackPtr> BattlerAttackBonusActionSourcePlayback::TargetsPlaybacks() const {
  std::vector<PlaybackPtr> all;
  for (const auto& playback : TargetBonusActionsPlaybacks) {
    if (playback != nullptr) all.push_back(playback);
  }
  return all;
}

void BattlerCardAttackBonusAction::Describe(platform::Fields<BattlerCardAttackBonusAction>& f) {
  f.Optional("_dispelEffect", &BattlerCardAttackBonusAction::_dispelEffect)
      .Optional("_separateWisStartDelay", &BattlerCardAttackBonusAction::_separateWisStartDelay);
}

float BattlerCardAttackBonusAction::GetShieldDelay(StatType hitType) {
  // Unlike the plain attack, a wisdom hit shows its shield at once.
  if (hitType == StatType::WIS) return 0;
  if (hitType == StatType::AGI) return 0.15F;
  return 0.4F;
}

// Looked up afresh on each call. An action of another class under PhysicalAttack also gives null,
// and the callers test for that before they play or measure anything.
BattlerCardAttackAction* BattlerCardAttackBonusAction::AtkAction() const {
  BattlerCard* card = Card();
  return card != nullptr
             ? dynamic_cast<BattlerCardAttackAction*>(card->GetAction(AbilityType::PhysicalAttack, 0))
             : nullptr;
}

void BattlerCardAttackBonusAction::FillSourcePlayback(BattlerAttackBonusActionSourcePlayback& playback,
                                                      const battle_engine::AbilityResultPtr& result,
                                                      const CardList& cards) {
  // Has to come first: Initialize reads the ability result and the cards from the playback, and no
  // other step here puts them there.
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  Initialize(playback);
  for (const auto& hit : playback.Targets) {
    BattlerCard* target = hit != nullptr ? playback.CardAt(hit->CardPos) : nullptr;
    playback.TargetAttackActions.push_back(
        target != nullptr
            ? dynamic_cast<BattlerCardAttackAction*>(target->GetAction(AbilityType::PhysicalAttack, 0))
            : nullptr);
  }
  // The delays are worked out once and kept, so StartRoutineSeparate and GetDuration count from
  // the same numbers. RuleOf needs the HitType that Initialize has set; without a descriptor the
  // delays stay unset.
  SeparateBattlerEffectDescriptor* sep = nullptr;
  RuleOf(playback, &sep);
  if (sep == nullptr) return;
  std::vector<std::int32_t> ids;
  for (const auto& hit : playback.Targets) ids.push_back(hit != nullptr ? hit->CardPos : -1);
  playback.SeparateDelays = sep->GetDelaysObj(ids);
}

// Appends to the lists without clearing them, so it must run once, on a fresh playback. A null
// result, or one that is not an AttackSimpleResult, yields no targets and leaves the hit type at
// ATK.
void BattlerCardAttackBonusAction::Initialize(BattlerAttackBonusActionSourcePlayback& playback) {
  const auto& result = playback.AbilityResult;
  StatType hitType = StatType::ATK;
  if (const auto* attack = dynamic_cast<const battle_engine::AttackSimpleResult*>(result.get())) {
    for (const auto& hit : attack->AttackedCards) {
      if (hit != nullptr) playback.Targets.push_back(hit);
    }
    // Reflected damage is shown as a plain hit, whatever stat it came from.
    if (attack->GetAbilityType() != AbilityType::ReflectDamage) hitType = attack->HitSource;
  }
  playback.HitType = hitType;
  // The lists stay aligned with the targets: a struck card without a bonus action has an empty entry,
  // so no later hit is shown on the wrong card.
  for (std::size_t i = 0; i < playback.Targets.size(); ++i) {
    // One position is asked for at a time, so an empty answer can be pinned to this hit.
    auto found =
        GetTargetActions<BattlerCardAttackBonusAction>({playback.Targets[i]->CardPos}, playback.Cards, 0);
    BattlerCardAttackBonusAction* action = found.empty() ? nullptr : found.front();
    playback.TargetBonusActions.push_back(action);
    playback.TargetBonusActionsPlaybacks.push_back(
        action != nullptr ? action->TargetInitialize(playback, Card(), playback.Targets[i], i) : nullptr);
  }
}

// Called on the struck card's action, with the attacker as `source`. The branches below set no
// change for a dispel; TargetHitRoutine shows that one from the ability type.
std::shared_ptr<IBattlerAttackBonusActionTargetPlayback> BattlerCardAttackBonusAction::TargetInitialize(
    const IBattlerAttackBonusActionSourcePlayback& sourcePlayback, BattlerCard* source,
    battle_engine::HitPtr hitResult, std::size_t index) {
  auto playback = std::make_shared<BattlerAttackBonusActionTargetPlayback>();
  FillTargetPlayback(*playback, sourcePlayback.AbilityResult, sourcePlayback.Cards, source,
                     hitResult != nullptr ? hitResult->Stats : std::nullopt);
  generic::Ref<BattlerCard> target(hitResult != nullptr ? sourcePlayback.CardAt(hitResult->CardPos)
                                                        : nullptr);
  playback->Target = target;
  const auto attack =
      std::dynamic_pointer_cast<const battle_engine::AttackSimpleResult>(sourcePlayback.AbilityResult);
  if (attack == nullptr || hitResult == nullptr) return playback;
  const AbilityType type = attack->GetAbilityType();
  if ((type == AbilityType::AtksilenceBonus || type == AbilityType::AtkrageBonus) && attack->Statuses &&
      index < attack->Statuses->size()) {
    const auto status = (*attack->Statuses)[index];
    // The closure runs later and once per snapshot kind, so it keeps the status by value and looks
    // the card up each time. A card that is gone by then is skipped.
    playback->SnapshotAlterationAction = [target, status](SnapshotType kind) {
      if (BattlerCard* card = target.Get()) card->SetStatus(status, kind);
    };
  } else if (type == AbilityType::AtkeffectBonus && hitResult->Effects) {
    // Copied, so the closure owns its list and does not depend on the hit staying alive.
    const auto effects = *hitResult->Effects;
    playback->SnapshotAlterationAction = [target, effects](SnapshotType kind) {
      if (BattlerCard* card = target.Get()) card->SetEffects(effects, kind);
    };
  }
  return playback;
}

// `sep` must point to a variable. It is cleared first, so after the early return the caller reads
// null and not an old pointer. A playback without a result is looked up with ability id 0.
const EffectGroupByRule* BattlerCardAttackBonusAction::RuleOf(
    const IBattlerAttackBonusActionSourcePlayback& pl, SeparateBattlerEffectDescriptor** sep) const {
  *sep = nullptr;
  const BattlerCardAttackAction* attack = AtkAction();
  if (attack == nullptr) return nullptr;
  const std::int32_t abilityId = pl.AbilityResult != nullptr ? pl.AbilityResult->AbilityId() : 0;
  return attack->GetEffectGroup(HeroIdOf(Card()), pl.HitType, abilityId, sep);
}

generic::Steps BattlerCardAttackBonusAction::StartRoutine(SourceView pl) {
  co_yield PlayPhase(pl->StartEffect);
  SeparateBattlerEffectDescriptor* sep = nullptr;
  const EffectGroupByRule* rule = RuleOf(*pl, &sep);
  if (rule != nullptr && rule->PlayParallelInAtkBonus()) {
    auto set = std::make_shared<generic::RoutinesSet>();
    for (std::size_t j = 0; j < pl->Targets.size(); ++j)
      set->Add(PlayWithDelay(static_cast<float>(j) * rule->PlayParallelInAtkBonusDelay(),
                             OneTargetRoutine(pl, rule, j)));
    if (!set->IsEmpty()) co_yield set;
  } else if (rule != nullptr) {
    // Each target is yielded by itself, so the next one's end state is not touched until the
    // previous hit has ended.
    for (std::size_t i = 0; i < pl->Targets.size(); ++i) co_yield OneTargetRoutine(pl, rule, i);
  } else {
    co_yield StartRoutineSeparate(pl, sep);
  }
}

// Applies the hit to the Target snapshot straight away, so it is meant to be called once per hit,
// with `i` already checked. Null, for a card without an attack action, is accepted by HitRoutine,
// which leaves out the target's part.
std::shared_ptr<IBattlerAttackActionTargetPlayback> BattlerCardAttackBonusAction::StruckPlayback(
    const IBattlerAttackBonusActionSourcePlayback& pl, std::size_t i, bool fillEffect) {
  BattlerCardAttackAction* targetAction = pl.TargetAttackActions[i];
  if (targetAction == nullptr) return nullptr;
  BattlerCard* self = Card();
  auto playback =
      targetAction->TargetInitialize(self, HeroIdOf(self), pl.HitType, self, pl.AbilityResult, pl.Cards,
                                     pl.Targets[i], fillEffect, GetShieldDelay(pl.HitType));
  if (playback->SnapshotAlterationAction) playback->SnapshotAlterationAction(SnapshotType::Target);
  return playback;
}

generic::Steps BattlerCardAttackBonusAction::OneTargetRoutine(SourceView pl, const EffectGroupByRule* eff,
                                                              std::size_t i) {
  BattlerCardAttackAction* attack = AtkAction();
  if (attack == nullptr || i >= pl->Targets.size()) co_return;
  const auto hit = pl->Targets[i];
  // One draw of the look serves both the flight and the hit.
  auto look = BattlerCardAttackAction::GetEffect(eff, true);
  BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i];
  // Made before the flight: the struck card's end state is settled while its shown state still
  // waits for the impact.
  auto targetPlayback = StruckPlayback(*pl, i, true);
  // The look is copied here because the hit below still needs it; only that last use moves it.
  co_yield attack->StartRoutine(look, generic::Ref<BattlerCard>(pl->CardAt(hit->CardPos)));
  auto set = std::make_shared<generic::RoutinesSet>();
  if (auto* bonus = pl->TargetBonusActions[i];
      bonus != nullptr && pl->TargetBonusActionsPlaybacks[i] != nullptr)
    set->Add(bonus->TargetHitRoutine(pl->TargetBonusActionsPlaybacks[i], true));
  set->Add(attack->HitRoutine<BattlerCardAttackAction>(targetAction, targetPlayback, std::move(look), hit,
                                                       false, false, true, false));
  co_yield set;
}

// Runs on the struck card's executor without being waited for, with that card as the effect's
// source and no target.
void BattlerCardAttackBonusAction::StartDispel(BattlerCard* target) const {
  if (target == nullptr || !_dispelEffect) return;
  StartOn(target, GetEffectInstance(_dispelEffect, 0)
                      .Play(BattlerActionEffectPlayParams(target, nullptr, false, true, false)));
}

// The flag is ignored: when there is a change, both snapshots are written whatever the caller
// passes, the end state before the shown one.
generic::Steps BattlerCardAttackBonusAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  if (pl->AbilityResult != nullptr && pl->AbilityResult->GetAbilityType() == AbilityType::AtkDispelBonus)
    StartDispel(pl->Target.Get());
  if (pl->SnapshotAlterationAction) {
    pl->SnapshotAlterationAction(SnapshotType::Target);
    pl->SnapshotAlterationAction(SnapshotType::Animated);
  }
  co_yield generic::NextFrame();
}

generic::Steps BattlerCardAttackBonusAction::StartRoutineSeparate(
    SourceView pl, SeparateBattlerEffectDescriptor* separateEffect) {
  if (separateEffect == nullptr) co_return;
  const float change = separateEffect->GetModelChangeDelay(0);
  const float afterward = separateEffect->AfterEffectDelay();
  const float startDelay = pl->HitType == StatType::WIS ? _separateWisStartDelay : 0.0F;
  SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, {}};
  for (const auto& hit : pl->Targets) settings.Targets.emplace_back(pl->CardAt(hit->CardPos));
  // The shared effect is launched once and runs by itself, so the hits keep pace with it by delays
  // alone. Its later start for wisdom is therefore added to each hit's delay too; without that the
  // hits would land early.
  StartOn(Card(), PlayWithDelay(startDelay, separateEffect->Play(std::move(settings), pl->SeparateDelays)));
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i) {
    // With a change delay of 0.5, a start delay of 0.2 and an own delay of 0.3, the hit lands at
    // 1.0.
    const float delay =
        change + startDelay + SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, pl->SeparateDelays);
    set->Add(OneTargetNoEffectRoutine(pl, i, delay, afterward));
  }
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps BattlerCardAttackBonusAction::OneTargetNoEffectRoutine(SourceView pl, std::size_t i,
                                                                      float delay, float afterwardDelay) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  BattlerCardAttackAction* attack = AtkAction();
  if (attack == nullptr || i >= pl->Targets.size()) co_return;
  const auto hit = pl->Targets[i];
  BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i];
  // No effect is filled in and the look stays empty, since the separate effect already shows the
  // attack. Unlike in OneTargetRoutine, the end state changes only after this hit's delay.
  auto targetPlayback = StruckPlayback(*pl, i, false);
  co_yield attack->HitRoutine<BattlerCardAttackAction>(targetAction, targetPlayback, {}, hit, false, false,
                                                       true, false);
  // This path does not call the bonus action's TargetHitRoutine, so the dispel and the change are
  // carried out here, after the hit has been yielded.
  if (pl->AbilityResult != nullptr && pl->AbilityResult->GetAbilityType() == AbilityType::AtkDispelBonus)
    StartDispel(pl->CardAt(hit->CardPos));
  if (const auto& bonus = pl->TargetBonusActionsPlaybacks[i];
      bonus != nullptr && bonus->SnapshotAlterationAction) {
    bonus->SnapshotAlterationAction(SnapshotType::Target);
    bonus->SnapshotAlterationAction(SnapshotType::Animated);
  }
  // Keeps the routine, and so the set holding it, going through the effect's tail; GetDuration
  // counts the same wait.
  if (afterwardDelay > 0) co_yield BattleWait::Seconds(afterwardDelay);
}

float BattlerCardAttackBonusAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                                std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerAttackBonusActionSourcePlayback*>(&playback);
  const BattlerCardAttackAction* attack = AtkAction();
  if (pl == nullptr || attack == nullptr) return BattlerCardBaseAction::GetDuration(playback, heroId);
  SeparateBattlerEffectDescriptor* sep = nullptr;
  const EffectGroupByRule* rule = RuleOf(*pl, &sep);
  // Follows the timing of StartRoutineSeparate: a longest delay of 0.6, a change delay of 0.5, a
  // tail of 0.4 and a wisdom start of 0.2 make 1.7.
  if (sep != nullptr) {
    const float longest = pl->SeparateDelays ? pl->SeparateDelays->GetMaxDelay() : 0.0F;
    return longest + sep->GetModelChangeDelay(0) + sep->AfterEffectDelay() +
           (pl->HitType == StatType::WIS ? _separateWisStartDelay : 0.0F);
  }
  if (rule == nullptr) return 0;
  const std::int32_t abilityId = pl->AbilityResult != nullptr ? pl->AbilityResult->AbilityId() : 0;
  const float d = attack->GetDuration(pl->HitType, BattlerCardAttackAction::GetEffect(rule, true),
                                      BattlerCardAttackAction::GetEffect(rule, false), abilityId, heroId);
  const auto targets = static_cast<float>(pl->Targets.size());
  // With d = 1.5, a step of 0.2 and three targets this gives 1.5 + 0.2 * 2 = 1.9, against 4.5 one
  // after another. The max keeps an empty target list from subtracting a step.
  if (rule->PlayParallelInAtkBonus())
    return d + rule->PlayParallelInAtkBonusDelay() * std::max(targets - 1, 0.0F);
  return d * targets;
}

}  // namespace orvik::features::battler
