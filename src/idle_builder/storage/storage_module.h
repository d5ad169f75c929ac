// The stores of one region, and RhStorage, the facade over them that owns the loot store and
// answers the queries that span the production kinds.
#pragma once

#include <memory>
#include <vector>

#include "idle_builder/modifiers/modifier_storage.h"
#include "idle_builder/production/production_storages.h"
#include "idle_builder/storage/loot_storage.h"
#include "idle_builder/storage/worker_storage.h"

namespace orvik::idle_builder {

// Owns the loot store and the assignment event; the other stores are held by reference and must
// outlive this object.
class RhStorage {
 public:
  RhStorage(RhModifierStorage& modifierStorage, RhWorkerStorage& workerStorage,
            RhEnergyProductionStorage& energy, RhModifierProductionStorage& modifier,
            RhLootProductionStorage& loot, RhHuntProductionStorage& hunt, RhKitchenProductionStorage& kitchen,
            RhEateryProductionStorage& eatery);

  RhLootStorage& LootStorage() { return _lootStorage; }
  // The loot store is a direct member, so a const RhStorage gives only const access to it. The
  // stores below are references, which const does not reach, so their getters are const yet return
  // mutable stores.
  const RhLootStorage& LootStorage() const { return _lootStorage; }
  RhModifierStorage& ModifierStorage() const { return _modifierStorage; }
  RhWorkerStorage& WorkerStorage() const { return _workerStorage; }
  RhEnergyProductionStorage& EnergyProdStorage() const { return _energy; }
  RhModifierProductionStorage& ModifierProdStorage() const { return _modifier; }
  RhLootProductionStorage& LootProdStorage() const { return _loot; }
  RhHuntProductionStorage& HuntProdStorage() const { return _hunt; }
  RhKitchenProductionStorage& KitchenProdStorage() const { return _kitchen; }
  RhEateryProductionStorage& EateryProdStorage() const { return _eatery; }
  // Carries no arguments, so a listener has to look up for itself which slot changed.
  RhEvent<>& ProdsAssignedWorkersChanged() { return _prodsAssignedWorkersChanged; }

  IRhProduction* TryGetProduction(std::int32_t prodId) const;
  // Searches only the loot, kitchen and hunt stores, so an id of another kind gives null even
  // though TryGetProduction finds it.
  IRhSlottedProduction* TryGetProductionWithSlots(std::int32_t prodId) const;
  const std::vector<IRhSlottedProductionStorage*>& GetAllSlottedProductionStorage() const {
    return _slottedStorages;
  }
  // Gives the amount used over timeIntervalSecs seconds, not a rate per second.
  double GetLootConsumption(std::int64_t lootId, double timeIntervalSecs) const;
  void AssignWorkerToProduction(std::int32_t workerId, std::int32_t prodId, std::int32_t slotIndex);
  void RemoveWorkerFromProduction(std::int32_t prodId, std::int32_t slotIndex);

 private:
  RhLootStorage _lootStorage;
  RhModifierStorage& _modifierStorage;
  RhWorkerStorage& _workerStorage;
  RhEnergyProductionStorage& _energy;
  RhModifierProductionStorage& _modifier;
  RhLootProductionStorage& _loot;
  RhHuntProductionStorage& _hunt;
  RhKitchenProductionStorage& _kitchen;
  RhEateryProductionStorage& _eatery;
  RhEvent<> _prodsAssignedWorkersChanged;
  // Non-owning pointers to the six production stores, in the order TryGetProduction asks them.
  std::vector<IRhProductionStorage*> _allStorages;
  // The stores that accept workers through AssignWorkerToProduction. Energy and eatery productions
  // keep worker slots of their own but are not reached this way.
  std::vector<IRhSlottedProductionStorage*> _slottedStorages;
};

// Owns the stores of a region; the pointers are null until CreateStorages has run.
class RhStorageModule {
 public:
  void CreateStorages();

  std::unique_ptr<RhModifierStorage> ModifierStorage;
  std::unique_ptr<RhModifierProductionStorage> ModifierProductionStorage;
  std::unique_ptr<RhLootProductionStorage> LootProductionStorage;
  std::unique_ptr<RhWorkerStorage> WorkerStorage;
  std::unique_ptr<RhEnergyProductionStorage> EnergyProductionStorage;
  std::unique_ptr<RhHuntProductionStorage> HuntProductionStorage;
  std::unique_ptr<RhKitchenProductionStorage> KitchenProductionStorage;
  std::unique_ptr<RhEateryProductionStorage> EateryProductionStorage;
  // Declared last so that it is destroyed first, before the stores it refers to.
  std::unique_ptr<RhStorage> Storage;
};

}  // namespace orvik::idle_builder
