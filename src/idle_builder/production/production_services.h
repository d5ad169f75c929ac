// The parameter calculator, which applies the modifiers aimed at a production's time and output,
// and the slot manager, which finds where a worker may be put into or taken from a production.
#pragma once

#include <vector>

#include "idle_builder/config/rh_config.h"
#include "idle_builder/modifiers/modifier_storage.h"
#include "idle_builder/production/production_kinds.h"

namespace orvik::idle_builder {

// Nothing is cached: each call reads the modifiers as they are now, so parameters worked out
// earlier do not follow later changes. Config and modifier storage must outlive this object.
class RhProductionParameterCalculator final : public IRhProductionParameterCalculator {
 public:
  RhProductionParameterCalculator(const RhConfig& config, const IRhModifierStorage& modifiers)
      : _config(config), _modifiers(modifiers) {}

  RhProductionParams Calculate(std::int32_t productionId, std::int64_t configId,
                               RhModifierFlags flags) const override;
  // The two Apply methods look at no flags; choosing which to call is up to Calculate or the
  // direct caller.
  std::shared_ptr<const RhOutputList> ApplyOutputModifiers(std::int32_t prodId,
                                                           const RhOutputList& output) const;
  double ApplyTimeModifiers(std::int32_t prodId, double baseTime) const;

 private:
  const RhConfig& _config;
  const IRhModifierStorage& _modifiers;
};

// The Find methods answer with a slot index or -1. Index 0 is a valid slot, so compare with -1 and
// do not test for zero. A null production counts as having no slots.
class IRhProductionSlotManager {
 public:
  virtual ~IRhProductionSlotManager() = default;
  virtual int FindFirstFreeSlot(const IRhSlottedProduction* production) const = 0;
  virtual int FindWorkerSlot(const IRhSlottedProduction* production, std::int32_t workerId) const = 0;
  virtual int FindLastOccupiedSlot(const IRhSlottedProduction* production) const = 0;
  virtual std::vector<const IRhProductionSlot*> GetActiveSlots(
      const IRhSlottedProduction* production) const = 0;
  virtual bool HasCapacity(const IRhSlottedProduction* production) const = 0;
  virtual int CountActiveSlots(const IRhSlottedProduction* production) const = 0;
};

class RhProductionSlotManager final : public IRhProductionSlotManager {
 public:
  int FindFirstFreeSlot(const IRhSlottedProduction* production) const override;
  int FindWorkerSlot(const IRhSlottedProduction* production, std::int32_t workerId) const override;
  int FindLastOccupiedSlot(const IRhSlottedProduction* production) const override;
  std::vector<const IRhProductionSlot*> GetActiveSlots(const IRhSlottedProduction* production) const override;
  // Room is decided by each slot's CanAssignWorker, so it cannot be replaced by comparing the
  // number of occupied slots with SlotCount.
  bool HasCapacity(const IRhSlottedProduction* production) const override {
    return FindFirstFreeSlot(production) != -1;
  }
  int CountActiveSlots(const IRhSlottedProduction* production) const override;
};

}  // namespace orvik::idle_builder
