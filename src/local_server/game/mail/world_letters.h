// The letters that the server's world sends as its events happen: a siege's end to those who attacked
// it, a lair's reward when its boss falls, units that come home from the realm, and the weekly
// rewards of the boss sieges' and the labyrinth's standings.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "local_server/game/game_routes.h"

namespace orvik::local_server::game::sieges {
struct Siege;
}

namespace orvik::local_server::game::mail {

// The table that keeps which sieges have had their letters, the sieges' weekly rewards, and the
// bring-up that finds a player's sieges that ran out before the player's letters are read.
void InstallWorldLetters(GameRoutes& routes);

// Once a siege is over, and once for each siege however often it is called: a letter to each player
// among its attackers that the boss fell (with `lastHit`, who dealt the final blow, when known) or
// escaped, with the attacker's own share, the finder, the most valuable attacker and the best attack
// to replay. Does nothing for a siege still running.
void PostSiegeEndLetters(RouteContext& context, const sieges::Siege& siege, const std::string& lastHit = {});

// The reward of a lair's level, by letter to each player who attacked its fallen boss.
void PostLairRewardLetters(RouteContext& context, const sieges::Siege& siege, std::int32_t level);

// Units that came home from the realm, by letter: their owner takes them from the letter. Nothing for
// no units.
void PostUnitsReturned(RouteContext& context, const std::string& account,
                       const std::map<std::int32_t, std::int64_t>& units);

}  // namespace orvik::local_server::game::mail
