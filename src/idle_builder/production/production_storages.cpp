/*
 * Carries worker and slot changes into the productions and out to the storages' listeners.
 * Assigning and removing workers ends in ProductionSlotHelper, which writes the slot first and
 * raises the event after, so listeners see the new state. Bad ids or indexes met there are logged
 * and change nothing. The started and paused notices read the worker and the reason from the slot
 * itself, so the slot must be up to date before they are called.
 */
#include "idle_builder/production/production_storages.h"

#include <fmt/format.h>

namespace orvik::idle_builder {

void ProductionSlotHelper::AssignWorkerToSlot(IRhSlottedProduction* production, std::int32_t slotIndex,
                                              std::int32_t workerId,
                                              RhEvent<IRhSlottedProduction*, std::int32_t>& changed,
                                              const char* storageName) {
  if (production == nullptr) {
    RhCoreLog::LogError(fmt::format("[{}] Production not found for AssignWorkerToSlot", storageName));
    return;
  }
  // Valid indexes run from 0 to SlotCount() - 1, so a production with three slots refuses 3.
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= production->SlotCount()) {
    RhCoreLog::LogError(fmt::format("[{}] Invalid slot index {} for production {}", storageName, slotIndex,
                                    production->Id()));
    return;
  }
  // A worker already in the slot is replaced without an event naming them, and CanAssignWorker is
  // not asked here. Callers find a free slot first, for example with FindFirstFreeSlot.
  production->Slot(static_cast<std::size_t>(slotIndex)).AssignedWorkerId = workerId;
  changed.Raise(production, workerId);
}

void ProductionSlotHelper::RemoveWorkerFromSlot(IRhSlottedProduction* production, std::int32_t slotIndex,
                                                RhEvent<IRhSlottedProduction*, std::int32_t>& changed,
                                                const char* storageName) {
  if (production == nullptr) {
    RhCoreLog::LogError(fmt::format("[{}] Production not found for RemoveWorkerFromSlot", storageName));
    return;
  }
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= production->SlotCount()) {
    RhCoreLog::LogError(fmt::format("[{}] Invalid slot index {} for production {}", storageName, slotIndex,
                                    production->Id()));
    return;
  }
  IRhProductionSlot& slot = production->Slot(static_cast<std::size_t>(slotIndex));
  // Read before the slot is cleared, so that the event can name the worker who left. Clearing an
  // empty slot still raises the event, with worker 0.
  std::int32_t previous = slot.AssignedWorkerId;
  slot.AssignedWorkerId = 0;
  changed.Raise(production, previous);
}

// An id that is no longer held is ignored without a log entry. The slot index is used as given, so
// it must be valid for the production, as the indexes from the performer's loop are.
void RhLootProductionStorage::NotifyProdSlotStarted(std::int32_t prodId, std::int32_t slotIndex) {
  RhLootProduction* production = GetProduction(prodId);
  if (production == nullptr) return;
  NotifySlotStarted(production->Id(), slotIndex,
                    production->CoreSlot(static_cast<std::size_t>(slotIndex)).AssignedWorkerId);
}

void RhLootProductionStorage::NotifyProdSlotPaused(std::int32_t prodId, std::int32_t slotIndex) {
  RhLootProduction* production = GetProduction(prodId);
  if (production == nullptr) return;
  // The shortage flag is read from the slot, which is why the performer records the stoppage
  // before it notifies.
  const RhLootProductionSlot& slot = production->CoreSlot(static_cast<std::size_t>(slotIndex));
  NotifySlotPaused(production->Id(), slotIndex, slot.AssignedWorkerId, slot.NotEnoughResources);
}

void RhKitchenProductionStorage::AssignWorkerToSlot(std::int32_t workerId, std::int32_t productionId,
                                                    std::int32_t slotIndex) {
  // Get also answers null when a kitchen is held under another id, so an id kept from a replaced
  // kitchen cannot change the new one.
  if (Get(productionId) == nullptr) {
    RhCoreLog::LogError(fmt::format("[RhKitchenProductionStorage] Wrong production id: {}", productionId));
    return;
  }
  ProductionSlotHelper::AssignWorkerToSlot(Get(productionId), slotIndex, workerId, _assignedWorkersChanged,
                                           "RhKitchenProductionStorage");
}

void RhKitchenProductionStorage::RemoveWorkerFromSlot(std::int32_t productionId, std::int32_t slotIndex) {
  if (Get(productionId) == nullptr) {
    RhCoreLog::LogError(fmt::format("[RhKitchenProductionStorage] Wrong production id: {}", productionId));
    return;
  }
  ProductionSlotHelper::RemoveWorkerFromSlot(Get(productionId), slotIndex, _assignedWorkersChanged,
                                             "RhKitchenProductionStorage");
}

