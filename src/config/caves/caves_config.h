// Every enabled cave, and which cave of a kind may be offered at a level or comes next.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/caves/cave_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class ICavesConfig {
 public:
  virtual ~ICavesConfig() = default;
  // In table order.
  virtual std::vector<std::shared_ptr<const CaveEntry>> GetAllEntries() const = 0;
  virtual std::shared_ptr<const CaveEntry> GetEntry(int32_t caveID) const = 0;
  // The first cave of the kind (any kind for Unknown) offered exactly at the level.
  virtual std::shared_ptr<const CaveEntry> FindEntry(WorldMapEventType type, int32_t level) const = 0;
  // The cave of the kind offered soonest at or after the level.
  virtual std::shared_ptr<const CaveEntry> FindNearestEntry(WorldMapEventType type, int32_t level) const = 0;
};

namespace caves_detail {
struct Caves {
  generic::OrderedMap<int32_t, std::shared_ptr<const CaveEntry>> entries;
};
}  // namespace caves_detail

class CavesConfig final : public StagedConfigurable<caves_detail::Caves>, public ICavesConfig {
 public:
  // Fails with "Couldn't find Caves Config Table" without its table.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::vector<std::shared_ptr<const CaveEntry>> GetAllEntries() const override;
  std::shared_ptr<const CaveEntry> GetEntry(int32_t caveID) const override;
  std::shared_ptr<const CaveEntry> FindEntry(WorldMapEventType type, int32_t level) const override;
  std::shared_ptr<const CaveEntry> FindNearestEntry(WorldMapEventType type, int32_t level) const override;
};

}  // namespace orvik::config
