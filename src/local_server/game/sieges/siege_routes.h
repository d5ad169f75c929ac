// The routes of the shared boss fights: boss sieges, the royal hunt's lair sieges and the labyrinth's
// bosses, each under its own area, over one siege store.
#pragma once

#include <string>

#include "local_server/game/game_routes.h"
#include "local_server/game/sieges/siege_store.h"

namespace orvik::local_server::game::sieges {

void InstallSiegeRoutes(GameRoutes& routes);

// A new siege of the kind's boss, begun now; what each kind's own routes (tracking, summoning, a
// lair's boss, a labyrinth's floor) raise, summoned by `owner` for `clan` (empty for none). Refuses with
// 409 when the boss or its card is unknown.
Siege RaiseSiege(RouteContext& context, SiegeKind kind, std::int32_t bossId, std::int32_t battleConfigId,
                 generic::TimeSpan life, bool personal, const std::string& owner, const std::string& clan);
// The siege as the client reads it: the summary with its masked boss and, with `scores`, the
// attackers' rows by damage.
generic::Json SiegeJson(RouteContext& context, const Siege& siege, bool scores);

}  // namespace orvik::local_server::game::sieges
