/*
 * Decides whether a card action may start beside those already gathered, and plays the gathered
 * ones as one staggered set. ChessPlayStep::Of reduces an ability result and its playback to the
 * few facts the choice needs, and JoinStep compares them with the set, giving a delay step or
 * none. On none the caller must run PlayOut to its end before Add, because Add itself checks
 * nothing. The affected positions, the latest joined step and the growing delay are shared by
 * these calls and are reset together by Clear.
 */
#include "features/autochess/controller/chess_play_set.h"

#include <algorithm>

#include "battle_engine/ability_results.h"
#include "battle_engine/packers.h"
#include "features/battler/actions/attack_bonus_action.h"
#include "features/battler/actions/attack_playbacks.h"
#include "features/battler/actions/attack_variants.h"
#include "features/battler/actions/buff_actions.h"
#include "features/battler/actions/sacrifice_actions.h"
#include "features/battler/actions/silence_action.h"
#include "features/battler/card/battle_wait.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_set.h"

namespace orvik::features::autochess {

namespace {

using battle_engine::AbilityType;

// The attacks whose strikes at one card may start side by side.
bool StrikesOneTarget(AbilityType type) {
  return type == AbilityType::PhysicalAttack || type == AbilityType::AtkBonus ||
         type == AbilityType::AtkAllBonus;
}

// A null hit becomes -1 instead of being dropped, so hits at 4, null and 4 no longer agree and
// yield no single target.
std::vector<std::int32_t> HitPositions(const std::vector<battle_engine::HitPtr>& hits) {
  std::vector<std::int32_t> positions;
  for (const auto& hit : hits) positions.push_back(hit != nullptr ? hit->CardPos : -1);
  return positions;
}

// The routine is taken by value, so the coroutine keeps it alive while the delay runs. The first
// action of a set has delay 0 and skips the wait.
generic::Steps DelayedPlay(float delay, std::shared_ptr<generic::IRoutine> routine) {
  if (delay > 0) co_yield battler::BattleWait::Seconds(delay);
  if (routine != nullptr) co_yield generic::EnumeratorPtr(routine);
}

}  // namespace

std::int32_t GetIdIfOnlySameTarget(const std::vector<std::int32_t>& positions) {
  if (positions.empty()) return -1;
  const std::int32_t first = positions.front();
  // Positions 3, 3, 3 give 3; positions 3, 5 give -1.
  return std::all_of(positions.begin(), positions.end(), [&](std::int32_t p) { return p == first; }) ? first
                                                                                                     : -1;
}

ChessPlayStep ChessPlayStep::Of(const battle_engine::AbstractAbilityResult& result, std::int32_t source,
                                const battler::BattlerActionSourcePlayback* playback) {
  ChessPlayStep step;
  step.AbilityId = result.AbilityId();
  step.Type = result.GetAbilityType();
  step.Source = source;
  step.Affected = result.AffectedCards();
  // Source and Affected are already filled, so an action without a playback still counts in the
  // overlap test.
  if (playback == nullptr) return step;
  // The first matching cast wins. The attack branches set only SingleTarget and leave Kind at
  // Other, so attacks can never join by look.
  if (dynamic_cast<const battler::BattlerBuffStatsActionSourcePlayback*>(playback) != nullptr) {
    step.Kind = Look::StatBuff;
  } else if (dynamic_cast<const battler::BattlerDebuffStatsActionSourcePlayback*>(playback) != nullptr) {
    step.Kind = Look::StatDebuff;
  } else if (dynamic_cast<const battler::BattlerSelfPackedActionSourcePlayback*>(playback) != nullptr) {
    step.Kind = Look::SelfPacked;
  } else if (dynamic_cast<const battler::BattlerSilenceActionSourcePlayback*>(playback) != nullptr) {
    step.Kind = Look::Silence;
  } else if (const auto* attack = dynamic_cast<const battler::BattlerAttackActionSourcePlayback*>(playback)) {
    // A plain attack strikes one card unless its hit set off reactions.
    const bool reactive = attack->ReactivePlaybacks && !attack->ReactivePlaybacks->empty();
    if (!reactive && attack->AttackResult != nullptr && attack->AttackResult->TargetCard != nullptr)
      step.SingleTarget = attack->AttackResult->TargetCard->CardPos;
  } else if (const auto* bonus =
                 dynamic_cast<const battler::BattlerAttackBonusActionSourcePlayback*>(playback)) {
    step.SingleTarget = GetIdIfOnlySameTarget(HitPositions(bonus->Targets));
  } else if (const auto* all = dynamic_cast<const battler::BattlerAttackAllActionSourcePlayback*>(playback)) {
    step.SingleTarget = GetIdIfOnlySameTarget(HitPositions(all->Targets));
  }
  return step;
}

ChessPlaySet::ChessPlaySet() : _set(std::make_shared<generic::RoutinesSet>()) {}

std::optional<float> ChessPlaySet::JoinStep(const ChessPlayStep& step) const {
  if (battle_engine::PackerPolicy::IsUnpackable(step.AbilityId)) return std::nullopt;
  // The source counts as well as the targets: after 2 strikes 5, an action from 5 to 7 overlaps,
  // because 5 is already in the set.
  const bool overlaps = _affected.contains(step.Source) ||
                        std::any_of(step.Affected.begin(), step.Affected.end(),
                                    [&](std::int32_t position) { return _affected.contains(position); });
  if (!overlaps) return Step;
  // The action added after a play-out that JoinStep demanded is not recorded as the latest, so an
  // overlapping action right behind it waits too.
  if (!_latest) return std::nullopt;
  // A latest ability id below 1 matches any id; the look must still be the same.
  const ChessPlayStep& latest = *_latest;
  // Buffs, debuffs, packed openings and silences of one ability look alike side by side.
  if ((latest.AbilityId < 1 || latest.AbilityId == step.AbilityId) &&
      latest.Kind != ChessPlayStep::Look::Other && latest.Kind == step.Kind)
    return AlikeStep;
  // Cards striking one and the same card strike in a quick row.
  if (latest.Source != step.Source && StrikesOneTarget(latest.Type) && StrikesOneTarget(step.Type) &&
      latest.SingleTarget >= 0 && latest.SingleTarget == step.SingleTarget)
    return AlikeStep;
  return std::nullopt;
}

void ChessPlaySet::Add(std::shared_ptr<generic::IRoutine> action, const ChessPlayStep& step, float delayStep,
                       bool joined) {
  if (joined) _latest = step;
  // The delay adds up over the set: a first action followed by steps of 0.1 and 0.2 gives starts
  // at 0, 0.1 and 0.3 seconds.
  if (_count > 0) _delay += delayStep;
  _set->Add(DelayedPlay(_delay, std::move(action)));
  ++_count;
  _affected.insert(step.Affected.begin(), step.Affected.end());
  _affected.insert(step.Source);
}

generic::Steps ChessPlaySet::PlayOut() {
  if (_count > 0) {
    // The local pointer keeps the playing set alive even if Clear replaces the member meanwhile.
    std::shared_ptr<generic::RoutinesSet> set = _set;
    co_yield generic::EnumeratorPtr(set);
  }
  Clear();
}

void ChessPlaySet::Clear() {
  _set = std::make_shared<generic::RoutinesSet>();
  _affected.clear();
  _latest.reset();
  _delay = 0;
  _count = 0;
}

}  // namespace orvik::features::autochess
