/*
 * Plays three card actions: a sacrifice that kills cards and gives the acting card new hit points
 * and stats, an ally-status sacrifice that kills without such a gain, and a self-packed action
 * that changes the acting card's own stats and status. The fill step runs first and stores each
 * change as a closure in a record; the routines later call it with Target for the end state and
 * Animated for the shown card. Killed cards take both kinds in their own hit, the sacrifice's gain
 * takes both in the return phase, and the self-packed change is split between start and hit.
 */
#include "features/battler/actions/sacrifice_actions.h"

#include <algorithm>
#include <limits>

#include "battle_engine/packers.h"
#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;
using battle_engine::HitResultType;

namespace {

constexpr std::int32_t KeepCount = std::numeric_limits<std::int32_t>::max();

// Both kinds of sacrifice arrive as a CardListResult, so the ability type is what tells them
// apart. A null result, another type or another class all give null, which leaves callers a single
// pointer to test.
const battle_engine::CardListResult* Killing(const battle_engine::AbilityResultPtr& result,
                                             AbilityType type) {
  if (result == nullptr || result->GetAbilityType() != type) return nullptr;
  return dynamic_cast<const battle_engine::CardListResult*>(result.get());
}

// Every sacrificed card's kill action and its record, for the slots that have one.
template <class TAction, class TPlayback>
void FillKills(TPlayback& playback, const battle_engine::AbilityResultPtr& result, const CardList& cards,
               BattlerCard* self) {
  playback.Targets = BattlerCardSacrificeAction::ParseTargets(result);
  // The two lists grow together, and KillsRoutine pairs them by index. Targets may be longer,
  // since a slot without such an action adds nothing, so its indexes must not be used with them.
  for (TAction* action : BattlerCardActionCore::GetTargetActions<TAction>(playback.Targets, cards, 0)) {
    playback.TargetKillActions.push_back(action);
    playback.TargetKillActionsPlaybacks.push_back(
        action->TargetInitialize(result, cards, self, std::nullopt));
  }
}

// The acting card's hit effects first, then every killed card's hit side by side.
template <class TPlayback>
generic::Steps KillsRoutine(std::shared_ptr<const TPlayback> pl, generic::Steps ownHit) {
  // The record is a by-value parameter, so the coroutine keeps it alive until the last kill has
  // played.
  co_yield std::move(ownHit);
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->TargetKillActions.size() && i < pl->TargetKillActionsPlaybacks.size(); ++i)
    set->Add(pl->TargetKillActions[i]->TargetHitRoutine(pl->TargetKillActionsPlaybacks[i], true));
  if (!set->IsEmpty()) co_yield set;
}

// Only stores the change; the hit points drop when a routine calls it. The card is looked up on
// each call, so one that is gone by then is skipped.
void ToNothing(BattlerActionPlayback& playback, BattlerCard* card) {
  generic::Ref<BattlerCard> ref(card);
  playback.SnapshotAlterationAction = [ref](SnapshotType kind) {
    if (BattlerCard* c = ref.Get()) c->SetHitPoints(0, 0, kind);
  };
}

// The end state changes before the shown card, with no wait between them. A record without a
// change is left alone, as calling an empty std::function would throw.
void ApplyBoth(const BattlerActionPlayback& playback) {
  if (!playback.SnapshotAlterationAction) return;
  playback.SnapshotAlterationAction(SnapshotType::Target);
  playback.SnapshotAlterationAction(SnapshotType::Animated);
}

}  // namespace

// Sacrifice.

std::vector<std::int32_t> BattlerCardSacrificeAction::ParseTargets(
    const battle_engine::AbilityResultPtr& result) {
  // A result has one ability type, so at most one of these matches; any other result gives an
  // empty list and therefore no kills.
  if (const auto* kill = Killing(result, AbilityType::Sacrifice)) return kill->Cards;
  if (const auto* kill = Killing(result, AbilityType::SacrificeAllyStatus)) return kill->Cards;
  return {};
}

std::optional<battle_engine::StatMap> BattlerCardSacrificeAction::ParseStats(
    const battle_engine::AbilityResultPtr& result) {
  if (const auto* kill = Killing(result, AbilityType::Sacrifice)) return kill->BuffedStats;
  return std::nullopt;
}

std::optional<std::int64_t> BattlerCardSacrificeAction::ParseHp(
    const battle_engine::AbilityResultPtr& result) {
  // An ally-status sacrifice gives no value here, which is how the source fill tells that there is
  // no gain.
  if (const auto* kill = Killing(result, AbilityType::Sacrifice)) return kill->Hp;
  return std::nullopt;
}

