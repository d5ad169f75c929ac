/*
 * Turns a pack's configured drops into display lines, each built from what the describer returns
 * for the loot entry together with the drop's own chance info.
 */
#include "features/loot/pack_preview.h"

#include "config/loot/loot_extensions.h"
#include "model/loot/loot_describer.h"

namespace orvik::features::loot {

std::optional<model::PackInfoUIItemData> MakePackLine(model::ILootDescriber& describer,
                                                      const config::PackedLootInfo& info) {
  if (!info.LootEntry()) return std::nullopt;
  // A drop is described at its minimum count, so one giving 5 to 10 is described as 5; `info` goes
  // into the line beside it.
  auto data = describer.GetLootUIItemData(info.LootEntry()->ID(), generic::Quad(info.MinCount()), true);
  if (!data) return std::nullopt;
  return model::PackInfoUIItemData(std::move(data), info);
}

std::shared_ptr<model::PackInfoItemsData> MakePackPreview(const config::ILootConfig& lootConfig,
                                                          model::ILootDescriber& describer,
                                                          const config::PackFormats& packs,
                                                          std::string packId, std::int64_t packsCount) {
  auto preview = std::make_shared<model::PackInfoItemsData>();
  preview->PackId = std::move(packId);
  preview->PacksCount = packsCount;
  // Skipped drops leave no gap: if the second of three has no line, the third lands at index 1 of
  // `Items`. With none showable the preview is still returned, its `Items` empty.
  for (const config::PackedLootInfo& info :
       config::LootConfigExtensions::PackChanceInfo(lootConfig, packs, false))
    if (auto line = MakePackLine(describer, info)) preview->Items.push_back(std::move(*line));
  return preview;
}

}  // namespace orvik::features::loot
