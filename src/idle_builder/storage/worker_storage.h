// The region's workers by id, in the order they came, with the events of their lives.
#pragma once

#include <cstdint>
#include <memory>

#include "generic/collections/ordered_map.h"
#include "idle_builder/core/rh_event.h"
#include "idle_builder/core/rh_time.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

using RhWorkerMap = generic::OrderedMap<std::int32_t, std::unique_ptr<RhWorker>>;

// The view for code that watches workers: Add, Remove and the Notify helpers exist only on the
// concrete class.
class IRhWorkerStorage {
 public:
  virtual ~IRhWorkerStorage() = default;
  virtual std::size_t WorkersCount() const = 0;
  virtual RhSpan LastSpawnTime() const = 0;
  virtual void SetLastSpawnTime(RhSpan time) = 0;
  // Remove erases from this map, so a loop over it must not remove workers; collect the ids first.
  virtual const RhWorkerMap& Workers() const = 0;
  // Null for an unknown id. The pointer stays good while other workers come and go, and ends with
  // this worker's own removal.
  virtual RhWorker* Find(std::int32_t id) const = 0;
  virtual RhEvent<RhWorker*>& WorkerAdded() = 0;
  virtual RhEvent<RhWorker*>& WorkerRemoved() = 0;
  virtual RhEvent<>& EnergyUpdated() = 0;
  virtual RhEvent<RhWorker*>& TargetProductionChanged() = 0;
  virtual RhEvent<>& SatietyUpdated() = 0;
};

class RhWorkerStorage final : public IRhWorkerStorage {
 public:
  std::size_t WorkersCount() const override { return _workers.size(); }
  RhSpan LastSpawnTime() const override { return _lastSpawnTime; }
  void SetLastSpawnTime(RhSpan time) override { _lastSpawnTime = time; }
  const RhWorkerMap& Workers() const override { return _workers; }
  RhWorker* Find(std::int32_t id) const override;
  RhEvent<RhWorker*>& WorkerAdded() override { return _workerAdded; }
  RhEvent<RhWorker*>& WorkerRemoved() override { return _workerRemoved; }
  RhEvent<>& EnergyUpdated() override { return _energyUpdated; }
  RhEvent<RhWorker*>& TargetProductionChanged() override { return _targetProductionChanged; }
  RhEvent<>& SatietyUpdated() override { return _satietyUpdated; }
  // Carries an id, not a pointer, so a listener has to look the worker up and cope with null.
  RhEvent<std::int32_t>& WorkerStoppedWorking() { return _workerStoppedWorking; }

  // Throws std::invalid_argument for an id already present.
  RhWorker& Add(const RhWorker& worker);
  // An unknown id is logged and raises no event.
  void Remove(std::int32_t id);
  void RestoreFromSave(const std::vector<RhWorker>& saveWorkers, RhSpan lastSpawnTime);
  // The ids in map order, for walks during which workers may leave.
  std::vector<std::int32_t> Ids() const;

  // The storage does not watch a worker's fields. Code that changes energy, satiety or the target
  // has to call the matching Notify itself, or listeners never hear of it.
  void NotifyEnergyUpdated() { _energyUpdated.Raise(); }
  void NotifySatietyUpdated() { _satietyUpdated.Raise(); }
  void NotifyTargetProductionChanged(RhWorker* worker) { _targetProductionChanged.Raise(worker); }
  void NotifyWorkerStoppedWorking(std::int32_t workerId) { _workerStoppedWorking.Raise(workerId); }

 private:
  // Real time of the latest spawn, which spaces out the next one; it travels with the save through
  // RestoreFromSave.
  RhSpan _lastSpawnTime = 0;
  RhEvent<RhWorker*> _workerAdded;
  RhEvent<RhWorker*> _workerRemoved;
  RhEvent<RhWorker*> _targetProductionChanged;
  RhEvent<> _energyUpdated;
  RhEvent<> _satietyUpdated;
  RhEvent<std::int32_t> _workerStoppedWorking;
  RhWorkerMap _workers;
};

}  // namespace orvik::idle_builder
