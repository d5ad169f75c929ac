/*
 * Tells whether a card is a tower or a tree, answering false when the card or its entry is absent.
 */
#include "model/battler/battler_party_card_data.h"

#include "config/heroes/battler_hero_entry.h"

namespace orvik::model {

bool IsTowerOrTree(const BattlerPartyCardData* card) {
  if (card == nullptr || !card->Entry) return false;
  return card->Entry->Type == battle_engine::CardType::Tower ||
         card->Entry->Type == battle_engine::CardType::Tree;
}

}  // namespace orvik::model
