#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"

namespace orvik::model {

// The player a card of a shared party or realm queue belongs to.
struct BattlerCardOwner {
  std::optional<std::string> Id;
  std::optional<std::string> Name;
  std::optional<std::string> Avatar;

  // None for a value that is not an object.
  static std::shared_ptr<const BattlerCardOwner> Parse(const generic::Json& dict);
};

// The card of a deck, party or queue: which card, how strong, and whose.
struct BattlerCardData {
  std::int32_t Id = 0;
  std::int32_t GuildRank = 0;
  std::int32_t Rarity = 0;
  std::int32_t Stars = 0;
  std::int64_t Count = 0;
  std::int32_t Valor = 0;
  std::int32_t Cap = 0;
  std::vector<std::int32_t> Runes;
  std::vector<std::int32_t> Talents;
  // Shared by every copy of the card.
  std::shared_ptr<const BattlerCardOwner> Owner;
  std::int32_t UniqueId = 0;
  // The cap or talents came under their plain keys, so a masked party does not unmask them.
  bool UnsecuredCap = false;
  bool UnsecuredTalents = false;

  // None for a value that is not an object.
  static std::optional<BattlerCardData> Parse(const generic::Json& dict);
  BattlerCardData Copy() const { return *this; }
};

// The party a shared card stands in.
struct SharedCardParty {
  std::optional<std::string> Id;
  std::optional<std::string> EntityId;
  std::shared_ptr<const BattlerCardOwner> Owner;

  static std::optional<SharedCardParty> Parse(const generic::Json& dict);
};

// A card another player lent, with the party it belongs to.
struct SharedCard {
  std::optional<std::string> Id;
  std::optional<BattlerCardData> Card;
  std::optional<SharedCardParty> Party;

  static std::optional<SharedCard> Parse(const generic::Json& dict);
  // None for a value that is not a list; elements that are not objects are skipped.
  static std::optional<std::vector<SharedCard>> ParseList(const generic::Json& list);
};

}  // namespace orvik::model
