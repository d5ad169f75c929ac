// The mail routes on the server: a player's letters and threads over the world's letter store, read
// and favourite marks, deletions that hand out the attachments, and letters that players write to
// each other and to their clan.
#pragma once

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::mail {

void InstallMailRoutes(GameRoutes& routes);
// The operator's system letters (maintenance, gifts, changes to the game), offered only when the
// settings name an operator token.
void InstallOperatorLetterRoutes(RouteTable& routes);

}  // namespace orvik::local_server::game::mail
