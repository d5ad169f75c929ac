// The weekly ratings on the server: the players gather the points of the rating that runs this week,
// the world's clan members stand among them, and the week's end fixes the places and posts the place
// rewards by letter.
#pragma once

#include <cstdint>
#include <string>

#include "config/enumerations/enumerations.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::ratings {

// The board of the weekly ratings; its groups are rating ids.
inline constexpr const char* kWeeklyBoard = "weekly";

// Adds points to the player's row of this week when the week's rating counts `stat`.
void AddRatingPoints(RouteContext& context, const std::string& account, config::RatingStatType stat,
                     std::int64_t points);
// Adds points to the player's row of the rating that runs this week, whatever it counts: the rating
// boss is a side fight of every week's rating. Nothing when no rating runs.
void AddWeekPoints(RouteContext& context, const std::string& account, std::int64_t points);

void InstallWeeklyRatingRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::ratings
