// An account's deletion as the player asks for it: the login's, on every realm it plays; kept until
// its day, refused at every new session meanwhile, and every request refused as deleted after it, the
// game that asked included. On its day the next request to the server carries it out, once: each of
// the login's players goes from his clan as by a leave, a leader handing the lead on first, and what
// he held where others meet him (listings, wishes, open standings, private rooms) is withdrawn.
#pragma once

#include <optional>
#include <string>

#include "generic/json/json.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

class GameRoutes;

// How long a deletion waits before it is carried out; the player's data is kept until then.
inline constexpr int kDeletionDays = 14;

// Refuses what a login whose deletion was asked for would begin (a session on any realm, a move to
// another realm): 451 with the ban record the game reads, "prepare to delete" until the day and
// "deleted" from it. Does nothing for any other login.
void RefuseADeletedLogin(RouteContext& context, const std::string& login);
// The ban record of a login whose deletion's day has come, as its refusals carry it (reason "deleted");
// none before the day, for any other login, and in a store that keeps no deletions.
std::optional<generic::Json> BanOfADeletedLogin(RouteContext& context, const std::string& login);
// Whether the player, of any realm, is of a login whose deletion's day has come: nobody reads his mail.
bool IsDeletedPlayer(RouteContext& context, const std::string& player);

void InstallAccountDeletionRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game
