/*
 * Plays burn, corruption, decay and devour: damage that borrows the attack action's hit routine to
 * show the blow. Filling resolves the struck cards and, except for decay, lists that share one
 * index per target. The start phase then does the real work, so timing hangs on its waits: for a
 * target the end state changes first and the shown state after the delay. Burn, corruption and
 * decay run their targets side by side and leave the descriptor's effect to the card's executor,
 * while devour plays its targets one after another.
 */
#include "features/battler/actions/lasting_damage_actions.h"

#include <algorithm>
#include <limits>

#include "features/battler/actions/test_action.h"
#include "features/battler/card/clearable_routine_executor.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::HitResultType;
using battle_engine::StatType;

namespace {

// As a limit on the effect group index this is never reached, so no group is skipped for the card.
constexpr std::int32_t NoSkipLimit = std::numeric_limits<std::int32_t>::max();
// A separate effect plays only its first two groups on a card that the attack itself kills.
constexpr std::int32_t GroupsOnAKilledCard = 2;
// A decay or devour hit leaves the guild points as they are.
constexpr std::int32_t KeepGuildPoints = std::numeric_limits<std::int32_t>::max();

std::int32_t HeroIdOf(const BattlerCard* card) { return card != nullptr ? card->BattlerConfigId() : 0; }

// Waits only for a positive time, so that a missing delay costs no frame.
generic::Steps WaitIfAny(float seconds) {
  if (seconds > 0) co_yield BattleWait::Seconds(seconds);
}

// One yield is one frame, and a count of 0 finishes at once.
generic::Steps WaitFrames(std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) co_yield generic::NextFrame();
}

generic::Steps Nothing() { co_return; }

// Without a descriptor the delay counts as zero, so the waits and the duration sums need no check
// of their own.
float ChangeDelay(const SeparateBattlerEffectDescriptor* effect, std::size_t index) {
  return effect != nullptr ? effect->GetModelChangeDelay(index) : 0.0F;
}

// The ids must be in target order, because callers later ask for a target's delay by its index in
// that list.
std::optional<SeparateDelays> DelaysOf(const SeparateBattlerEffectDescriptor* effect,
                                       const std::vector<std::int32_t>& ids) {
  return effect != nullptr ? effect->GetDelaysObj(ids) : std::nullopt;
}

float LongestDelay(const std::optional<SeparateDelays>& delays) {
  return delays ? delays->GetMaxDelay() : 0.0F;
}

// Builds the hit that the borrowed attack routine shows. The hp and count passed in are what the
// card has left after the blow, not the amount lost.
battle_engine::HitPtr PlainHit(std::int32_t pos, std::int64_t hp, std::int32_t count) {
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = pos;
  hit->Type = HitResultType::Damaged;
  hit->Hp = hp;
  hit->Count = count;
  hit->GuildPoints = KeepGuildPoints;
  return hit;
}

// The struck card's attack record of a hit by `self`, its change already in the end state.
std::shared_ptr<IBattlerAttackActionTargetPlayback> StruckPlayback(
    BattlerCardAttackAction* targetAction, BattlerCard* self, StatType hitType,
    const battle_engine::AbilityResultPtr& result, const CardList& cards, const battle_engine::HitPtr& hit,
    std::optional<float> shieldDelay) {
  // A card without an attack action gives no record, and callers pass that null on beside the null
  // action.
  if (targetAction == nullptr) return nullptr;
  auto playback = targetAction->TargetInitialize(self, HeroIdOf(self), hitType, self, result, cards, hit,
                                                 false, shieldDelay);
  // The end state changes inside this call, so callers place it after the waits that must come
  // before the change and ahead of those that delay only the shown one.
  if (playback->SnapshotAlterationAction) playback->SnapshotAlterationAction(SnapshotType::Target);
  return playback;
}

}  // namespace

// Gives null for a missing card, for a card without a physical attack and for one whose action
// there is of another class. Callers keep the null and test it before use.
BattlerCardAttackAction* BattlerLastingDamageActions::AttackActionOf(const BattlerCard* card) {
  return card != nullptr
             ? dynamic_cast<BattlerCardAttackAction*>(card->GetAction(AbilityType::PhysicalAttack, 0))
             : nullptr;
}

