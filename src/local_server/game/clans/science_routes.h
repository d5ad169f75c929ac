#pragma once

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::clans {

// The clan science routes: the clan's sciences, an upgrade, a new seed and a cooldown skip.
void InstallScienceRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::clans
