// The clan's army camp on the server: the heroes members lend to it for a camp item each, listed for
// every member, and taken back by their lenders.
#pragma once

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::clans {

void InstallCampRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::clans
