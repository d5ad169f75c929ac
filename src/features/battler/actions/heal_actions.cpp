/*
 * Fills and plays the records of heals and revivals. Filling pairs the affected slots with the
 * matching action on the card there and puts the change of all those cards into one closure on the
 * source record. The hit phase runs that closure for the shown state first, then plays the
 * targets' hit routines beside the hit effect. It walks the action and playback lists by one
 * index, so the two must stay in step.
 */
#include "features/battler/actions/heal_actions.h"

#include <algorithm>

#include "features/battler/actions/test_action.h"

namespace orvik::features::battler {

using battle_engine::AbilityType;

namespace {

// Appends to both lists together, so that index i names the same card in each. A slot without a
// matching action is skipped in both: slots 2, 5 and 7 with nothing at 5 give two pairs, for 2 and
// 7.
template <class TAction>
void PairTargets(const std::vector<std::int32_t>& slots, const CardList& cards, BattlerCard* source,
                 std::vector<TAction*>& actions,
                 std::vector<std::shared_ptr<IBattlerActionTargetPlayback>>& playbacks,
                 const battle_engine::AbilityResultPtr& result) {
  for (std::int32_t slot : slots) {
    auto found = BattlerCardActionCore::GetTargetActions<TAction>({slot}, cards, 0);
    if (found.empty()) continue;
    actions.push_back(found.front());
    playbacks.push_back(found.front()->TargetInitialize(result, cards, source, std::nullopt));
  }
}

// Text without characters counts as blank too, because all_of holds for an empty range.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

void BattlerCardHealAction::FillSourcePlayback(BattlerHealActionSourcePlayback& playback,
                                               const battle_engine::AbilityResultPtr& result,
                                               const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  // Other ability types keep just what the base filled in: no targets and no closure from here, so
  // the hit phase plays little more than its hit effect.
  if (result == nullptr || (result->GetAbilityType() != AbilityType::HealAll &&
                            result->GetAbilityType() != AbilityType::RecoveryRace))
    return;
  const auto* heal = dynamic_cast<const battle_engine::HealAllResult*>(result.get());
  if (heal == nullptr) return;
  std::vector<std::int32_t> slots;
  for (const auto& [slot, hp] : heal->HealedCards) slots.push_back(slot);
  PairTargets(slots, cards, Card(), playback.TargetActions, playback.TargetPlaybacks, result);
  playback.HealedCards = heal->HealedCards;
  playback.ChangedEffects = heal->Effects;
  std::vector<generic::Ref<BattlerCard>> targets;
  for (auto* action : playback.TargetActions) targets.emplace_back(action->Card());
  // The closure is stored in the record itself, so it captures copies of the maps and not a
  // reference back to the record.
  const auto healed = playback.HealedCards;
  const auto effects = playback.ChangedEffects;
  playback.SnapshotAlterationAction = [targets, healed, effects](SnapshotType type) {
    for (const auto& ref : targets) {
      BattlerCard* card = ref.Get();
      if (card == nullptr) continue;
      // A card missing from the healed map keeps its hit points but can still receive a new effect
      // list below.
      if (const auto* hp = healed.Find(card->Id)) card->Cure(*hp, type, false, true);
      if (effects) {
        if (const auto* list = effects->Find(card->Id)) card->SetEffects(*list, type);
      }
    }
  };
}

generic::Steps BattlerCardHealAction::HitRoutine(SourceView pl) {
  // The shown hit points change before the target routines are started, so those routines meet the
  // healed card.
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->TargetActions.size(); ++i)
    set->Add(pl->TargetActions[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  set->Add(PlayPhase(pl->HitEffect));
  co_yield set;
}

void BattlerCardReviveAction::FillSourcePlayback(BattlerReviveActionSourcePlayback& playback,
                                                 const battle_engine::AbilityResultPtr& result,
                                                 const CardList& cards) {
  BattlerCardBaseAction::FillSourcePlayback(playback, result, cards);
  const auto* revive = dynamic_cast<const battle_engine::ReviveResult*>(result.get());
  if (revive == nullptr) return;
  std::vector<std::int32_t> slots;
  for (const auto& entry : revive->RevivedCards) {
    // Null entries are dropped here, and the closure's search below skips them again because it
    // captures the unfiltered list.
    if (entry != nullptr) slots.push_back(entry->Position);
  }
  PairTargets(slots, cards, Card(), playback.TargetActions, playback.TargetPlaybacks, result);
  std::vector<generic::Ref<BattlerCard>> targets;
  for (auto* action : playback.TargetActions) targets.emplace_back(action->Card());
  const auto entries = revive->RevivedCards;
  playback.SnapshotAlterationAction = [targets, entries](SnapshotType type) {
    for (const auto& ref : targets) {
      BattlerCard* card = ref.Get();
      if (card == nullptr) continue;
      auto found = std::find_if(entries.begin(), entries.end(), [card](const auto& entry) {
        return entry != nullptr && entry->Position == card->Id;
      });
      // An entry with config id 0 carries no form to revive into, so the card is left untouched.
      if (found == entries.end() || (*found)->Config.ConfigId() == 0) continue;
      const auto& entry = **found;
      const model::CardSnapshot& before = card->GetCardSnapshot(type);
      // Owner and card id are read before Revive and set again after it, so they do not depend on
      // what the new config leaves in the snapshot.
      std::string owner = before.OwnerId;
      if (Blank(owner)) owner = model::CardSnapshot::EmptyOwnerId();
      const std::int32_t cardId = before.CardID;
      card->Revive(entry.Config, type);
      card->SetupOwner(owner, {type});
      card->SetupCardID(cardId, {type});
      // The icon belongs to what the player sees, so the end-state pass does not refresh it.
      if (type == SnapshotType::Animated && card->OnUpdateOwnerIcon) card->OnUpdateOwnerIcon();
      // The opening comes after Revive so that its hit points and buffed stats stand over those of
      // the plain config. An opening with 0 hit points gives count 0.
      if (const auto* opening = entry.SimpleOpening()) {
        card->UpdateStats(opening->Hp, opening->Hp < 1 ? 0 : BattlerConstants::DefaultCount,
                          opening->BuffedStats, type, false, std::nullopt, true,
                          battle_engine::HitResultType::Damaged, false, battle_engine::Effect::None);
      }
    }
  };
}

generic::Steps BattlerCardReviveAction::PlayTyped(bool reactive, SourceView pl) {
  // Nothing shows until every revived card has finished falling.
  auto waits = std::make_shared<generic::RoutinesSet>();
  for (auto* action : pl->TargetActions)
    waits->Add(WaitForCardCrashed(generic::Ref<BattlerCard>(action->Card())));
  if (!waits->IsEmpty()) co_yield waits;
  co_yield BasePlay(reactive, pl);
}

// The qualified call reaches the base version of PlayTyped; an unqualified one would come back to
// the override above and wait again.
generic::Steps BattlerCardReviveAction::BasePlay(bool reactive, SourceView pl) {
  return BattlerCardBaseAction::PlayTyped(reactive, std::move(pl));
}

generic::Steps BattlerCardReviveAction::HitRoutine(SourceView pl) {
  if (pl->SnapshotAlterationAction) pl->SnapshotAlterationAction(SnapshotType::Animated);
  auto set = std::make_shared<generic::RoutinesSet>();
  for (std::size_t i = 0; i < pl->TargetActions.size(); ++i)
    set->Add(pl->TargetActions[i]->TargetHitRoutine(pl->TargetPlaybacks[i], true));
  set->Add(PlayPhase(pl->HitEffect));
  co_yield set;
}

}  // namespace orvik::features::battler
