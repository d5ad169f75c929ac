/*
 * Works out a production's parameters from its config row and the modifiers aimed at it, and
 * searches a production's slots by their workers. Calculate starts from the row's values and
 * replaces the output or the time only where the flags ask for it, using modifiers looked up by
 * production id. The slot searches keep no state and read the slots afresh on each call.
 */
#include "idle_builder/production/production_services.h"

namespace orvik::idle_builder {

RhProductionParams RhProductionParameterCalculator::Calculate(std::int32_t productionId,
                                                              std::int64_t configId,
                                                              RhModifierFlags flags) const {
  const RhProductionConfig& row = _config.Production(configId);
  RhProductionParams params{row.Output, row.RequiredSecs, row.RequiredLoot};
  if (HasFlag(flags, RhModifierFlags::Output))
    params.Output = ApplyOutputModifiers(productionId, *row.Output);
  if (HasFlag(flags, RhModifierFlags::Time))
    params.RequiredSecs = ApplyTimeModifiers(productionId, row.RequiredSecs);
  return params;
}

std::shared_ptr<const RhOutputList> RhProductionParameterCalculator::ApplyOutputModifiers(
    std::int32_t prodId, const RhOutputList& output) const {
  const RhModifierList* modifiers = _modifiers.GetModifiersByTarget(
      {RhModifierTarget::ProductionOutput, static_cast<std::int64_t>(prodId)});
  // Built as a new list, so the config row stays unmodified for other productions of the same
  // config. Order and number of entries are kept.
  auto modified = std::make_shared<RhOutputList>();
  modified->reserve(output.size());
  for (const auto& [loot, amount] : output)
    modified->emplace_back(loot, RhCoreConsts::ApplyModifiers(amount, modifiers));
  return modified;
}

double RhProductionParameterCalculator::ApplyTimeModifiers(std::int32_t prodId, double baseTime) const {
  return RhCoreConsts::ApplyModifiers(
      baseTime,
      _modifiers.GetModifiersByTarget({RhModifierTarget::ProductionTime, static_cast<std::int64_t>(prodId)}));
}

int RhProductionSlotManager::FindFirstFreeSlot(const IRhSlottedProduction* production) const {
  if (production == nullptr) return -1;
  for (std::size_t i = 0; i < production->SlotCount(); ++i) {
    if (production->Slot(i).CanAssignWorker()) return static_cast<int>(i);
  }
  return -1;
}

int RhProductionSlotManager::FindWorkerSlot(const IRhSlottedProduction* production,
                                            std::int32_t workerId) const {
  // An empty slot holds worker id 0, so a search for 0 would otherwise report a free slot as that
  // worker's.
  if (production == nullptr || workerId <= 0) return -1;
  for (std::size_t i = 0; i < production->SlotCount(); ++i) {
    if (production->Slot(i).AssignedWorkerId == workerId) return static_cast<int>(i);
  }
  return -1;
}

int RhProductionSlotManager::FindLastOccupiedSlot(const IRhSlottedProduction* production) const {
  if (production == nullptr) return -1;
  // The index is unsigned, so it is tested before it is decremented: three slots give 2, 1, 0, and
  // no slots skip the loop.
  for (std::size_t i = production->SlotCount(); i-- > 0;) {
    if (production->Slot(i).AssignedWorkerId > 0) return static_cast<int>(i);
  }
  return -1;
}

std::vector<const IRhProductionSlot*> RhProductionSlotManager::GetActiveSlots(
    const IRhSlottedProduction* production) const {
  std::vector<const IRhProductionSlot*> slots;
  if (production == nullptr) return slots;
  for (std::size_t i = 0; i < production->SlotCount(); ++i) {
    // The pointers refer to the production's own slots and must not outlive them.
    if (production->Slot(i).AssignedWorkerId > 0) slots.push_back(&production->Slot(i));
  }
  return slots;
}

int RhProductionSlotManager::CountActiveSlots(const IRhSlottedProduction* production) const {
  return static_cast<int>(GetActiveSlots(production).size());
}

}  // namespace orvik::idle_builder
