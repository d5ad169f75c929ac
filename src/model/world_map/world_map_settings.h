// The settings file of the world map: its event records, read from the file's "Entries" list.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/world_map/world_map_event_entry.h"

namespace orvik::model {

struct WorldMapSettings {
  std::vector<WorldMapEventEntry> Entries;

  // Keys are the fields' names; an absent key keeps the field's default. None for text that is no
  // JSON object.
  static std::optional<WorldMapSettings> Load(std::string_view text);
};

}  // namespace orvik::model