// Hands the routine to the card's own executor, so the caller goes on without waiting for it. If
// the card or its executor is missing, the body is dropped and never runs.
void BattlerLastingDamageActions::StartOn(BattlerCard* card, generic::Steps body) {
  auto* executor = card != nullptr && card->EffectExecutor != nullptr
                       ? dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor)
                       : nullptr;
  if (executor != nullptr) executor->StartRoutine(std::move(body));
}

// Burn.

void BattlerCardBurnAction::Describe(platform::Fields<BattlerCardBurnAction>& f) {
  f.Optional("_effect", &BattlerCardBurnAction::_effect)
      .Optional("_shieldDelay", &BattlerCardBurnAction::_shieldDelay);
}

// Lists the descriptor's effects alone; the base action's list is not added here.
std::vector<EffectTemplate> BattlerCardBurnAction::EffectsToPreload() const {
  const auto* effect = _effect.Get();
  return effect != nullptr ? effect->EffectsToPreload() : std::vector<EffectTemplate>{};
}

void BattlerCardBurnAction::FillSourcePlayback(BattlerBurnActionSourcePlayback& playback,
                                               const battle_engine::AbilityResultPtr& result,
                                               const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // The attack action is looked up while filling and kept as a Ref, which the target routines
  // check again at play time.
  _attackAction = generic::Ref<BattlerCardAttackAction>(BattlerLastingDamageActions::AttackActionOf(Card()));
  const auto* burn = dynamic_cast<const battle_engine::BurnResult*>(result.get());
  if (burn == nullptr) return;
  playback.HitType = burn->HitSource;
  const float shield = _shieldDelay;
  // Targets, burn playbacks and attack actions grow together, so index i means the same card in
  // all three. Null data is skipped in all of them, while a missing attack action still takes its
  // place as null.
  for (const auto& data : burn->BurnedCards) {
    if (data == nullptr) continue;
    playback.Targets.push_back(data);
    auto target = std::make_shared<BattlerSimpleActionTargetPlayback>();
    FillTargetPlayback(*target, result, cards, Card(), std::nullopt);
    generic::Ref<BattlerCard> card(playback.CardAt(data->CardPos));
    target->Target = card;
    // Holds the burn's share of the damage only. The attack's share goes through the struck card's
    // attack record, and this closure runs after it, first for the end state and later for the
    // shown one.
    target->SnapshotAlterationAction = [card, data, shield](SnapshotType kind) {
      BattlerCard* c = card.Get();
      if (c == nullptr) return;
      c->Hit(data->HpAfterBurn, data->CountAfterBurn, kind, true, HitResultType::Damaged,
             battle_engine::Effect::Burn, shield);
      if (data->Effects) c->SetEffects(*data->Effects, kind);
    };
    playback.TargetBurnPlaybacks.push_back(std::move(target));
    playback.TargetAttackActions.push_back(BattlerLastingDamageActions::AttackActionOf(card.Get()));
  }
}

generic::Steps BattlerCardBurnAction::StartRoutine(SourceView pl) {
  SeparateBattlerEffectDescriptor* effect = _effect.Get();
  std::vector<std::int32_t> ids;
  SeparateEffectDescriptorSettings settings{
      generic::Ref<BattlerCard>(Card()), {}, std::vector<std::int32_t>{}};
  // The ids, the effect's targets and the skip limits are filled in one pass, so they keep the
  // order of the record's targets.
  for (const auto& data : pl->Targets) {
    ids.push_back(data->CardPos);
    settings.Targets.emplace_back(pl->CardAt(data->CardPos));
    // Hp here is what the attack leaves before the burn. Targets left with 0 and 300 get the
    // limits 2 and NoSkipLimit, so the first one misses the later effect groups.
    settings.SkipTargetEffectsSinceEffectIndex->push_back(data->Hp < 1 ? GroupsOnAKilledCard : NoSkipLimit);
  }
  // The same delays go to the effect and to the target routines, which keeps the picture and the
  // changes in time with each other.
  const auto delays = DelaysOf(effect, ids);
  // Change delay 0 comes before the attack's hit is shown, and change delay 1 before the burn's.
  const float constDelay = ChangeDelay(effect, 0);
  const float burnDelay = ChangeDelay(effect, 1);
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i)
    set->Add(OneTargetRoutine(pl, i, SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, delays),
                              constDelay, burnDelay));
  // The effect runs beside the set, so this phase ends with the last target's changes and not with
  // the effect.
  if (effect != nullptr)
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), delays));
  if (!set->IsEmpty()) co_yield set;
}

