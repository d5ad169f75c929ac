/*
 * Formats an event's place as four numbers run together inside brackets, flags as 1 or 0.
 */
#include <fmt/core.h>

#include "model/world_map/world_map_controller.h"

namespace orvik::model {

std::string WorldMapEventData::ToString() const {
  return fmt::format("[{}{}{}{}]", Block, Point, IsVisible ? 1 : 0, IsUnlocked ? 1 : 0);
}

}  // namespace orvik::model
