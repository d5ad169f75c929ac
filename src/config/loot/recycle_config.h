// The loot packs paid out for recycling heroes, by level.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "config/loot/recycle_entry.h"
#include "config/tables/configurable.h"

namespace orvik::config {

class IRecycleConfig {
 public:
  virtual ~IRecycleConfig() = default;
  // Null for a level without a row.
  virtual std::shared_ptr<const RecycleEntry> operator[](int32_t level) const = 0;
};

namespace recycle_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const RecycleEntry>> levels;
};
}  // namespace recycle_detail

class RecycleConfig final : public StagedConfigurable<recycle_detail::Data>, public IRecycleConfig {
 public:
  // Rows whose packs cell is refused are left out; disabled rows are kept. Fails on a missing table or
  // a repeated level.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::shared_ptr<const RecycleEntry> operator[](int32_t level) const override;
};

}  // namespace orvik::config
