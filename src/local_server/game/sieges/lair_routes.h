// The royal hunt's lairs under "/api/royal_hunt/lairs": the realm's lairs with the hunt week's
// timeline, and what the holding clan does to one: summon its boss, feed it once a realm day with
// bottles or void shards, build its portal, ruin it, and read its timeline.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::sieges {

void InstallLairRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::sieges
