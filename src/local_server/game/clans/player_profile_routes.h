// Another player's public profile, as the clan screens and ratings open it: a bot of the world or a
// player of the store, with its clan, level, last visit and league.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::clans {

void InstallPlayerProfileRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::clans
