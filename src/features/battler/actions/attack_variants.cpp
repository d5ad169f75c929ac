/*
 * Plays four kinds of attack beyond the plain one: on many cards, with healing for the attacker,
 * as a blast that takes the bomber along, and by throwing allies at other cards. Each
 * FillSourcePlayback unpacks its own result type into lists that share one index per hit, and
 * StartRoutine then times a routine per index. A record made by the struck card's attack action
 * changes the Target snapshot, then an attack action's HitRoutine shows the hit. Prepare and
 * Strike do this for the first three; the last has its own steps, since there the struck card
 * plays the hit.
 */
#include "features/battler/actions/attack_variants.h"

#include <algorithm>

#include "features/battler/actions/test_action.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "platform/scene/node.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::StatType;

namespace {

// Null when there is no card or its PhysicalAttack action is of another class. A struck card of
// that sort gets no record, and an attacker of that sort shows no hit.
BattlerCardAttackAction* AttackActionOf(const BattlerCard* card) {
  return card != nullptr
             ? dynamic_cast<BattlerCardAttackAction*>(card->GetAction(AbilityType::PhysicalAttack, 0))
             : nullptr;
}

std::int32_t HeroIdOf(const BattlerCard* card) { return card != nullptr ? card->BattlerConfigId() : 0; }

std::int32_t AbilityIdOf(const BattlerActionPlayback& playback) {
  return playback.AbilityResult != nullptr ? playback.AbilityResult->AbilityId() : 0;
}

// The routine runs apart from the caller, which goes on and has to keep pace by delays. Without a
// usable executor it is dropped unplayed.
void StartOn(BattlerCard* card, generic::Steps body) {
  auto* executor = card != nullptr && card->EffectExecutor != nullptr
                       ? dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor)
                       : nullptr;
  if (executor != nullptr) executor->StartRoutine(std::move(body));
}

// Ends at once; it lets Strike return a routine that can go into a set even when there is nothing
// to play.
generic::Steps Nothing() { co_return; }

// The result of an attack with a list of hits, when it is of the expected type.
template <class Result>
const Result* HitsOf(const battle_engine::AbilityResultPtr& result, AbilityType type) {
  // The type is tested as well as the class because results inherit from one another: a growing
  // vampiric result is also an AtkvampBonusResult, and the cast alone would take it for the plain
  // kind.
  if (result == nullptr || result->GetAbilityType() != type) return nullptr;
  return dynamic_cast<const Result*>(result.get());
}

// The playback must already hold its cards, so the base FillSourcePlayback has to run before this.
// Null hits are dropped, which lets later code read `Targets[i]` unchecked. TargetAttackActions
// gets one entry per remaining hit, null where the card has no attack action.
void FillTargets(BattlerMultiTargetSourcePlayback& playback,
                 const battle_engine::AttackSimpleResult& attack) {
  for (const auto& hit : attack.AttackedCards) {
    if (hit != nullptr) playback.Targets.push_back(hit);
  }
  playback.HitType = attack.HitSource;
  for (const auto& hit : playback.Targets)
    playback.TargetAttackActions.push_back(AttackActionOf(playback.CardAt(hit->CardPos)));
}

// The struck card's record made by its attack action; its end state takes the hit at once.
std::shared_ptr<IBattlerAttackActionTargetPlayback> Prepare(BattlerCard* self,
                                                            const BattlerMultiTargetSourcePlayback& pl,
                                                            std::size_t i, bool fillEffect,
                                                            std::optional<float> shieldDelay) {
  // `i` must lie inside `Targets`, and one call per hit is enough, since each call applies the hit
  // to the Target snapshot. Without an attack action on the struck card the result is null, and
  // HitRoutine then leaves out that card's part.
  BattlerCardAttackAction* targetAction = pl.TargetAttackActions[i];
  if (targetAction == nullptr) return nullptr;
  auto playback = targetAction->TargetInitialize(self, HeroIdOf(self), pl.HitType, self, pl.AbilityResult,
                                                 pl.Cards, pl.Targets[i], fillEffect, shieldDelay);
  if (playback->SnapshotAlterationAction) playback->SnapshotAlterationAction(SnapshotType::Target);
  return playback;
}

