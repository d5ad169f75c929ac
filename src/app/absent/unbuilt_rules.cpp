/*
 * Keeps level rewards in `held`, in order of arrival, and logs a warning for each instead of
 * showing them.
 */
#include "app/absent/unbuilt_rules.h"

#include <string>

#include "platform/system/log.h"

namespace orvik::app::absent {

void HeldLevelRewards::ShowLevelPackRewards(std::int32_t level, std::vector<config::LootData> loot) {
  platform::LogWarning("[LevelRewards] the rewards of level " + std::to_string(level) +
                       " wait for the level rewards popup");
  held.emplace_back(level, std::move(loot));
}

}  // namespace orvik::app::absent