void BattlerCardSacrificeAction::FillSourcePlayback(BattlerSacrificeActionSourcePlayback& playback,
                                                    const battle_engine::AbilityResultPtr& result,
                                                    const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  FillKills<BattlerCardSacrificeAction>(playback, result, cards, Card());
  const auto stats = ParseStats(result);
  const auto hp = ParseHp(result);
  BattlerCard* self = Card();
  // The gain keeps the count the card shows now, not the one it shows when the gain lands.
  const std::int32_t count = self != nullptr ? self->Count() : 0;
  // Leaves before a gain is stored; the kills filled above stay in the record.
  if (!hp || self == nullptr) return;
  generic::Ref<BattlerCard> ref(self);
  // With 900 hit points in the result and 3 units on the card now, both later calls pass 900 and
  // 3, even if the count has changed by then.
  playback.SnapshotAlterationAction = [ref, hp = *hp, count, stats](SnapshotType kind) {
    if (BattlerCard* c = ref.Get())
      c->UpdateStats(hp, count, stats, kind, false, std::nullopt, true, HitResultType::Damaged, false,
                     battle_engine::Effect::None);
  };
}

void BattlerCardSacrificeAction::FillTargetPlayback(BattlerSacrificeActionTargetPlayback& playback,
                                                    battle_engine::AbilityResultPtr result,
                                                    const CardList& cards, BattlerCard* source,
                                                    std::optional<battle_engine::StatMap> stats) {
  BattlerCardBaseAction::FillTargetPlayback(playback, std::move(result), cards, source, std::move(stats));
  // Card() is the sacrificed card and `source` the acting one. Setting the change after the base
  // fill makes this the one the record keeps.
  ToNothing(playback, Card());
}

generic::Steps BattlerCardSacrificeAction::HitRoutine(SourceView pl) {
  return KillsRoutine(pl, PlayPhase(pl->HitEffect));
}

generic::Steps BattlerCardSacrificeAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  // The hit points must reach zero before the test below, which otherwise would not hide the card.
  ApplyBoth(*pl);
  co_yield PlayPhase(pl->HitEffect);
  // A sacrificed card is gone at once, with no crash.
  if (BattlerCard* card = Card(); card != nullptr && card->Hp() < 1) card->Hide();
}

generic::Steps BattlerCardSacrificeAction::ReturnRoutine(SourceView pl) {
  // The gain lands before the return effect plays, so the effect runs over a card that already has
  // its new values.
  ApplyBoth(*pl);
  co_yield PlayPhase(pl->ReturnEffect);
}

// Ally-status sacrifice.

void BattlerCardSacrificeAllyStatusAction::FillSourcePlayback(
    BattlerSacrificeAllyStatusActionSourcePlayback& playback, const battle_engine::AbilityResultPtr& result,
    const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // Adds the kills only; no hit points or stats are read from this kind of result.
  FillKills<BattlerCardSacrificeAllyStatusAction>(playback, result, cards, Card());
}

void BattlerCardSacrificeAllyStatusAction::FillTargetPlayback(BattlerSacrificeActionTargetPlayback& playback,
                                                              battle_engine::AbilityResultPtr result,
                                                              const CardList& cards, BattlerCard* source,
                                                              std::optional<battle_engine::StatMap> stats) {
  BattlerCardBaseAction::FillTargetPlayback(playback, std::move(result), cards, source, std::move(stats));
  ToNothing(playback, Card());
}

generic::Steps BattlerCardSacrificeAllyStatusAction::HitRoutine(SourceView pl) {
  return KillsRoutine(pl, PlayPhase(pl->HitEffect));
}

generic::Steps BattlerCardSacrificeAllyStatusAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  ApplyBoth(*pl);
  co_yield PlayPhase(pl->HitEffect);
  BattlerCard* card = Card();
  // Here the card falls through its crash effect instead of being hidden. The crash is yielded, so
  // it is part of this card's hit and not left running behind it.
  if (card != nullptr && card->Hp() < 1 && card->CrashEffect() != nullptr)
    co_yield card->CrashEffect()->Crash(generic::Ref<BattlerCard>(card));
}

// Self-packed.

void BattlerCardSelfPackedAction::Describe(platform::Fields<BattlerCardSelfPackedAction>& f) {
  f.Optional("_effects", &BattlerCardSelfPackedAction::_effects);
}

std::vector<EffectTemplate> BattlerCardSelfPackedAction::EffectsToPreload() const {
  auto all = BattlerCardBaseAction::EffectsToPreload();
  for (const auto& effect : _effects)
    if (effect) all.push_back(effect);
  return all;
}

// StartRoutine plays these effects side by side, so the longest counts and not the sum: 0.5 and
// 1.2 seconds give 1.2. Without effects the duration is zero, and the phases are not counted.
float BattlerCardSelfPackedAction::GetDuration(const IBattlerActionSourcePlayback& /*playback*/,
                                               std::int32_t /*heroId*/) const {
  float longest = 0;
  for (const auto& t : _effects)
    if (const BattlerActionEffect* effect = t.Effect()) longest = std::max(longest, effect->Duration());
  return longest;
}