// The hit itself, played by the acting card's attack action: the crash, the look backward, the
// struck card's shown state and its guild points.
generic::Steps Strike(BattlerCard* self, const BattlerMultiTargetSourcePlayback& pl, std::size_t i,
                      std::shared_ptr<IBattlerAttackActionTargetPlayback> targetPlayback,
                      std::vector<EffectTemplate> look) {
  // This is not a coroutine: `pl` is read right now and the returned routine keeps its own copies,
  // so the reference need not outlive the call.
  BattlerCardAttackAction* attack = AttackActionOf(self);
  if (attack == nullptr) return Nothing();
  return attack->HitRoutine<BattlerCardAttackAction>(pl.TargetAttackActions[i], std::move(targetPlayback),
                                                     std::move(look), pl.Targets[i], false, false, true,
                                                     false);
}

// The one card of the attack action's pairs for each hit, kept aligned with the hits.
template <class T>
std::vector<T*> AlignedActions(const std::vector<battle_engine::HitPtr>& hits, const CardList& cards) {
  // One slot is asked for at a time, so an empty answer can be pinned to its hit: slots 2, 4 and 6
  // with no such action on 4 give a, null, b. The hits must not be null, which FillTargets
  // ensures.
  std::vector<T*> out;
  for (const auto& hit : hits) {
    auto found = BattlerCardActionCore::GetTargetActions<T>({hit->CardPos}, cards, 0);
    out.push_back(found.empty() ? nullptr : found.front());
  }
  return out;
}

// Passes fixed zeros and not an amount of damage, so the card's current values need not be known.
// `dispatchHitEvent` lets a caller that writes both snapshots ask for the event with just one of
// them.
void KillOutright(BattlerCard& card, SnapshotType type, bool dispatchHitEvent) {
  card.UpdateStats(0, 0, std::nullopt, type, false, std::nullopt, dispatchHitEvent,
                   battle_engine::HitResultType::Damaged, false, battle_engine::Effect::None);
}

}  // namespace

// Cards without a record are skipped, so the result can be shorter than `Targets` and must not be
// read by the same index.
std::vector<PlaybackPtr> BattlerAttackAllActionSourcePlayback::TargetsPlaybacks() const {
  std::vector<PlaybackPtr> all;
  for (const auto& playback : TargetPlaybacks) {
    if (playback != nullptr) all.push_back(playback);
  }
  return all;
}

// Compacted in the same way; the aligned list is TargetBonusActionsPlaybacks itself.
std::vector<PlaybackPtr> BattlerAtkvampActionSourcePlayback::TargetsPlaybacks() const {
  std::vector<PlaybackPtr> all;
  for (const auto& playback : TargetBonusActionsPlaybacks) {
    if (playback != nullptr) all.push_back(playback);
  }
  return all;
}

// Attack all.

void BattlerCardAttackAllAction::Describe(platform::Fields<BattlerCardAttackAllAction>& f) {
  f.Optional("_wisAtkEffect", &BattlerCardAttackAllAction::_wisAtkEffect)
      .Optional("_physAtkEffect", &BattlerCardAttackAllAction::_physAtkEffect)
      .Optional("_parallelDelayAGI", &BattlerCardAttackAllAction::_parallelDelayAGI)
      .Optional("_parallelDelayDefault", &BattlerCardAttackAllAction::_parallelDelayDefault);
}

// StartRoutine asks this only for stats other than WIS and ATK. A result above 0 is the step
// between overlapping hits; 0 or less means one after another, not all at once.
float BattlerCardAttackAllAction::GetDelay(StatType hitSource) const {
  return hitSource == StatType::AGI ? _parallelDelayAGI : _parallelDelayDefault;
}

std::vector<EffectTemplate> BattlerCardAttackAllAction::EffectsToPreload() const {
  std::vector<EffectTemplate> all;
  // Either descriptor may be unset, and an unset one adds nothing.
  for (const auto* sep : {_wisAtkEffect.Get(), _physAtkEffect.Get()}) {
    if (sep == nullptr) continue;
    auto own = sep->EffectsToPreload();
    all.insert(all.end(), own.begin(), own.end());
  }
  return all;
}

