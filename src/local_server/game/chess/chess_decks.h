// The autochess squads on the server: each player's squads of battler hero ids (0 an empty slot) and
// the index of the current one, saved by the lobby and handed back in the session's profile.
#pragma once

#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
}
namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::chess {

inline constexpr std::size_t kSquadSize = 6;
inline constexpr std::int64_t kMaxSquads = 10;

void InstallChessDeckRoutes(GameRoutes& routes);
// The profile's "autochess_deck", or null for a player who never saved one.
generic::Json ChessDeckJson(RouteContext& context, const std::string& account);

}  // namespace orvik::local_server::game::chess
