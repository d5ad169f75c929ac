/*
 * Chooses an event's setting in steps, where 0 or less means not given: with Setting 0, Level 0
 * and `currentLevel` 12, the level table is asked for level 12.
 */
#include "model/world_map/world_map_extensions.h"

#include "config/levels/level_entries.h"
#include "config/levels/levels_config.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::model::WorldMapExtensions {

std::int32_t GetEventSetting(const IWorldMapEventEntry& entry, const config::ILevelsConfig& config,
                             std::int32_t currentLevel) {
  if (entry.Setting() > 0) return entry.Setting();
  return config.GetSetting(entry.Level() > 0 ? entry.Level() : currentLevel);
}

}  // namespace orvik::model::WorldMapExtensions
