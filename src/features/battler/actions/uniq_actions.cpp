/*
 * Plays the looks of actions bound to particular ability ids. FillSourcePlayback prepares a
 * playback first, and StartRoutine then reads it and runs as coroutine steps. A separate effect is
 * handed to StartOn on the acting card and not waited for, so its delays are what keep the card
 * changes in time with it. The attack bonus and the vampire attack apply the Target snapshot of
 * their hits at once and show the Animated one after those delays. Their GetDuration adds up
 * delays that StartRoutine waits for, so the two must change together.
 */
#include "features/battler/actions/uniq_actions.h"

#include <algorithm>

#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

// Buff.

const std::vector<std::int32_t>& BattlerCardUniqBuffStatsAction::AbilId() const {
  // The list is built on the first call and kept, because the caller gets a reference to it; a
  // later change of _abilityId is not seen. The id is not filtered: with the default of 0 the list
  // is {0}, not empty.
  if (!_made) {
    _ids = {_abilityId};
    _made = true;
  }
  return _ids;
}

float BattlerCardUniqBuffStatsAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                                  std::int32_t heroId) const {
  return BattlerCardBuffStatsAction::GetDuration(playback, heroId) + ExtraDuration;
}

void BattlerCardUniqBuffStatsAction::Describe(platform::Fields<BattlerCardUniqBuffStatsAction>& f) {
  f.Optional("_abilityId", &BattlerCardUniqBuffStatsAction::_abilityId);
}

void BattlerCardUniqDebuffAction::Describe(platform::Fields<BattlerCardUniqDebuffAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqDebuffAction::_abilityIds);
}

void BattlerCardUniqDecayAction::Describe(platform::Fields<BattlerCardUniqDecayAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqDecayAction::_abilityIds);
}

void BattlerCardUniqMorphAction::Describe(platform::Fields<BattlerCardUniqMorphAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqMorphAction::_abilityIds);
}

// Devour.

void BattlerCardUniqDevourAction::Describe(platform::Fields<BattlerCardUniqDevourAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqDevourAction::_abilityIds)
      .Optional("_atkEffects", &BattlerCardUniqDevourAction::_atkEffects)
      .Optional("_separateEffects", &BattlerCardUniqDevourAction::_separateEffects);
}

void BattlerCardUniqDevourAction::FillSourcePlayback(BattlerDevourActionSourcePlayback& playback,
                                                     const battle_engine::AbilityResultPtr& result,
                                                     const CardList& cards) {
  // The own separate effect stands in for the wisdom look of the plain devour.
  _tryPlaySeparateWisEffect = false;
  // The flag above is already false while the base fill runs, and the looks and show flags below
  // are written after it, so they replace whatever it put there.
  BattlerCardDevourAction::FillSourcePlayback(playback, result, cards);
  playback.AttackEffect = _atkEffects;
  playback.ShowReactiveEffects = false;
  playback.ShowNonReactiveEffects = false;
}

generic::Steps BattlerCardUniqDevourAction::StartRoutine(SourceView pl) {
  if (SeparateBattlerEffectDescriptor* effect = _separateEffects.Get()) {
    // The effect gets no delays between targets. Since it is started rather than yielded, the
    // plain devour start below begins without waiting for it.
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
    for (const auto& data : pl->Targets) settings.Targets.emplace_back(pl->CardAt(data->TargetCardId));
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), std::nullopt));
  }
  co_yield BattlerCardDevourAction::StartRoutine(pl);
}

// Rise.

void BattlerCardUniqRiseAction::Describe(platform::Fields<BattlerCardUniqRiseAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqRiseAction::_abilityIds)
      .Optional("_separateEffects", &BattlerCardUniqRiseAction::_separateEffects);
}

void BattlerCardUniqRiseAction::FillSourcePlayback(BattlerRiseActionSourcePlayback& playback,
                                                   const battle_engine::AbilityResultPtr& result,
                                                   const CardList& cards) {
  // The base fields only: the show flags stay the action's own.
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // Set before the null check, so it holds for a playback without a result as well.
  playback.ReactAfterCrash = true;
  if (result == nullptr) return;
  FillTargets<BattlerCardUniqRiseAction>(playback, result, cards);
}

generic::Steps BattlerCardUniqRiseAction::StartRoutine(SourceView pl) {
  // Effect, start phase and the new cards' routines all come after this wait, so none of them
  // begins before the acting card has crashed.
  co_yield WaitForCardCrashed(generic::Ref<BattlerCard>(Card()));
  if (SeparateBattlerEffectDescriptor* effect = _separateEffects.Get(); effect != nullptr && pl->Data) {
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
    for (const auto& [slot, maker] : *pl->Data) settings.Targets.emplace_back(pl->CardAt(slot));
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), std::nullopt));
  }
  // The start phase and the target cards' routines share one set, so they run side by side.
  // Without Data just the start phase is in it.
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->StartEffect));
  if (pl->Data) {
    for (std::size_t i = 0; i < pl->TargetActions.size(); ++i) set->Add(CardRoutine(pl, i));
  }
  co_yield set;
}

