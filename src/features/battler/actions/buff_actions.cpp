/*
 * Turns the result of a buff, debuff, dispel, curse, blessing or chance ability into changes on
 * the cards. BuffRecords and DebuffRecords flatten the different result classes into one list of
 * records by slot. The acting card's action then has each changed card's own action build a
 * playback, and keeps actions and playbacks in parallel lists that the routines walk by index.
 * Both kinds apply a change through ChangeCard, once for each snapshot, but at different moments.
 * A buff changes the end state and the shown state together at its hit, while a debuff changes the
 * end state as soon as its playback is built.
 */
#include "features/battler/actions/buff_actions.h"

#include "battle_engine/packers.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/effects/card_state_effects.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::BuffResult;

namespace {

// The cards one result changes, each with its new state, and the maps of new effects and chances.
struct Records {
  std::vector<BuffResult> cards;
  // Both maps stay unset unless the result carries them. They are read by slot through EntryOf
  // when the playbacks are built.
  std::optional<battle_engine::CardMap<battle_engine::EffectList>> effects;
  std::optional<battle_engine::CardMap<double>> chances;
};

// A record the action makes itself: no stats, hit points kept.
BuffResult Made(std::int32_t slot) {
  BuffResult record;
  record.Position = slot;
  record.Hp = BattlerConstants::DefaultHp;
  return record;
}

// Copies each record, so the list does not depend on the result staying alive. Null entries are
// dropped, and a slot listed twice gives two records.
void AddAll(Records& out, const std::vector<battle_engine::BuffPtr>& list) {
  for (const auto& buff : list) {
    if (buff != nullptr) out.cards.push_back(*buff);
  }
}

// Used for chance buffs and chance debuffs alike. The map alone would not reach the cards, since
// FillSourcePlayback loops over the records, so each slot in the map also gets a bare record.
void AddChances(Records& out, const battle_engine::AbilityResultPtr& result) {
  const auto* chances = dynamic_cast<const battle_engine::AbstractAbilityChanceResult*>(result.get());
  if (chances == nullptr) return;
  out.chances = chances->Cards;
  for (const auto& [slot, chance] : chances->Cards) out.cards.push_back(Made(slot));
}

// Works like AddChances, with lists of effects in place of chances. A result that has no map adds
// nothing.
void AddEffects(Records& out, const battle_engine::AbilityResultPtr& result) {
  const auto* effects = dynamic_cast<const battle_engine::BaseEffectsResult*>(result.get());
  if (effects == nullptr || !effects->Cards) return;
  out.effects = *effects->Cards;
  for (const auto& [slot, list] : *effects->Cards) out.cards.push_back(Made(slot));
}

// Gives nothing both when the result had no map and when the slot is not in it, and ChangeCard
// takes that as no change. With a map holding only slot 3 at 0.5, slot 3 gives 0.5 and slot 4
// gives nothing.
template <class V>
std::optional<V> EntryOf(const std::optional<battle_engine::CardMap<V>>& map, std::int32_t slot) {
  if (!map) return std::nullopt;
  if (const V* value = map->Find(slot)) return *value;
  return std::nullopt;
}

// The ability type picks the result class to expect, and the cast then checks it, so a result of
// another class leaves the list empty instead of being misread. A type that is not listed here
// also gives no records. A new buff type needs its case here, or its cards will not change.
Records BuffRecords(const battle_engine::AbilityResultPtr& result, const BattlerCard* self) {
  Records out{.cards = BattlerCardBuffStatsAction::EmptyBuffedCards};
  if (result == nullptr) return out;
  switch (result->GetAbilityType()) {
    case AbilityType::BuffRaceHunter:
    case AbilityType::BuffRaceHunterMult:
    case AbilityType::BuffClassHunter:
    case AbilityType::BuffSelfStats:
    case AbilityType::BuffAddStatSelf:
    case AbilityType::BuffRaceAlly:
      // The record for these types is placed on the acting card through its Id, so without that
      // card no record can be made.
      if (const auto* own = dynamic_cast<const battle_engine::BuffSelfSilmpleResult*>(result.get());
          own != nullptr && self != nullptr) {
        BuffResult record;
        record.Position = self->Id;
        record.Stats = own->BuffedStats;
        record.Hp = own->Hp;
        out.cards.push_back(record);
      }
      break;
    case AbilityType::BuffAllStats:
    case AbilityType::BuffRaceStats:
    case AbilityType::BuffClassStats:
    case AbilityType::BuffStats:
    case AbilityType::BuffStatsRelatively:
    case AbilityType::BuffTeamVersusRace:
    case AbilityType::BuffTeamRace:
    case AbilityType::BuffTeamClass:
    // A dispel is read just like a buff here. It differs only later, when TargetInitialize picks
    // its look.
    case AbilityType::Dispel:
      if (const auto* list = dynamic_cast<const battle_engine::BuffSimpleResult*>(result.get()))
        AddAll(out, list->BuffedCards);
      break;
    case AbilityType::BuffAbilityChance:
    case AbilityType::BuffSelfAbilityChance:
      AddChances(out, result);
      break;
    // These records carry no stats and keep the hit points, so what changes on the card is its
    // effects.
    case AbilityType::Bless:
    case AbilityType::Enchant:
      AddEffects(out, result);
      break;
    case AbilityType::TargetPacked:
      // The opening buffs merged by card: one record a card, in the map's order.
      if (const auto* packed = dynamic_cast<const battle_engine::TargetPackedAbilityResult*>(result.get())) {
        for (const auto& [slot, buff] : packed->BuffedCards) {
          if (buff != nullptr) out.cards.push_back(*buff);
        }
      }
      break;
    default:
      break;
  }
  return out;
}

// The counterpart of BuffRecords for debuffs. For an absorbing debuff it lists only the debuffed
// cards; the acting card's gain is built separately in FillSourcePlayback.
Records DebuffRecords(const battle_engine::AbilityResultPtr& result) {
  Records out{.cards = BattlerCardDebuffAction::EmptyDebuffedCards};
  if (result == nullptr) return out;
  switch (result->GetAbilityType()) {
    case AbilityType::DebuffEnemy:
    case AbilityType::DebuffAllEnemy:
    case AbilityType::DebuffRaceEnemy:
    case AbilityType::DebuffEnemyAbsorb:
    case AbilityType::DebuffEnemyRelatively:
      if (const auto* list = dynamic_cast<const battle_engine::BuffSimpleResult*>(result.get()))
        AddAll(out, list->BuffedCards);
      break;
    case AbilityType::DebuffAbilityChance:
      AddChances(out, result);
      break;
    case AbilityType::StealAbility:
      if (const auto* robbed = dynamic_cast<const battle_engine::CardListResult*>(result.get())) {
        // A robbed card gets a bare record with no stats, effects or chance. It is needed so that
        // the slot is listed and the theft look is played on it.
        for (std::int32_t slot : robbed->Cards) out.cards.push_back(Made(slot));
      }
      break;
    case AbilityType::Curse:
      AddEffects(out, result);
      break;
    default:
      break;
  }
  return out;
}

// Applies one record to one snapshot. Stats and hit points go through UpdateStats every time, with
// a count of 0 once hp is below 1. The caller's type decides whether the end state or the shown
// state changes.
void ChangeCard(BattlerCard& card, std::int64_t hp, const std::optional<battle_engine::StatMap>& stats,
                const std::optional<battle_engine::EffectList>& effects, std::optional<double> proc,
                SnapshotType type, bool skipStrong) {
  card.UpdateStats(hp, hp < 1 ? 0 : BattlerConstants::DefaultCount, stats, type, false, std::nullopt, true,
                   battle_engine::HitResultType::Damaged, skipStrong, battle_engine::Effect::None);
  // These test whether a value is present, not what it is: a chance of 0 is still applied, and so
  // is an empty list of effects. Only an absent value leaves the card as it was.
  if (proc) card.AlterProc(*proc, type);
  if (effects) card.SetEffects(*effects, type);
}

// The card is looked up after the wait, since it may be gone by then; in that case, or when it has
// no crash effect, the routine just ends. The reference is taken by value so that it lives in the
// coroutine across the wait.
generic::Steps Crash(generic::Ref<BattlerCard> card, float delay) {
  if (delay > 0) co_yield BattleWait::Seconds(delay);
  BattlerCard* shown = card.Get();
  auto* crash = shown != nullptr ? shown->CrashEffect() : nullptr;
  if (crash != nullptr) co_yield crash->Crash(card);
}

}  // namespace

