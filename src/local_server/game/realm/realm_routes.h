// The realm's routes: the realm list, its castles and outposts, the parties sent to them and called
// back, the live battles' steps, the sieges and the chronicle, and the realm's shield. Every right is
// taken from the caller's stored clan and rank.
#pragma once

#include <cstdint>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::realm {

void InstallRealmRoutes(GameRoutes& routes);

// The realm record as the session and the realm replies carry it: its ruling clan under
// "owner_info" with its leader and admins, the pretender's claim under "capture", and "shield".
generic::Json RealmJson(RouteContext& context);
// The same for a realm of the group; the realms share one world of castles, clans and bots.
generic::Json RealmJson(RouteContext& context, std::int32_t id);

}  // namespace orvik::local_server::game::realm
