// An account's deletion as the player asks for it: kept until its day, refused at every new session
// meanwhile, and refused as deleted after it.
#pragma once

#include <string>

#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

class GameRoutes;

// How long a deletion waits before it is carried out; the player's data is kept until then.
inline constexpr int kDeletionDays = 14;

// Refuses the session of an account whose deletion was asked for: 451 with the ban record the game
// reads, "prepare to delete" until the day and "deleted" from it. Does nothing for any other account.
void RefuseADeletedAccount(RouteContext& context, const std::string& account);

void InstallAccountDeletionRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game