// Buffs.

const std::vector<battle_engine::BuffResult> BattlerCardBuffStatsAction::EmptyBuffedCards;
const std::vector<battle_engine::BuffResult> BattlerCardDebuffAction::EmptyDebuffedCards;

void BattlerCardBuffStatsAction::Describe(platform::Fields<BattlerCardBuffStatsAction>& f) {
  f.Optional("_buffEffect", &BattlerCardBuffStatsAction::_buffEffect)
      .Optional("_dispelEffect", &BattlerCardBuffStatsAction::_dispelEffect);
}

std::vector<EffectTemplate> BattlerCardBuffStatsAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  // A look that is not set is left out, so the list gains at most these two entries.
  for (const auto* look : {&_dispelEffect, &_buffEffect}) {
    if (*look) all.push_back(*look);
  }
  return all;
}

void BattlerCardBuffStatsAction::FillSourcePlayback(BattlerBuffStatsActionSourcePlayback& playback,
                                                    const battle_engine::AbilityResultPtr& result,
                                                    const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  const Records records = BuffRecords(result, Card());
  // With no result the id is 0, but there are no records either, so the loop below does not run.
  const std::int32_t abilityId = result != nullptr ? result->AbilityId() : 0;
  for (const auto& record : records.cards) {
    // A card holding a unique buff action for this ability plays its side with it.
    auto found = GetTargetActions<BattlerCardBuffStatsAction>({record.Position}, cards, abilityId);
    // Skipping here, before either list grows, keeps Targets and TargetPlaybacks the same length.
    // The routines index both by the size of the first and do not check the second.
    if (found.empty()) continue;
    playback.Targets.push_back(found.front());
    playback.TargetPlaybacks.push_back(found.front()->TargetInitialize(
        result, cards, Card(), record.Hp, record.Stats, EntryOf(records.effects, record.Position),
        EntryOf(records.chances, record.Position)));
  }
}

