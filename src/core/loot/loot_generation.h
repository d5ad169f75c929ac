// Turns loot formats into issued records: single items with their drawn amounts, and packs opened
// draw by draw, whose non-hero contents are shown with running amounts and stored once per item.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "config/loot/loot_data.h"
#include "config/loot/loot_format.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_draw.h"

namespace orvik::config {
class ILootConfig;
}

namespace orvik::core {

// Stores one amount and gives its record, or none when nothing was stored.
using SingleLootIssue = std::function<std::optional<model::LootIssuedData>(const config::LootData&)>;
// The amount of an item in the store that the records' running amounts start from.
using StoredLootCount = std::function<generic::Quad(std::int32_t lootId)>;

std::vector<std::optional<model::LootIssuedData>> GenerateAndIssue(const config::ILootConfig& config,
                                                                   std::span<const config::LootFormat> data,
                                                                   model::LootDraw& draw,
                                                                   const SingleLootIssue& issue,
                                                                   const StoredLootCount& stored);

}  // namespace orvik::core
