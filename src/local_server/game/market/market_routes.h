// The auction house's routes: listings searched, put up, bought and taken off, and wishes made,
// listed, priced and removed. Every amount is checked and capped, every id read as a GUID, and a
// listing or wish is reached only by its owner, except to buy another's listing.
#pragma once

#include <functional>

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::market {

void InstallMarketRoutes(GameRoutes& routes);

// Runs `probe` inside every purchase after the buyer has paid and before the letters are posted, so
// that a test can stop the server there; none by default.
void SetPaymentProbe(std::function<void()> probe);

}  // namespace orvik::local_server::game::market