void BattlerCardAttackAllAction::FillSourcePlayback(BattlerAttackAllActionSourcePlayback& playback,
                                                    const battle_engine::AbilityResultPtr& result,
                                                    const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  const auto* attack = HitsOf<battle_engine::AttackAllBonusResult>(result, AbilityType::AtkAllBonus);
  // With another kind of result the lists stay empty, and StartRoutine finds no hit to play.
  if (attack == nullptr) return;
  FillTargets(playback, *attack);
  // Reads `playback.Targets`, so it has to follow FillTargets. The loop below adds an empty record
  // where a card lacks this action, which keeps all the lists on one index.
  playback.TargetActions = AlignedActions<BattlerCardAttackAllAction>(playback.Targets, cards);
  for (std::size_t i = 0; i < playback.Targets.size(); ++i) {
    auto* action = playback.TargetActions[i];
    playback.TargetPlaybacks.push_back(
        action != nullptr ? action->TargetInitialize(result, cards, Card(), playback.Targets[i]->Stats)
                          : nullptr);
  }
}

generic::Steps BattlerCardAttackAllAction::StartRoutine(SourceView pl) {
  BattlerCard* self = Card();
  // WIS and ATK show one separate effect over all the targets and play no start phase. The other
  // stats play the phase and send a look of the attack action to each target.
  if (pl->HitType == StatType::WIS || pl->HitType == StatType::ATK) {
    SeparateBattlerEffectDescriptor* sep =
        pl->HitType == StatType::WIS ? _wisAtkEffect.Get() : _physAtkEffect.Get();
    std::optional<SeparateDelays> delays;
    if (sep != nullptr && self != nullptr) {
      std::vector<std::int32_t> ids;
      SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(self), {}, {}};
      for (const auto& hit : pl->Targets) {
        ids.push_back(hit->CardPos);
        settings.Targets.emplace_back(pl->CardAt(hit->CardPos));
      }
      // Delay i belongs to target i, which is why the ids and the effect's targets are filled in
      // the same loop.
      delays = sep->GetDelaysObj(ids);
      StartOn(self, sep->Play(std::move(settings), delays));
    }
    auto set = std::make_shared<generic::RoutinesSet>();
    for (std::size_t i = 0; i < pl->Targets.size(); ++i) {
      // Made here and not inside the delayed routine, so the end states of all the targets are
      // settled before the first hit is shown.
      auto targetPlayback = Prepare(self, *pl, i, false, std::nullopt);
      float delay = 0;
      if (sep != nullptr) {
        BattlerCard* target = pl->CardAt(pl->Targets[i]->CardPos);
        // The waits add up: a relative delay of 0.2, a change delay of 0.5 and a distance delay of
        // 0.1 put the hit at 0.8. Without a descriptor the delay stays 0 and the hits land
        // together.
        delay = SeparateBattlerEffectDescriptor::GetRelativeEffectDelay(i, delays) +
                sep->GetModelChangeDelay(0) +
                (self != nullptr && target != nullptr
                     ? sep->GetDistanceDelay(self->InitialPosition(), target->InitialPosition())
                     : 0.0F);
      }
      set->Add(PlayWithDelay(delay, Strike(self, *pl, i, std::move(targetPlayback), {})));
    }
    if (!set->IsEmpty()) co_yield set;
    // The tail is waited out once, after the whole set, and not once per target.
    if (sep != nullptr && sep->AfterEffectDelay() > 0) co_yield BattleWait::Seconds(sep->AfterEffectDelay());
    co_return;
  }
  co_yield PlayPhase(pl->StartEffect);
  const float a = GetDelay(pl->HitType);
  // With a step of 0.15, three targets start at 0, 0.15 and 0.3, whether or not the earlier ones
  // have ended.
  if (a > 0) {
    auto set = std::make_shared<generic::RoutinesSet>();
    for (std::size_t i = 0; i < pl->Targets.size(); ++i)
      set->Add(OneTargetRoutine(pl, i, a * static_cast<float>(i)));
    if (!set->IsEmpty()) co_yield set;
  } else {
    for (std::size_t i = 0; i < pl->Targets.size(); ++i) co_yield OneTargetRoutine(pl, i, 0);
  }
}

