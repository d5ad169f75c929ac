/*
 * Turns a totem's shard counts into bar fills and a whole percent, with a full totem handled apart
 * from the rest.
 */
#include "features/heroes/infinity_totem_details.h"

#include <algorithm>
#include <cmath>

#include "config/heroes/battler_hero_entry.h"

namespace orvik::features::heroes {

float TotemFill(const config::InfinityTotem& totem) {
  if (totem.TotalShardsCount <= 0) return 0;
  const double fill =
      static_cast<double>(totem.CurrentShardsCount) / static_cast<double>(totem.TotalShardsCount);
  return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

TotemDetails DescribeTotem(const config::InfinityTotem& totem, double ownedShards) {
  TotemDetails details;
  details.totemFill = TotemFill(totem);
  if (totem.CurrentShardsCount == totem.TotalShardsCount) {
    // The totem bar is set here too, so that a full totem never keeps the fill of the one shown before.
    details.full = true;
    details.totemFill = 1;
    details.completeness = 100;
    return details;
  }
  details.showShardsSlider = true;
  const double total = static_cast<double>(totem.TotalShardsCount);
  details.shardsFill = total > 0 ? static_cast<float>(std::min(ownedShards / total, 1.0)) : 0.0F;
  // Rounding down keeps a nearly full totem below 100: 199 of 200 shards make 99.5, shown as 99. A
  // count above the total doesn't take the early return and is held to 100 by the clamp.
  const double percent =
      total > 0 ? std::floor(static_cast<double>(totem.CurrentShardsCount) / total * 100.0) : 0.0;
  details.completeness = static_cast<std::int32_t>(std::clamp(percent, 0.0, 100.0));
  return details;
}

}  // namespace orvik::features::heroes
