// The records of a pack preview: each possible drop of a pack with its display record, and the
// preview of a pack as the pack popups and the bank show it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/loot/pack_formats.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::model {

struct PackInfoUIItemData {
  PackInfoUIItemData(std::shared_ptr<const LootUIItemData> data, config::PackedLootInfo lootInfo)
      : Data(std::move(data)), LootInfo(std::move(lootInfo)) {}

  // May be none.
  std::shared_ptr<const LootUIItemData> Data;
  config::PackedLootInfo LootInfo;

  // -1 without a display record; the hero's id for a hero; the loot id otherwise.
  std::int32_t EntityId() const {
    if (!Data) return -1;
    if (Data->HeroData) return Data->HeroData->HeroId;
    return Data->Id;
  }
};

struct PackInfoItemsData {
  // Names the preview ("chestD_" and a chest id, "bank_" and a lot id) and keys its scroll position.
  std::string PackId;
  std::vector<PackInfoUIItemData> Items;
  std::int64_t PacksCount = 0;
};

}  // namespace orvik::model
