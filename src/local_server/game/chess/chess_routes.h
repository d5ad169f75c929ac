// The autochess queue on the game server: a random token opens a room of the match server at once,
// its free seats taken by the world's bots; a private room waits for its owner's start.
#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::chess {

void InstallChessRoutes(GameRoutes& routes);
// The session's "autochess": the queue token the account still holds, a waiting room or a match.
generic::Json SessionChessJson(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::chess
