/*
 * Turns a model card into a battle input, filling in for a missing count or owner.
 */
#include "local_server/battle/battle_input.h"

#include "model/battler/battler_card_data.h"

namespace orvik::local_server::battle {

BattleCardInput CardInputOf(const model::BattlerCardData& card) {
  // A count below 1 becomes 1: 0 enters as one card, 5 stays 5.
  BattleCardInput input{.configId = card.Id,
                        .count = card.Count > 1 ? card.Count : 1,
                        .stars = card.Stars,
                        .rarity = card.Rarity,
                        .gild = card.GuildRank,
                        .valor = card.Valor,
                        .cap = card.Cap,
                        .talents = card.Talents,
                        .runes = card.Runes};
  // The owner or its id may be absent, so both are tested first.
  if (card.Owner && card.Owner->Id) input.owner = *card.Owner->Id;
  return input;
}

}  // namespace orvik::local_server::battle
