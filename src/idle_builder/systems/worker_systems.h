// The life of the region's workers: moving in, choosing where to go by the day's activity,
// travelling, spending energy and satiety, and leaving when either runs out.
#pragma once

#include <tuple>

#include "generic/collections/ordered_map.h"
#include "idle_builder/config/rh_config.h"
#include "idle_builder/production/production_performers.h"
#include "idle_builder/storage/storage_module.h"

namespace orvik::idle_builder {

// Adds at most one worker per Perform, and only when a home slot can take it, so the number of
// usable slots limits the population.
class RhWorkerSpawnSystem final : public IRhPerformable {
 public:
  static constexpr double SpawnDelaySecsRt = 5;

  RhWorkerSpawnSystem(RhWorkerStorage& workers, RhGameClock& clock, RhEnergyProductionStorage& energyProds,
                      const RhConstsTbl& constsTbl);
  ~RhWorkerSpawnSystem() override;
  void Perform() override;
  void OnWorkerRemoved(RhWorker* worker);

 private:
  RhWorkerStorage& _workersStorage;
  RhGameClock& _clock;
  RhEnergyProductionStorage& _energyProds;
  const RhConstsTbl& _constsTbl;
};

// Holds no state besides its references: each choice is worked out afresh from the clock, the loot
// stock and the worker. It must be subscribed before workers are added, or a newcomer waits for a
// later event to get a target.
class RhWorkerTargetProductionChanger final {
 public:
  RhWorkerTargetProductionChanger(RhWorkerStorage& workers, RhGameClock& clock, RhStorage& storage,
                                  const RhConfig& config);
  ~RhWorkerTargetProductionChanger();

  // Writes the target and returns whether it changed, but raises nothing; the caller has to
  // notify, or no journey starts.
  bool SetWorkerTarget(RhWorker& worker);
  // Gives the flag, the production id and the slot index; both numbers are 0 when the flag is
  // false.
  std::tuple<bool, std::int32_t, std::int32_t> IsAtOverworkProduction(const RhWorker& worker) const;
  void OnActivityChanged(RhActivityType oldActivity, RhActivityType newActivity);
  void OnWorkerAdded(RhWorker* worker);
  void TrySetNewWorkerRoute(std::int32_t workerId);
  void OnProductionAssignWorkersChanged(IRhSlottedProduction* production, std::int32_t workerId);

 private:
  void NotifyTargetProdChanged(RhWorker& worker) { _workerStorage.NotifyTargetProductionChanged(&worker); }

  RhWorkerStorage& _workerStorage;
  RhGameClock& _clock;
  RhStorage& _storage;
  const RhConfig& _conf;
};

// Must be subscribed before the first target event, since a missed event starts no timer.
class RhWorkerArrivalSystem final : public IRhPerformable {
 public:
  // The same for each journey, whatever the two places.
  static constexpr double TravelTimeSecsRt = 5;

  RhWorkerArrivalSystem(RhWorkerStorage& workers, RhGameClock& clock);
  ~RhWorkerArrivalSystem() override;
  void Perform() override;
  void InitFromSave();
  static void ArriveAt(RhWorker& worker);
  void OnTargetChanged(RhWorker* worker);
  void OnWorkerRemoved(RhWorker* worker);

 private:
  RhWorkerStorage& _workerStorage;
  RhGameClock& _clock;
  // Real arrival time by worker id. Perform moves only workers with an entry here.
  generic::OrderedMap<std::int32_t, RhSpan> _arrivalTimes;
};

// Takes a fixed amount of energy or satiety from every worker each real second.
class RhWorkerStatConsumptionSystem : public IRhPerformable {
 public:
  enum class Stat { Energy, Satiety };
  RhWorkerStatConsumptionSystem(Stat stat, RhWorkerStorage& workers, RhGameClock& clock,
                                const RhConstsTbl& constsTbl);
  void Perform() override;

 private:
  Stat _stat;
  RhWorkerStorage& _workerStorage;
  RhGameClock& _clock;
  const RhConstsTbl& _constsTbl;
  // Real time before which Perform does nothing; the first portion falls due one second after
  // construction.
  RhSpan _nextRealtimeAffectingChange;
  // Working list of Perform, kept as a member to reuse its memory; what it holds between calls has
  // no meaning.
  std::vector<std::int32_t> _leaving;
};

// Energy and satiety run as separate objects with their own deadlines. A worker removed by one is
// already out of the map when the other walks it.
class RhWorkerEnergyConsumptionSystem final : public RhWorkerStatConsumptionSystem {
 public:
  RhWorkerEnergyConsumptionSystem(RhWorkerStorage& workers, RhGameClock& clock, const RhConstsTbl& constsTbl)
      : RhWorkerStatConsumptionSystem(Stat::Energy, workers, clock, constsTbl) {}
};

class RhWorkerSatietyConsumptionSystem final : public RhWorkerStatConsumptionSystem {
 public:
  RhWorkerSatietyConsumptionSystem(RhWorkerStorage& workers, RhGameClock& clock, const RhConstsTbl& constsTbl)
      : RhWorkerStatConsumptionSystem(Stat::Satiety, workers, clock, constsTbl) {}
};

// Keeps a worker's AssignedProduction and the production's slot in step. Changing the slot through
// RhStorage alone would leave the worker's own field behind.
class RhWorkerProductionsController final {
 public:
  RhWorkerProductionsController(RhWorkerStorage& workers, RhStorage& storage);
  ~RhWorkerProductionsController();

  // Throw std::out_of_range for a worker the region does not have.
  void AssignToProduction(std::int32_t workerId, std::int32_t productionId, std::int32_t slotIndex);
  // The arguments are not compared with the worker's present assignment, so pass the production
  // and slot it really holds.
  void RemoveFromProduction(std::int32_t workerId, std::int32_t productionId, std::int32_t slotIndex);
  void OnWorkerRemoved(RhWorker* worker);

 private:
  RhWorkerStorage& _workers;
  RhStorage& _storage;
};

}  // namespace orvik::idle_builder
