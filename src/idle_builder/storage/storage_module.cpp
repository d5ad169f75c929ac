/*
 * Routes questions and worker assignments to the store that holds a production. Callers give only
 * a production id; RhStorage asks the stores in a fixed order, and the first that knows the id
 * answers. It also adds up loot consumption over the loot and modifier productions, and raises one
 * shared event after worker assignments. RhStorageModule creates the stores and then the RhStorage
 * that refers to them.
 */
#include "idle_builder/storage/storage_module.h"

namespace orvik::idle_builder {

RhStorage::RhStorage(RhModifierStorage& modifierStorage, RhWorkerStorage& workerStorage,
                     RhEnergyProductionStorage& energy, RhModifierProductionStorage& modifier,
                     RhLootProductionStorage& loot, RhHuntProductionStorage& hunt,
                     RhKitchenProductionStorage& kitchen, RhEateryProductionStorage& eatery)
    : _modifierStorage(modifierStorage),
      _workerStorage(workerStorage),
      _energy(energy),
      _modifier(modifier),
      _loot(loot),
      _hunt(hunt),
      _kitchen(kitchen),
      _eatery(eatery),
      _allStorages{&energy, &loot, &modifier, &hunt, &kitchen, &eatery},
      _slottedStorages{&loot, &kitchen, &hunt} {}

// Returns null when no store knows the id. The first match wins, so ids must be unique across the
// kinds.
IRhProduction* RhStorage::TryGetProduction(std::int32_t prodId) const {
  for (IRhProductionStorage* storage : _allStorages) {
    if (IRhProduction* production = storage->TryGetProduction(prodId)) return production;
  }
  return nullptr;
}

IRhSlottedProduction* RhStorage::TryGetProductionWithSlots(std::int32_t prodId) const {
  for (IRhSlottedProductionStorage* storage : _slottedStorages) {
    if (IRhSlottedProduction* production = storage->TryGetSlottedProduction(prodId)) return production;
  }
  return nullptr;
}

double RhStorage::GetLootConsumption(std::int64_t lootId, double timeIntervalSecs) const {
  double sum = 0;
  for (RhLootProduction* production : _loot.Productions()) {
    for (std::size_t i = 0; i < production->SlotCount(); ++i) {
      const RhLootProductionSlot& slot = production->CoreSlot(i);
      // Stopped slots and slots that need no loot use nothing; a missing worker is not tested
      // here.
      if (rh_time::IsSet(slot.StoppedAt) || !slot.ProductionParams.RequiredLoot) continue;
      for (const auto& [loot, count] : *slot.ProductionParams.RequiredLoot) {
        if (loot == lootId) {
          // Spreads the cost of a cycle evenly over its duration: 6 units per 30 seconds, over an
          // interval of 10 seconds, add 2. Fractions are kept.
          sum += static_cast<double>(count) / slot.ProductionParams.RequiredSecs * timeIntervalSecs;
        }
      }
    }
  }
  for (RhModifierProduction* production : _modifier.Productions()) {
    const RhModifierProductionParams& params = production->ExactParams();
    // ActiveSlots only decides whether the production counts; it is not multiplied in here.
    if (params.ActiveSlots == 0 || !params.RequiredLootInSecond) continue;
    for (const auto& [loot, count] : *params.RequiredLootInSecond) {
      if (loot == lootId) {
        // Drops the fraction of each entry before summing, unlike the loot slots above: 3 per
        // second over 0.5 seconds is 1.5 and adds 1.
        sum += static_cast<double>(static_cast<std::int64_t>(static_cast<double>(count) * timeIntervalSecs));
      }
    }
  }
  return sum;
}

void RhStorage::AssignWorkerToProduction(std::int32_t workerId, std::int32_t prodId, std::int32_t slotIndex) {
  for (IRhSlottedProductionStorage* storage : _slottedStorages) {
    if (storage->TryGetSlottedProduction(prodId) != nullptr) {
      storage->AssignWorkerToSlot(workerId, prodId, slotIndex);
      break;
    }
  }
  // Raised after the store has been updated, and also when no slotted store holds prodId.
  _prodsAssignedWorkersChanged.Raise();
}

void RhStorage::RemoveWorkerFromProduction(std::int32_t prodId, std::int32_t slotIndex) {
  for (IRhSlottedProductionStorage* storage : _slottedStorages) {
    if (storage->TryGetSlottedProduction(prodId) != nullptr) {
      storage->RemoveWorkerFromSlot(prodId, slotIndex);
      break;
    }
  }
  _prodsAssignedWorkersChanged.Raise();
}

void RhStorageModule::CreateStorages() {
  ModifierStorage = std::make_unique<RhModifierStorage>();
  ModifierProductionStorage = std::make_unique<RhModifierProductionStorage>();
  LootProductionStorage = std::make_unique<RhLootProductionStorage>();
  WorkerStorage = std::make_unique<RhWorkerStorage>();
  EnergyProductionStorage = std::make_unique<RhEnergyProductionStorage>();
  HuntProductionStorage = std::make_unique<RhHuntProductionStorage>();
  KitchenProductionStorage = std::make_unique<RhKitchenProductionStorage>();
  EateryProductionStorage = std::make_unique<RhEateryProductionStorage>();
  // Must come last, because RhStorage keeps references to the stores created above. Calling this
  // method again destroys the earlier stores, so references taken from them no longer hold.
  Storage = std::make_unique<RhStorage>(
      *ModifierStorage, *WorkerStorage, *EnergyProductionStorage, *ModifierProductionStorage,
      *LootProductionStorage, *HuntProductionStorage, *KitchenProductionStorage, *EateryProductionStorage);
}

}  // namespace orvik::idle_builder