// Shows one target's attack hit and then its burn. With a delay of 0.2, a constDelay of 0.3 and a
// burnDelay of 0.5, the end state takes the attack at 0.2 seconds and the hit starts at 0.5; the
// burn shows 0.5 seconds after that hit routine ends.
generic::Steps BattlerCardBurnAction::OneTargetRoutine(SourceView pl, std::size_t i, float delay,
                                                       float constDelay, float burnDelay) {
  co_yield WaitIfAny(delay);
  const auto& data = pl->Targets[i];
  BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i];
  auto struck =
      StruckPlayback(targetAction, Card(), pl->HitType, pl->AbilityResult, pl->Cards, data, _shieldDelay);
  co_yield WaitIfAny(constDelay);
  if (auto* attack = _attackAction.Get())
    co_yield attack->HitRoutine<BattlerCardAttackAction>(targetAction, struck, {}, data, false, false, true,
                                                         false);
  // The attack itself killed the card: there is nothing left to burn.
  if (data->Hp == 0) co_return;
  const auto& burn = pl->TargetBurnPlaybacks[i];
  // The end state takes the burn only after the attack's hit has played, so the two changes land
  // in the same order in both snapshots.
  if (burn->SnapshotAlterationAction) burn->SnapshotAlterationAction(SnapshotType::Target);
  co_yield WaitIfAny(burnDelay);
  co_yield TargetHitRoutine(burn, true);
}

// The flag is ignored: the shown state takes the burn whenever the record has a closure. A card
// left without hit points then crashes here.
generic::Steps BattlerCardBurnAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  BattlerCard* card = pl->Target.Get();
  if (card != nullptr && card->Hp() < 1 && card->CrashEffect() != nullptr)
    co_yield card->CrashEffect()->Crash(generic::Ref<BattlerCard>(card));
}

float BattlerCardBurnAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                         std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerBurnActionSourcePlayback*>(&playback);
  const auto* effect = _effect.Get();
  // A foreign record or an unset effect leaves the timing to the base action.
  if (pl == nullptr || effect == nullptr) return BattlerCardBaseAction::GetDuration(playback, heroId);
  std::vector<std::int32_t> ids;
  for (const auto& data : pl->Targets) ids.push_back(data->CardPos);
  // Follows the order of the target routine. A longest start delay of 0.4, change delays of 0.3
  // and 0.5 and an after-effect delay of 0.2 give 1.4 seconds.
  return LongestDelay(DelaysOf(effect, ids)) + ChangeDelay(effect, 0) + ChangeDelay(effect, 1) +
         effect->AfterEffectDelay();
}

// Corruption.

std::vector<PlaybackPtr> BattlerCorruptionActionSourcePlayback::TargetsPlaybacks() const {
  // Null entries are dropped, so positions in this list need not match those in Targets.
  std::vector<PlaybackPtr> all;
  for (const auto& playback : TargetCorruptionPlaybacks) {
    if (playback != nullptr) all.push_back(playback);
  }
  return all;
}

void BattlerCardCorruptionAction::Describe(platform::Fields<BattlerCardCorruptionAction>& f) {
  f.Optional("_separateEffect", &BattlerCardCorruptionAction::_separateEffect);
}

std::vector<EffectTemplate> BattlerCardCorruptionAction::EffectsToPreload() const {
  const auto* effect = _separateEffect.Get();
  return effect != nullptr ? effect->EffectsToPreload() : std::vector<EffectTemplate>{};
}

// Called on the struck card's own action, so Card() is the target here while source is the card
// that deals the corruption.
std::shared_ptr<IBattlerSimpleActionTargetPlayback> BattlerCardCorruptionAction::TargetPlaybackOf(
    battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source) {
  auto playback = std::make_shared<BattlerSimpleActionTargetPlayback>();
  FillTargetPlayback(*playback, std::move(result), cards, source, std::nullopt);
  playback->Target = generic::Ref<BattlerCard>(Card());
  return playback;
}

