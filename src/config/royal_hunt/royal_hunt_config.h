// The economy of the royal hunt: the lairs, the lair level that experience gives, the price of an
// upgrade in each currency, the defender and reward of each lair level, and the hunt's switches.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/pack_formats.h"
#include "config/royal_hunt/lair_entries.h"
#include "config/tables/configurable.h"

namespace orvik::config {

// One way to upgrade a lair: `Price` of `Loot` adds `Step` experience.
struct LairUpgradeEntry {
  LairUpgradeEntry(LootType loot, std::int32_t price, std::int32_t step)
      : Loot(loot), Price(price), Step(step) {}
  LootType Loot;
  std::int32_t Price;
  std::int32_t Step;
};

class IRoyalHuntConfig {
 public:
  virtual ~IRoyalHuntConfig() = default;
  virtual std::shared_ptr<const LairConfigEntry> GetLair(std::int32_t id) const = 0;
  // Seconds a party walks to a lair of another realm.
  virtual std::int32_t LairSendTimeout() const = 0;
  // The level of the greatest threshold reached; below the first, that threshold's level minus 1.
  virtual std::int32_t Exp2Level(std::int32_t exp) const = 0;
  // The thresholds of the current and the next level; (last, last) at the highest level, (0, 0)
  // below the first.
  virtual std::pair<std::int32_t, std::int32_t> Exp2Upgrade(std::int32_t exp) const = 0;
  // Null for a currency whose price and step are not both configured.
  virtual const LairUpgradeEntry* GetCost(LootType type) const = 0;
  // The defender card of the lair at the level; 0 when none.
  virtual std::int32_t Level2Tree(std::int32_t id, std::int32_t level) const = 0;
  // The reward of the lair at the level; empty when none.
  virtual const PackFormats& Level2Reward(std::int32_t id, std::int32_t level) const = 0;
  virtual std::int32_t MaxLevel() const = 0;
  virtual bool CanDestroyLair() const = 0;
  virtual bool CanSpeedUpSquads() const = 0;
  virtual bool PortalEnabled() const = 0;
  // In void shards.
  virtual std::int32_t PortalCost() const = 0;
  // Every lair, ascending by id.
  virtual const std::vector<std::shared_ptr<const LairConfigEntry>>& Lairs() const = 0;
};

namespace royal_hunt_detail {
struct Data {
  std::map<std::int32_t, std::shared_ptr<const LairConfigEntry>> lairs;
  std::vector<std::shared_ptr<const LairConfigEntry>> lairList;
  // Experience threshold to the level reached at it.
  std::map<std::int32_t, std::int32_t> upgrades;
  std::unordered_map<LootType, LairUpgradeEntry> costs;
  // Id to (level, hero id).
  std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> trees;
  // Id to (level, reward).
  std::unordered_map<std::int32_t, std::pair<std::int32_t, PackFormats>> rewards;
  std::int32_t lairSendTimeout = 0;
  std::int32_t maxLevel = 0;
  bool canDestroyLair = false;
  bool canSpeedUpSquads = false;
  bool portalEnabled = false;
  std::int32_t portalCost = 0;
};
}  // namespace royal_hunt_detail

class RoyalHuntConfig final : public StagedConfigurable<royal_hunt_detail::Data>, public IRoyalHuntConfig {
 public:
  static constexpr const char* LairSendTimeoutKey = "lairs_time_to_arrival";
  static constexpr const char* VoidsUpgradeKey = "lairs_voids_upgrade";
  static constexpr const char* VoidsStepKey = "lairs_upgrade_step_voids";
  static constexpr const char* BottleUpgradeKey = "lairs_bottle_upgrade";
  static constexpr const char* BottleStepKey = "lairs_upgrade_step_bottle";
  static constexpr const char* DestroyEnabledKey = "lairs_destroy_enabled";
  static constexpr const char* SpeedUpEnabledKey = "lairs_speedup_enabled";
  static constexpr const char* PortalEnabledKey = "lairs_portal_enabled";
  static constexpr const char* PortalCostKey = "lairs_portal_upgrade";

  // Fails on a missing table, a repeated lair, threshold, tree or enabled reward id, an empty
  // experience table, or a constant that is not an integer (the three switches excepted).
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  std::shared_ptr<const LairConfigEntry> GetLair(std::int32_t id) const override;
  std::int32_t LairSendTimeout() const override { return Live().lairSendTimeout; }
  std::int32_t Exp2Level(std::int32_t exp) const override;
  std::pair<std::int32_t, std::int32_t> Exp2Upgrade(std::int32_t exp) const override;
  const LairUpgradeEntry* GetCost(LootType type) const override;
  std::int32_t Level2Tree(std::int32_t id, std::int32_t level) const override;
  const PackFormats& Level2Reward(std::int32_t id, std::int32_t level) const override;
  std::int32_t MaxLevel() const override { return Live().maxLevel; }
  bool CanDestroyLair() const override { return Live().canDestroyLair; }
  bool CanSpeedUpSquads() const override { return Live().canSpeedUpSquads; }
  bool PortalEnabled() const override { return Live().portalEnabled; }
  std::int32_t PortalCost() const override { return Live().portalCost; }
  const std::vector<std::shared_ptr<const LairConfigEntry>>& Lairs() const override {
    return Live().lairList;
  }
};

}  // namespace orvik::config
