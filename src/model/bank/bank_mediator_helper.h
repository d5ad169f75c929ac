// The rows of a pack preview for every screen that shows what a pack contains, and the one-time notice
// about in-app tickets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "config/loot/pack_formats.h"
#include "model/loot/pack_info_data.h"

namespace orvik::model {

class IBankMediatorHelper {
 public:
  virtual ~IBankMediatorHelper() = default;
  // `notzero` leaves out elements worth less than 1 and drops that give less than 1.
  virtual PackInfoItemsData GetPackPreview(const config::PackFormats* lootDatas,
                                           std::optional<std::string> sourceId, bool notzero) = 0;
  virtual PackInfoItemsData GetPackPreview(const std::vector<config::LootData>* lootDatas,
                                           std::optional<std::string> sourceId, bool notzero) = 0;
  // None for a hidden loot or one without a display record.
  virtual std::optional<PackInfoUIItemData> GetUIData(const config::PackedLootInfo& lootInfo) = 0;
  // Queues the ticket notice once a run, when an offer can be paid with tickets.
  virtual void TryShowTicketInfo() = 0;
};

}  // namespace orvik::model
