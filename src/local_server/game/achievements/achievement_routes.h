// The achievement routes: the statistics and, from the client, the ones it measures and the ones the
// player has seen.
#pragma once

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::achievements {

void InstallAchievementRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::achievements
