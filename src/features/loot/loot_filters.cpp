/*
 * Keeps the fixed list of drop-down categories, and reads and writes the chosen entry as its index
 * in that list.
 */
#include "features/loot/loot_filters.h"

#include <algorithm>

#include "platform/storage/preferences.h"

namespace orvik::features::loot {

using config::LootType;

// The stored preference is an index into this order, so moving or inserting entries would make
// saved choices point at another category.
const std::array<LootFilterEntry, 8>& LootFilterTable() {
  static const std::array<LootFilterEntry, 8> table = {{
      {"LOOT_FILTER_ALL_KEY", {}},
      {"LOOT_FILTER_LOOT_KEY", {LootType::Trash, LootType::Tomato, LootType::Expendable}},
      {"LOOT_FILTER_CHEST_KEY", {LootType::Chest}},
      {"LOOT_FILTER_SHARD_KEY", {LootType::HeroShard}},
      {"LOOT_FILTER_CURRENCY_KEY",
       {LootType::VoidShard, LootType::Bottle, LootType::InappTicket, LootType::Doubloon}},
      {"LOOT_FILTER_UNIT_KEY", {LootType::Unit, LootType::SiegeGun, LootType::Tower}},
      {"LOOT_FILTER_RUNE_KEY", {LootType::Rune}},
      {"LOOT_FILTER_BOSS_KEY",
       {LootType::SiegeBossSummon, LootType::RoyalHuntBossSummon, LootType::LabyrinthBossSummon}},
  }};
  return table;
}

// With nothing stored the result is 0, the entry for every kind. With eight entries, a stored 12
// becomes 7 and -1 becomes 0.
int ReadFilterIndex(const platform::Preferences& preferences) {
  return std::clamp(preferences.GetInt(kDropdownPreference, 0), 0,
                    static_cast<int>(LootFilterTable().size()) - 1);
}

void WriteFilterIndex(platform::Preferences& preferences, int index) {
  preferences.SetInt(kDropdownPreference, index);
}

}  // namespace orvik::features::loot
