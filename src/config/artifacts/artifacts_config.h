// The artifact catalogue by id and by loot id, the prices by artifacts owned, and the predefined
// offers by reroll count.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/artifacts/artifact_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class IArtifactsConfig {
 public:
  virtual ~IArtifactsConfig() = default;
  virtual std::shared_ptr<const ArtifactEntry> GetArtifactEntry(int32_t id) const = 0;
  virtual std::shared_ptr<const ArtifactEntry> FindArtifactEntryByLootID(int32_t lootID) const = 0;
  // In table order, disabled ones included.
  virtual std::vector<std::shared_ptr<const ArtifactEntry>> GetAllArtifacts() const = 0;
  // The row at that position of the rows sorted by quantity, the last serving every larger one.
  virtual std::shared_ptr<const ArtifactCostEntry> GetCostEntry(int32_t artifactsQuantity) const = 0;
  virtual std::shared_ptr<const ArtifactPredefinedEntry> GetPredefinedEntry(int32_t rerollCount) const = 0;
  // False for an unknown artifact.
  virtual bool IsArtifactHidden(int32_t id) const = 0;
};

namespace artifacts_detail {
struct Catalogue {
  generic::OrderedMap<int32_t, std::shared_ptr<const ArtifactEntry>> entries;
  std::unordered_map<int32_t, int32_t> lootToArtifact;
  std::vector<std::shared_ptr<const ArtifactCostEntry>> costs;
  std::map<int32_t, std::shared_ptr<const ArtifactPredefinedEntry>> predefined;
};
}  // namespace artifacts_detail

class ArtifactsConfig final : public StagedConfigurable<artifacts_detail::Catalogue>,
                              public IArtifactsConfig {
 public:
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const ArtifactEntry> GetArtifactEntry(int32_t id) const override;
  std::shared_ptr<const ArtifactEntry> FindArtifactEntryByLootID(int32_t lootID) const override;
  std::vector<std::shared_ptr<const ArtifactEntry>> GetAllArtifacts() const override;
  std::shared_ptr<const ArtifactCostEntry> GetCostEntry(int32_t artifactsQuantity) const override;
  std::shared_ptr<const ArtifactPredefinedEntry> GetPredefinedEntry(int32_t rerollCount) const override;
  bool IsArtifactHidden(int32_t id) const override;
};

}  // namespace orvik::config
