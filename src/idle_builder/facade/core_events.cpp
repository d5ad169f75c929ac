/*
 * Relays events of the storages, the clock and the world data to the relay's own events, which
 * hosts listen to. The constructor attaches to the fixed sources, while buildings are attached by
 * a separate call and each modifier production when its storage announces it. Those two kinds are
 * remembered in lists so that Dispose can detach from them. The sources must therefore still be
 * alive when Dispose runs.
 */
#include "idle_builder/facade/core_events.h"

#include <algorithm>

namespace orvik::idle_builder {

RhCoreEvents::RhCoreEvents(RhStorage& storage, IRhGameClock& clock, IRhWorldData& worldData)
    : _storage(&storage), _clock(&clock), _worldData(&worldData) {
  Please(true);
}

// One list of sources serves both directions: true attaches and false detaches. A source added
// here is thus released as well, without a second list to keep in step.
void RhCoreEvents::Please(bool on) {
  _subscribed = on;
  RhWorkerStorage& workers = _storage->WorkerStorage();
  workers.WorkerAdded().Please(on, this, &RhCoreEvents::OnWorkerAdded);
  workers.WorkerRemoved().Please(on, this, &RhCoreEvents::OnWorkerRemoved);
  workers.EnergyUpdated().Please(on, this, &RhCoreEvents::OnEnergyUpdated);
  workers.TargetProductionChanged().Please(on, this, &RhCoreEvents::OnTargetProductionChanged);
  workers.SatietyUpdated().Please(on, this, &RhCoreEvents::OnSatietyUpdated);
  _storage->LootStorage().LootChanged().Please(on, this, &RhCoreEvents::OnLootChanged);
  _storage->ProdsAssignedWorkersChanged().Please(on, this, &RhCoreEvents::OnProdsAssignedWorkersChanged);
  // The walk is repeated when detaching, so the storage has to return the same set then, or a
  // handler would stay behind.
  for (IRhSlottedProductionStorage* slotted : _storage->GetAllSlottedProductionStorage()) {
    slotted->ProdSlotStarted().Please(on, this, &RhCoreEvents::OnProdSlotStarted);
    slotted->ProdSlotPaused().Please(on, this, &RhCoreEvents::OnProdSlotPaused);
    slotted->AssignedWorkersChanged().Please(on, this, &RhCoreEvents::OnAssignedWorkersChanged);
  }
  // These events carry pointers to derived types, while the handler takes the base pointer. The
  // explicit Handler type makes the one method fit each of them.
  _storage->LootProdStorage().ProductionAdded().Please(
      on, generic::Handler<RhLootProduction*>(this, &RhCoreEvents::OnProductionAdded));
  _storage->HuntProdStorage().ProductionAdded().Please(
      on, generic::Handler<RhHuntProduction*>(this, &RhCoreEvents::OnProductionAdded));
  _storage->KitchenProdStorage().ProductionAdded().Please(
      on, generic::Handler<RhKitchenProduction*>(this, &RhCoreEvents::OnProductionAdded));
  _storage->EnergyProdStorage().ProductionAdded().Please(
      on, generic::Handler<RhEnergyProduction*>(this, &RhCoreEvents::OnProductionAdded));
  _storage->EateryProdStorage().ProductionAdded().Please(
      on, generic::Handler<RhEateryProduction*>(this, &RhCoreEvents::OnProductionAdded));
  RhModifierProductionStorage& modifiers = _storage->ModifierProdStorage();
  modifiers.ProductionAdded().Please(on, this, &RhCoreEvents::OnModifierProdAdded);
  modifiers.ProductionRemoved().Please(on, this, &RhCoreEvents::OnModifierProdRemoved);
  modifiers.ActiveSlotsChanged().Please(on, this, &RhCoreEvents::OnModifierProductionActiveSlotsChanged);
  _storage->EnergyProdStorage().TotalWorkplaceCountChanged().Please(
      on, this, &RhCoreEvents::OnTotalWorkplaceCountChanged);
  _clock->GameMinuteChanged().Please(on, this, &RhCoreEvents::OnGameMinuteChanged);
  _clock->ActivityChanged().Please(on, this, &RhCoreEvents::OnActivityChanged);
  _worldData->TemperatureChanged().Please(on, this, &RhCoreEvents::OnTemperatureChanged);
  _worldData->WeatherChanged().Please(on, this, &RhCoreEvents::OnWeatherChanged);
}

// Attaches to the production before announcing it, so a change that a listener makes during the
// announcement is relayed too.
void RhCoreEvents::OnModifierProdAdded(RhModifierProduction* production) {
  production->OnChange().Add(this, &RhCoreEvents::OnModifierProductionChanged);
  _trackedModifierProds.push_back(production);
  _productionAdded.Raise(production);
}

void RhCoreEvents::OnModifierProdRemoved(RhModifierProduction* production) {
  production->OnChange().Remove(this, &RhCoreEvents::OnModifierProductionChanged);
  // Forgets the production, so that Dispose does not touch a pointer that may be gone by then.
  std::erase(_trackedModifierProds, production);
}

// Adds to the buildings already tracked and does not filter duplicates, so pass each building
// once.
void RhCoreEvents::SubscribeToBuildings(const std::vector<IRhBuilding*>& buildings) {
  for (IRhBuilding* building : buildings) {
    building->LvlUpStarted().Add(this, &RhCoreEvents::OnBuildingLvlUpStarted);
    building->LvlUpEnded().Add(this, &RhCoreEvents::OnBuildingLvlUpEnded);
    building->FurnitureUpgraded().Add(this, &RhCoreEvents::OnBuildingFurnitureUpgraded);
    _trackedBuildings.push_back(building);
  }
}

void RhCoreEvents::Dispose() {
  // The flag makes a repeated call harmless, such as an explicit Dispose followed by the
  // destructor. The lists below are handled outside it and are emptied for the same reason.
  if (_subscribed) Please(false);
  for (IRhBuilding* building : _trackedBuildings) {
    building->LvlUpStarted().Remove(this, &RhCoreEvents::OnBuildingLvlUpStarted);
    building->LvlUpEnded().Remove(this, &RhCoreEvents::OnBuildingLvlUpEnded);
    building->FurnitureUpgraded().Remove(this, &RhCoreEvents::OnBuildingFurnitureUpgraded);
  }
  _trackedBuildings.clear();
  for (RhModifierProduction* production : _trackedModifierProds) {
    production->OnChange().Remove(this, &RhCoreEvents::OnModifierProductionChanged);
  }
  _trackedModifierProds.clear();
}

}  // namespace orvik::idle_builder
