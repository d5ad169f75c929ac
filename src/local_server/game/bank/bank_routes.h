// The bank's routes on the server: a lot bought for a game currency is paid, checked and granted
// here, in the request's one transaction.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::bank {

void InstallBankRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::bank
