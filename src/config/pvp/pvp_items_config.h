// The PvP items with their abilities, and the PvP expendables by effect and by loot id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/pvp/pvp_item_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IPVPItemsConfig {
 public:
  virtual ~IPVPItemsConfig() = default;
  virtual std::shared_ptr<const PVPItemEntry> operator[](int32_t itemID) const = 0;
  virtual std::shared_ptr<const PVPExpendableEntry> operator[](PVPExpendableType type) const = 0;
  virtual std::shared_ptr<const PVPExpendableEntry> FindExpendable(int32_t lootID) const = 0;
  // One for each effect type, ascending by type.
  virtual std::vector<std::shared_ptr<const PVPExpendableEntry>> Expendables() const = 0;
  // In ascending id order.
  virtual std::vector<std::shared_ptr<const PVPItemEntry>> Items() const = 0;
};

namespace pvp_items_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const PVPItemEntry>> items;
  std::map<int32_t, std::shared_ptr<const PVPItemAbilityEntry>> abilities;
  std::map<PVPExpendableType, std::shared_ptr<const PVPExpendableEntry>> expendableEntries;
  std::map<int32_t, std::shared_ptr<const PVPExpendableEntry>> expendableLoot;
};
}  // namespace pvp_items_detail

class PVPItemsConfig final : public StagedConfigurable<pvp_items_detail::Data>, public IPVPItemsConfig {
 public:
  // Fails on a missing table or a repeated ability or item id; an item's ability that no row has is
  // left out of it. Hidden and disabled rows are kept.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const PVPItemEntry> operator[](int32_t itemID) const override;
  std::shared_ptr<const PVPExpendableEntry> operator[](PVPExpendableType type) const override;
  std::shared_ptr<const PVPExpendableEntry> FindExpendable(int32_t lootID) const override;
  std::vector<std::shared_ptr<const PVPExpendableEntry>> Expendables() const override;
  std::vector<std::shared_ptr<const PVPItemEntry>> Items() const override;
};

}  // namespace orvik::config
