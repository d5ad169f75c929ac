// The rating boss on the server: each week the player climbs its steps, one variant of the step
// offered at a time fought at once; a variant's bottles are taken once as its fight starts, a victory
// climbs a step and adds the variant's points to the week's rating, the kill attacks take heroes out
// of play. A fight open across the week's turn is finished in the new week (see docs/fights.md).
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

// {"config_id": the variant of the running or last fight, "killed": steps climbed this week}.
generic::Json RatingBossJson(RouteContext& context, const std::string& account);

void InstallRatingBossRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::pvp
