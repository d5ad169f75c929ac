/*
 * Holds the styles as shared constant records, so one handed out earlier stays valid after
 * SetEntries replaces the table.
 */
#include "model/loot/loot_ui_data.h"

namespace orvik::model {

void LootRarity::SetEntries(std::vector<LootRarityEntry> entries) {
  _rarities.clear();
  for (LootRarityEntry& entry : entries) {
    // Copied out so that the key does not depend on a moved-from entry.
    const std::int32_t id = entry.Id;
    _rarities[id] = std::make_shared<const LootRarityEntry>(std::move(entry));
  }
}

std::shared_ptr<const LootRarityEntry> LootRarity::GetEntry(std::int32_t id) const {
  auto found = _rarities.find(id);
  return found == _rarities.end() ? nullptr : found->second;
}

}  // namespace orvik::model
