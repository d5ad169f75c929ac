// The priced offers that the calendar brings: the midwinter chest, sold for void shards from the 20th
// of December to the 10th of January and once to each player; the sword of doom, a store offer of a
// day that ends at the realm's midnight; the wandering trader's bottles over the realm's weekend; and
// big horns, a store offer to a player who fights a boss siege with attacks spent and no horn left.
#pragma once

#include <string>

#include "generic/json/json.h"
#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::bank {

// Adds to the session's offers those running for this player now.
void AddPricedOffers(generic::Json& offers, RouteContext& context, const std::string& account);
// The purchase of an offer priced in a game currency, paid, granted and kept as bought here.
void InstallPricedOfferRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::bank