std::shared_ptr<IBattlerBuffStateActionTargetPlayback> BattlerCardBuffStatsAction::TargetInitialize(
    battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source, std::int64_t absHp,
    std::optional<battle_engine::StatMap> buffedStats, std::optional<battle_engine::EffectList> effects,
    std::optional<double> buffedProc) {
  auto playback = std::make_shared<BattlerBuffStatsActionTargetPlayback>();
  // Must be read before result is moved away on the next line; afterwards the pointer would be
  // empty and a dispel would show the buff look.
  const bool dispel = result != nullptr && result->GetAbilityType() == AbilityType::Dispel;
  FillTargetPlayback(*playback, std::move(result), cards, source, buffedStats);
  playback->Hp = absHp;
  playback->BuffedStats = buffedStats;
  playback->ChangedEffects = effects;
  playback->BuffedProc = buffedProc;
  playback->Effect = dispel ? _dispelEffect : _buffEffect;
  generic::Ref<BattlerCard> target(Card());
  // The function is only stored here and first runs in TargetHitRoutine, so building a buff's
  // playback does not call ChangeCard. It holds copies and a reference to the card, not the
  // playback that owns it, which avoids an ownership cycle.
  playback->SnapshotAlterationAction = [target, absHp, buffedStats, effects, buffedProc](SnapshotType type) {
    if (BattlerCard* card = target.Get())
      ChangeCard(*card, absHp, buffedStats, effects, buffedProc, type, true);
  };
  return playback;
}

