/*
 * Builds the core's objects, loads a region into them and advances them through game time. The
 * container makes the storages first, then the productions and systems that work on them, and
 * hands the cycle two lists of performables. Each pass of the cycle moves the shared clock to the
 * next stop, refreshes the production context and runs those lists against the new time. The
 * facade forwards to the container, so a host calls Inject, then SetSave, then Perform as time
 * passes, and Dispose last.
 */
#include "idle_builder/facade/core_facade.h"

#include <cmath>
#include <stdexcept>

namespace orvik::idle_builder {

// Covers the passed time in as many steps as there are stops on the way, so a long pause is
// simulated stop by stop and not in one jump. A negative value puts the target behind the clock,
// and the loop does not run.
void RhCoreCycle::Perform(float passedRealtime) {
  if (!std::isfinite(passedRealtime)) return;
  double scale = _constsTbl.GameTimeScale;
  // With a scale of 60, half a real second puts the target 30 game seconds ahead.
  RhSpan target =
      rh_time::Add(_gameClock.GameTime(), rh_time::FromSeconds(scale * static_cast<double>(passedRealtime)));
  while (target > _gameClock.GameTime()) {
    // The step is an absolute game time, not a duration. It equals the current time when a
    // temperature change is overdue; the temperature system then runs among the frame performables
    // before the next step is chosen.
    RhSpan step = GetStepTime(target);
    RhTimeUpdate update = _gameClock.UpdateTime(step);
    _productionModule.UpdateContext();
    // This group runs only on a step that reaches a real second, and before the frame group, which
    // runs on every step and so sees what this one changed.
    if (update.RealSecondReached) {
      for (IRhPerformable* performable : _realtimePerformables) performable->Perform();
    }
    for (IRhPerformable* performable : _framePerformables) performable->Perform();
    // Weather is tried on the hour and after both groups, so the performables of this step have
    // already run when it may change.
    if (update.MinuteReached && update.HourReached) _weatherSystem.TryChange();
  }
}

// Takes the earliest of the target, the clock's next stop and the next temperature change. With
// the clock at 50, the target at 100, the next stop at 60 and a temperature change at 55, the
// result is 55; a change at 45 gives 50.
RhSpan RhCoreCycle::GetStepTime(RhSpan target) const {
  RhSpan next = _gameClock.GetNextImportantTimeChange();
  RhSpan step = next < target ? next : target;
  RhSpan temperature = _temperatureSystem.NextAffectingChange();
  if (temperature < step) step = temperature;
  // A temperature change already behind the clock is recomputed at the current time.
  if (step < _gameClock.GameTime()) step = _gameClock.GameTime();
  return step;
}

// CreateStorages must have run on the storage module, because its pointers are dereferenced here.
void RhSystemsModule::CreateSystems(RhStorageModule& storageModule, const RhConfig& config,
                                    RhGameClock& clock, RhWorldData& worldData, bool useInteralWorkerMover) {
  const RhConstsTbl& consts = config.ConstsTbl();
  TemperatureSystem = std::make_unique<RhTemperatureSystem>(clock, *storageModule.ModifierStorage, worldData);
  BuildingUpgradeSystem = std::make_unique<RhBuildingUpgradeSystem>(
      worldData, clock, storageModule.Storage->LootStorage(), consts);
  WorkerSpawnSystem = std::make_unique<RhWorkerSpawnSystem>(*storageModule.WorkerStorage, clock,
                                                            *storageModule.EnergyProductionStorage, consts);
  WorkerTargetProductionChanger = std::make_unique<RhWorkerTargetProductionChanger>(
      *storageModule.WorkerStorage, clock, *storageModule.Storage, config);
  // Without the internal mover this pointer stays null, so users of it have to test it first.
  if (useInteralWorkerMover) {
    WorkerArrivalSystem = std::make_unique<RhWorkerArrivalSystem>(*storageModule.WorkerStorage, clock);
  }
  WorkerEnergyConsumptionSystem =
      std::make_unique<RhWorkerEnergyConsumptionSystem>(*storageModule.WorkerStorage, clock, consts);
  WorkerSatietyConsumptionSystem =
      std::make_unique<RhWorkerSatietyConsumptionSystem>(*storageModule.WorkerStorage, clock, consts);
}

// Members are destroyed in reverse order of declaration, the save initializer first and the clock
// last. The furniture controller's destructor still reaches into the buildings, so it has to stay
// declared after the world data.
RhCoreContainer::~RhCoreContainer() = default;

// SetConfig must come first, since the configuration pointer is dereferenced at once.
void RhCoreContainer::Inject(IRhWeatherSystem& weatherSystem, bool useInteralWorkerMover) {
  const RhConfig& config = *_config;
  _weatherSystem = &weatherSystem;
  _useInteralWorkerMover = useInteralWorkerMover;
  _clock = std::make_unique<RhGameClock>(config.ConstsTbl().GameTimeScale);
  _worldData = std::make_unique<RhWorldData>();
  _storageModule = std::make_unique<RhStorageModule>();
  _productionModule = std::make_unique<RhProductionModule>();
  _systemsModule = std::make_unique<RhSystemsModule>();
  // Both later calls read the storage pointers, so the storages have to be created before them.
  _storageModule->CreateStorages();
  _productionModule->CreateProductions(*_storageModule, config, *_clock);
  _systemsModule->CreateSystems(*_storageModule, config, *_clock, *_worldData, useInteralWorkerMover);
  RhStorage& storage = *_storageModule->Storage;
  _furnBonusController =
      std::make_unique<RhFurnitureBonusController>(config, *_storageModule->ModifierStorage, storage);
  _workerProductionsController =
      std::make_unique<RhWorkerProductionsController>(*_storageModule->WorkerStorage, storage);
  weatherSystem.Inject(*_clock, *_worldData, config.WeatherTbl(), *_storageModule->ModifierStorage);

  std::vector<IRhPerformable*> realtime;
  // The order of this list is the order of execution: arrivals are handled before productions,
  // spawning and consumption.
  if (_systemsModule->WorkerArrivalSystem) realtime.push_back(_systemsModule->WorkerArrivalSystem.get());
  realtime.push_back(&_productionModule->ModifierPerformerAdapter());
  realtime.push_back(&_productionModule->EnergyPerformerAdapter());
  realtime.push_back(&_productionModule->EateryPerformerAdapter());
  realtime.push_back(_systemsModule->WorkerSpawnSystem.get());
  realtime.push_back(_systemsModule->WorkerEnergyConsumptionSystem.get());
  realtime.push_back(_systemsModule->WorkerSatietyConsumptionSystem.get());
  std::vector<IRhPerformable*> frame{
      &_productionModule->LootPerformerAdapter(), &_productionModule->KitchenPerformerAdapter(),
      _systemsModule->TemperatureSystem.get(), _systemsModule->BuildingUpgradeSystem.get()};
  // The cycle gets plain pointers and references; the modules keep ownership and have to outlive
  // it.
  _cycle = std::make_unique<RhCoreCycle>(
      *_clock, *_systemsModule->WorkerTargetProductionChanger, config.ConstsTbl(), weatherSystem,
      *_systemsModule->TemperatureSystem, std::move(realtime), std::move(frame), *_productionModule);
  _queries =
      std::make_unique<RhCoreQueryService>(config, *_storageModule->ModifierStorage, storage.LootStorage(),
                                           *_storageModule->WorkerStorage, storage, *_worldData);
  _model = std::make_unique<RhModel>(*_clock, *_worldData, storage, *_queries);
  _coreEvents = std::make_unique<RhCoreEvents>(storage, *_clock, *_worldData);
  // A slot bonus from furniture reaches the core's events through this link, which carries the
  // production id.
  _furnBonusController->SlotCountChanged().Add(_coreEvents.get(),
                                               &RhCoreEvents::OnProductionSlotCountChanged);
  _checker = std::make_unique<RhUpdRequirementsChecker>(*_worldData, storage.LootStorage(), config);
  _actionController = std::make_unique<RhUserActionController>(
      storage.LootStorage(), *_worldData, config, *_systemsModule->BuildingUpgradeSystem,
      _productionModule->ModifierProductionAPI(), *_storageModule->WorkerStorage,
      *_workerProductionsController, *_checker, _productionModule->SlotManager(), storage);
  _saveInitializer = std::make_unique<RhSaveInitializer>(
      config, *_clock, *_worldData, *_systemsModule->TemperatureSystem, *_storageModule->ModifierStorage,
      *_storageModule->WorkerStorage, *_productionModule, *_furnBonusController, weatherSystem, storage);
}

void RhCoreContainer::SetSave(const RhRegionSave& save) {
  // The stores take each id once, so a second region would be half loaded over the first.
  if (_loaded) throw RhSaveError("region save: the core already holds a region");
  _saveInitializer->InitializeFromSave(save);
  // Set only after the load returns, so a record refused with an exception leaves the core able to
  // take another.
  _loaded = true;
  if (_systemsModule->WorkerArrivalSystem) _systemsModule->WorkerArrivalSystem->InitFromSave();
  // The building list is read once, so this has to follow the load.
  _coreEvents->SubscribeToBuildings(_worldData->AllBuildings());
}

void RhCoreContainer::OnDispose() {
  // The events object is created after the production module, so one test covers both; null means
  // Inject has not got that far.
  if (!_coreEvents) return;
  _coreEvents->Dispose();
  _productionModule->OnDispose(*_worldData);
}

void RhCoreFacade::Inject(const RhConfig& config, IRhWeatherSystem& weatherSystem,
                          bool useInteralWorkerMover) {
  _container->SetConfig(config);
  _container->Inject(weatherSystem, useInteralWorkerMover);
}

// A second call does nothing. The other methods go straight through the container pointer, so none
// of them may be called after this.
void RhCoreFacade::Dispose() {
  if (!_container) return;
  _container->OnDispose();
  _container.reset();
}

}  // namespace orvik::idle_builder
