/*
 * Plays the breaking of guild points. The acting card's action asks each broken card's own action
 * for a record, and the hit step then runs all those records in one set beside its own hit effect.
 * Each record carries a function that applies the change to whichever snapshot it is given: it
 * runs for the end state while the record is built, and for the shown state at the hit.
 */
#include "features/battler/actions/break_guildpoints_action.h"

#include "battle_engine/ability_results.h"
#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;

void BattlerCardBreakGuildpointsAction::FillSourcePlayback(
    BattlerBreakGuildPointsActionSourcePlayback& playback, const battle_engine::AbilityResultPtr& result,
    const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // Any other ability type, or no result at all, leaves both lists empty, and the hit then plays
  // only the acting card's own phase.
  if (result == nullptr || result->GetAbilityType() != AbilityType::BreakGuildpoints) return;
  const auto* broken = dynamic_cast<const battle_engine::BreakGuildpointsResult*>(result.get());
  if (broken == nullptr) return;
  // Entries are paired with their targets by card, so a slot without a card or an action is left out
  // of both lists together.
  for (const auto& entry : broken->TargetCards) {
    if (entry == nullptr) continue;
    auto actions = GetTargetActions<BattlerCardBreakGuildpointsAction>({entry->Position}, cards, 0);
    if (actions.empty()) continue;
    playback.TargetActions.push_back(actions.front());
    playback.TargetPlaybacks.push_back(
        actions.front()->TargetInitialize(result, cards, Card(), entry->Hp, entry->Stats));
  }
}

BattlerCardBreakGuildpointsAction::TargetView BattlerCardBreakGuildpointsAction::TargetInitialize(
    battle_engine::AbilityResultPtr result, const CardList& cards, BattlerCard* source, std::int64_t hp,
    std::optional<battle_engine::StatMap> stats) {
  auto playback = std::make_shared<BattlerBreakGuildPointsActionTargetPlayback>();
  FillTargetPlayback(*playback, std::move(result), cards, source, std::move(stats));
  playback->Hp = hp;
  generic::Ref<BattlerCard> target(Card());
  // Read back from the record, because stats was moved away in the call above.
  auto stored = playback->Stats;
  // Captures a reference and plain copies, not the record itself: a shared pointer to the record
  // inside its own function would keep it alive forever. If the card is gone by the time this
  // runs, nothing happens.
  playback->SnapshotAlterationAction = [target, hp, stored](SnapshotType type) {
    BattlerCard* card = target.Get();
    if (card == nullptr) return;
    card->AlterGuildPoints(0, type);
    // The count follows the hit points: hp 0 passes a count of 0, while hp 1 passes the default
    // count.
    card->UpdateStats(hp, hp < 1 ? 0 : BattlerConstants::DefaultCount, stored, type, true, std::nullopt, true,
                      battle_engine::HitResultType::Damaged, false, battle_engine::Effect::None);
  };
  playback->SnapshotAlterationAction(SnapshotType::Target);
  return playback;
}

generic::Steps BattlerCardBreakGuildpointsAction::HitRoutine(SourceView pl) {
  auto set = std::make_shared<generic::RoutinesSet>();
  // The shorter list sets the limit, so the index is valid in both.
  const std::size_t count = std::min(pl->TargetActions.size(), pl->TargetPlaybacks.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (pl->TargetActions[i] != nullptr && pl->TargetPlaybacks[i] != nullptr)
      set->Add(pl->TargetActions[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  }
  set->Add(PlayPhase(pl->HitEffect));
  co_yield set;
}

generic::Steps BattlerCardBreakGuildpointsAction::TargetHitRoutine(TargetView pl, bool /*alterSnapshot*/) {
  // The shown card always takes the change here: the bar, the guild points and the hit events follow.
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayPhase(pl->HitEffect));
  BattlerCard* card = Card();
  if (card != nullptr && pl->Hp < 1) {
    if (auto* crash = card->CrashEffect()) set->Add(crash->Crash(generic::Ref<BattlerCard>(card)));
  }
  co_yield set;
}

}  // namespace orvik::features::battler
