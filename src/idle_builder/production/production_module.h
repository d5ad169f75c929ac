// Everything that runs the region's productions: the calculator, slot manager, factories,
// performers and their adapters, the modifier switch and the six lifecycle managers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "idle_builder/production/production_lifecycle.h"
#include "idle_builder/production/production_services.h"
#include "idle_builder/storage/storage_module.h"

namespace orvik::idle_builder {

// One performable step over a performer and a source of productions.
template <class TProduction>
class RhProductionPerformerAdapter final : public IRhPerformable {
 public:
  // The performer is held by reference and must outlive the adapter.
  RhProductionPerformerAdapter(IRhProductionPerformer<TProduction>& performer,
                               std::function<std::vector<TProduction*>()> getProductions,
                               std::function<RhProductionContext()> getContext)
      : _performer(performer),
        _getProductions(std::move(getProductions)),
        _getContext(std::move(getContext)) {}

  // The list and the context are taken once, before the loop, so all productions in a step see the
  // same time and activity. The pointers must stay valid until the loop ends, so a performer must
  // not destroy productions of its own kind meanwhile.
  void Perform() override {
    std::vector<TProduction*> productions = _getProductions();
    RhProductionContext context = _getContext();
    for (TProduction* production : productions) _performer.Perform(*production, context);
  }

 private:
  IRhProductionPerformer<TProduction>& _performer;
  std::function<std::vector<TProduction*>()> _getProductions;
  std::function<RhProductionContext()> _getContext;
};

// Owns the services but not the storages, clock or config. The object must stay at one address,
// because its lambdas and event subscriptions hold a pointer to it.
class RhProductionModule {
 public:
  RhProductionModule();
  ~RhProductionModule();

  // The arguments are kept by pointer or reference, so they must outlive the module's use of them.
  void CreateProductions(RhStorageModule& storageModule, const RhConfig& config, RhGameClock& clock);
  void InitProductions(const RhRegionSave& save, const std::vector<IRhBuilding*>& buildings);
  void SubscribeToBuildings(RhWorldData& worldData);
  void OnDispose(RhWorldData& worldData);
  // Increments before returning, so a region without saved productions starts at id 1 and 0 is not
  // handed out.
  std::int32_t GetNextProductionId() { return ++_productionIdCounter; }
  void OnBuildingLevelUp(IRhBuilding* building, std::int16_t lvl);
  void UpdateContext();
  // Returns a copy; before the first UpdateContext it has time 0, no activity and null storages.
  RhProductionContext GetCurrentContext() const { return _cachedContext; }

  // These accessors dereference their pointers unchecked, so they may be called only after
  // CreateProductions.
  RhModifierProductionAPI& ModifierProductionAPI() { return *_modifierProductionAPI; }
  IRhProductionParameterCalculator& ParameterCalculator() { return *_parameterCalculator; }
  IRhProductionSlotManager& SlotManager() { return *_slotManager; }
  IRhPerformable& LootPerformerAdapter() { return *_lootAdapter; }
  IRhPerformable& KitchenPerformerAdapter() { return *_kitchenAdapter; }
  IRhPerformable& EnergyPerformerAdapter() { return *_energyAdapter; }
  IRhPerformable& EateryPerformerAdapter() { return *_eateryAdapter; }
  IRhPerformable& ModifierPerformerAdapter() { return *_modifierAdapter; }
  RhModifierProductionPerformer& ModifierProductionPerformer() { return *_modifierPerformer; }

 private:
  std::vector<IRhProductionLifecycleManager*> Managers() const;

  // The highest id loaded or handed out so far.
  std::int32_t _productionIdCounter = 0;
  // Borrowed pointers, null until CreateProductions.
  RhGameClock* _clock = nullptr;
  RhLootStorage* _lootStorage = nullptr;
  RhWorkerStorage* _workerStorage = nullptr;
  RhModifierStorage* _modifierStorage = nullptr;
  RhProductionContext _cachedContext;

  // Members are destroyed in reverse order of declaration, so managers and adapters go before the
  // performers, factories and calculator they refer to. Keep a new member below whatever it uses.
  std::unique_ptr<RhProductionParameterCalculator> _parameterCalculator;
  std::unique_ptr<RhProductionSlotManager> _slotManager;
  std::unique_ptr<RhModifierProductionPerformer> _modifierPerformer;
  std::unique_ptr<RhLootProductionFactory> _lootFactory;
  std::unique_ptr<RhKitchenProductionFactory> _kitchenFactory;
  std::unique_ptr<RhHuntProductionFactory> _huntFactory;
  std::unique_ptr<RhEnergyProductionFactory> _energyFactory;
  std::unique_ptr<RhEateryProductionFactory> _eateryFactory;
  std::unique_ptr<RhModifierProductionFactory> _modifierFactory;
  std::unique_ptr<RhLootProductionPerformer> _lootPerformer;
  std::unique_ptr<RhKitchenProductionPerformer> _kitchenPerformer;
  std::unique_ptr<RhEnergyProductionPerformer> _energyPerformer;
  std::unique_ptr<RhEateryProductionPerformer> _eateryPerformer;
  std::unique_ptr<RhHuntProductionPerformer> _huntPerformer;
  std::unique_ptr<RhModifierProductionAPI> _modifierProductionAPI;
  // Held through the interface, so a caller can step any of these kinds without knowing its
  // production type.
  std::unique_ptr<IRhPerformable> _lootAdapter;
  std::unique_ptr<IRhPerformable> _kitchenAdapter;
  std::unique_ptr<IRhPerformable> _energyAdapter;
  std::unique_ptr<IRhPerformable> _eateryAdapter;
  std::unique_ptr<IRhPerformable> _modifierAdapter;
  std::unique_ptr<IRhProductionLifecycleManager> _modifierManager;
  std::unique_ptr<IRhProductionLifecycleManager> _lootManager;
  std::unique_ptr<IRhProductionLifecycleManager> _energyManager;
  std::unique_ptr<IRhProductionLifecycleManager> _huntManager;
  std::unique_ptr<IRhProductionLifecycleManager> _kitchenManager;
  std::unique_ptr<IRhProductionLifecycleManager> _eateryManager;
};

}  // namespace orvik::idle_builder
