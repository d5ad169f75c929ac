// The weekly league's standings on the server: the rating lists of a week with the world's bots
// among the players, entering the league, the deck's shield, and the week's end that fixes places,
// posts the place rewards and moves players between leagues.
#pragma once

#include <cstdint>

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::battler {

// How long a raised shield holds, and how long after its end the next one may be raised.
inline constexpr std::int64_t kShieldHours = 4;
inline constexpr std::int64_t kShieldCooldownHours = 24;

// The points a player holds in a league at least: its floor (0 for a league the table lacks).
std::int64_t LeagueFloor(RouteContext& context, std::int32_t leagueId);

void InstallLeagueScoreRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::battler
