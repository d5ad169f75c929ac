// The level from which each loot item's details may be shown, and the items that the marketplace
// never offers for wishes.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "config/tables/configurable.h"

namespace orvik::config {

class IEvictionConfig {
 public:
  virtual ~IEvictionConfig() = default;
  // The item's gate level, or -1 when every player passes.
  virtual int32_t Get(int32_t lootId) const = 0;
  // Whether the item is barred from marketplace wishes.
  virtual bool Contains(int32_t lootId) const = 0;
};

namespace eviction_detail {
struct Gates {
  std::map<int32_t, int32_t> gates;
  std::set<int32_t> barred;
};
}  // namespace eviction_detail

class EvictionConfig final : public StagedConfigurable<eviction_detail::Gates>, public IEvictionConfig {
 public:
  // Malformed rows are passed over; nothing but a missing table fails.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  int32_t Get(int32_t lootId) const override;
  bool Contains(int32_t lootId) const override { return Live().barred.contains(lootId); }
};

}  // namespace orvik::config
