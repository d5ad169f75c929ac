// The gold a gold pack gives: reckoned by the bank for the lot it shows and by the server for the
// purse it pays into.
#pragma once

#include <cstdint>

#include "generic/numbers/quad.h"

namespace orvik::model::gold_packs {

// A pack of modificator 1 holds this many obstacles' worth of gold.
inline constexpr std::int32_t kObstacles = 3000;

// The pack's gold at a level, with the player's gold multiplier: modificator × the gold of one
// obstacle of the level × 3000 × multiplier, left to right, truncated to whole coins.
generic::Quad Gold(generic::Quad modificator, std::int32_t level, generic::Quad multiplier);

// The gold of a reward worth `amount` (leveled gold, which a letter, a quest or a pack may hold): a
// tenth of the amount, in single precision, times the gold of one obstacle of the level × 3000,
// truncated; no gold multiplier.
generic::Quad RewardGold(std::int64_t amount, std::int32_t level);

}  // namespace orvik::model::gold_packs
