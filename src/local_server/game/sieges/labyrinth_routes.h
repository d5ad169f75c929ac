// The weekly labyrinth of each player: floors reached by choosing paths, chests, bosses fought as
// labyrinth sieges, and floors saved for void shards, from which the next week's labyrinth starts.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::sieges {

void InstallLabyrinthRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::sieges
