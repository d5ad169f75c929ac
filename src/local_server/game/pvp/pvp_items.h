// The PvP item levels on the server: bought with gold at the server's own price, given back with
// every session as "pvp_abilities".
#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::pvp {

// The account's item levels, {"item id": level}, items never bought left out.
generic::Json ItemLevelsJson(RouteContext& context, const std::string& account);

void InstallPvpItemRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::pvp
