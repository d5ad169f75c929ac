// The deck rules of the card battler's league: copying a deck, validating its parties, a party's power,
// the turn order of two facing parties, the party rows the deck screens draw, and the pairs a save sends.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "features/battler/parties/battler_party_ui_item.h"
#include "features/battler/parties/entity_party_data.h"
#include "features/battler/requests/battler_requests.h"
#include "model/battler/decks.h"

namespace orvik::config {
class IBattlerConfig;
}
namespace orvik::model {
class IBattlerClickerUIFormer;
}

namespace orvik::features::battler {

class BattlerPartySelector;

struct BattlerDeckHelper {
  // Unit counts by card id.
  using Units = std::map<std::int32_t, std::int64_t>;

  // A working copy of both sides padded to the configured parties; `units`, when given, is refilled
  // with the unit counts of the copy's attack side.
  static model::BattlerDeck CopyDeck(const model::BattlerDeck& original, const config::IBattlerConfig& config,
                                     Units* units);
  // A copy of one side with its own slot lists (the card records alike), padded to the configured
  // parties; without `copyUnits` every stacking card becomes an empty slot.
  static model::BattlerDeckParties CopyParties(const config::IBattlerConfig& config,
                                               const model::BattlerDeckParties& parties, bool copyUnits);
  // At least `partiesCount` parties, each of at least `partyHeroesCount` slots holding a card within
  // `limits`: any non-zero card with `allowInactive`, else only enabled ones.
  static bool ValidateParty(const model::IBattlerClickerUIFormer& former, std::int32_t partiesCount,
                            std::int32_t partyHeroesCount, const model::BattlerDeckParties& parties,
                            std::int64_t limits, bool allowInactive);
  // The sum of the cards' single powers times their stacks; disabled cards count only with
  // `allowInactive`.
  static std::int64_t CalculatePower(const model::IBattlerClickerUIFormer& former,
                                     const model::BattlerDeckParty* party, bool allowInactive);
  // Slot to turn (from 0): the first party's slots as they are, the own party's after
  // `partyHeroesCount`; the sides alternate, the faster leads and the first side wins a tie.
  static std::map<std::int32_t, std::int32_t> GetPartiesOrders(const model::IBattlerClickerUIFormer& former,
                                                               std::int32_t partyHeroesCount,
                                                               const model::BattlerDeckParty* party,
                                                               const model::BattlerDeckParty* own);
  // A realm party's row: its cards with their powers, turns when `withOrders`, a card without units
  // greyed, and the title of its first tower or tree.
  static EntityPartyData PrepareParty(const model::RealmPartyData& party,
                                      const BattlerPartySelector& selector,
                                      const model::IBattlerClickerUIFormer& former, bool withOrders);
  // `partiesCount` rows of the first side, each facing the own side's party of the same index when
  // `own` is given.
  static std::vector<BattlerPartyUIItemData> GetBasePartyDatas(const model::IBattlerClickerUIFormer& former,
                                                               const BattlerPartySelector& selector,
                                                               std::int32_t partiesCount,
                                                               std::int32_t partyHeroesCount,
                                                               const model::BattlerDeckParties& t,
                                                               const model::BattlerDeckParties* own);
  // Per party and slot the card's (loot id, count), a count of 1 for a card that does not stack; a
  // slot without a known card stays empty.
  static DeckPairs SerializePartyToSave(const model::BattlerDeckParties& parties,
                                        const config::IBattlerConfig& config);
};

}  // namespace orvik::features::battler
