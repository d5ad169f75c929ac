/*
 * Turns raw table values for buildings, furniture and weather into the records the game reads.
 * Buildings and furniture are constructed first with only the id of their loot pack;
 * FulfillLvlUpgradeRequirements must follow once the packs are known, and it writes one
 * requirement row per level. Weather items are added one by one and their groups checked at the
 * end. Bad data is answered with std::invalid_argument.
 */
#include "idle_builder/config/config_records.h"

#include <stdexcept>

namespace orvik::idle_builder {

RhBuildingConfig::RhBuildingConfig(
    std::int64_t id, double toCenterDistance, std::int32_t maxLvl, std::vector<std::int64_t> furnitureIds,
    std::int64_t upgPackId, std::vector<std::vector<std::int64_t>> productions,
    std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> neededBuilding,
    std::vector<std::int32_t> buildTm, std::vector<std::int32_t> neededFurn0Lvl, std::string nameKey,
    std::string iconId, const std::vector<std::pair<std::int64_t, std::int32_t>>& visualUnlockByBuildings)
    : Id(id),
      ToCenterDistance(toCenterDistance),
      MaxLvl(maxLvl),
      FurnitureIds(std::move(furnitureIds)),
      Productions(std::move(productions)),
      NameKey(std::move(nameKey)),
      IconId(std::move(iconId)),
      _neededBuilding(std::move(neededBuilding)),
      _buildTm(std::move(buildTm)),
      _neededFurn0Lvl(std::move(neededFurn0Lvl)),
      _upgPackId(upgPackId) {
  // Unlock conditions are stored as ordinary BuildingLevel requirements, so the same checker can
  // judge them as it does upgrades.
  for (const auto& [building, level] : visualUnlockByBuildings) {
    VisualUnlockByBuildings.push_back({RhRequirementType::BuildingLevel, building, level});
  }
}

// Merges four sources, namely needed buildings, furniture level, build time and the loot pack,
// into one list per level. All size checks come before the old rows are cleared, so a throw leaves
// those in place.
void RhBuildingConfig::FulfillLvlUpgradeRequirements(const RhLootPacks& packs) {
  const RhLootPack* pack = packs.Find(_upgPackId);
  std::string ids = std::to_string(_upgPackId) + " ";
  if (pack == nullptr) {
    throw std::invalid_argument("lootPack " + std::to_string(_upgPackId) + " not found for building " +
                                std::to_string(Id));
  }
  // A negative MaxLvl becomes 0 and gives no rows; cast directly to an unsigned size it would turn
  // into a huge number.
  auto levels = static_cast<std::size_t>(std::max(MaxLvl, 0));
  // A pack may have more levels than the building, and the surplus is ignored. It may not have
  // fewer.
  if (pack->size() < levels) {
    throw std::invalid_argument("lootPack " + std::to_string(_upgPackId) + " hasn't got enough packs for  " +
                                std::to_string(Id));
  }
  // A per-level column shorter than the levels would leave a step without its row.
  if (_neededBuilding.size() < levels || _buildTm.size() < levels || _neededFurn0Lvl.size() < levels) {
    throw std::invalid_argument("building " + std::to_string(Id) + " has fewer level entries than its " +
                                std::to_string(MaxLvl) + " levels");
  }
  LvlUpgradeRequirements.clear();
  for (std::size_t i = 0; i < levels; ++i) {
    RhRequirementList list;
    // The order of entries matters, because a check reports the first unmet one. Building 5 at
    // level 2, a time of 30 and 100 of loot 1 give BuildingLevel, Time, Loot. Ids and values of 0
    // or less add no entry.
    for (const auto& [building, level] : _neededBuilding[i]) {
      if (building > 0) list.push_back({RhRequirementType::BuildingLevel, building, level});
    }
    if (_neededFurn0Lvl[i] > 0) list.push_back({RhRequirementType::FurnitureLevel, 0, _neededFurn0Lvl[i]});
    if (_buildTm[i] > 0) list.push_back({RhRequirementType::Time, 0, _buildTm[i]});
    const RhLootPackLevel& costs = (*pack)[i];
    // The first pair speaks for the whole level: if its id is not positive, the level costs no
    // loot, even if other pairs follow.
    if (!costs.empty() && costs.front().first > 0) {
      for (const auto& [loot, amount] : costs) list.push_back({RhRequirementType::Loot, loot, amount});
    }
    LvlUpgradeRequirements.push_back(std::move(list));
  }
}

RhFurnitureConfig::RhFurnitureConfig(std::int64_t id, std::int32_t maxLvl, RhModifierTarget modTarget,
                                     std::int64_t upgradeCostPackId, std::int64_t upgRuleId,
                                     std::string nameKey, std::string icon,
                                     std::vector<RhFurnitureE10Bonus> e10Bonuses)
    : Id(id),
      NameKey(std::move(nameKey)),
      Icon(std::move(icon)),
      MaxLvl(maxLvl),
      ModifierTarget(modTarget),
      ModifierValueRuleId(upgRuleId),
      E10Bonuses(std::move(e10Bonuses)),
      _upgradeCostPackId(upgradeCostPackId) {}

// Makes one row per pack level, without regard to MaxLvl. A pack shorter than MaxLvl is accepted,
// since GetUpgradeRequirements repeats the last row.
void RhFurnitureConfig::FulfillLvlUpgradeRequirements(const RhLootPacks& packs) {
  const RhLootPack* pack = packs.Find(_upgradeCostPackId);
  if (pack == nullptr) {
    throw std::invalid_argument("lootPack " + std::to_string(_upgradeCostPackId) +
                                " not found for furniture " + std::to_string(Id));
  }
  // Only a pack with no levels is refused, and only if the furniture can be upgraded, because
  // there would be no row to repeat.
  if (pack->empty() && MaxLvl > 0) {
    throw std::invalid_argument("lootPack " + std::to_string(_upgradeCostPackId) +
                                " has no level for furniture " + std::to_string(Id));
  }
  _lvlUpgradeRequirements.clear();
  for (const RhLootPackLevel& costs : *pack) {
    RhRequirementList list;
    if (!costs.empty() && costs.front().first > 0) {
      for (const auto& [loot, amount] : costs) list.push_back({RhRequirementType::Loot, loot, amount});
    }
    _lvlUpgradeRequirements.push_back(std::move(list));
  }
}

// Levels outside the rows are clamped to the nearest one: with three rows, level 5 uses row 2 and
// level -1 uses row 0. With no rows at all the result is an empty list, which a check treats as
// met. The reference into the rows lasts until they are rebuilt.
const RhRequirementList& RhFurnitureConfig::GetUpgradeRequirements(std::int32_t lvl) const {
  static const RhRequirementList kNone;
  if (_lvlUpgradeRequirements.empty()) return kNone;
  if (lvl < 0) return _lvlUpgradeRequirements.front();
  auto index = static_cast<std::size_t>(lvl);
  return index < _lvlUpgradeRequirements.size() ? _lvlUpgradeRequirements[index]
                                                : _lvlUpgradeRequirements.back();
}

void RhWeatherTbl::AddItem(const RhWeatherItem& item) {
  // The group and the id index share this one object, so neither holds a separate copy.
  auto shared = std::make_shared<const RhWeatherItem>(item);
  RhWeatherConfig* group = WeatherConfByGroup.Find(item.Group);
  // The first item of a group creates it with no base weather yet.
  if (group == nullptr) group = &WeatherConfByGroup.Set(item.Group, RhWeatherConfig{item.Group, nullptr, {}});
  // A negative ChangeChance marks the group's base weather, and a group may have just one. An item
  // with 0 or more becomes an option.
  if (item.ChangeChance < 0) {
    if (group->BaseWeather) throw std::invalid_argument("Two base weathers for one Id");
    group->BaseWeather = shared;
  } else {
    group->Options.push_back(shared);
  }
  if (!Weathers.TryAdd(item.Id, shared))
    throw std::invalid_argument("weather " + std::to_string(item.Id) + " twice");
}

// Run this after the last AddItem: a group's base weather may come later than its options, so its
// absence cannot be judged earlier.
void RhWeatherTbl::CheckGroups() const {
  for (const auto& [name, group] : WeatherConfByGroup) {
    if (!group.BaseWeather) throw std::invalid_argument("No base weather for type " + name);
  }
}

}  // namespace orvik::idle_builder
