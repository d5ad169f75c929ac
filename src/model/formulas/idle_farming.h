// Farming one level while the player is away, as the idle simulation counts it: whole kills of the
// same obstacle, each taking its hit points over the damage per second plus the transition between
// two mobs. The server's offline gold and the client's idle simulation share it.
#pragma once

#include <cstdint>

#include "generic/numbers/quad.h"

namespace orvik::model::idle_farming {

using generic::Quad;

// The kills of `seconds` of farming an obstacle of `hp`: none when the damage is 1 or less, when the
// whole time does not kill one, or on a boss level when one kill takes longer than the boss timer.
Quad Kills(Quad hp, Quad dps, double seconds, double transitionTime, double bossTimer, bool bossLevel);

// The gold of farming a level's normal obstacle (a boss on every fifth level) for `seconds`, each kill
// paying the obstacle's gold times the gold bonus.
Quad LevelGold(std::int32_t level, Quad dps, double seconds, double transitionTime, double bossTimer,
               double goldBonus);

// The damage per second that kills an obstacle of `hp` every `secondsPerKill`, the transition
// included: what an observed kill rate says of the player's damage. A kill no slower than the
// transition fells its obstacle in one frame; no kills at all (a pace of 0) say nothing of the damage.
Quad DpsOfKillRate(Quad hp, double secondsPerKill, double transitionTime);

}  // namespace orvik::model::idle_farming
