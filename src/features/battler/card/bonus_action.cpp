/*
 * Applies the deltas of a bonus result to the field's cards in two steps: first the Target state,
 * then, after Delay, the Animated one. Process picks the cards and collects their routines in one
 * set, so they play side by side. ChangeCard is the single place where a delta is written to a
 * card and serves both states.
 */
#include "features/battler/card/bonus_action.h"

#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/effects/card_state_effects.h"
#include "generic/routines/routines_set.h"

namespace orvik::features::battler {

void BattlerBonusAction::ChangeCard(const battle_engine::BonusDelta& delta, BattlerCard& card,
                                    SnapshotType type) {
  // The delta's hit points are the new value, not a difference. The count passed is the one the
  // card shows now, since the delta is not asked for one. The change is reported through the hit
  // event but is not marked as a hit.
  card.SetStatus(delta.Status, type);
  card.UpdateStats(delta.Hp, card.Count(), delta.Stats, type, false, std::nullopt, true,
                   battle_engine::HitResultType::Damaged, false, battle_engine::Effect::None);
}

generic::Steps BattlerBonusAction::Process(battle_engine::BonusResult bonusResult, CardList cards) {
  if (cards.empty()) co_return;
  auto set = std::make_shared<generic::RoutinesSet>();
  for (const auto& delta : bonusResult.Deltas) {
    // Position is an index into cards: with five cards 0 to 4 are valid, and any other delta is
    // skipped without stopping the rest.
    if (delta.Position < 0 || static_cast<std::size_t>(delta.Position) >= cards.size()) continue;
    BattlerCard* card = cards[static_cast<std::size_t>(delta.Position)].Get();
    if (card == nullptr || card->AnimatedSnapshot().IsEmpty()) continue;
    // A card with 50 points going to 0 and a card with 0 going to 300 both take the routine; only
    // 0 staying at 0 goes to the else branch.
    if (card->Hp() > 0 || delta.Hp > 0) {
      set->Add(ChangeCardRoutine(delta, generic::Ref<BattlerCard>(card)));
      if (!card->SkipEffects()) {
        if (auto* bonus = card->BonusEffect()) set->Add(bonus->Play());
      }
    } else {
      // A dead card that stays dead changes at once.
      ChangeCard(delta, *card, SnapshotType::Target);
      ChangeCard(delta, *card, SnapshotType::Animated);
    }
  }
  // When no card needs a routine, the step ends without yielding an empty set.
  if (!set->IsEmpty()) co_yield set;
}

generic::Steps BattlerBonusAction::ChangeCardRoutine(battle_engine::BonusDelta delta,
                                                     generic::Ref<BattlerCard> card) {
  if (!card || card->AnimatedSnapshot().IsEmpty()) co_return;
  ChangeCard(delta, *card, SnapshotType::Target);
  co_yield BattleWait::Seconds(Delay);
  // The card can go away during the pause, so the reference is checked again before it is used.
  if (!card) co_return;
  ChangeCard(delta, *card, SnapshotType::Animated);
  // The crash comes after the Animated change, so the card already shows its final hit points when
  // it plays.
  if (delta.Hp < 1) {
    if (auto* crash = card->CrashEffect()) co_yield crash->Crash(card);
  }
}

}  // namespace orvik::features::battler
