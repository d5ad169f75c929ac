// The gold price of PvP item levels, as the client charges it and the server checks it.
#pragma once

#include <cstdint>

#include "generic/numbers/quad.h"

namespace orvik::config {
class IPVPItemsConfig;
}

namespace orvik::model::pvp_item_prices {

// Gold to raise an item from `currentLevel` to `targetLevel`: the ability cost curve over the item's
// base cost, plus the cost of every enabled ability unlocked on the way; 0 for an unknown item. The
// first level costs the base cost, level n + 1 trunc(cost x 1.07^n).
generic::Quad UpgradeCost(const config::IPVPItemsConfig& config, std::int32_t itemId,
                          std::int32_t currentLevel, std::int32_t targetLevel);

// The same, bought one level at a time, as a player who clicks each level pays it.
generic::Quad StepwiseCost(const config::IPVPItemsConfig& config, std::int32_t itemId,
                           std::int32_t currentLevel, std::int32_t targetLevel);

}  // namespace orvik::model::pvp_item_prices
