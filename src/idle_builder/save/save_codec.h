// Turns a running region into a save record, and a save record back into a running region,
// rejecting records that do not fit the configuration or contradict themselves.
#pragma once

#include <stdexcept>

#include "generic/time/date_time.h"
#include "idle_builder/config/rh_config.h"
#include "idle_builder/furniture/furniture_bonus.h"
#include "idle_builder/production/production_module.h"
#include "idle_builder/save/region_save.h"
#include "idle_builder/systems/world_systems.h"

namespace orvik::idle_builder {

class RhModel;

// Thrown for a save record that the core cannot load; nothing of it has been applied.
class RhSaveError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class RhSaveCreator {
 public:
  static RhRegionSave CreateRegionSave(const RhModel& model, generic::DateTime updatedAt);
};

class RhSaveInitializer {
 public:
  RhSaveInitializer(const RhConfig& config, RhGameClock& clock, RhWorldData& world,
                    RhTemperatureSystem& temperatureSystem, RhModifierStorage& modifierStorage,
                    RhWorkerStorage& workerStorage, RhProductionModule& productionModule,
                    RhFurnitureBonusController& furnitureBonus, IRhWeatherSystem& weatherSystem,
                    RhStorage& storage)
      : _config(config),
        _clock(clock),
        _world(world),
        _temperatureSystem(temperatureSystem),
        _modifierStorage(modifierStorage),
        _workerStorage(workerStorage),
        _productionModule(productionModule),
        _furnitureBonus(furnitureBonus),
        _weatherSystem(weatherSystem),
        _storage(storage) {}

  // Throws RhSaveError, before anything is changed, for a record that does not fit.
  void InitializeFromSave(const RhRegionSave& save);
  void Validate(const RhRegionSave& save) const;

 private:
  const RhConfig& _config;
  RhGameClock& _clock;
  RhWorldData& _world;
  RhTemperatureSystem& _temperatureSystem;
  RhModifierStorage& _modifierStorage;
  RhWorkerStorage& _workerStorage;
  RhProductionModule& _productionModule;
  RhFurnitureBonusController& _furnitureBonus;
  IRhWeatherSystem& _weatherSystem;
  RhStorage& _storage;
};

}  // namespace orvik::idle_builder