void BattlerCardCorruptionAction::FillSourcePlayback(BattlerCorruptionActionSourcePlayback& playback,
                                                     const battle_engine::AbilityResultPtr& result,
                                                     const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  _attackAction = generic::Ref<BattlerCardAttackAction>(BattlerLastingDamageActions::AttackActionOf(Card()));
  const auto* corruption = dynamic_cast<const battle_engine::CorruptionResult*>(result.get());
  if (corruption == nullptr) return;
  playback.HitType = corruption->HitSource;
  for (const auto& data : corruption->CorruptedCards) {
    if (data == nullptr) continue;
    playback.Targets.push_back(data);
    auto found = GetTargetActions<BattlerCardCorruptionAction>({data->CardPos}, cards, 0);
    BattlerCardCorruptionAction* action = found.empty() ? nullptr : found.front();
    // A null is stored when the slot has no such action, which keeps this list in step with
    // Targets.
    playback.TargetCorruptionActions.push_back(action);
    playback.TargetCorruptionPlaybacks.push_back(
        action != nullptr ? action->TargetPlaybackOf(result, cards, Card()) : nullptr);
    playback.TargetAttackActions.push_back(
        BattlerLastingDamageActions::AttackActionOf(playback.CardAt(data->CardPos)));
  }
}

generic::Steps BattlerCardCorruptionAction::StartRoutine(SourceView pl) {
  SeparateBattlerEffectDescriptor* effect = _separateEffect.Get();
  std::vector<std::int32_t> ids;
  // No skip limits are passed: corruption shows as a single hit, so there is no second stage to
  // cut short.
  SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
  for (const auto& data : pl->Targets) {
    ids.push_back(data->CardPos);
    settings.Targets.emplace_back(pl->CardAt(data->CardPos));
  }
  const auto delays = DelaysOf(effect, ids);
  if (effect != nullptr)
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), delays));
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i)
    set->Add(OneTargetRoutine(pl, i, ChangeDelay(effect, 0),
                              SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, delays)));
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps BattlerCardCorruptionAction::OneTargetRoutine(SourceView pl, std::size_t i, float changeDelay,
                                                             float delay) {
  co_yield WaitIfAny(delay);
  const auto& data = pl->Targets[i];
  // The corruption shows as one hit, straight to the hit points it leaves.
  auto hit = std::make_shared<battle_engine::HitResult>(static_cast<const battle_engine::HitResult&>(*data));
  // The values are changed on a copy, so the shared result keeps the attack's own numbers for
  // other readers.
  hit->Hp = data->HpAfterCorruption;
  hit->Count = data->CountAfterCorruption;
  BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i];
  auto struck =
      StruckPlayback(targetAction, Card(), pl->HitType, pl->AbilityResult, pl->Cards, hit, ShieldDelay);
  BattlerCard* target = pl->CardAt(data->CardPos);
  // The effects follow the struck record's end-state change, and the shown list waits until the
  // hit routine has finished.
  if (target != nullptr && data->Effects) target->SetEffects(*data->Effects, SnapshotType::Target);
  co_yield WaitIfAny(changeDelay);
  if (auto* attack = _attackAction.Get())
    co_yield attack->HitRoutine<BattlerCardAttackAction>(targetAction, struck, {}, hit, false, false, true,
                                                         false);
  // The card is looked up again after the waits instead of trusting the pointer taken before them.
  target = pl->CardAt(data->CardPos);
  if (target != nullptr && data->Effects) target->SetEffects(*data->Effects, SnapshotType::Animated);
}

float BattlerCardCorruptionAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                               std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerCorruptionActionSourcePlayback*>(&playback);
  const auto* effect = _separateEffect.Get();
  if (pl == nullptr || effect == nullptr) return BattlerCardBaseAction::GetDuration(playback, heroId);
  std::vector<std::int32_t> ids;
  for (const auto& data : pl->Targets) ids.push_back(data->CardPos);
  // The last target to start decides the length: a longest delay of 0.6 and an effect of 1.5
  // seconds give 2.1.
  return LongestDelay(DelaysOf(effect, ids)) + effect->GetDuration();
}

// Decay.

void BattlerCardDecayAction::Describe(platform::Fields<BattlerCardDecayAction>& f) {
  f.Optional("_effect", &BattlerCardDecayAction::_effect);
}

