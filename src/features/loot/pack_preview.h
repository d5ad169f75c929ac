// The preview of what a pack may give, one display line a possible drop.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/loot/pack_formats.h"
#include "model/loot/pack_info_data.h"

namespace orvik::config {
class ILootConfig;
}

namespace orvik::model {
class ILootDescriber;
}

namespace orvik::features::loot {

// Every drop of the pack that the describer can show, in the pack's order; `packsCount` packs.
std::shared_ptr<model::PackInfoItemsData> MakePackPreview(const config::ILootConfig& lootConfig,
                                                          model::ILootDescriber& describer,
                                                          const config::PackFormats& packs,
                                                          std::string packId, std::int64_t packsCount = 1);
// The display line of one drop; none when the describer cannot show it.
std::optional<model::PackInfoUIItemData> MakePackLine(model::ILootDescriber& describer,
                                                      const config::PackedLootInfo& info);

}  // namespace orvik::features::loot
