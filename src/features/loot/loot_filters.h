// The inventory's category drop-down: its entries with their loot types, and the stored choice.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"

namespace orvik::platform {
class Preferences;
}

namespace orvik::features::loot {

struct LootFilterEntry {
  std::string_view NameKey;
  // Empty for the entry that lists every kind.
  std::vector<config::LootType> Types;
};

const std::array<LootFilterEntry, 8>& LootFilterTable();

inline constexpr std::string_view kDropdownPreference = "LOOT_VIEW_DROPDOWN_INDEX";
// The stored entry, clamped to the table.
int ReadFilterIndex(const platform::Preferences& preferences);
void WriteFilterIndex(platform::Preferences& preferences, int index);

}  // namespace orvik::features::loot
