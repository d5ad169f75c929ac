// The clicker offers on the server: an offer the game made is paid and carried out here, in the
// request's one transaction.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::offers {

void InstallOfferRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::offers
