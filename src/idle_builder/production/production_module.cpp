/*
 * Builds the region's production services and keeps them in step with the save and with building
 * levels. CreateProductions has to run first, because everything else uses the storages, clock and
 * managers it sets up; it creates objects in dependency order, as later ones are handed references
 * to earlier ones. InitProductions then raises the id counter over the saved ids and lets each
 * manager load the save and look at the buildings. From then on, level-up events reach the
 * managers through SubscribeToBuildings, while the adapters run their performers with the context
 * that UpdateContext last cached.
 */
#include "idle_builder/production/production_module.h"

#include <algorithm>

namespace orvik::idle_builder {
namespace {

// The pointers lead into the save's own vector, so they hold only while that vector lives and
// keeps its size.
template <class T>
std::vector<const T*> All(const std::vector<T>& records) {
  std::vector<const T*> pointers;
  for (const T& record : records) pointers.push_back(&record);
  return pointers;
}

// Gives a kind that saves at most one record the same list form: an absent record yields an empty
// list, a present one a single pointer into the optional itself.
template <class T>
std::vector<const T*> One(const std::optional<T>& record) {
  if (!record) return {};
  return {&*record};
}

}  // namespace

RhProductionModule::RhProductionModule() = default;
RhProductionModule::~RhProductionModule() = default;

void RhProductionModule::CreateProductions(RhStorageModule& storageModule, const RhConfig& config,
                                           RhGameClock& clock) {
  _clock = &clock;
  _lootStorage = &storageModule.Storage->LootStorage();
  _workerStorage = storageModule.WorkerStorage.get();
  _modifierStorage = storageModule.ModifierStorage.get();
  // These references name objects held by the storage module, so the lambdas that capture them
  // below stay valid after this function returns.
  RhModifierStorage& modifiers = *storageModule.ModifierStorage;
  RhModifierProductionStorage& modifierProds = *storageModule.ModifierProductionStorage;
  RhLootProductionStorage& lootProds = *storageModule.LootProductionStorage;
  RhKitchenProductionStorage& kitchenProds = *storageModule.KitchenProductionStorage;
  RhEnergyProductionStorage& energyProds = *storageModule.EnergyProductionStorage;
  RhEateryProductionStorage& eateryProds = *storageModule.EateryProductionStorage;
  RhHuntProductionStorage& huntProds = *storageModule.HuntProductionStorage;

  // The calculator comes before the factories, the energy performer and the managers, which all
  // receive a reference to it.
  _parameterCalculator = std::make_unique<RhProductionParameterCalculator>(config, modifiers);
  _slotManager = std::make_unique<RhProductionSlotManager>();
  _modifierPerformer =
      std::make_unique<RhModifierProductionPerformer>(modifierProds, modifiers, *_lootStorage);
  _lootFactory = std::make_unique<RhLootProductionFactory>(config, *_parameterCalculator);
  _kitchenFactory = std::make_unique<RhKitchenProductionFactory>(config, *_parameterCalculator);
  _huntFactory = std::make_unique<RhHuntProductionFactory>(config, *_parameterCalculator);
  _energyFactory = std::make_unique<RhEnergyProductionFactory>(*_parameterCalculator);
  _eateryFactory = std::make_unique<RhEateryProductionFactory>(*_parameterCalculator);
  _modifierFactory = std::make_unique<RhModifierProductionFactory>(config);
  _lootPerformer = std::make_unique<RhLootProductionPerformer>(
      *_lootStorage, *_workerStorage,
      [&lootProds](std::int32_t prodId, std::int32_t slot) { lootProds.NotifyProdSlotStarted(prodId, slot); },
      [&lootProds](std::int32_t prodId, std::int32_t slot) { lootProds.NotifyProdSlotPaused(prodId, slot); });
  // Kitchen callbacks carry only a slot index, whereas the loot ones above also need the
  // production id to say whose slot changed.
  _kitchenPerformer = std::make_unique<RhKitchenProductionPerformer>(
      *_lootStorage, *_workerStorage,
      [&kitchenProds](std::int32_t slot) { kitchenProds.NotifyProdSlotStarted(slot); },
      [&kitchenProds](std::int32_t slot) { kitchenProds.NotifyProdSlotPaused(slot); });
  _energyPerformer =
      std::make_unique<RhEnergyProductionPerformer>(*_workerStorage, clock, *_parameterCalculator);
  _eateryPerformer =
      std::make_unique<RhEateryProductionPerformer>(eateryProds, *_workerStorage, config, clock);
  // The hunt performer gets no adapter below: it works from the events it subscribes to in its
  // constructor.
  _huntPerformer = std::make_unique<RhHuntProductionPerformer>(*_lootStorage, huntProds, clock);
  _modifierProductionAPI =
      std::make_unique<RhModifierProductionAPI>(modifierProds, *_modifierPerformer, modifiers);

  // The context and the production lists are fetched anew at each Perform, so productions added or
  // removed later are picked up without rebuilding the adapters.
  auto context = [this] { return GetCurrentContext(); };
  _lootAdapter = std::make_unique<RhProductionPerformerAdapter<RhLootProduction>>(
      *_lootPerformer, [&lootProds] { return lootProds.Productions(); }, context);
  _kitchenAdapter = std::make_unique<RhProductionPerformerAdapter<RhKitchenProduction>>(
      *_kitchenPerformer, [&kitchenProds] { return kitchenProds.Productions(); }, context);
  _energyAdapter = std::make_unique<RhProductionPerformerAdapter<RhEnergyProduction>>(
      *_energyPerformer, [&energyProds] { return energyProds.Productions(); }, context);
  _eateryAdapter = std::make_unique<RhProductionPerformerAdapter<RhEateryProduction>>(
      *_eateryPerformer, [&eateryProds] { return eateryProds.Productions(); }, context);
  _modifierAdapter = std::make_unique<RhProductionPerformerAdapter<RhModifierProduction>>(
      *_modifierPerformer, [&modifierProds] { return modifierProds.Productions(); }, context);

  // A modifier production that a level switches to another row takes the new row's rates at
  // the slot count it had, and the old row's modifier leaves with it.
  auto switchModifierRow = [&config, &modifiers](RhModifierProduction& production, std::int64_t oldConfigId) {
    // The performer keys a modifier by the production's current config id, which is already the
    // new one here. Without this removal nothing in the later steps would reach the old key, and
    // both bonuses would count.
    modifiers.Remove({RhModifierSourceType::Production, oldConfigId});
    const RhProductionConfig& row = config.Production(production.ConfigId());
    // Later slot changes recalculate from the stored Config, so leaving the old row here would
    // bring its rates back.
    production.Config = row;
    production.Target = RhModifierProductionFactory::ProdResultIdToTarget(
        row.Output->empty() ? 0 : row.Output->front().first);
    // The slot count is read from the old parameters before they are replaced. With 2 active
    // slots, a new row that needs 30 loot per 10 seconds and yields 5 gives a cost of 6 per second
    // and an output of 10.
    production.SetExactParams(RhModifierProductionPerformer::CalculateExactParams(
        row.Id, production.ExactParams().ActiveSlots, row));
  };
  // Only this manager receives a row-switch callback; the others are built without one.
  _modifierManager = std::make_unique<
      RhProductionLifecycleManager<RhModifierProductionFactory, RhModifierProductionStorage>>(
      RhProductionType::Center, *_modifierFactory, *_parameterCalculator, modifierProds, config, modifiers,
      [](const RhRegionSave& save) { return All(save.ModifierProductions); }, switchModifierRow);
  _lootManager =
      std::make_unique<RhProductionLifecycleManager<RhLootProductionFactory, RhLootProductionStorage>>(
          RhProductionType::Base, *_lootFactory, *_parameterCalculator, lootProds, config, modifiers,
          [](const RhRegionSave& save) { return All(save.LootProductions); });
  _energyManager =
      std::make_unique<RhProductionLifecycleManager<RhEnergyProductionFactory, RhEnergyProductionStorage>>(
          RhProductionType::House, *_energyFactory, *_parameterCalculator, energyProds, config, modifiers,
          [](const RhRegionSave& save) { return All(save.EnergyProds); });
  _huntManager =
      std::make_unique<RhProductionLifecycleManager<RhHuntProductionFactory, RhHuntProductionStorage>>(
          RhProductionType::Hunting, *_huntFactory, *_parameterCalculator, huntProds, config, modifiers,
          [](const RhRegionSave& save) { return One(save.HuntProd); });
  _kitchenManager =
      std::make_unique<RhProductionLifecycleManager<RhKitchenProductionFactory, RhKitchenProductionStorage>>(
          RhProductionType::Kitchen, *_kitchenFactory, *_parameterCalculator, kitchenProds, config, modifiers,
          [](const RhRegionSave& save) { return One(save.KitchenProd); });
  _eateryManager =
      std::make_unique<RhProductionLifecycleManager<RhEateryProductionFactory, RhEateryProductionStorage>>(
          RhProductionType::Eatery, *_eateryFactory, *_parameterCalculator, eateryProds, config, modifiers,
          [](const RhRegionSave& save) { return One(save.EateryProd); });
  // All managers draw from one counter, so an id is unique across kinds and not just within one.
  for (IRhProductionLifecycleManager* manager : Managers())
    manager->SetIdFunc([this] { return GetNextProductionId(); });
}

// The order of this list is the order in which managers load and update. The module keeps
// ownership of the pointers, which are null until CreateProductions has run.
std::vector<IRhProductionLifecycleManager*> RhProductionModule::Managers() const {
  return {_modifierManager.get(), _lootManager.get(),    _energyManager.get(),
          _huntManager.get(),     _kitchenManager.get(), _eateryManager.get()};
}

void RhProductionModule::InitProductions(const RhRegionSave& save,
                                         const std::vector<IRhBuilding*>& buildings) {
  // Starting from zero and taking the highest saved id keeps new ids clear of loaded ones: saved
  // ids 3, 7 and 5 leave the counter at 7, so the next production gets 8.
  _productionIdCounter = 0;
  auto raise = [this](const RhProductionBaseSave& record) {
    _productionIdCounter = std::max(_productionIdCounter, record.Id);
  };
  for (const auto& record : save.EnergyProds) raise(record);
  for (const auto& record : save.LootProductions) raise(record);
  for (const auto& record : save.ModifierProductions) raise(record);
  if (save.HuntProd) raise(*save.HuntProd);
  if (save.EateryProd) raise(*save.EateryProd);
  if (save.KitchenProd) raise(*save.KitchenProd);
  // This must follow the counter scan, since a manager may ask for new ids while it updates
  // buildings. Each manager loads its saved records before it sees the buildings.
  for (IRhProductionLifecycleManager* manager : Managers()) {
    manager->Init(save);
    for (IRhBuilding* building : buildings) manager->UpdateBuildingProductions(*building);
  }
}

// Covers the buildings that exist at the time of the call.
void RhProductionModule::SubscribeToBuildings(RhWorldData& worldData) {
  for (IRhBuilding* building : worldData.AllBuildings()) {
    building->LvlUpEnded().Add(this, &RhProductionModule::OnBuildingLevelUp);
  }
}

// The subscriptions hold a pointer to this module, so they have to go before it is destroyed. The
// managers and performers themselves stay alive here.
void RhProductionModule::OnDispose(RhWorldData& worldData) {
  for (IRhBuilding* building : worldData.AllBuildings()) {
    building->LvlUpEnded().Remove(this, &RhProductionModule::OnBuildingLevelUp);
  }
  _productionIdCounter = 0;
}

// The new level is not passed on; every manager gets the building itself.
void RhProductionModule::OnBuildingLevelUp(IRhBuilding* building, std::int16_t) {
  for (IRhProductionLifecycleManager* manager : Managers()) manager->UpdateBuildingProductions(*building);
}

// Time and activity stay frozen until the next call, so adapters run between two calls all work
// with the same moment.
void RhProductionModule::UpdateContext() {
  _cachedContext = RhProductionContext{_clock->RealTime(), _clock->Activity(), _lootStorage, _workerStorage};
}

}  // namespace orvik::idle_builder