// Each changed card plays its own start phase in the same set as the acting card's start effect.
generic::Steps BattlerCardBuffStatsAction::StartRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i)
    set->Add(pl->Targets[i]->TargetStartRoutine(pl->TargetPlaybacks[i]));
  set->Add(PlayPhase(pl->StartEffect));
  co_yield set;
}

generic::Steps BattlerCardBuffStatsAction::HitRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i)
    set->Add(pl->Targets[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  set->Add(PlayPhase(pl->HitEffect));
  co_yield set;
}

generic::Steps BattlerCardBuffStatsAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  if (pl->SnapshotAlterationAction) {
    // The end state goes first and the shown state follows with the same values. Until this hit,
    // the end state does not yet include the buff.
    pl->SnapshotAlterationAction(SnapshotType::Target);
    pl->SnapshotAlterationAction(SnapshotType::Animated);
  }
  BattlerCard* card = Card();
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->HitEffect));
  // Without a look or a card, the set holds only the hit phase.
  if (pl->Effect && card != nullptr)
    set->Add(GetEffectInstance(pl->Effect, 0)
                 .Play(BattlerActionEffectPlayParams(card, nullptr, false, true, false)));
  co_yield set;
  // A buff that leaves nothing crashes the card half a second after its looks.
  if (pl->Hp < 1) co_yield Crash(generic::Ref<BattlerCard>(card), 0.5F);
}

// Debuffs.

void BattlerCardDebuffAction::Describe(platform::Fields<BattlerCardDebuffAction>& f) {
  f.Optional("_baseDebuffEffect", &BattlerCardDebuffAction::_baseDebuffEffect)
      .Optional("_stealAbilityEffect", &BattlerCardDebuffAction::_stealAbilityEffect)
      .Optional("_targetEffectDelay", &BattlerCardDebuffAction::_targetEffectDelay);
}

std::vector<EffectTemplate> BattlerCardDebuffAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  for (const auto* look : {&_baseDebuffEffect, &_stealAbilityEffect}) {
    if (*look) all.push_back(*look);
  }
  return all;
}

void BattlerCardDebuffAction::FillSourcePlayback(BattlerDebuffStatsActionSourcePlayback& playback,
                                                 const battle_engine::AbilityResultPtr& result,
                                                 const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  const Records records = DebuffRecords(result);
  // An absorbing debuff also feeds the acting card. Its own buff action builds a playback from the
  // result's Hp and Buffs, with no effects or chance, and HitRoutine plays it along with the
  // debuffs. If the card has no buff action, RecoveredHp is still filled in but no gain is played.
  if (result != nullptr && result->GetAbilityType() == AbilityType::DebuffEnemyAbsorb) {
    const auto* absorb = dynamic_cast<const battle_engine::BuffSimpleResult*>(result.get());
    BattlerCard* self = Card();
    if (absorb != nullptr) playback.RecoveredHp = absorb->Hp;
    playback.SourceBuffAction = self != nullptr ? self->GetAction<BattlerCardBuffStatsAction>(0) : nullptr;
    if (absorb != nullptr && playback.SourceBuffAction != nullptr)
      playback.SourceBuffPlayback =
          playback.SourceBuffAction->TargetInitialize(result, cards, self, absorb->Hp, absorb->Buffs, {}, {});
    // HitRoutine checks only the action before passing the playback on, and TargetHitRoutine reads
    // that playback without a check, so an action without one has to be cleared.
    if (playback.SourceBuffPlayback == nullptr) playback.SourceBuffAction = nullptr;
  }
  if (result != nullptr && result->GetAbilityType() == AbilityType::StealAbility) {
    // Set after the base call above, so that the values for a theft are the ones that stay.
    playback.ShowReactiveEffects = false;
    playback.ShowNonReactiveEffects = false;
  }
  // Lists every recorded slot, even one whose card has no debuff action. With records for slots 2
  // and 5 and an action only on 2, both slots get the look in StartRoutine, but Targets holds one
  // entry.
  for (const auto& record : records.cards) playback.DebuffedCards.push_back(record.Position);
  for (const auto& record : records.cards) {
    auto found = GetTargetActions<BattlerCardDebuffAction>({record.Position}, cards, 0);
    if (found.empty()) continue;
    playback.Targets.push_back(found.front());
    playback.TargetPlaybacks.push_back(found.front()->TargetInitialize(
        result, cards, Card(), record, EntryOf(records.effects, record.Position),
        EntryOf(records.chances, record.Position)));
  }
}

