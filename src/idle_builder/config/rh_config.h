// The builder's configuration: the ten tables as typed records, published together once they
// have been processed, cross-linked and checked.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "generic/collections/ordered_map.h"
#include "idle_builder/config/config_records.h"
#include "idle_builder/modifiers/calc_rule.h"

namespace orvik::idle_builder {

template <class V>
using RhConfigMap = generic::OrderedMap<std::int64_t, V>;

// The processed tables, before they are published.
struct RhConfigData {
  RhConfigMap<RhRegionConfig> Regions;
  RhConfigMap<RhBuildingConfig> BuildingConfigs;
  RhLootPacks LootPacks;
  RhConfigMap<std::pair<std::int64_t, std::string>> Loot;
  RhConfigMap<RhProductionConfig> Productions;
  RhConfigMap<RhSlotsConfig> Slots;
  RhConstsTbl ConstsTbl;
  RhWeatherTbl WeatherTbl;
  RhConfigMap<RhFurnitureConfig> Furniture;
  RhConfigMap<RhModifierCalcRuleConfig> ModifierCalcRules;
};

class RhConfig {
 public:
  // Builds the level-step requirements from the loot packs, checks what the core cannot run
  // without, and publishes the tables. Throws std::invalid_argument and publishes nothing when
  // the game-time scale is not a positive number, a modifier production's cycle time is not, or
  // a per-level list is too short.
  void Publish(RhConfigData data);
  bool IsPublished() const { return _published; }

  const RhConfigMap<RhRegionConfig>& Regions() const { return _data.Regions; }
  const RhConfigMap<RhBuildingConfig>& BuildingConfigs() const { return _data.BuildingConfigs; }
  const RhLootPacks& LootPacks() const { return _data.LootPacks; }
  const RhConfigMap<std::pair<std::int64_t, std::string>>& Loot() const { return _data.Loot; }
  const RhConfigMap<RhProductionConfig>& Productions() const { return _data.Productions; }
  const RhConfigMap<RhSlotsConfig>& Slots() const { return _data.Slots; }
  const RhConstsTbl& ConstsTbl() const { return _data.ConstsTbl; }
  const RhWeatherTbl& WeatherTbl() const { return _data.WeatherTbl; }
  const RhConfigMap<RhFurnitureConfig>& Furniture() const { return _data.Furniture; }
  const RhConfigMap<RhModifierCalcRuleConfig>& ModifierCalcRules() const { return _data.ModifierCalcRules; }

  // Lookups that the core makes only for ids in force; a missing one throws std::out_of_range.
  const RhBuildingConfig& Building(std::int64_t id) const;
  const RhProductionConfig& Production(std::int64_t id) const;
  const RhFurnitureConfig& FurnitureConfig(std::int64_t id) const;
  const RhSlotsConfig& SlotRule(std::int64_t id) const;
  const RhModifierCalcRuleConfig& CalcRule(std::int64_t id) const;
  const RhRegionConfig& Region(std::int64_t id) const;

 private:
  RhConfigData _data;
  bool _published = false;
};

}  // namespace orvik::idle_builder
