// The typed rows of the builder's tables that the core's modules read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "generic/enums/enums.h"
#include "idle_builder/core/rh_enums.h"
#include "idle_builder/modifiers/modifier.h"

namespace orvik::idle_builder {

ORVIK_ENUM(RhRequirementType, std::int32_t, None = 0, Loot = 1, BuildingLevel = 2, FurnitureLevel = 3,
           Time = 4)

struct RhRequirement {
  RhRequirementType Type = RhRequirementType::None;
  std::int64_t EntityId = 0;
  std::int64_t Value = 0;
  friend bool operator==(const RhRequirement&, const RhRequirement&) = default;
};

using RhRequirementList = std::vector<RhRequirement>;
using RhLootPackLevel = std::vector<std::pair<std::int64_t, std::int32_t>>;
using RhLootPack = std::vector<RhLootPackLevel>;
using RhLootPacks = generic::OrderedMap<std::int64_t, RhLootPack>;

using RhOutputList = std::vector<std::pair<std::int64_t, double>>;
using RhLootCountList = std::vector<std::pair<std::int64_t, std::int64_t>>;

class RhBuildingConfig {
 public:
  RhBuildingConfig(std::int64_t id, double toCenterDistance, std::int32_t maxLvl,
                   std::vector<std::int64_t> furnitureIds, std::int64_t upgPackId,
                   std::vector<std::vector<std::int64_t>> productions,
                   std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> neededBuilding,
                   std::vector<std::int32_t> buildTm, std::vector<std::int32_t> neededFurn0Lvl,
                   std::string nameKey, std::string iconId,
                   const std::vector<std::pair<std::int64_t, std::int32_t>>& visualUnlockByBuildings);

  // Builds one requirement list per level step from the loot packs; throws std::invalid_argument
  // when the pack is missing or a per-level list is shorter than the building's levels.
  void FulfillLvlUpgradeRequirements(const RhLootPacks& packs);

  std::vector<RhRequirementList> LvlUpgradeRequirements;
  std::int64_t Id;
  double ToCenterDistance;
  std::int32_t MaxLvl;
  std::vector<std::int64_t> FurnitureIds;
  std::vector<std::vector<std::int64_t>> Productions;
  std::string NameKey;
  std::string IconId;
  RhRequirementList VisualUnlockByBuildings;

 private:
  std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> _neededBuilding;
  std::vector<std::int32_t> _buildTm;
  std::vector<std::int32_t> _neededFurn0Lvl;
  std::int64_t _upgPackId;
};

class RhFurnitureConfig {
 public:
  RhFurnitureConfig(std::int64_t id, std::int32_t maxLvl, RhModifierTarget modTarget,
                    std::int64_t upgradeCostPackId, std::int64_t upgRuleId, std::string nameKey,
                    std::string icon, std::vector<RhFurnitureE10Bonus> e10Bonuses);

  // Throws std::invalid_argument when the pack is missing, or has no level list for a piece
  // that can be upgraded.
  void FulfillLvlUpgradeRequirements(const RhLootPacks& packs);
  // The list at `lvl`, or the last list when `lvl` lies beyond them.
  const RhRequirementList& GetUpgradeRequirements(std::int32_t lvl) const;

  std::int64_t Id;
  std::string NameKey;
  std::string Icon;
  std::int32_t MaxLvl;
  RhModifierTarget ModifierTarget;
  std::int64_t ModifierValueRuleId;
  std::vector<RhFurnitureE10Bonus> E10Bonuses;

 private:
  std::int64_t _upgradeCostPackId;
  std::vector<RhRequirementList> _lvlUpgradeRequirements;
};

struct RhProductionConfig {
  std::int64_t Id = 0;
  std::string IconId;
  RhProductionType Type = RhProductionType::None;
  std::int64_t HeroId = 0;
  std::int32_t SlotAvailabilityRuleId = 0;
  std::shared_ptr<const RhLootCountList> RequiredLoot = std::make_shared<RhLootCountList>();
  double RequiredSecs = 0;
  std::shared_ptr<const RhOutputList> Output = std::make_shared<RhOutputList>();
};

struct RhRegionConfig {
  std::int64_t Id = 0;
  std::vector<std::pair<std::int64_t, std::int16_t>> BuildingLevels;
  double MoveSpeedFactor = 0;
  std::string WeatherGroup;
  std::string SceneName;
  RhOutputList StartLoot;
};

struct RhSlotsConfig {
  std::int64_t Id = 0;
  std::vector<std::int16_t> SlotUnlockHeroLvl;
};

struct RhWeatherItemBase {
  std::int32_t Id = 0;
  std::string Group;
  float Temperature = 0;
  RhWeatherType Type = RhWeatherType::Quiet;
};

struct RhWeatherItem : RhWeatherItemBase {
  float ChangeChance = 0;
  double MoveFactor = 0;
  float GameHourDuration = 0;
};

struct RhWeatherConfig {
  std::string Group;
  std::shared_ptr<const RhWeatherItem> BaseWeather;
  std::vector<std::shared_ptr<const RhWeatherItem>> Options;
};

// The key/value constants of the builder.
struct RhConstsTbl {
  double GameTimeScale = 0;
  std::int32_t FullWorkerStatVal = 0;
  double BaseWalkSpeed = 0;
  float EnergyConsumptionPerRealtimeSec = 0;
  float SatietyConsumptionPerRealtimeSec = 0;
  float BaseSatietyFromEating = 0;
};

// The weather items by id and the weather of each group.
struct RhWeatherTbl {
  generic::OrderedMap<std::int32_t, std::shared_ptr<const RhWeatherItem>> Weathers;
  generic::OrderedMap<std::string, RhWeatherConfig> WeatherConfByGroup;

  // Files an item under its id and its group; throws std::invalid_argument for a second base
  // weather of a group.
  void AddItem(const RhWeatherItem& item);
  // Throws std::invalid_argument naming the first group without a base weather.
  void CheckGroups() const;
};

}  // namespace orvik::idle_builder
