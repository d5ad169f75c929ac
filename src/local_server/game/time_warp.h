// The idle farming of time the player did not play: the gold of the time away at a session's start
// and the time warps that the bank and the clicker offers sell.
#pragma once

#include <string>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/game/player_store.h"

namespace orvik::local_server::game {

// The gold of farming `seconds` at the pace of the player's last reports, held to the least time a kill
// takes his present damage, by the idle simulation's own reckoning: at his highest level or at the
// level his run stands at, whichever pays more (after a descent the run's). None while no pace is known.
generic::Quad FarmedGold(RouteContext& context, const PlayerRecord& player, const PlayerActivity& activity,
                         double seconds);

// Moves the player `seconds` forward: the farmed gold, at the player's pace or, while none is known,
// at his damage heroes' own damage, goes to the purse, and the reply is the whole
// state the client replaces its own with ("data", "heroes", "user_gold" with the warp's gold as
// "offline", the levels, the inactive souls, the pending loot and the abilities).
generic::Json TimeWarp(RouteContext& context, const std::string& account, double seconds);

}  // namespace orvik::local_server::game
