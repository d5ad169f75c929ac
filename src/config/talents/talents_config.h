// The battler cards' talent trees, their nodes linked to their talents and costs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/tables/configurable.h"
#include "config/talents/talent_entries.h"

namespace orvik::config {

class ITalentsConfig {
 public:
  virtual ~ITalentsConfig() = default;
  virtual std::shared_ptr<const TalentsTreeEntry> GetTree(int32_t treeId) const = 0;
  virtual std::shared_ptr<const TalentsNodeEntry> GetNode(int32_t nodeId) const = 0;
};

namespace talents_detail {
struct Data {
  std::map<int32_t, std::shared_ptr<const TalentsTreeEntry>> trees;
  std::map<int32_t, std::shared_ptr<const TalentsNodeEntry>> nodes;
  std::map<int32_t, std::shared_ptr<const TalentsTalentEntry>> talents;
  std::map<int32_t, std::shared_ptr<const std::vector<LootFormat>>> upgrades;
};
}  // namespace talents_detail

class TalentsConfig final : public StagedConfigurable<talents_detail::Data>, public ITalentsConfig {
 public:
  // Fails on a missing table or an id cell that is no integer; a later row of an id replaces the
  // earlier one.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const TalentsTreeEntry> GetTree(int32_t treeId) const override;
  std::shared_ptr<const TalentsNodeEntry> GetNode(int32_t nodeId) const override;
};

}  // namespace orvik::config
