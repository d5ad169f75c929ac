// Every change of the core that a host needs to redraw, gathered under one catalogue.
#pragma once

#include <vector>

#include "idle_builder/furniture/furniture_bonus.h"
#include "idle_builder/storage/storage_module.h"

namespace orvik::idle_builder {

// What a host sees of the core's changes. The accessors return the events by reference, so a host
// adds and removes its handlers on them directly and needs no knowledge of the storages, clock or
// world data behind them.
class IRhCoreEvents {
 public:
  virtual ~IRhCoreEvents() = default;
  virtual RhEvent<RhWorker*>& WorkerAdded() = 0;
  virtual RhEvent<RhWorker*>& WorkerRemoved() = 0;
  virtual RhEvent<>& EnergyUpdated() = 0;
  virtual RhEvent<>& SatietyUpdated() = 0;
  virtual RhEvent<RhWorker*>& TargetProductionChanged() = 0;
  // Carries the base type, because loot, hunt, kitchen, energy, eatery and modifier productions
  // are all announced through this one event.
  virtual RhEvent<IRhProduction*>& ProductionAdded() = 0;
  virtual RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotStarted() = 0;
  virtual RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotPaused() = 0;
  // Names the production concerned, unlike the next event, which has no arguments and leaves a
  // listener to read the new state itself.
  virtual RhEvent<IRhSlottedProduction*, std::int32_t>& AssignedWorkersChanged() = 0;
  virtual RhEvent<>& ProdsAssignedWorkersChanged() = 0;
  // Relayed from the modifier storage, while ModifierProductionChanged comes from each tracked
  // production's own change event.
  virtual RhEvent<RhModifierProduction*>& ModifierProductionActiveSlotsChanged() = 0;
  virtual RhEvent<RhModifierProduction*>& ModifierProductionChanged() = 0;
  virtual RhEvent<std::int32_t>& ProductionSlotCountChanged() = 0;
  virtual RhEvent<>& TotalWorkplaceCountChanged() = 0;
  virtual RhEvent<IRhBuilding*>& BuildingLvlUpStarted() = 0;
  virtual RhEvent<IRhBuilding*, std::int16_t>& BuildingLvlUpEnded() = 0;
  virtual RhEvent<IRhBuilding*, std::uint8_t, std::int16_t>& BuildingFurnitureUpgraded() = 0;
  virtual RhEvent<std::int64_t>& LootChanged() = 0;
  virtual RhEvent<RhSpan>& GameMinuteChanged() = 0;
  // The old activity comes first, then the new one. Both have the same type, so swapped arguments
  // would compile unnoticed.
  virtual RhEvent<RhActivityType, RhActivityType>& ActivityChanged() = 0;
  virtual RhEvent<float>& TemperatureChanged() = 0;
  virtual RhEvent<std::int32_t>& WeatherChanged() = 0;
};

// Owns one event per accessor and raises it from the matching On… handler. To add an event,
// declare it in the interface, then add the accessor, the handler and the field here, and attach
// the handler in Please or, for a source that comes and goes, where that source is tracked.
class RhCoreEvents final : public IRhCoreEvents {
 public:
  // Attaches at once, so all three arguments must be ready to take handlers. They are kept as
  // pointers and must outlive this object or an earlier Dispose.
  RhCoreEvents(RhStorage& storage, IRhGameClock& clock, IRhWorldData& worldData);
  // The sources hold handlers bound to this object; without the detaching they would later call
  // into a destroyed one.
  ~RhCoreEvents() override { Dispose(); }