// Attack bonus.

void BattlerCardUniqAtkBonusAction::Describe(platform::Fields<BattlerCardUniqAtkBonusAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqAtkBonusAction::_abilityIds)
      .Optional("_invokedBySource", &BattlerCardUniqAtkBonusAction::_invokedBySource)
      .Optional("_separateEffects", &BattlerCardUniqAtkBonusAction::_separateEffects)
      .Optional("_delays", &BattlerCardUniqAtkBonusAction::_delays)
      .Optional("_shieldDelay", &BattlerCardUniqAtkBonusAction::_shieldDelay);
}

const std::vector<std::int32_t>& BattlerCardUniqAtkBonusAction::AbilId() const {
  // Drops ids that are not positive: {0, 12, -3} gives {12}. The loop appends, so without the flag
  // a second call would give {12, 12}.
  if (!_made) {
    for (std::int32_t id : _abilityIds)
      if (id > 0) _ids.push_back(id);
    _made = true;
  }
  return _ids;
}

std::vector<EffectTemplate> BattlerCardUniqAtkBonusAction::EffectsToPreload() const {
  const auto* effect = _separateEffects.Get();
  return effect != nullptr ? effect->EffectsToPreload() : std::vector<EffectTemplate>{};
}

void BattlerCardUniqAtkBonusAction::FillSourcePlayback(BattlerAttackBonusActionSourcePlayback& playback,
                                                       const battle_engine::AbilityResultPtr& result,
                                                       const CardList& cards) {
  // The base fill has to come first, because the delays below are worked out from the targets in
  // the playback.
  BattlerCardAttackBonusAction::FillSourcePlayback(playback, result, cards);
  playback.SeparateDelays.reset();
  if (const auto* delays = _delays.Get()) {
    std::vector<std::int32_t> ids;
    for (const auto& hit : playback.Targets) ids.push_back(hit->CardPos);
    playback.SeparateDelays = delays->GetDelayObj(ids);
  }
  playback.ShowReactiveEffects = false;
  playback.ShowNonReactiveEffects = false;
}

// The empty override keeps the base version from running. What a target shows comes from the
// source side instead, through TargetChange and TargetEffect.
void BattlerCardUniqAtkBonusAction::FillTargetPlayback(BattlerAttackBonusActionTargetPlayback& /*playback*/,
                                                       battle_engine::AbilityResultPtr /*result*/,
                                                       const CardList& /*cards*/, BattlerCard* /*source*/,
                                                       std::optional<battle_engine::StatMap> /*stats*/) {}

generic::Steps BattlerCardUniqAtkBonusAction::StartRoutine(SourceView pl) {
  BattlerCard* self = Card();
  if (self == nullptr || self->BattlerConfigId() <= 0) co_return;
  SeparateBattlerEffectDescriptor* effect = _separateEffects.Get();
  if (effect != nullptr) {
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(self), {}, std::nullopt};
    for (const auto& hit : pl->Targets) settings.Targets.emplace_back(pl->CardAt(hit->CardPos));
    BattlerLastingDamageActions::StartOn(self, effect->Play(std::move(settings), pl->SeparateDelays));
  }
  // Every target's end state is final at once; the shown cards follow on their delays.
  std::vector<std::shared_ptr<IBattlerAttackActionTargetPlayback>> struck(pl->Targets.size());
  // Relative delays are the gaps between neighbours, so their running sum gives the time of target
  // i. With gaps of 0, 0.2 and 0.3 and a _shieldDelay of 0.5, the shields come at 0.5, 0.7 and
  // 1.0. A negative _shieldDelay, the default, passes no shield time at all.
  float relative = 0;
  for (std::size_t i = 0; i < pl->Targets.size(); ++i) {
    relative += SeparateBattlerEffectDescriptor::GetRelativeEffectDelay(i, pl->SeparateDelays);
    const std::optional<float> shield =
        _shieldDelay >= 0 ? std::optional<float>(_shieldDelay + relative) : std::nullopt;
    // A target without an attack action keeps a null entry in struck. Its bonus snapshot is still
    // applied, because that check stands outside this block.
    if (BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i]) {
      struck[i] = targetAction->TargetInitialize(self, self->BattlerConfigId(), pl->HitType, self,
                                                 pl->AbilityResult, pl->Cards, pl->Targets[i], false, shield);
      if (struck[i]->SnapshotAlterationAction) struck[i]->SnapshotAlterationAction(SnapshotType::Target);
    }
    if (const auto& bonus = pl->TargetBonusActionsPlaybacks[i];
        bonus != nullptr && bonus->SnapshotAlterationAction)
      bonus->SnapshotAlterationAction(SnapshotType::Target);
  }
  // Two sets, because they start at different times: changes waits for the start phase to end,
  // while the target effects in all begin together with that phase.
  auto changes = std::make_shared<generic::RoutinesSet>();
  auto all = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i) {
    // Time of target i plus the effect's lead before a card changes. With 0.4 and 0.3 the wait is
    // 0.7: the target effect plays at 0.7, and after a start phase of 0.5 the change shows at 1.2.
    // Without a separate effect the lead is 0.
    const float delay = SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, pl->SeparateDelays) +
                        (effect != nullptr ? effect->GetModelChangeDelay(0) : 0.0F);
    changes->Add(TargetChange(pl, i, delay, struck[i]));
    all->Add(TargetEffect(pl, i, delay));
  }
  all->Add(PlayThen(PlayPhase(pl->StartEffect), changes));
  co_yield all;
  if (effect != nullptr && effect->AfterEffectDelay() > 0)
    co_yield BattleWait::Seconds(effect->AfterEffectDelay());
}

