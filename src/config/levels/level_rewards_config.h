// Whether ordinary mobs of a setting drop loot on a level, the fixed reward of completing a level,
// and the infinity-gem totem of each hero.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/definitions/processed_tables.h"
#include "config/levels/level_entries.h"
#include "config/tables/configurable.h"
#include "generic/collections/interval_set.h"
#include "generic/collections/ordered_map.h"

namespace orvik::config {

class ILevelRewardsConfig {
 public:
  virtual ~ILevelRewardsConfig() = default;
  virtual bool ContainsLoot(int32_t setting, int32_t level) const = 0;
  // The reward of exactly that level id, or null.
  virtual std::shared_ptr<const IPackFormatsEntry> GetLevelReward(int32_t level) const = 0;
};

namespace level_rewards_detail {
struct Rewards {
  std::map<int32_t, std::shared_ptr<const LevelRewardEntry>> rewards;
  std::map<int32_t, generic::IntervalSet<int32_t>> settings;
};
}  // namespace level_rewards_detail

class LevelRewardsConfig final : public StagedConfigurable<level_rewards_detail::Rewards>,
                                 public ILevelRewardsConfig {
 public:
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  bool ContainsLoot(int32_t setting, int32_t level) const override;
  std::shared_ptr<const IPackFormatsEntry> GetLevelReward(int32_t level) const override;
};

class IInfinityGemConfig {
 public:
  virtual ~IInfinityGemConfig() = default;
  // In table order.
  virtual std::vector<InfGemTotemRecord> GetAllTotemConfs() const = 0;
  // Throws generic::KeyNotFoundError for a hero without a totem.
  virtual const InfGemTotemRecord& GetTotemConf(int32_t heroId) const = 0;
};

namespace infinity_detail {
struct Totems {
  generic::OrderedMap<int32_t, InfGemTotemRecord> totems;
};
}  // namespace infinity_detail

class InfinityGemConfig final : public StagedConfigurable<infinity_detail::Totems>,
                                public IInfinityGemConfig {
 public:
  // Copies the table's totems, which go with the table's rows.
  generic::Steps Configure(bool wait, ConfigTables tables) override;
  std::vector<InfGemTotemRecord> GetAllTotemConfs() const override;
  const InfGemTotemRecord& GetTotemConf(int32_t heroId) const override;
};

}  // namespace orvik::config
