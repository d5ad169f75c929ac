// What a won PvP run pays, as the server grants it and the client may foresee it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace orvik::model::pvp_rewards {

// Hearts for beating an opponent of that level: one for every 25 levels, at least one.
inline std::int64_t VictoryHearts(std::int32_t opponentLevel) {
  return std::max<std::int64_t>(1, opponentLevel / 25);
}

}  // namespace orvik::model::pvp_rewards
