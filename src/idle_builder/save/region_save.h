// The persisted state of a region, as records: the clock, weather, loot, buildings, every
// production with its slots, and the workers. The host chooses the byte form.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "generic/time/date_time.h"
#include "idle_builder/production/production_kinds.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

// Validate wants Id to be at least 1 and unique across the production kinds together, and ConfigId
// to name a row whose type matches the list or field the record sits in.
struct RhProductionBaseSave {
  std::int32_t Id = 0;
  std::int64_t ConfigId = 0;
  std::int64_t BuildingConfigId = 0;
  friend bool operator==(const RhProductionBaseSave&, const RhProductionBaseSave&) = default;
};

struct RhModifierProductionSave : RhProductionBaseSave {
  std::uint8_t ActiveSlots = 0;
  bool NotEnoughResources = false;
  friend bool operator==(const RhModifierProductionSave&, const RhModifierProductionSave&) = default;
};

// CreateRegionSave fills the slot records by position, so the order of the fields here must match
// the order of the values there.
struct RhLootProductionSlotSave {
  // 0 means no worker; another id must occur in the region's Workers.
  std::int32_t AssignedWorkerId = 0;
  RhSpan EndAt = rh_time::Unset;
  // Once set, the slot counts as stopped, and RhStorage::GetLootConsumption leaves it out.
  RhSpan StoppedAt = rh_time::Unset;
  std::int16_t HeroLockLvl = 0;
  bool NotEnoughResources = false;
  friend bool operator==(const RhLootProductionSlotSave&, const RhLootProductionSlotSave&) = default;
};

struct RhLootProductionSave : RhProductionBaseSave {
  std::vector<RhLootProductionSlotSave> Slots;
  friend bool operator==(const RhLootProductionSave&, const RhLootProductionSave&) = default;
};

struct RhEnergyProductionSave : RhProductionBaseSave {
  std::vector<RhEnergyProdSlot> WorkerSlots;
  friend bool operator==(const RhEnergyProductionSave&, const RhEnergyProductionSave&) = default;
};

struct RhHuntProductionSlotSave {
  std::int32_t AssignedWorkerId = 0;
  std::int16_t HeroLockLvl = 0;
  bool Used = false;
  friend bool operator==(const RhHuntProductionSlotSave&, const RhHuntProductionSlotSave&) = default;
};

struct RhHuntProductionSave : RhProductionBaseSave {
  // The first entry of the production's output list; stays {0, 0.0} when that list is absent or
  // empty.
  std::pair<std::int64_t, double> OutputLoot{0, 0.0};
  std::vector<RhHuntProductionSlotSave> Slots;
  friend bool operator==(const RhHuntProductionSave&, const RhHuntProductionSave&) = default;
};

struct RhEateryProdSlotSave {
  // Unlike the worker ids in the other slot records, 0 is rejected here: a meal needs an eater.
  std::int32_t WorkerId = 0;
  RhSpan LastProdTime = 0;
  RhSpan EndTime = 0;
  float SatietyProdVal = 0;
  friend bool operator==(const RhEateryProdSlotSave&, const RhEateryProdSlotSave&) = default;
};

struct RhEateryProductionSave : RhProductionBaseSave {
  std::vector<RhEateryProdSlotSave> Slots;
  std::int32_t TableCount = 1;
  friend bool operator==(const RhEateryProductionSave&, const RhEateryProductionSave&) = default;
};

// AssignedWorkerId and WorkingWorkerId share a type, as do EndAt and StoppedAt, so swapping either
// pair would still compile and silently cross the values that CreateRegionSave passes by position.
struct RhKithcenProdSlotSave {
  std::int32_t AssignedWorkerId = 0;
  std::int16_t HeroLockLvl = 0;
  std::int32_t WorkingWorkerId = 0;
  RhSpan EndAt = rh_time::Unset;
  RhSpan StoppedAt = rh_time::Unset;
  bool NotEnoughResources = false;
  friend bool operator==(const RhKithcenProdSlotSave&, const RhKithcenProdSlotSave&) = default;
};

struct RhKitchenProductionSave : RhProductionBaseSave {
  std::vector<RhKithcenProdSlotSave> Slots;
  friend bool operator==(const RhKitchenProductionSave&, const RhKitchenProductionSave&) = default;
};

struct RhWorkerStorageSave {
  RhSpan LastSpawnTime = 0;
  friend bool operator==(const RhWorkerStorageSave&, const RhWorkerStorageSave&) = default;
};

// One region; every list is a copy, so the record does not change as the core runs on.
struct RhRegionSave {
  std::int64_t RegionId = 0;
  // 0 asks the loader for the base weather of the region's weather group.
  std::int32_t WeatherId = 0;
  std::int64_t GameTimeTicks = 0;
  // Pairs of loot id and amount; an id may occur once.
  std::vector<std::pair<std::int64_t, double>> Loot;
  // When empty, the loader builds the starting buildings from the region's configuration.
  std::vector<RhBuildingSave> Buildings;
  std::vector<RhModifierProductionSave> ModifierProductions;
  std::vector<RhLootProductionSave> LootProductions;
  std::vector<RhEnergyProductionSave> EnergyProds;
  // This kind and the next two have at most one production in a region, so an empty optional means
  // that there is none.
  std::optional<RhHuntProductionSave> HuntProd;
  std::optional<RhEateryProductionSave> EateryProd;
  std::optional<RhKitchenProductionSave> KitchenProd;
  std::vector<RhWorker> Workers;
  RhWorkerStorageSave WorkerStorage;
  generic::DateTime UpdatedAt;

  // Everything but the moment it was made.
  bool SameState(const RhRegionSave& other) const;
};

struct RhSave {
  static constexpr std::int32_t CurrentVersion = 1;
  // Starts at 0, not at CurrentVersion, so the code that makes a save has to set it.
  std::int32_t Version = 0;
  std::int64_t SelectedRegion = 0;
  generic::OrderedMap<std::int64_t, RhRegionSave> Regions;
};

// Where the host keeps the save; the core never calls it.
class IRhSaveStorage {
 public:
  // Virtual so that a host's implementation can be destroyed through this interface.
  virtual ~IRhSaveStorage() = default;
  virtual RhSave Load() = 0;
  virtual void Save(const RhSave& save) = 0;
};

}  // namespace orvik::idle_builder
