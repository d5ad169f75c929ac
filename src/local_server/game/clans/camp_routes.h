// The clan's army camp on the server: the heroes members lend to it for a camp item each, listed for
// every member, and taken back by their lenders.
#pragma once

#include <string>

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::clans {

void InstallCampRoutes(GameRoutes& routes);
// Gives the player back every hero he lent to the clan's camp, as he leaves it or is sent away: the
// camp lists them no more and they are his own again.
void ReturnLentHeroes(RouteContext& context, const std::string& clanId, const std::string& account);

}  // namespace orvik::local_server::game::clans