std::shared_ptr<IBattlerDebuffStatsActionTargetPlayback> BattlerCardDebuffAction::TargetInitialize(
    battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source,
    const BuffResult& record, std::optional<battle_engine::EffectList> effects,
    std::optional<double> buffedProc) {
  auto playback = std::make_shared<BattlerDebuffStatsActionTargetPlayback>();
  FillTargetPlayback(*playback, std::move(result), cards, source, record.Stats);
  playback->Hp = record.Hp;
  playback->ChangedEffects = effects;
  playback->BuffedProc = buffedProc;
  generic::Ref<BattlerCard> target(Card());
  // Copied because record belongs to a list local to FillSourcePlayback, which is gone by the time
  // the function runs at the hit.
  const auto stats = record.Stats;
  const std::int64_t hp = record.Hp;
  // Unlike a buff, a debuff that leaves a strong card one hit point shows its strong state.
  playback->SnapshotAlterationAction = [target, hp, stats, effects, buffedProc](SnapshotType type) {
    if (BattlerCard* card = target.Get()) ChangeCard(*card, hp, stats, effects, buffedProc, type, false);
  };
  // The end state changes right here, so building this playback already alters the card, whether
  // or not it is played later. TargetHitRoutine relies on this and applies only the shown state.
  playback->SnapshotAlterationAction(SnapshotType::Target);
  return playback;
}

// Plays the look for one slot after the set delay. A theft is played from the acting card with the
// robbed card as target, any other debuff on the debuffed card alone. A slot without a card, or a
// look that is not set, ends the routine after the wait.
generic::Steps BattlerCardDebuffAction::TargetEffect(SourceView pl, std::int32_t slot) {
  if (_targetEffectDelay > 0) co_yield BattleWait::Seconds(_targetEffectDelay);
  BattlerCard* target = pl->CardAt(slot);
  const bool steal =
      pl->AbilityResult != nullptr && pl->AbilityResult->GetAbilityType() == AbilityType::StealAbility;
  const EffectTemplate& look = steal ? _stealAbilityEffect : _baseDebuffEffect;
  if (!look || target == nullptr) co_return;
  const auto params = steal ? BattlerActionEffectPlayParams(Card(), target, false, true, false)
                            : BattlerActionEffectPlayParams(target, nullptr, false, true, false);
  co_yield GetEffectInstance(look, 0).Play(params);
}

generic::Steps BattlerCardDebuffAction::StartRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  // Walks the slots, not Targets, so the looks do not depend on the cards having a debuff action.
  // Unlike a buff, it does not run the targets' own start routines.
  for (std::int32_t slot : pl->DebuffedCards) set->Add(TargetEffect(pl, slot));
  set->Add(PlayPhase(pl->StartEffect));
  co_yield set;
}

generic::Steps BattlerCardDebuffAction::HitRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->Targets.size(); ++i)
    set->Add(pl->Targets[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  set->Add(PlayPhase(pl->HitEffect));
  // The absorbed gain joins the same set as the debuff hits, so the acting card gains as the
  // others lose. For other debuffs the action is null and nothing is added.
  if (pl->SourceBuffAction != nullptr)
    set->Add(pl->SourceBuffAction->TargetHitRoutine(pl->SourceBuffPlayback, true));
  co_yield set;
}

generic::Steps BattlerCardDebuffAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->HitEffect));
  // The crash goes into the set with no delay, so it plays beside the hit phase; a buff's crash is
  // yielded after its set instead. A missing card is handled inside Crash.
  if (pl->Hp < 1) set->Add(Crash(generic::Ref<BattlerCard>(Card()), 0));
  co_yield set;
}

}  // namespace orvik::features::battler
