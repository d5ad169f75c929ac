/*
 * Each worker is a heap object owned by the map, and arrivals and departures are announced only
 * once the map has changed. A handler of WorkerAdded can therefore look the worker up by id, while
 * during WorkerRemoved the same lookup gives null.
 */
#include "idle_builder/storage/worker_storage.h"

#include <stdexcept>
#include <string>

#include "idle_builder/core/core_log.h"

namespace orvik::idle_builder {

RhWorker* RhWorkerStorage::Find(std::int32_t id) const {
  const auto* found = _workers.Find(id);
  return found == nullptr ? nullptr : found->get();
}

RhWorker& RhWorkerStorage::Add(const RhWorker& worker) {
  if (_workers.Contains(worker.Id)) {
    throw std::invalid_argument("worker " + std::to_string(worker.Id) + " is already in the region");
  }
  RhWorker* added = _workers.Set(worker.Id, std::make_unique<RhWorker>(worker)).get();
  _workerAdded.Raise(added);
  return *added;
}

void RhWorkerStorage::Remove(std::int32_t id) {
  auto* found = _workers.Find(id);
  if (found == nullptr) {
    RhCoreLog::LogError("[RhWorkerStorage][remove] no worker with id " + std::to_string(id));
    return;
  }
  // Ownership moves out first, since Erase on a filled entry would destroy the worker the handlers
  // are about to receive.
  std::unique_ptr<RhWorker> removed = std::move(*found);
  _workers.Erase(id);
  // The handlers see the worker after it has left the map; it lives until they return.
  _workerRemoved.Raise(removed.get());
}

void RhWorkerStorage::RestoreFromSave(const std::vector<RhWorker>& saveWorkers, RhSpan lastSpawnTime) {
  // Going through Add raises WorkerAdded per worker, and a repeated id throws before the spawn
  // time is stored.
  for (const RhWorker& worker : saveWorkers) Add(worker);
  _lastSpawnTime = lastSpawnTime;
}

std::vector<std::int32_t> RhWorkerStorage::Ids() const {
  std::vector<std::int32_t> ids;
  ids.reserve(_workers.size());
  for (const auto& [id, worker] : _workers) ids.push_back(id);
  return ids;
}

}  // namespace orvik::idle_builder