generic::Steps BattlerCardUniqAtkBonusAction::PlayThen(generic::Steps first,
                                                       std::shared_ptr<generic::RoutinesSet> then) {
  // Both arguments are taken by value, so they live in the coroutine's frame while it is
  // suspended. An empty set, as with no targets, is not yielded.
  co_yield std::move(first);
  if (!then->IsEmpty()) co_yield then;
}

generic::Steps BattlerCardUniqAtkBonusAction::TargetChange(
    SourceView pl, std::size_t i, float delay, std::shared_ptr<IBattlerAttackActionTargetPlayback> struck) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  if (const auto& bonus = pl->TargetBonusActionsPlaybacks[i];
      bonus != nullptr && bonus->SnapshotAlterationAction)
    bonus->SnapshotAlterationAction(SnapshotType::Animated);
  // Without an attack action just the bonus part of the change is shown.
  if (BattlerCardAttackAction* attack = AtkAction())
    co_yield attack->HitRoutine<BattlerCardAttackAction>(pl->TargetAttackActions[i], struck, {},
                                                         pl->Targets[i], false, false, true, false);
}

generic::Steps BattlerCardUniqAtkBonusAction::TargetEffect(SourceView pl, std::size_t i, float delay) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  const auto& bonus = pl->TargetBonusActionsPlaybacks[i];
  BattlerCard* target = bonus != nullptr ? bonus->Target.Get() : pl->CardAt(pl->Targets[i]->CardPos);
  auto phase = GetPhaseInstance(_targetStartPhase);
  co_yield phase->Play(BattlerActionEffectPlayParams(Card(), target, false, _invokedBySource, false));
}

float BattlerCardUniqAtkBonusAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                                 std::int32_t /*heroId*/) const {
  const auto* pl = dynamic_cast<const BattlerAttackBonusActionSourcePlayback*>(&playback);
  const float longest = pl != nullptr && pl->SeparateDelays ? pl->SeparateDelays->GetMaxDelay() : 0.0F;
  // Sums the parts that follow one another: minimums of 0.5 and 0.2, a last target at 0.6, 0.1
  // after the effect and a lead of 0.3 give 1.7.
  if (const auto* effect = _separateEffects.Get())
    return _startPhase._minDuration + _returnPhase._minDuration + longest + effect->AfterEffectDelay() +
           effect->GetModelChangeDelay(0);
  // Here the start phase counts as long as its longest effect, but not less than its minimum: a
  // minimum of 0.5 with effects of 0.3 and 0.8 counts as 0.8. Templates without an effect are
  // skipped.
  float start = _startPhase._minDuration;
  for (const auto& descriptor : _startPhase.EffectsDescriptors())
    for (const auto& t : descriptor.EffectsPrefabs())
      if (const BattlerActionEffect* e = t.Effect()) start = std::max(start, e->Duration());
  return start + _returnPhase._minDuration + longest;
}

// Vampire attack.

void BattlerCardUniqAtkvampAction::Describe(platform::Fields<BattlerCardUniqAtkvampAction>& f) {
  f.Optional("_abilityIds", &BattlerCardUniqAtkvampAction::_abilityIds)
      .Optional("_effectDescriptor", &BattlerCardUniqAtkvampAction::_effectDescriptor)
      .Optional("_shieldDelay", &BattlerCardUniqAtkvampAction::_shieldDelay);
}

const std::vector<std::int32_t>& BattlerCardUniqAtkvampAction::AbilId() const {
  if (!_made) {
    for (std::int32_t id : _abilityIds)
      if (id > 0) _ids.push_back(id);
    _made = true;
  }
  return _ids;
}

