#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/battler_card_data.h"

namespace orvik::config {
struct BattlerHeroEntry;
}  // namespace orvik::config

namespace orvik::model {

// An ordered list of cards in which an empty slot holds none.
struct BattlerDeckParty {
  std::vector<std::optional<BattlerCardData>> Cards;

  // Objects become cards and anything else an empty slot; a value that is not a list gives no cards.
  static BattlerDeckParty Parse(const generic::Json& list);
  static BattlerDeckParty Copy(const BattlerDeckParty& party) { return party; }
  // Lowers every count above the limit; true when a card changed.
  bool Clamp(std::int64_t limit);
};

using BattlerDeckParties = std::vector<BattlerDeckParty>;

// The modulus by which the server masks the parties of a locked deck.
inline constexpr std::int32_t kPartyMaskModulus = 1000000007;

// Lists become parties and anything else an empty party; a value that is not a list gives none.
BattlerDeckParties ParseParties(const generic::Json& list);
// As ParseParties, then every masked value unmasked with the draws seeded by the lock's time.
BattlerDeckParties ParseMaskedParties(const generic::Json& list, const generic::DateTime& time);
// The server's side of the same: masks the parties with the draws of that time.
void MaskParties(BattlerDeckParties& parties, const generic::DateTime& time);

// The league deck: the defence and attack parties, the attacks left and the shield times.
struct BattlerDeck {
  BattlerDeckParties DefenseParties;
  BattlerDeckParties AttackParties;
  std::int32_t AttacksLeft = 0;
  generic::DateTime RefillAt;
  generic::DateTime ShieldUntil;
  generic::DateTime NextShieldAt;
  // The server holds this player's league deck.
  bool HasRemoteDecks = false;

  static BattlerDeck Parse(const generic::Json& dict);
  // The deck of a lock reply's "deck_lock": its parties masked with the draws of its "created_at"
  // (the latest time when absent), the other keys as Parse reads them.
  static BattlerDeck ParseLocked(const generic::Json& deckLock);
  // `parties` lists of `cards` [first, second] pairs; missing parties, slots and pairs write [0, 0].
  static generic::Json SerializeParties(
      const std::vector<std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>>>& pairs,
      std::int32_t parties, std::int32_t cards);
};

// The squads of boss sieges, lairs or the labyrinth.
struct BossSiegeParties {
  static constexpr std::int32_t DefaultPartiesCount = 3;

  BattlerDeckParties Parties = BattlerDeckParties(DefaultPartiesCount);
  std::int32_t CurrentParty = 0;
  // The server holds no squads yet.
  bool JustCreated = true;

  static BossSiegeParties Parse(const generic::Json& dict);
};

// The autochess squads: card ids, 0 for an empty slot.
struct ChessDeck {
  static constexpr std::int32_t DefaultPartiesCount = 3;
  static constexpr std::int32_t DefaultPartySize = 6;

  std::vector<std::vector<std::int32_t>> Parties = std::vector<std::vector<std::int32_t>>(
      DefaultPartiesCount, std::vector<std::int32_t>(DefaultPartySize, 0));
  std::int32_t CurrentParty = 0;
  bool JustCreated = true;

  static ChessDeck Parse(const generic::Json& dict);
  // Pads the squad with zeros to the party size.
  static std::vector<std::int32_t>& Fill(std::vector<std::int32_t>& squad);
};

// Lowers every count above the limit in all parties; true when any changed.
bool Clamp(BattlerDeckParties& parties, std::int64_t limit);
// The battler configuration's hero entry of a card id; null when it has none.
using BattlerHeroLookup = std::function<const config::BattlerHeroEntry*(std::int32_t)>;

// Whether the battler configuration makes the card a tower or a tree; false for no card or no entry.
bool IsTowerOrTree(const std::optional<BattlerCardData>& card, const BattlerHeroLookup& config);
// Among the cards with a battler entry, how many are, or are not, towers or trees.
std::int32_t CountOfTowerOrTree(const std::vector<std::optional<BattlerCardData>>& cards,
                                const BattlerHeroLookup& config);
std::int32_t CountOfNotTowerOrTree(const std::vector<std::optional<BattlerCardData>>& cards,
                                   const BattlerHeroLookup& config);

// Takes a recycled hero's card out: ids become 0 and cards empty slots.
void RemoveHero(std::vector<std::int32_t>& squad, std::int32_t heroBattlerId);
void RemoveHero(std::vector<std::optional<BattlerCardData>>& cards, std::int32_t heroBattlerId);
void RemoveHero(BattlerDeck& deck, std::int32_t heroBattlerId);
void RemoveHero(ChessDeck& deck, std::int32_t heroBattlerId);
void RemoveHero(BossSiegeParties& deck, std::int32_t heroBattlerId);

}  // namespace orvik::model
