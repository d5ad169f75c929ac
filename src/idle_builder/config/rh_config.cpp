/*
 * Checks and completes a set of tables in the argument, then moves it into place in one step, so a
 * throw on the way leaves the earlier tables in force. The id lookups afterwards return references
 * into the stored tables, so a record reference must not be kept across a later Publish.
 */
#include "idle_builder/config/rh_config.h"

#include <cmath>
#include <stdexcept>

namespace orvik::idle_builder {
namespace {

template <class V>
const V& Lookup(const RhConfigMap<V>& map, std::int64_t id, const char* what) {
  const V* found = map.Find(id);
  if (found == nullptr) throw std::out_of_range(std::string(what) + " " + std::to_string(id) + " not found");
  return *found;
}

}  // namespace

void RhConfig::Publish(RhConfigData data) {
  double scale = data.ConstsTbl.GameTimeScale;
  // The isfinite test is what stops not-a-number, for which `scale <= 0` is false.
  if (!std::isfinite(scale) || scale <= 0) {
    throw std::invalid_argument("gametime_scale must be a positive number, not " + std::to_string(scale));
  }
  for (const auto& [id, production] : data.Productions) {
    // Per-second rates are the cycle's loot divided by its time.
    bool cycleTimeUsed = production.Type == RhProductionType::Center;
    // Written as a negated "good" condition, so zero, negative, infinite and not-a-number times
    // are all refused. Other production types pass unchecked.
    if (cycleTimeUsed && !(production.RequiredSecs > 0 && std::isfinite(production.RequiredSecs))) {
      throw std::invalid_argument("production " + std::to_string(id) + " needs a positive time");
    }
  }
  // Changes the records in place and needs the loot packs, so it runs before the move below.
  for (auto& [id, building] : data.BuildingConfigs) building.FulfillLvlUpgradeRequirements(data.LootPacks);
  for (auto& [id, furniture] : data.Furniture) furniture.FulfillLvlUpgradeRequirements(data.LootPacks);
  data.WeatherTbl.CheckGroups();
  _data = std::move(data);
  _published = true;
}

const RhBuildingConfig& RhConfig::Building(std::int64_t id) const {
  return Lookup(_data.BuildingConfigs, id, "building config");
}
const RhProductionConfig& RhConfig::Production(std::int64_t id) const {
  return Lookup(_data.Productions, id, "production config");
}
const RhFurnitureConfig& RhConfig::FurnitureConfig(std::int64_t id) const {
  return Lookup(_data.Furniture, id, "furniture config");
}
const RhSlotsConfig& RhConfig::SlotRule(std::int64_t id) const {
  return Lookup(_data.Slots, id, "slot rule");
}
const RhModifierCalcRuleConfig& RhConfig::CalcRule(std::int64_t id) const {
  return Lookup(_data.ModifierCalcRules, id, "modifier rule");
}
const RhRegionConfig& RhConfig::Region(std::int64_t id) const {
  return Lookup(_data.Regions, id, "region config");
}

}  // namespace orvik::idle_builder