namespace {

// Keeps the order of the hits and any repeated position, so entry i belongs to hit i. GetDuration
// and StartRoutine both ask for their delays with this list.
std::vector<std::int32_t> PositionsOf(const std::vector<battle_engine::HitPtr>& hits) {
  std::vector<std::int32_t> ids;
  for (const auto& hit : hits) ids.push_back(hit->CardPos);
  return ids;
}

}  // namespace

float BattlerCardUniqAtkvampAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                                std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerAtkvampActionSourcePlayback*>(&playback);
  const auto* effect = _effectDescriptor.Get();
  if (effect == nullptr) return BattlerCardAtkvampAction::GetDuration(playback, heroId);
  const auto delays = pl != nullptr ? effect->GetDelaysObj(PositionsOf(pl->Targets)) : std::nullopt;
  // Follows StartRoutine step by step: a lead of 0.3, the last hit at 0.6, 0.2 before the heal is
  // shown and 0.1 after it give 1.2. The hit routines add nothing, since OneHit does not wait for
  // them.
  return effect->GetModelChangeDelay(0) + (delays ? delays->GetMaxDelay() : 0.0F) +
         effect->GetModelChangeDelay(1) + effect->AfterEffectDelay();
}

generic::Steps BattlerCardUniqAtkvampAction::StartRoutine(SourceView pl) {
  BattlerCard* self = Card();
  if (self == nullptr) co_return;
  SeparateBattlerEffectDescriptor* effect = _effectDescriptor.Get();
  const auto positions = PositionsOf(pl->Targets);
  const auto delays = effect != nullptr ? effect->GetDelaysObj(positions) : std::nullopt;
  if (effect != nullptr) {
    SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(self), {}, std::nullopt};
    for (std::int32_t pos : positions) settings.Targets.emplace_back(pl->CardAt(pos));
    BattlerLastingDamageActions::StartOn(self, effect->Play(std::move(settings), delays));
  }
  // The vampire's heal, and its growth, are final at once and shown after the last hit.
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Target);
  const float change = effect != nullptr ? effect->GetModelChangeDelay(0) : 0.0F;
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i) {
    const float at = SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, delays);
    // The shield time leaves out the lead that the hit's change waits for. With a hit at 0.4, a
    // _shieldDelay of 0.5 and a lead of 0.3, the shield comes at 0.9 and the change at 0.7.
    const std::optional<float> shield =
        _shieldDelay >= 0 ? std::optional<float>(_shieldDelay + at) : std::nullopt;
    std::shared_ptr<IBattlerAttackActionTargetPlayback> struck;
    if (BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i]) {
      struck = targetAction->TargetInitialize(self, self->BattlerConfigId(), pl->HitType, self,
                                              pl->AbilityResult, pl->Cards, pl->Targets[i], false, shield);
      if (struck->SnapshotAlterationAction) struck->SnapshotAlterationAction(SnapshotType::Target);
    }
    set->Add(OneHit(pl, i, change + at, std::move(struck)));
  }
  // Ends once the hits' changes have been shown, not when the hit routines are over. With no
  // targets the heal below is still shown, after its own wait.
  if (!set->IsEmpty()) co_yield set;
  if (effect != nullptr && effect->GetModelChangeDelay(1) > 0)
    co_yield BattleWait::Seconds(effect->GetModelChangeDelay(1));
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  if (effect != nullptr && effect->AfterEffectDelay() > 0)
    co_yield BattleWait::Seconds(effect->AfterEffectDelay());
}

generic::Steps BattlerCardUniqAtkvampAction::OneHit(
    SourceView pl, std::size_t i, float delay, std::shared_ptr<IBattlerAttackActionTargetPlayback> struck) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  BattlerCard* self = Card();
  // The hit routine is started on its own and gets nullptr in place of struck, so the Animated
  // change is made here, right after the start. Without an attack action the change is still
  // shown.
  if (BattlerCardAttackAction* attack = BattlerLastingDamageActions::AttackActionOf(self))
    BattlerLastingDamageActions::StartOn(
        self, attack->HitRoutine<BattlerCardAttackAction>(pl->TargetAttackActions[i], nullptr, {},
                                                          pl->Targets[i], false, false, true, false));
  if (struck != nullptr && struck->SnapshotAlterationAction)
    struck->SnapshotAlterationAction(SnapshotType::Animated);
}

// The lone co_return makes the body a coroutine that ends at once. StartRoutine has already played
// the whole attack, heal included.
generic::Steps BattlerCardUniqAtkvampAction::ReturnRoutine(SourceView /*playback*/) { co_return; }

// The target's side stays empty whatever alterSnapshot says, as OneHit shows the hit's change from
// the attacker's routine.
generic::Steps BattlerCardUniqAtkvampAction::TargetHitRoutine(TargetView /*playback*/,
                                                              bool /*alterSnapshot*/) {
  co_return;
}

}  // namespace orvik::features::battler
