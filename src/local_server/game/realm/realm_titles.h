// Each realm's titles on the server: the holders of the realm, and the award of a title to a player of
// the realm by its ruling clan's leader once the title's opening delay since the coronation has passed
// and no holder keeps it.
#pragma once

#include <optional>
#include <string>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::local_server {
struct RouteContext;
}
namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::realm {

void InstallTitleRoutes(GameRoutes& routes);

// When the clan became the kings of the realm it reigns in; none while it reigns nowhere, or while its
// claim still runs.
std::optional<generic::DateTime> KingsSince(RouteContext& context, const std::string& clanId);

// The title the player holds now, as a player's profile carries it under "realm_title" ("config_id",
// "expires_at", "unlocked_at"); none once it has run out.
std::optional<generic::Json> HeldTitleJson(RouteContext& context, const std::string& userId);
// The title the player holds is free to award again at once: for a player who is no more.
void GiveUpTitleOf(RouteContext& context, const std::string& userId);

}  // namespace orvik::local_server::game::realm