// The wait comes before everything else, so a later target's end state stays untouched until its
// turn.
generic::Steps BattlerCardAttackAllAction::OneTargetRoutine(SourceView pl, std::size_t i, float delay) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  BattlerCard* self = Card();
  BattlerCardAttackAction* attack = AttackActionOf(self);
  if (attack == nullptr || i >= pl->Targets.size()) co_return;
  // The null argument means that no fallback descriptor is asked for. The look is fetched once,
  // copied for the flight and moved into the strike, so both show the same one.
  auto look = attack->GetAttackEffect(HeroIdOf(self), pl->HitType, true, AbilityIdOf(*pl), nullptr);
  auto targetPlayback = Prepare(self, *pl, i, true, 0.0F);
  co_yield attack->StartRoutine(look, generic::Ref<BattlerCard>(pl->CardAt(pl->Targets[i]->CardPos)));
  auto set = std::make_shared<generic::RoutinesSet>();
  if (pl->TargetActions[i] != nullptr && pl->TargetPlaybacks[i] != nullptr)
    set->Add(pl->TargetActions[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  set->Add(Strike(self, *pl, i, std::move(targetPlayback), std::move(look)));
  co_yield set;
}

// Touches the Animated snapshot alone, unlike the bonus attack's handler, which writes both.
generic::Steps BattlerCardAttackAllAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  co_return;
}

// The vampiric attack.

void BattlerCardAtkvampAction::FillSourcePlayback(BattlerAtkvampActionSourcePlayback& playback,
                                                  const battle_engine::AbilityResultPtr& result,
                                                  const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // The growing kind is tried first and remembered in `grows`; from then on both kinds are read
  // through the base type, so the rest is written once.
  const battle_engine::AtkvampBonusResult* attack =
      HitsOf<battle_engine::AtkvampGrowBonusResult>(result, AbilityType::AtkvampGrowBonus);
  const bool grows = attack != nullptr;
  if (attack == nullptr)
    attack = HitsOf<battle_engine::AtkvampBonusResult>(result, AbilityType::AtkvampBonus);
  if (attack != nullptr) {
    FillTargets(playback, *attack);
    generic::Ref<BattlerCard> self(Card());
    const std::int64_t hp = attack->Hp;
    const std::optional<battle_engine::StatMap> stats = grows ? attack->BuffedStats : std::nullopt;
    // Runs after this method has returned, so it keeps copies of the numbers and looks the card up
    // when called. The stats change before Cure, so the healing meets the card with its new stats.
    playback.SnapshotAlterationAction = [self, hp, stats, grows](SnapshotType type) {
      BattlerCard* card = self.Get();
      if (card == nullptr) return;
      if (grows) card->AlterStats(stats, type);
      card->Cure(hp, type, false, true);
    };
  }
  // Needs no matching result: `Targets` is then empty, and so are both lists.
  playback.TargetBonusActions = AlignedActions<BattlerCardAtkvampAction>(playback.Targets, cards);
  for (std::size_t i = 0; i < playback.Targets.size(); ++i) {
    auto* action = playback.TargetBonusActions[i];
    playback.TargetBonusActionsPlaybacks.push_back(
        action != nullptr ? action->TargetInitialize(result, cards, Card(), playback.Targets[i]->Stats)
                          : nullptr);
  }
}

generic::Steps BattlerCardAtkvampAction::StartRoutine(SourceView pl) {
  co_yield PlayPhase(pl->StartEffect);
  for (std::size_t i = 0; i < pl->Targets.size(); ++i) co_yield OneTargetRoutine(pl, i);
}

generic::Steps BattlerCardAtkvampAction::OneTargetRoutine(SourceView pl, std::size_t i) {
  BattlerCard* self = Card();
  BattlerCardAttackAction* attack = AttackActionOf(self);
  if (attack == nullptr || i >= pl->Targets.size()) co_return;
  // Comes before the look or effect starts, so the end state is settled while the shown one waits
  // for the strike.
  auto targetPlayback = Prepare(self, *pl, i, true, std::nullopt);
  BattlerCard* target = pl->CardAt(pl->Targets[i]->CardPos);
  auto set = std::make_shared<generic::RoutinesSet>();
  if (pl->TargetBonusActions[i] != nullptr && pl->TargetBonusActionsPlaybacks[i] != nullptr)
    set->Add(pl->TargetBonusActions[i]->TargetHitRoutine(pl->TargetBonusActionsPlaybacks[i], true));
  SeparateBattlerEffectDescriptor* sep = nullptr;
  auto look = attack->GetAttackEffect(HeroIdOf(self), pl->HitType, true, AbilityIdOf(*pl), &sep);
  // A look is flown and waited for, so its strike needs no further delay. A separate effect runs
  // by itself, so the strike waits for its change delay plus 0.3: a change delay of 0.5 gives 0.8.
  float delay = 0;
  if (sep == nullptr) {
    co_yield attack->StartRoutine(look, generic::Ref<BattlerCard>(target));
  } else {
    delay = sep->GetModelChangeDelay(0) + 0.3F;
    // The effect has a single target here, so it gets no delays object.
    StartOn(self, sep->Play(
                      SeparateEffectDescriptorSettings{
                          generic::Ref<BattlerCard>(self), {generic::Ref<BattlerCard>(target)}, {}},
                      std::nullopt));
  }
  set->Add(PlayWithDelay(delay, Strike(self, *pl, i, std::move(targetPlayback), std::move(look))));
  co_yield set;
}

