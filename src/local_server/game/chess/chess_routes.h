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
struct GameCall;
}  // namespace orvik::local_server::game

namespace orvik::local_server::game::chess {

void InstallChessRoutes(GameRoutes& routes);
// The standings, match histories and statistics.
void InstallChessStandingRoutes(GameRoutes& routes);
// Whether a dotted game version is older than `least` ("1.9" is older than "1.10").
bool VersionBelow(const std::string& version, const std::string& least);
// 490 with "latest_version_label" when the caller's game is older than the settings let into a match.
void RefuseAnOldClient(RouteContext& context, const GameCall& call);
// The session's "autochess": the queue token the account still holds, a waiting room or a match.
generic::Json SessionChessJson(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::chess