void BattlerCardDecayAction::FillSourcePlayback(BattlerDecayActionSourcePlayback& playback,
                                                const battle_engine::AbilityResultPtr& result,
                                                const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // Any other result leaves this null, and then the start phase ends at once and the duration
  // comes from the base action.
  playback.DecayResult = std::dynamic_pointer_cast<const battle_engine::DecayResult>(result);
}

generic::Steps BattlerCardDecayAction::StartRoutine(SourceView pl) {
  if (pl->DecayResult == nullptr) co_return;
  // Null entries are removed before anything is counted, so index i fits the id list and the
  // delays computed from it. GetDuration filters the same way.
  std::vector<std::shared_ptr<const battle_engine::DecayData>> decayed;
  for (const auto& data : pl->DecayResult->DecayedCards)
    if (data != nullptr) decayed.push_back(data);
  if (decayed.empty()) co_return;
  SeparateBattlerEffectDescriptor* effect = _effect.Get();
  std::vector<std::int32_t> ids;
  SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(Card()), {}, std::nullopt};
  for (const auto& data : decayed) {
    ids.push_back(data->TargetCardId);
    settings.Targets.emplace_back(pl->CardAt(data->TargetCardId));
  }
  const auto delays = DelaysOf(effect, ids);
  if (effect != nullptr)
    BattlerLastingDamageActions::StartOn(Card(), effect->Play(std::move(settings), delays));
  // The decaying card's stats after the last target are its stats at the end.
  const auto gained = decayed.back()->Stats;
  // The decaying card's end state is settled before any target plays, but its shown stats wait for
  // all the targets and then for change delay 1.
  if (BattlerCard* self = Card()) self->AlterStats(gained, SnapshotType::Target);
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < decayed.size(); ++i)
    set->Add(OneTargetRoutine(pl, decayed[i], i,
                              SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, delays)));
  co_yield set;
  co_yield WaitIfAny(ChangeDelay(effect, 1));
  if (BattlerCard* self = Card()) self->AlterStats(gained, SnapshotType::Animated);
}

// Index 0 waits one frame and index 2 waits three, before the target's end state changes. The
// effect delay comes only after that change, so a long delay holds back just the shown hit.
generic::Steps BattlerCardDecayAction::OneTargetRoutine(SourceView pl,
                                                        std::shared_ptr<const battle_engine::DecayData> data,
                                                        std::size_t i, float delay) {
  // The targets start one frame apart.
  co_yield WaitFrames(i + 1);
  const auto hit = PlainHit(data->TargetCardId, data->TargetCardHp, data->TargetCardCount);
  BattlerCard* target = pl->CardAt(data->TargetCardId);
  BattlerCardAttackAction* targetAction = BattlerLastingDamageActions::AttackActionOf(target);
  auto struck = StruckPlayback(targetAction, Card(), pl->DecayResult->HitSource, pl->AbilityResult, pl->Cards,
                               hit, std::nullopt);
  if (target != nullptr) {
    if (data->TargetEffects) target->SetEffects(*data->TargetEffects, SnapshotType::Target);
    // Stats and effects are set after the struck record's own change, so the values from the decay
    // data are the ones that remain.
    target->AlterStats(data->TargetStats, SnapshotType::Target);
  }
  // Both delays are joined in one wait: a change delay of 0.3 and a target delay of 0.4 show the
  // hit 0.7 seconds after the end state took it.
  co_yield WaitIfAny(ChangeDelay(_effect.Get(), 0) + delay);
  if (auto* attack = BattlerLastingDamageActions::AttackActionOf(Card()))
    co_yield attack->HitRoutine<BattlerCardAttackAction>(targetAction, struck, {}, hit, false, false, true,
                                                         false);
  target = pl->CardAt(data->TargetCardId);
  if (target != nullptr) {
    target->AlterStats(data->TargetStats, SnapshotType::Animated);
    if (data->TargetEffects) target->SetEffects(*data->TargetEffects, SnapshotType::Animated);
  }
}

float BattlerCardDecayAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                          std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerDecayActionSourcePlayback*>(&playback);
  const auto* effect = _effect.Get();
  if (pl == nullptr || effect == nullptr || pl->DecayResult == nullptr)
    return BattlerCardBaseAction::GetDuration(playback, heroId);
  std::vector<std::int32_t> ids;
  for (const auto& data : pl->DecayResult->DecayedCards)
    if (data != nullptr) ids.push_back(data->TargetCardId);
  // The sum covers the latest target's start, the wait for its hit and the final wait before the
  // decaying card's stats change.
  return LongestDelay(DelaysOf(effect, ids)) + ChangeDelay(effect, 0) + ChangeDelay(effect, 1);
}

// Devour.

void BattlerCardDevourAction::Describe(platform::Fields<BattlerCardDevourAction>& f) {
  f.Optional("_shieldDelay", &BattlerCardDevourAction::_shieldDelay)
      .Optional("_fillTargetEffect", &BattlerCardDevourAction::_fillTargetEffect)
      .Optional("_tryPlaySeparateWisEffect", &BattlerCardDevourAction::_tryPlaySeparateWisEffect);
}

void BattlerCardDevourAction::FillSourcePlayback(BattlerDevourActionSourcePlayback& playback,
                                                 const battle_engine::AbilityResultPtr& result,
                                                 const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  BattlerCardAttackAction* own = BattlerLastingDamageActions::AttackActionOf(Card());
  _attackAction = generic::Ref<BattlerCardAttackAction>(own);
  auto devour = std::dynamic_pointer_cast<const battle_engine::DevourResult>(result);
  if (devour == nullptr) return;
  playback.DevourResult = devour;
  const float shield = _shieldDelay;
  // A negative setting means no shield delay for the attack record: -1 gives an empty optional and
  // 0.2 gives 0.2. The closure below receives the raw number.
  const std::optional<float> attackShield =
      _shieldDelay >= 0 ? std::optional<float>(_shieldDelay) : std::nullopt;
  generic::Ref<BattlerCard> self(Card());
  for (const auto& data : devour->DevouredCards) {
    if (data == nullptr) continue;
    playback.Targets.push_back(data);
    generic::Ref<BattlerCard> target(playback.CardAt(data->TargetCardId));
    auto devoured = std::make_shared<BattlerSimpleActionTargetPlayback>();
    FillTargetPlayback(*devoured, result, cards, Card(), std::nullopt);
    devoured->Target = target;
    // One closure covers both sides of the bite: the target loses hit points while the devouring
    // card takes its new stats and hit points. The play routine runs it for the end state and
    // makes the shown changes step by step itself.
    devoured->SnapshotAlterationAction = [target, self, data, shield](SnapshotType kind) {
      if (BattlerCard* t = target.Get())
        t->Hit(data->TargetCardHp, data->TargetCardCount, kind, true, HitResultType::Damaged,
               battle_engine::Effect::None, shield);
      if (BattlerCard* s = self.Get()) {
        s->AlterStats(data->SourceStats, kind);
        s->Cure(data->SourceCardHp, kind, false, true);
      }
      if (BattlerCard* t = target.Get(); t != nullptr && data->TargetCardEffects)
        t->SetEffects(*data->TargetCardEffects, kind);
    };
    // All four target lists gain one entry per devoured card, with nulls where the target has no
    // attack action, because OneTargetRoutine reads them by the same index.
    playback.TargetDevourPlaybacks.push_back(std::move(devoured));
    BattlerCardAttackAction* targetAction = BattlerLastingDamageActions::AttackActionOf(target.Get());
    playback.TargetAttackActions.push_back(targetAction);
    playback.TargetAttackPlaybacks.push_back(
        targetAction != nullptr ? targetAction->TargetInitialize(
                                      Card(), HeroIdOf(Card()), devour->HitSource, Card(), result, cards,
                                      PlainHit(data->TargetCardId, data->TargetCardHp, data->TargetCardCount),
                                      _fillTargetEffect, attackShield)
                                : nullptr);
  }
  if (own != nullptr) {
    // Starts as null, so the Ref stays empty unless the attack action hands back a separate
    // effect.
    SeparateBattlerEffectDescriptor* separate = nullptr;
    playback.AttackEffect =
        own->GetAttackEffect(HeroIdOf(Card()), devour->HitSource, true, devour->AbilityId(), &separate);
    playback.SeparateEffect = generic::Ref<SeparateBattlerEffectDescriptor>(separate);
  }
}

