// The clan arena on the server: each member's fights against generated opponents round after round,
// the influence and hearts a win brings, the lock a defeat puts on the arena and its paid lift, and
// the chests that wins place, unlocked in time or cracked for bottles.
#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::arena {

// Influence a win earns before the league's bonus, and what a defeat costs.
inline constexpr std::int64_t kWinInfluence = 10;
inline constexpr std::int64_t kDefeatInfluence = 5;
// Minutes the arena stays locked after a defeat.
inline constexpr std::int32_t kDefeatLockMinutes = 30;
// Placed chests a member may hold; a win beyond them places none.
inline constexpr std::size_t kMaxPlacedChests = 4;

// The member's influence and arena lock in the form the client reads ("points", "battles_fought",
// "battles_won", "locked", "timer_till", "skipped", "skipped_at").
generic::Json InfluenceJson(RouteContext& context, const std::string& account);
// The member's chests, placed and special, in the form the client reads.
generic::Json ChestsJson(RouteContext& context, const std::string& account);

// Whether the member's arena fight runs; one that ran out of its clock is counted lost first.
bool FightRuns(RouteContext& context, const std::string& account);
// Ends the member's running fight with no outcome, as peace does; its client reports nothing of it.
void EndInPeace(RouteContext& context, const std::string& account);

void InstallArenaRoutes(GameRoutes& routes);

}  // namespace orvik::local_server::game::arena