  RhEvent<RhWorker*>& WorkerAdded() override { return _workerAdded; }
  RhEvent<RhWorker*>& WorkerRemoved() override { return _workerRemoved; }
  RhEvent<>& EnergyUpdated() override { return _energyUpdated; }
  RhEvent<>& SatietyUpdated() override { return _satietyUpdated; }
  RhEvent<RhWorker*>& TargetProductionChanged() override { return _targetProductionChanged; }
  RhEvent<IRhProduction*>& ProductionAdded() override { return _productionAdded; }
  RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotStarted() override { return _prodSlotStarted; }
  RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotPaused() override { return _prodSlotPaused; }
  RhEvent<IRhSlottedProduction*, std::int32_t>& AssignedWorkersChanged() override {
    return _assignedWorkersChanged;
  }
  RhEvent<>& ProdsAssignedWorkersChanged() override { return _prodsAssignedWorkersChanged; }
  RhEvent<RhModifierProduction*>& ModifierProductionActiveSlotsChanged() override {
    return _activeSlotsChanged;
  }
  RhEvent<RhModifierProduction*>& ModifierProductionChanged() override { return _modifierProductionChanged; }
  RhEvent<std::int32_t>& ProductionSlotCountChanged() override { return _productionSlotCountChanged; }
  RhEvent<>& TotalWorkplaceCountChanged() override { return _totalWorkplaceCountChanged; }
  RhEvent<IRhBuilding*>& BuildingLvlUpStarted() override { return _buildingLvlUpStarted; }
  RhEvent<IRhBuilding*, std::int16_t>& BuildingLvlUpEnded() override { return _buildingLvlUpEnded; }
  RhEvent<IRhBuilding*, std::uint8_t, std::int16_t>& BuildingFurnitureUpgraded() override {
    return _buildingFurnitureUpgraded;
  }
  RhEvent<std::int64_t>& LootChanged() override { return _lootChanged; }
  RhEvent<RhSpan>& GameMinuteChanged() override { return _gameMinuteChanged; }
  RhEvent<RhActivityType, RhActivityType>& ActivityChanged() override { return _activityChanged; }
  RhEvent<float>& TemperatureChanged() override { return _temperatureChanged; }
  RhEvent<std::int32_t>& WeatherChanged() override { return _weatherChanged; }

  // Separate from the constructor, which is given no buildings. Their events are relayed only
  // after this call.
  void SubscribeToBuildings(const std::vector<IRhBuilding*>& buildings);
  // Detaches from all sources and may be called more than once. Handlers that hosts put on the
  // relay's own events stay in place, but the sources no longer trigger them.
  void Dispose();

  // The handlers from here on mostly pass their arguments straight through. They run inside the
  // source's own raise, so a host's handler finishes before the source carries on.
  void OnWorkerAdded(RhWorker* worker) { _workerAdded.Raise(worker); }
  void OnWorkerRemoved(RhWorker* worker) { _workerRemoved.Raise(worker); }
  void OnEnergyUpdated() { _energyUpdated.Raise(); }
  void OnSatietyUpdated() { _satietyUpdated.Raise(); }
  void OnTargetProductionChanged(RhWorker* worker) { _targetProductionChanged.Raise(worker); }
  void OnLootChanged(std::int64_t loot) { _lootChanged.Raise(loot); }
  void OnProdsAssignedWorkersChanged() { _prodsAssignedWorkersChanged.Raise(); }
  void OnProdSlotStarted(RhSlotProductionStateChangeEvtParams params) { _prodSlotStarted.Raise(params); }
  void OnProdSlotPaused(RhSlotProductionStateChangeEvtParams params) { _prodSlotPaused.Raise(params); }
  void OnAssignedWorkersChanged(IRhSlottedProduction* production, std::int32_t worker) {
    _assignedWorkersChanged.Raise(production, worker);
  }
  // Serves the five storages whose productions need no tracking; modifier productions go through
  // OnModifierProdAdded instead, which raises the same event.
  void OnProductionAdded(IRhProduction* production) { _productionAdded.Raise(production); }
  void OnModifierProdAdded(RhModifierProduction* production);
  // Only ends the tracking: the catalogue has no event for a removed production.
  void OnModifierProdRemoved(RhModifierProduction* production);
  void OnModifierProductionActiveSlotsChanged(RhModifierProduction* production) {
    _activeSlotsChanged.Raise(production);
  }
  // Attached to each modifier production separately, not to its storage, which is why those
  // productions are tracked.
  void OnModifierProductionChanged(RhModifierProduction* production) {
    _modifierProductionChanged.Raise(production);
  }
  void OnProductionSlotCountChanged(std::int32_t production) {
    _productionSlotCountChanged.Raise(production);
  }
  void OnTotalWorkplaceCountChanged() { _totalWorkplaceCountChanged.Raise(); }
  void OnBuildingLvlUpStarted(IRhBuilding* building) { _buildingLvlUpStarted.Raise(building); }
  void OnBuildingLvlUpEnded(IRhBuilding* building, std::int16_t level) {
    _buildingLvlUpEnded.Raise(building, level);
  }
  void OnBuildingFurnitureUpgraded(IRhBuilding* building, std::uint8_t index, std::int16_t previous) {
    _buildingFurnitureUpgraded.Raise(building, index, previous);
  }
  void OnGameMinuteChanged(RhSpan time) { _gameMinuteChanged.Raise(time); }
  void OnActivityChanged(RhActivityType old, RhActivityType now) { _activityChanged.Raise(old, now); }
  void OnTemperatureChanged(float t) { _temperatureChanged.Raise(t); }
  void OnWeatherChanged(std::int32_t id) { _weatherChanged.Raise(id); }