generic::Steps BattlerCardDevourAction::StartRoutine(SourceView pl) {
  // Each target's start, hit and return finish before the next target begins, because every data
  // entry carries the devouring card's state after that bite.
  for (std::size_t i = 0; i < pl->TargetDevourPlaybacks.size(); ++i) co_yield OneTargetRoutine(pl, i);
}

// Hit and return are already played per target in the start phase; the empty overrides keep the
// base phases from playing them once more.
generic::Steps BattlerCardDevourAction::HitRoutine(SourceView /*playback*/) { return Nothing(); }

generic::Steps BattlerCardDevourAction::ReturnRoutine(SourceView /*playback*/) { return Nothing(); }

// Waits only until the moment of the change plus the extra delay. The effect itself runs on in the
// card's executor and may outlast this routine.
generic::Steps BattlerCardDevourAction::SeparateWisRoutine(SourceView pl, generic::Ref<BattlerCard> target) {
  SeparateBattlerEffectDescriptor* separate = pl->SeparateEffect.Get();
  if (separate == nullptr) co_return;
  BattlerLastingDamageActions::StartOn(
      Card(), separate->Play(
                  SeparateEffectDescriptorSettings{generic::Ref<BattlerCard>(Card()), {target}, std::nullopt},
                  std::nullopt));
  co_yield WaitIfAny(separate->GetModelChangeDelay(0) + SeparateWisExtraDelay);
}

generic::Steps BattlerCardDevourAction::OneTargetRoutine(SourceView pl, std::size_t i) {
  const auto& devoured = pl->TargetDevourPlaybacks[i];
  // The end state takes the whole bite before the first wait, ahead of all that is shown.
  if (devoured->SnapshotAlterationAction) devoured->SnapshotAlterationAction(SnapshotType::Target);
  const generic::Ref<BattlerCard> target = devoured->Target;
  BattlerCardAttackAction* attack = _attackAction.Get();

  auto start = std::make_shared<generic::RoutinesSet>();
  start->Add(PlayPhase(pl->StartEffect));
  // The attack's own effect has priority. The separate effect is tried only when there is no
  // attack action or no attack effect, and only with the setting on.
  if (attack != nullptr && !pl->AttackEffect.empty())
    start->Add(attack->StartRoutine(pl->AttackEffect, target));
  else if (_tryPlaySeparateWisEffect && pl->SeparateEffect)
    start->Add(SeparateWisRoutine(pl, target));
  co_yield start;

  const auto data = pl->Targets[i];
  auto hit = std::make_shared<generic::RoutinesSet>();
  if (attack != nullptr)
    hit->Add(attack->HitRoutine<BattlerCardAttackAction>(
        pl->TargetAttackActions[i], pl->TargetAttackPlaybacks[i], pl->AttackEffect,
        PlainHit(data->TargetCardId, data->TargetCardHp, data->TargetCardCount), false, false, true, false));
  hit->Add(PlayPhase(pl->HitEffect));
  co_yield hit;

  if (BattlerCard* self = Card()) {
    // The devouring card's gain shows once the hit set has ended, so the target is seen to lose
    // before the source recovers.
    self->AlterStats(data->SourceStats, SnapshotType::Animated);
    self->Cure(data->SourceCardHp, SnapshotType::Animated, false, true);
  }
  if (BattlerCard* t = target.Get(); t != nullptr && data->TargetCardEffects)
    t->SetEffects(*data->TargetCardEffects, SnapshotType::Animated);
  co_yield PlayPhase(pl->ReturnEffect);
}

float BattlerCardDevourAction::GetDuration(const IBattlerActionSourcePlayback& playback,
                                           std::int32_t heroId) const {
  const auto* pl = dynamic_cast<const BattlerDevourActionSourcePlayback*>(&playback);
  const float one = BattlerCardBaseAction::GetDuration(playback, heroId);
  if (pl == nullptr) return one;
  // The targets play in a row, so one pass is multiplied by their number: 1.5 seconds and three
  // targets give 4.5. An empty list still counts as one pass.
  return one * static_cast<float>(std::max<std::size_t>(pl->TargetDevourPlaybacks.size(), 1));
}

}  // namespace orvik::features::battler
