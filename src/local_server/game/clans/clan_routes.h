// The clan routes on the server: a clan's profile, founding and editing, the search, joining and
// leaving, kicks and ranks, over the world's clan store.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::clans {

void InstallClanRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::clans
