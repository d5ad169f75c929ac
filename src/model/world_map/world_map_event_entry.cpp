/*
 * Formats a condition as the text of its type, a colon and its value as FormatDouble writes it.
 */
#include "model/world_map/world_map_event_entry.h"

#include <fmt/core.h>

#include "generic/numbers/double_text.h"

namespace orvik::model {

std::string WorldMapCondition::ToString() const {
  return fmt::format("[{}:{}]", generic::EnumToString(ConditionType), generic::FormatDouble(Value));
}

}  // namespace orvik::model