 private:
  // Records the direction in _subscribed and covers only the fixed sources, not buildings or
  // single modifier productions.
  void Please(bool subscribe);

  // The events live inside the relay, so a reference from an accessor is valid only as long as the
  // relay is.
  RhEvent<RhWorker*> _workerAdded;
  RhEvent<RhWorker*> _workerRemoved;
  RhEvent<> _energyUpdated;
  RhEvent<> _satietyUpdated;
  RhEvent<RhWorker*> _targetProductionChanged;
  RhEvent<IRhProduction*> _productionAdded;
  RhEvent<RhSlotProductionStateChangeEvtParams> _prodSlotStarted;
  RhEvent<RhSlotProductionStateChangeEvtParams> _prodSlotPaused;
  RhEvent<IRhSlottedProduction*, std::int32_t> _assignedWorkersChanged;
  RhEvent<> _prodsAssignedWorkersChanged;
  RhEvent<RhModifierProduction*> _activeSlotsChanged;
  RhEvent<RhModifierProduction*> _modifierProductionChanged;
  RhEvent<std::int32_t> _productionSlotCountChanged;
  RhEvent<> _totalWorkplaceCountChanged;
  RhEvent<IRhBuilding*> _buildingLvlUpStarted;
  RhEvent<IRhBuilding*, std::int16_t> _buildingLvlUpEnded;
  RhEvent<IRhBuilding*, std::uint8_t, std::int16_t> _buildingFurnitureUpgraded;
  RhEvent<std::int64_t> _lootChanged;
  RhEvent<RhSpan> _gameMinuteChanged;
  RhEvent<RhActivityType, RhActivityType> _activityChanged;
  RhEvent<float> _temperatureChanged;
  RhEvent<std::int32_t> _weatherChanged;

  // Not owned. Set before the constructor body runs, because Please uses all three straight away,
  // and used again when detaching.
  RhStorage* _storage;
  IRhGameClock* _clock;
  IRhWorldData* _worldData;
  // Holds the productions whose change event has our handler: one enters as it is attached and
  // leaves as it is detached.
  std::vector<RhModifierProduction*> _trackedModifierProds;
  // Buildings leave this list only in Dispose, so each must stay alive until then.
  std::vector<IRhBuilding*> _trackedBuildings;
  // True between the constructor's Please(true) and the first Dispose.
  bool _subscribed = false;
};

}  // namespace orvik::idle_builder
