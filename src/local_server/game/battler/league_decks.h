// The league decks the server keeps: parties of [loot id, count] pairs checked against what the
// player owns, turned into the cards that battles are fought with and that replies show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "local_server/game/game_routes.h"
#include "model/battler/decks.h"

namespace orvik::local_server::game::battler {

// A party as it is stored: one [loot id, count] pair a slot, none for an empty one.
using StoredParty = std::vector<std::optional<std::pair<std::int32_t, std::int64_t>>>;

struct StoredDeck {
  std::vector<StoredParty> defence;
  std::vector<StoredParty> attack;
  std::optional<generic::DateTime> shieldUntil;
  std::optional<generic::DateTime> nextShieldAt;
};

void AddLeagueDeckSchemas(GameRoutes& routes);

// None before the player first saved a deck.
std::optional<StoredDeck> LoadDeck(RouteContext& context, const std::string& account);
void SaveDeck(RouteContext& context, const std::string& account, const StoredDeck& deck);

// The parties of a request's key: at most the configured parties of the configured cards each, every
// pair a card the player owns (a hero card once, a unit stack within the units held and the limit);
// [0, 0] is an empty slot. Refuses with 400 for a malformed list and 409 for a card not owned.
std::vector<StoredParty> ReadParties(RouteContext& context, const std::string& account,
                                     const generic::Json& list);

// One party of such pairs, of at most `maxCards`, checked the same way.
StoredParty ReadParty(RouteContext& context, const std::string& account, const generic::Json& slots,
                      std::int32_t maxCards);

// The cards of stored parties as the player holds them now: a hero card with its hero's rarity,
// stars, gild, valor, blessing and runes; a unit stack with its count. A card no longer owned is left
// out of its slot.
model::BattlerDeckParties Cards(RouteContext& context, const std::string& account,
                                const std::vector<StoredParty>& parties);

// The deck in the reply form the client reads ("defence", "attack", the attacks left and the times).
generic::Json DeckJson(RouteContext& context, const std::string& account, const StoredDeck& deck);
// Cards of parties as decks and parties write them, an empty slot null.
generic::Json PartiesJson(const model::BattlerDeckParties& parties);

}  // namespace orvik::local_server::game::battler
