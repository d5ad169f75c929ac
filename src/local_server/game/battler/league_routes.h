// The card battler league's routes on the server: decks, locks, attacks and training fights fought
// by the battle simulator, the stored battles and their sharing, the chest rewards and the history.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::battler {

void InstallLeagueRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::battler
