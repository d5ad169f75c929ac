/*
 * Builds the JSON of a squad for the siege requests, each card giving its loot id first and its
 * count second.
 */
#include "model/battler/siege_serialization.h"

#include "battle_engine/card_config.h"
#include "config/heroes/battler_hero_entry.h"

namespace orvik::model {

using generic::Json;

// For a card type that does not stack, the passed count is ignored.
SiegeCardSerializationData::SiegeCardSerializationData(const config::BattlerHeroEntry& entry,
                                                       std::int64_t count)
    : LootId(entry.LootID), Count(battle_engine::CardTypeRules::Stackable(entry.Type) ? count : 1) {}

Json SiegeCardSerializationData::Serialize() const {
  Json pair = Json::MakeArray();
  pair.Push(LootId);
  pair.Push(Count);
  return pair;
}

Json SiegeDeckSerializationData::Serialize(bool oneline) const {
  Json squad = Json::MakeArray();
  for (const SiegeCardSerializationData& card : Cards) {
    // Cards 7 x1 and 9 x3 give [7, 1, 9, 3] here and [[7, 1], [9, 3]] below; no cards give an
    // empty array either way.
    if (oneline) {
      squad.Push(card.LootId);
      squad.Push(card.Count);
    } else {
      squad.Push(card.Serialize());
    }
  }
  Json result = Json::MakeObject();
  result.Set("squad", std::move(squad));
  result.Set("squad_no", DeckIndex);
  return result;
}

}  // namespace orvik::model
