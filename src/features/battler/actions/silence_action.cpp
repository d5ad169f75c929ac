/*
 * Applies new status masks to the cards named in a silence result. Filling the playback collects
 * each card's own silence action and prepares a callback that sets the masks. The hit runs that
 * callback first and then plays the target routines together with the acting card's hit effect.
 */
#include "features/battler/actions/silence_action.h"

#include "battle_engine/ability_results.h"
#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;

void BattlerCardSilenceAction::FillSourcePlayback(BattlerSilenceActionSourcePlayback& playback,
                                                  const battle_engine::AbilityResultPtr& result,
                                                  const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // Any other result leaves the target lists empty, so the hit plays no target routines.
  if (result == nullptr || (result->GetAbilityType() != AbilityType::DebuffSilence &&
                            result->GetAbilityType() != AbilityType::GlobalSilence))
    return;
  const auto* silence = dynamic_cast<const battle_engine::StatusMapResult*>(result.get());
  if (silence == nullptr) return;
  std::vector<generic::Ref<BattlerCard>> targets;
  for (const auto& [slot, mask] : silence->Statuses) {
    // Each slot is looked up alone, so one without an action is skipped whole and the lists stay
    // paired by index.
    auto found = GetTargetActions<BattlerCardSilenceAction>({slot}, cards, 0);
    if (found.empty()) continue;
    playback.TargetActions.push_back(found.front());
    playback.TargetPlaybacks.push_back(found.front()->TargetInitialize(result, cards, Card(), std::nullopt));
    targets.emplace_back(found.front()->Card());
  }
  const auto statuses = silence->Statuses;
  // Holds refs and its own copy of the statuses because it runs after this method has returned; a
  // card gone by then is skipped.
  playback.SnapshotAlterationAction = [targets, statuses](SnapshotType type) {
    for (const auto& ref : targets) {
      BattlerCard* card = ref.Get();
      if (card == nullptr) continue;
      if (const auto* mask = statuses.Find(card->Id)) card->SetStatus(*mask, type);
    }
  };
}

generic::Steps BattlerCardSilenceAction::HitRoutine(SourceView pl) {
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->TargetActions.size(); ++i)
    set->Add(pl->TargetActions[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  set->Add(PlayPhase(pl->HitEffect));
  co_yield set;
}

}  // namespace orvik::features::battler
