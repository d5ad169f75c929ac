// The builder core's only entry point: a host injects the configuration, sets a region save,
// steps it with the real seconds that pass, applies the player's actions and reads the model.
#pragma once

#include <memory>
#include <vector>

#include "generic/time/date_time.h"
#include "idle_builder/actions/user_actions.h"
#include "idle_builder/facade/core_events.h"
#include "idle_builder/facade/core_model.h"
#include "idle_builder/save/save_codec.h"

namespace orvik::idle_builder {

// Turns real seconds into game-time steps that end at every game minute, real second and
// temperature change, and runs the performables at them.
class RhCoreCycle {
 public:
  RhCoreCycle(RhGameClock& gameClock, RhWorkerTargetProductionChanger& workerMoveSystem,
              const RhConstsTbl& constsTbl, IRhWeatherSystem& weatherSystem,
              RhTemperatureSystem& temperatureSystem, std::vector<IRhPerformable*> realtimePerformables,
              std::vector<IRhPerformable*> framePerformables, RhProductionModule& productionModule)
      : _gameClock(gameClock),
        _workerMoveSystem(workerMoveSystem),
        _constsTbl(constsTbl),
        _weatherSystem(weatherSystem),
        _temperatureSystem(temperatureSystem),
        _productionModule(productionModule),
        _realtimePerformables(std::move(realtimePerformables)),
        _framePerformables(std::move(framePerformables)) {}

  // Seconds that are not a finite number are ignored.
  void Perform(float passedRealtime);
  RhSpan GetStepTime(RhSpan target) const;
  RhWorkerTargetProductionChanger& WorkerMoveSystem() const { return _workerMoveSystem; }

 private:
  RhGameClock& _gameClock;
  RhWorkerTargetProductionChanger& _workerMoveSystem;
  const RhConstsTbl& _constsTbl;
  IRhWeatherSystem& _weatherSystem;
  RhTemperatureSystem& _temperatureSystem;
  RhProductionModule& _productionModule;
  std::vector<IRhPerformable*> _realtimePerformables;
  std::vector<IRhPerformable*> _framePerformables;
};

class RhSystemsModule {
 public:
  void CreateSystems(RhStorageModule& storageModule, const RhConfig& config, RhGameClock& clock,
                     RhWorldData& worldData, bool useInteralWorkerMover);

  std::unique_ptr<RhTemperatureSystem> TemperatureSystem;
  std::unique_ptr<RhBuildingUpgradeSystem> BuildingUpgradeSystem;
  std::unique_ptr<RhWorkerSpawnSystem> WorkerSpawnSystem;
  std::unique_ptr<RhWorkerTargetProductionChanger> WorkerTargetProductionChanger;
  std::unique_ptr<RhWorkerArrivalSystem> WorkerArrivalSystem;
  std::unique_ptr<RhWorkerEnergyConsumptionSystem> WorkerEnergyConsumptionSystem;
  std::unique_ptr<RhWorkerSatietyConsumptionSystem> WorkerSatietyConsumptionSystem;
};

// Creates and owns every object of the core, wired in a fixed order.
class RhCoreContainer {
 public:
  void SetConfig(const RhConfig& config) { _config = &config; }
  void Inject(IRhWeatherSystem& weatherSystem, bool useInteralWorkerMover);
  void SetSave(const RhRegionSave& save);
  void OnDispose();

  RhModel& Model() const { return *_model; }
  RhCoreCycle& Cycle() const { return *_cycle; }
  RhUserActionController& ActionController() const { return *_actionController; }
  IRhUpdRequirementsChecker& UpdRequirementsChecker() const { return *_checker; }
  IRhCoreEvents& CoreEvents() const { return *_coreEvents; }

  ~RhCoreContainer();

 private:
  const RhConfig* _config = nullptr;
  IRhWeatherSystem* _weatherSystem = nullptr;
  bool _useInteralWorkerMover = false;
  bool _loaded = false;
  std::unique_ptr<RhGameClock> _clock;
  std::unique_ptr<RhWorldData> _worldData;
  std::unique_ptr<RhStorageModule> _storageModule;
  std::unique_ptr<RhProductionModule> _productionModule;
  std::unique_ptr<RhSystemsModule> _systemsModule;
  std::unique_ptr<RhFurnitureBonusController> _furnBonusController;
  std::unique_ptr<RhWorkerProductionsController> _workerProductionsController;
  std::unique_ptr<RhCoreCycle> _cycle;
  std::unique_ptr<RhCoreQueryService> _queries;
  std::unique_ptr<RhModel> _model;
  std::unique_ptr<RhCoreEvents> _coreEvents;
  std::unique_ptr<RhUpdRequirementsChecker> _checker;
  std::unique_ptr<RhUserActionController> _actionController;
  std::unique_ptr<RhSaveInitializer> _saveInitializer;
};

class RhCoreFacade {
 public:
  RhCoreFacade() : _container(std::make_unique<RhCoreContainer>()) {}

  // The configuration, published, and the weather system must outlive the facade.
  void Inject(const RhConfig& config, IRhWeatherSystem& weatherSystem, bool useInteralWorkerMover);
  // Throws RhSaveError, having changed nothing, for a record that does not fit the configuration.
  void SetSave(const RhRegionSave& save) { _container->SetSave(save); }
  void Perform(float passedRealTimeSecs) { _container->Cycle().Perform(passedRealTimeSecs); }
  RhUserActionResult ApplyUserAction(const RhUserAction& action) {
    return _container->ActionController().Apply(action);
  }
  void Dispose();

  const RhModel& Model() const { return _container->Model(); }
  IRhCoreEvents& Events() const { return _container->CoreEvents(); }
  const IRhUpdRequirementsChecker& UpdRequirementsChecker() const {
    return _container->UpdRequirementsChecker();
  }
  // A copy of the running region as a save record.
  RhRegionSave CreateSave(generic::DateTime updatedAt) const {
    return RhSaveCreator::CreateRegionSave(Model(), updatedAt);
  }

 private:
  std::unique_ptr<RhCoreContainer> _container;
};

}  // namespace orvik::idle_builder