generic::Steps BattlerCardAtkvampAction::ReturnRoutine(SourceView pl) {
  co_yield PlayPhase(pl->ReturnEffect);
  // The healing shows only now; its end state was taken at the start.
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
}

generic::Steps BattlerCardAtkvampAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  co_return;
}

// The bomb.

void BattlerCardAtkBonusBombAction::Describe(platform::Fields<BattlerCardAtkBonusBombAction>& f) {
  f.Optional("_attackEffect", &BattlerCardAtkBonusBombAction::_attackEffect)
      .Optional("_attackEffectDelay", &BattlerCardAtkBonusBombAction::_attackEffectDelay)
      .Optional("_attackEffectInbetweenDelay", &BattlerCardAtkBonusBombAction::_attackEffectInbetweenDelay)
      .Optional("_cardHideDelay", &BattlerCardAtkBonusBombAction::_cardHideDelay);
}

// `_attackEffect` is a field of this class that the base list cannot know of, so it is added by
// hand.
std::vector<EffectTemplate> BattlerCardAtkBonusBombAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  if (_attackEffect) all.push_back(_attackEffect);
  return all;
}

void BattlerCardAtkBonusBombAction::FillSourcePlayback(BattlerAtkBonusBombActionSourcePlayback& playback,
                                                       const battle_engine::AbilityResultPtr& result,
                                                       const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  const auto* attack = HitsOf<battle_engine::AttackBonusBombResult>(result, AbilityType::AtkBonusBomb);
  if (attack == nullptr) return;
  // The struck cards carry no extra record in this attack; the shared hit lists are all that
  // Blasts needs.
  FillTargets(playback, *attack);
  generic::Ref<BattlerCard> self(Card());
  // The bomber goes with its blast.
  playback.SnapshotAlterationAction = [self](SnapshotType type) {
    if (BattlerCard* card = self.Get()) KillOutright(*card, type, true);
  };
}

// The three parts start together, so `_cardHideDelay` and `_attackEffectDelay` both count from the
// start of the action and not from each other.
generic::Steps BattlerCardAtkBonusBombAction::StartRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->StartEffect));
  set->Add(HideSelf(pl));
  set->Add(Blasts(pl));
  co_yield set;
}

generic::Steps BattlerCardAtkBonusBombAction::HideSelf(SourceView pl) {
  co_yield BattleWait::Seconds(_cardHideDelay);
  // The death is shown before the card is hidden, and both wait for the same delay.
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  if (BattlerCard* self = Card()) self->Hide();
}

