// The day rewards: a calendar of the reward table's days, each day's loot drawn once when the
// calendar begins, claimed one a realm day, always the first unclaimed, and begun again once every
// day has been claimed.
#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::quests {

void InstallDayRewardRoutes(GameRoutes& routes);
// Writes "day_reward" (when the player last claimed) and "list_rewards" (the days) into a reply.
void AddDayRewards(generic::Json& reply, RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::quests
