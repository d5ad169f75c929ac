// PvP runs on the server: the opponent of each run (named by the player's letter, else drawn from the
// opponents' table), and its end: hearts for a victory, a hero out of play for a defeat, the week's
// runs and wins counted.
#pragma once

#include <cstdint>
#include <string>

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::pvp {

// The weekly counters of a player's PvP runs and victories.
inline constexpr const char* kRunsCounter = "pvp_runs";
inline constexpr const char* kWinsCounter = "pvp_wins";

void InstallPvpRoutes(GameRoutes& routes);
// Counts kills of the player's reports towards its next random run: an opponent turns up only after a
// kill.
void NoteKills(RouteContext& context, const std::string& account, std::int64_t kills);

}  // namespace orvik::local_server::game::pvp
