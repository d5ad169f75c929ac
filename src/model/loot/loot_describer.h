// The one place that turns a loot id into what the player sees: display records, medal lists, the
// items that may be given away, the short mark, and the hint, chest and medal popups.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_popup_args.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::model {

class IIssuedLootCollection;

class ILootDescriber {
 public:
  virtual ~ILootDescriber() = default;
  virtual void ShowStarsNotEnoughLootPopup() = 0;
  // Nothing for an id below 1; hero loot opens the hero's own popup.
  virtual void ShowLootHintPopup(std::int32_t lootId, bool force, bool canUse) = 0;
  virtual void ShowDeadClanMedal() = 0;
  virtual void ShowChestInfoPopup(std::int32_t lootId) = 0;
  // None for a missing row or description, and for heroes.
  virtual std::shared_ptr<LootHintPopupArgs> Describe(std::int32_t lootId) = 0;
  // None for a missing or hidden entry.
  virtual std::shared_ptr<LootUIItemData> GetLootUIItemData(std::int32_t lootId, generic::Quad count,
                                                            bool describes) = 0;
  virtual std::vector<std::shared_ptr<LootUIItemData>> GetLootUIItemData(
      const IIssuedLootCollection* collection) = 0;
  virtual std::vector<std::shared_ptr<LootUIItemData>> GetMedals(const std::vector<config::LootData>& datas,
                                                                 config::LootType type) = 0;
  virtual std::vector<std::shared_ptr<LootUIItemData>> GetAdditions() = 0;
  virtual ShortLootUIData GetShortDescription(std::int32_t lootId) = 0;
};

// The lists of held loot that the inventory, the craft screen and the collected-loot popup show: their
// kinds and their category order.
class ILootListUIFormer {
 public:
  virtual ~ILootListUIFormer() = default;
  // The craft screen's default kinds.
  virtual const std::vector<config::LootType>& DefaultCraftFilters() const = 0;
  // The inventory's kinds, in category order.
  virtual const std::vector<config::LootType>& DefaultLootFilters() const = 0;
  // Every kind a loot list may show.
  virtual const std::vector<config::LootType>& FullLootFilters() const = 0;
  // The held items of those kinds, sorted.
  virtual std::vector<std::shared_ptr<const LootUIItemData>> GetLootUIData(
      const std::vector<config::LootType>& filters) const = 0;
  // In place, by category order.
  virtual void Sort(std::vector<std::shared_ptr<const LootUIItemData>>& list) const = 0;
  // The category rank of an item; -1, first of all, for a kind outside the inventory's.
  virtual std::int32_t GetOrder(std::int32_t id, config::LootType type) const = 0;
};

}  // namespace orvik::model
