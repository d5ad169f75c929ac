// The autochess queue on the game server: a player's queue token opens a room of the match server
// at once, its free seats taken by the world's bots.
#pragma once

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::chess {

void InstallChessRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::chess
