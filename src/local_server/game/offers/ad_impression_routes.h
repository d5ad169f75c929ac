// The paid advert impressions the game reports: each is stored with its player, as the advert
// network reported it.
#pragma once

#include <cstdint>
#include <string>

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::offers {

void InstallAdImpressionRoutes(GameRoutes& routes);

// The impressions stored for the player.
std::int64_t ImpressionsOf(RouteContext& context, const std::string& accountUid);
// Takes one watched advert as a payment: each reported impression pays for one thing, the impression
// of the advert paid now may come just after its payment, and a payment beyond that is refused (403).
void SpendWatchedAdvert(RouteContext& context, const std::string& accountUid);

}  // namespace orvik::local_server::game::offers
