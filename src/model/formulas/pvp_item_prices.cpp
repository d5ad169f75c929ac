/*
 * Prices item levels as a curve cost plus the enabled abilities within the range gained. One
 * function prices the whole jump, and the other adds up its results for single levels.
 */
#include "model/formulas/pvp_item_prices.h"

#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "model/formulas/core_math.h"

namespace orvik::model::pvp_item_prices {

using generic::Quad;

Quad UpgradeCost(const config::IPVPItemsConfig& config, std::int32_t itemId, std::int32_t currentLevel,
                 std::int32_t targetLevel) {
  const auto entry = config[itemId];
  if (entry == nullptr) return Quad::Zero;
  Quad price = core_math::PVPAbilityUpgradeCost(entry->Cost, currentLevel, targetLevel);
  // The current level is left out because its ability was already gained: going from 3 to 5 adds
  // those at 4 and 5.
  for (std::int32_t level = currentLevel + 1; level <= targetLevel; ++level) {
    const auto ability = entry->Abilities.find(level);
    if (ability != entry->Abilities.end() && ability->second != nullptr && ability->second->IsEnabled)
      price = price + ability->second->Cost;
  }
  return Quad::Truncate(price);
}

Quad StepwiseCost(const config::IPVPItemsConfig& config, std::int32_t itemId, std::int32_t currentLevel,
                  std::int32_t targetLevel) {
  Quad price = Quad::Zero;
  // Each step is truncated before it is added, so the sum can fall below one jump's price: 10.6
  // twice makes 20, not 21.
  for (std::int32_t level = currentLevel; level < targetLevel; ++level)
    price = price + UpgradeCost(config, itemId, level, level + 1);
  return price;
}

}  // namespace orvik::model::pvp_item_prices