void BattlerCardSelfPackedAction::FillSourcePlayback(BattlerSelfPackedActionSourcePlayback& playback,
                                                     const battle_engine::AbilityResultPtr& result,
                                                     const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // The cast gives null for a null result as well, so this one test covers both cases.
  if (dynamic_cast<const battle_engine::SelfPackedAbilityResult*>(result.get()) == nullptr) return;
  // The packed passives are shown by the template's own effects, not by the card's ability effects.
  playback.ShowReactiveEffects = false;
  playback.ShowNonReactiveEffects = false;
  BattlerCard* self = Card();
  if (self == nullptr) return;
  // The acting card is its own target, found through the same lookup as other cards. If nothing is
  // found, Target and TargetPlayback both stay null, and the routines below test for that.
  auto found = GetTargetActions<BattlerCardSelfPackedAction>({self->Id}, cards, 0);
  if (found.empty()) return;
  playback.Target = found.front();
  // This overload ignores its second argument and works on Card() of the found action, hence the
  // null.
  playback.TargetPlayback = playback.Target->TargetInitialize(result, nullptr, self, cards);
}

std::shared_ptr<IBattlerSelfPackedActionTargetPlayback> BattlerCardSelfPackedAction::TargetInitialize(
    const battle_engine::AbilityResultPtr& result, BattlerCard* /*card*/, BattlerCard* source,
    const CardList& cards) {
  auto playback = std::make_shared<BattlerSelfPackedActionTargetPlayback>();
  const auto* packed = dynamic_cast<const battle_engine::SelfPackedAbilityResult*>(result.get());
  // Another kind of result gives a blank record and not null; its change stays unset, which the
  // routines check before calling it.
  if (packed == nullptr) return playback;
  playback->Status = packed->Status;
  playback->Hp = packed->Hp;
  playback->ChangeStats = packed->PackedHp || packed->PackedStats;
  playback->ChangeStatus = packed->PackedStatus;
  // Comes before the copies below, which take the stats from the record and not from the result.
  FillTargetPlayback(*playback, result, cards, source, packed->Stats);
  generic::Ref<BattlerCard> ref(Card());
  // The closure is stored in the record itself, so it captures plain copies. Capturing the shared
  // pointer would form a cycle that never frees the record.
  const bool changeStats = playback->ChangeStats;
  const bool changeStatus = playback->ChangeStatus;
  const std::int64_t hp = playback->Hp;
  const auto status = playback->Status;
  const auto stats = playback->Stats;
  playback->SnapshotAlterationAction = [ref, changeStats, changeStatus, hp, status,
                                        stats](SnapshotType kind) {
    BattlerCard* card = ref.Get();
    if (card == nullptr) return;
    // Packed hit points or packed stats alone are enough to send both. With 250 hit points the
    // count passed is KeepCount, with 0 it is 0.
    if (changeStats)
      card->UpdateStats(hp, hp < 1 ? 0 : KeepCount, stats, kind, false, std::nullopt, true,
                        HitResultType::Damaged, false, battle_engine::Effect::None);
    if (changeStatus) card->SetStatus(status, kind);
  };
  return playback;
}

generic::Steps BattlerCardSelfPackedAction::StartRoutine(SourceView pl) {
  // The end state changes before any effect starts; the shown card follows in the hit phase.
  if (pl->TargetPlayback != nullptr && pl->TargetPlayback->SnapshotAlterationAction)
    pl->TargetPlayback->SnapshotAlterationAction(SnapshotType::Target);
  auto set = std::make_shared<generic::RoutinesSet>();
  if (pl->Target != nullptr && pl->TargetPlayback != nullptr)
    set->Add(pl->Target->TargetStartRoutine(pl->TargetPlayback));
  set->Add(PlayPhase(pl->StartEffect));
  // These join the same set as the start phases, so all of them begin together.
  for (const auto& effect : _effects)
    if (effect) set->Add(GetEffectInstance(effect, 0).Play(OwnParams()));
  co_yield set;
}

generic::Steps BattlerCardSelfPackedAction::HitRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  // The card's change to its shown form comes through this call; without a target only the acting
  // card's hit phase plays.
  if (pl->Target != nullptr && pl->TargetPlayback != nullptr)
    set->Add(pl->Target->TargetHitRoutine(pl->TargetPlayback, true));
  set->Add(PlayPhase(pl->HitEffect));
  co_yield set;
}

generic::Steps BattlerCardSelfPackedAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  // Only the shown card changes here, because StartRoutine has already applied the Target kind.
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  co_yield PlayPhase(pl->HitEffect);
}

}  // namespace orvik::features::battler