generic::Steps BattlerCardAtkBonusBombAction::Blasts(SourceView pl) {
  co_yield BattleWait::Seconds(_attackEffectDelay);
  auto set = std::make_shared<generic::RoutinesSet>();
  // Blast i begins at `_attackEffectDelay` plus i times the step: with 0.4 and 0.1 the third one
  // comes at 0.6.
  for (std::size_t i = 0; i < pl->Targets.size(); ++i)
    set->Add(OneTargetRoutine(pl, i, static_cast<float>(i) * _attackEffectInbetweenDelay));
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps BattlerCardAtkBonusBombAction::OneTargetRoutine(SourceView pl, std::size_t i, float delay) {
  co_yield BattleWait::Seconds(delay);
  BattlerCard* self = Card();
  if (i >= pl->Targets.size()) co_return;
  BattlerCard* target = pl->CardAt(pl->Targets[i]->CardPos);
  // Yielded, so the hit waits for the blast effect to end. Without a template the hit follows the
  // delay directly.
  if (_attackEffect)
    co_yield GetEffectInstance(_attackEffect, 0)
        .Play(BattlerActionEffectPlayParams(self, target, false, true, false));
  // Made after the blast effect, so the target's end state does not change before then either. The
  // strike below gets an empty look because the blast has already been shown.
  auto targetPlayback = Prepare(self, *pl, i, false, 0.0F);
  auto set = std::make_shared<generic::RoutinesSet>();
  // Both lists are tested before `front` is called, which is undefined on an empty one. Only the
  // first prefab of the first descriptor is played.
  const auto& descriptors = _targetHitPhase.EffectsDescriptors();
  if (target != nullptr && !descriptors.empty() && !descriptors.front().EffectsPrefabs().empty())
    set->Add(GetEffectInstance(descriptors.front().EffectsPrefabs().front(), 0)
                 .Play(BattlerActionEffectPlayParams(target, nullptr, false, true, false)));
  set->Add(Strike(self, *pl, i, std::move(targetPlayback), {}));
  co_yield set;
}

// The bomb with an ally.

void BattlerCardAtkBonusBombAllyAction::Describe(platform::Fields<BattlerCardAtkBonusBombAllyAction>& f) {
  f.Optional("_casterToAllyEffects", &BattlerCardAtkBonusBombAllyAction::_casterToAllyEffects)
      .Optional("_allyProjectile", &BattlerCardAtkBonusBombAllyAction::_allyProjectile)
      .Optional("_targetEffect", &BattlerCardAtkBonusBombAllyAction::_targetEffect)
      .Optional("_targetEffectDelay", &BattlerCardAtkBonusBombAllyAction::_targetEffectDelay)
      .Optional("_cardHideDelay", &BattlerCardAtkBonusBombAllyAction::_cardHideDelay)
      .Optional("_hitDelay", &BattlerCardAtkBonusBombAllyAction::_hitDelay);
}

void BattlerCardAtkBonusBombAllyAction::FillSourcePlayback(
    BattlerAtkBonusBombAllyActionSourcePlayback& playback, const battle_engine::AbilityResultPtr& result,
    const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  const auto* attack =
      HitsOf<battle_engine::AttackBonusBombAllyResult>(result, AbilityType::AtkBonusBombAlly);
  if (attack == nullptr) return;
  // The log pairs each thrown ally with one hit; an unpaired entry on either side is left out.
  const std::size_t pairs = std::min(attack->KilledCards.size(), attack->AttackedCards.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    // Skipping the pair as a whole keeps the three lists in step: killed 1, 2, 3 with hits a,
    // null, c leave 1, 3 and a, c, so one index still names one pair.
    if (attack->AttackedCards[i] == nullptr) continue;
    playback.KilledCards.push_back(attack->KilledCards[i]);
    playback.HitResults.push_back(attack->AttackedCards[i]);
    playback.TargetAttackActions.push_back(
        AttackActionOf(playback.CardAt(attack->AttackedCards[i]->CardPos)));
  }
  playback.HitSource = attack->HitSource;
}

generic::Steps BattlerCardAtkBonusBombAllyAction::StartRoutine(SourceView pl) {
  SeparateBattlerEffectDescriptor* sep = _casterToAllyEffects.Get();
  BattlerCard* self = Card();
  // The separate effect sets the clock for everything below; without it, or without a card, the
  // routine ends here.
  if (sep == nullptr || self == nullptr) co_return;
  SeparateEffectDescriptorSettings settings{generic::Ref<BattlerCard>(self), {}, {}};
  for (std::int32_t slot : pl->KilledCards) settings.Targets.emplace_back(pl->CardAt(slot));
  std::vector<std::int32_t> ids;
  for (const auto& hit : pl->HitResults) ids.push_back(hit->CardPos);
  const auto delays = sep->GetDelaysObj(ids);
  StartOn(self, sep->Play(std::move(settings), delays));
  auto set = std::make_shared<generic::RoutinesSet>();
  // Each pair's parts count from its own moment d. With d = 0.3 and delays of 0.2 for the target
  // effect, 0.4 for hiding and 0.5 for the hit, they come at 0.5, 0.7 and 0.8.
  for (std::size_t i = 0; i < pl->KilledCards.size(); ++i) {
    const float d = SeparateBattlerEffectDescriptor::GetAbsoluteEffectDelay(i, delays);
    generic::Ref<BattlerCard> ally(pl->CardAt(pl->KilledCards[i]));
    generic::Ref<BattlerCard> target(pl->CardAt(pl->HitResults[i]->CardPos));
    // Done in the loop itself and not in the set, so the thrown allies' end states are written
    // before anything is yielded.
    if (ally) KillOutright(*ally.Get(), SnapshotType::Target, true);
    // A curve without keys means no flight; the hiding and the hit do not depend on it.
    if (ally && target && !_allyProjectile.ReachCurve.Keys().empty())
      set->Add(PlayWithDelay(d, MakeAllyToTargetMove(ally, target)));
    if (_targetEffect && target)
      set->Add(PlayWithDelay(d + _targetEffectDelay, GetEffectInstance(_targetEffect, 0)
                                                         .Play(BattlerActionEffectPlayParams(
                                                             target.Get(), ally.Get(), false, true, false))));
    if (ally) set->Add(HideAlly(ally, d));
    BattlerCardAttackAction* targetAction = pl->TargetAttackActions[i];
    // Stands after the ally's part, so a throw at a card without an attack action still shows the
    // flight and the hiding, just no hit.
    if (targetAction == nullptr || !target) continue;
    auto targetPlayback =
        targetAction->TargetInitialize(target.Get(), -1, pl->HitSource, self, nullptr, pl.get()->Cards,
                                       pl->HitResults[i], false, std::nullopt);
    if (targetPlayback->SnapshotAlterationAction)
      targetPlayback->SnapshotAlterationAction(SnapshotType::Target);
    set->Add(StrikeBy(target, std::move(targetPlayback), pl->HitResults[i], d + _hitDelay));
  }
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps BattlerCardAtkBonusBombAllyAction::HideAlly(generic::Ref<BattlerCard> ally, float delay) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  co_yield BattleWait::Seconds(_cardHideDelay);
  // Looked up only after both waits, since the card may be gone by then.
  BattlerCard* card = ally.Get();
  if (card == nullptr) co_return;
  // The Target write in StartRoutine already asked for the hit event, so this one passes false and
  // the death asks for it once.
  KillOutright(*card, SnapshotType::Animated, false);
  card->Hide();
}

generic::Steps BattlerCardAtkBonusBombAllyAction::StrikeBy(
    generic::Ref<BattlerCard> target, std::shared_ptr<IBattlerAttackActionTargetPlayback> playback,
    battle_engine::HitPtr hit, float delay) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  // The struck card's own attack action plays its hit, so its crash runs on its own executor.
  BattlerCardAttackAction* own = AttackActionOf(target.Get());
  if (own == nullptr) co_return;
  // `own` is both the player and the target of the hit. The look is empty because the projectile
  // and the target effect are played by their own routines.
  co_yield own->HitRoutine<BattlerCardAttackAction>(own, std::move(playback), {}, std::move(hit), false,
                                                    false, true, false);
}

generic::Steps BattlerCardAtkBonusBombAllyAction::MakeAllyToTargetMove(generic::Ref<BattlerCard> ally,
                                                                       generic::Ref<BattlerCard> target) {
  BattlerCard* card = ally.Get();
  BattlerCard* aim = target.Get();
  if (card == nullptr || aim == nullptr) co_return;
  platform::Node& transform = card->CardTransform();
  generic::Ref<platform::Node> moved(&transform);
  // Saved before the launch can move the node. After the yield `card` and `aim` are not read
  // again, as either may be gone; the node is looked up through `moved` and put back from these
  // copies.
  const glm::vec3 position = transform.LocalPosition();
  const glm::quat rotation = transform.LocalRotation();
  co_yield _allyProjectile.Launch(moved, generic::Ref<platform::Node>(&card->InitialPoint()),
                                  generic::Ref<platform::Node>(&aim->InitialPoint()), -1, 1, false);
  // The thrown card goes back to its place, hidden, for whatever shows it next.
  if (auto* node = moved.Get()) {
    node->SetLocalPosition(position);
    node->SetLocalRotation(rotation);
  }
}

}  // namespace orvik::features::battler
