// The read-only view of the running region that the host reads, with its query service.
#pragma once

#include "idle_builder/furniture/furniture_bonus.h"
#include "idle_builder/storage/storage_module.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

// Holds nothing but const references and one fixed key, so the configuration, stores and world
// data must outlive it. The container guarantees this by declaring them, or the modules that own
// them, before it.
class RhCoreQueryService {
 public:
  RhCoreQueryService(const RhConfig& config, const IRhModifierStorage& modifierStorage,
                     const RhLootStorage& lootStorage, const IRhWorkerStorage& workerStorage,
                     const RhStorage& storage, const IRhWorldData& worldData)
      : _config(config),
        _modifierStorage(modifierStorage),
        _lootStorage(lootStorage),
        _workerStorage(workerStorage),
        _storage(storage),
        _worldData(worldData) {}

  double GetWorkerMoveSpeed(const RhWorker& worker) const;
  bool IsWorkerIdleAtProduction(std::int32_t productionId, std::int32_t slotIndex,
                                RhActivityType activity) const;
  // The caller names the production whose output is compared; it is not looked up from the
  // building. The furniture controller applies its modifiers to the building's first production,
  // so that is the id that matches them.
  RhFurnitureUpgradePreview GetFurnitureUpgradePreview(std::int64_t buildingConfigId, int furnIndex,
                                                       std::int32_t mainProductionId) const;

 private:
  const RhConfig& _config;
  const IRhModifierStorage& _modifierStorage;
  const RhLootStorage& _lootStorage;
  const IRhWorkerStorage& _workerStorage;
  const RhStorage& _storage;
  const IRhWorldData& _worldData;
  // Move speed belongs to no single production, so the id part of the key is 0.
  RhModifierTargetKey _moveSpeedModKey{RhModifierTarget::WorkerMoveSpeed, 0};
};

// A bundle of references with no state of its own: what it returns is live and changes with each
// step, and is valid only while the container exists.
class RhModel {
 public:
  RhModel(IRhGameClock& clock, IRhWorldData& worldData, RhStorage& storage, RhCoreQueryService& queries)
      : _clock(clock), _worldData(worldData), _storage(storage), _queries(queries) {}

  const IRhGameClock& Clock() const { return _clock; }
  const IRhWorldData& WorldData() const { return _worldData; }
  // The stores, through which a host that moves workers itself marks their arrival.
  RhStorage& Storage() const { return _storage; }
  // Handed out as const, unlike the stores above, through which a holder of a const model can
  // still make changes.
  const RhCoreQueryService& Queries() const { return _queries; }

 private:
  IRhGameClock& _clock;
  IRhWorldData& _worldData;
  RhStorage& _storage;
  RhCoreQueryService& _queries;
};

}  // namespace orvik::idle_builder
