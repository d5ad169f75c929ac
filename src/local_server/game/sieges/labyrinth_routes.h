// The weekly labyrinth of each player: floors reached by choosing paths, chests, bosses fought as
// labyrinth sieges, and floors saved for void shards, from which the next week's labyrinth starts.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::sieges {

struct Siege;

// A labyrinth boss has fallen: its floor's points count for its finder in the week whose run called it,
// once (the attack that fells it calls this), so that a week's turn before the run is next read loses
// none and a boss fought out after the week's end gives the new week none.
void CountFloor(RouteContext& context, const Siege& siege);

void InstallLabyrinthRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::sieges