// Reports WorkingWorkerId, where loot productions report AssignedWorkerId. No production id is
// needed because at most one kitchen is held.
void RhKitchenProductionStorage::NotifyProdSlotStarted(std::int32_t slotIndex) {
  if (!_production) return;
  NotifySlotStarted(_production->Id(), slotIndex,
                    _production->CoreSlot(static_cast<std::size_t>(slotIndex)).WorkingWorkerId);
}

void RhKitchenProductionStorage::NotifyProdSlotPaused(std::int32_t slotIndex) {
  if (!_production) return;
  const RhKitchenProductionSlot& slot = _production->CoreSlot(static_cast<std::size_t>(slotIndex));
  // The same worker field as in the start notice, so listeners can pair the two events.
  NotifySlotPaused(_production->Id(), slotIndex, slot.WorkingWorkerId, slot.NotEnoughResources);
}

void RhHuntProductionStorage::AssignWorkerToSlot(std::int32_t workerId, std::int32_t productionId,
                                                 std::int32_t slotIndex) {
  if (Get(productionId) == nullptr) {
    RhCoreLog::LogError(fmt::format("[RhHuntProductionStorage] Wrong production id: {}", productionId));
    return;
  }
  ProductionSlotHelper::AssignWorkerToSlot(Get(productionId), slotIndex, workerId, _assignedWorkersChanged,
                                           "RhHuntProductionStorage");
}

void RhHuntProductionStorage::RemoveWorkerFromSlot(std::int32_t productionId, std::int32_t slotIndex) {
  // Checked here as well as in the helper, so the log names the wrong id; the helper sees only a
  // null pointer.
  if (Get(productionId) == nullptr) {
    RhCoreLog::LogError(fmt::format("[RhHuntProductionStorage] Wrong production id: {}", productionId));
    return;
  }
  ProductionSlotHelper::RemoveWorkerFromSlot(Get(productionId), slotIndex, _assignedWorkersChanged,
                                             "RhHuntProductionStorage");
}

// Once Get has matched the id, _production is known to be set, so the index check and the callers'
// Raise can use it directly. The text in what goes only into the log.
bool RhHuntProductionStorage::Check(std::int32_t prodId, std::int32_t slotIndex, const char* what) const {
  if (Get(prodId) == nullptr) {
    RhCoreLog::LogError(fmt::format("[RhHuntProductionStorage] wrong prodId for {}", what));
    return false;
  }
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= _production->SlotCount()) {
    RhCoreLog::LogError(fmt::format("[RhHuntProductionStorage] wrong slot for {}", what));
    return false;
  }
  return true;
}

void RhHuntProductionStorage::NotifyWorkplaceReached(std::int32_t prodId, std::int32_t slotIndex) {
  if (Check(prodId, slotIndex, "NotifyWorkplaceReached"))
    _prodSlotReached.Raise(_production.get(), slotIndex);
}

void RhHuntProductionStorage::OnWorkStarted(std::int32_t prodId, std::int32_t slotIndex) {
  // Failures are logged as NotifyWorkStarted, not under this method's own name, which matters when
  // searching the log.
  if (Check(prodId, slotIndex, "NotifyWorkStarted")) _workStarted.Raise(_production.get(), slotIndex);
}

// Summed afresh on each call, so it follows changes to a production's WorkerSlots at once:
// productions with 2 and 3 slots give 5.
std::size_t RhEnergyProductionStorage::TotalWorkplaceCount() const {
  std::size_t count = 0;
  for (const auto& [id, production] : _productions) count += production->WorkerSlots.size();
  return count;
}

void RhEnergyProductionStorage::Remove(std::int32_t prodId) {
  if (GetProduction(prodId) == nullptr) return;
  RhCoreLog::Log(fmt::format("[RhEnergyProductionStorage] prod {} remove", prodId));
  RemoveProduction(prodId);
  // Raised after the removal, so a listener that reads TotalWorkplaceCount gets the number without
  // this production. ProductionRemoved has already been raised by then, and an unknown id raises
  // neither.
  _totalWorkplaceCountChanged.Raise();
}

// The early return keeps the log free of removals that did not happen. Logged under the short name
// ModifProdStorage, not the one StorageName gives.
void RhModifierProductionStorage::Remove(std::int32_t prodId) {
  if (GetProduction(prodId) == nullptr) return;
  RhCoreLog::Log(fmt::format("[ModifProdStorage] prod {} remove", prodId));
  RemoveProduction(prodId);
}

// If several productions share a target, the one added first is returned; null means none has it.
RhModifierProduction* RhModifierProductionStorage::TryGetProductionForTarget(RhModifierTarget target) const {
  for (const auto& [id, production] : _productions) {
    if (production->Target == target) return production.get();
  }
  return nullptr;
}

// Listeners get the production itself and read its slots from there. An id that is not held raises
// nothing.
void RhModifierProductionStorage::NotifyActiveSlotsChanged(std::int32_t prodId) {
  if (RhModifierProduction* production = GetProduction(prodId)) _activeSlotsChanged.Raise(production);
}

}  // namespace orvik::idle_builder
