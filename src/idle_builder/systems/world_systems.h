// The world's rule systems: building upgrades over game time, the temperature over the day, and
// the weather that changes on the hour.
#pragma once

#include <utility>
#include <vector>

#include "generic/random/random.h"
#include "idle_builder/config/rh_config.h"
#include "idle_builder/modifiers/modifier_storage.h"
#include "idle_builder/production/production_performers.h"
#include "idle_builder/storage/loot_storage.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

// End times live on the buildings; only the earliest known one is kept here, so that Perform need
// not walk the world each time.
class RhBuildingUpgradeSystem final : public IRhPerformable {
 public:
  RhBuildingUpgradeSystem(RhWorldData& world, const IRhGameClock& clock, RhLootStorage& lootStorage,
                          const RhConstsTbl& constsTbl)
      : _world(world), _clock(clock), _lootStorage(lootStorage), _constsTbl(constsTbl) {}

  void StartLvlUpgrade(RhBuilding& building, const RhRequirementList* requirements);
  // Ends the upgrade whatever time is left. The deadline is not recalculated, so Perform still
  // makes its walk when that time comes.
  void FinishLvlUpgrade(RhBuilding& building) { building.UpgradeLevel(); }
  void Perform() override;
  // Equals rh_time::Never after a walk that found no upgrade still running.
  RhSpan NextAffectingChange() const { return _nextAffectingChange; }

 private:
  RhWorldData& _world;
  const IRhGameClock& _clock;
  RhLootStorage& _lootStorage;
  const RhConstsTbl& _constsTbl;
  // Zero makes the first Perform walk all buildings, which picks up upgrades already under way.
  RhSpan _nextAffectingChange = 0;
};

class RhTemperatureSystem final : public IRhPerformable {
 public:
  RhTemperatureSystem(RhGameClock& clock, RhModifierStorage& modStorage, RhWorldData& worldData);
  ~RhTemperatureSystem() override;

  void Perform() override;
  // Recalculates at once, even if the clock now stands before the old deadline.
  void Reset();
  RhSpan NextAffectingChange() const { return _nextAffectingChange; }

 private:
  // Hours of the day and the base temperature between them. Rows must ascend without gaps, since
  // the next row's Lower serves as the time of the next change.
  struct Row {
    float Lower;
    float Upper;
    float Temperature;
  };
  int RowOf(double hourOfDay) const;
  void OnModifierChanged(const IRhModifier* modifier);

  RhGameClock& _clock;
  RhModifierStorage& _modStorage;
  RhWorldData& _worldData;
  std::vector<Row> _temperatureChanges;
  RhSpan _nextAffectingChange = 0;
  RhModifierTargetKey _modifierTargetKey{RhModifierTarget::Temperature, 0};
};

// Dependencies come through Inject and not the constructor, so a host can set up either
// implementation through this interface.
class IRhWeatherSystem {
 public:
  virtual ~IRhWeatherSystem() = default;
  virtual void TryChange() = 0;
  virtual void Inject(const IRhGameClock& clock, RhWorldData& worldData, const RhWeatherTbl& weatherConf,
                      RhModifierStorage& modStorage) = 0;
  virtual void Init() = 0;
};

// For a host that wants no weather.
class RhMockWeatherSystem final : public IRhWeatherSystem {
 public:
  void TryChange() override {}
  void Inject(const IRhGameClock&, RhWorldData&, const RhWeatherTbl&, RhModifierStorage&) override {}
  void Init() override {}
};

// Keeps plain pointers to what Inject receives, so those objects must outlive it.
class RhWeatherSystem final : public IRhWeatherSystem {
 public:
  // The draws come from the given source, or the shared one when none is given.
  explicit RhWeatherSystem(generic::Random* random = nullptr) : _random(random) {}

  void TryChange() override;
  void Inject(const IRhGameClock& clock, RhWorldData& worldData, const RhWeatherTbl& weatherConf,
              RhModifierStorage& modStorage) override;
  void Init() override;
  // Null means that the draw picked nothing and the weather stays. Otherwise the item belongs to
  // wConf.
  const RhWeatherItem* TryGetNextWeather(const RhWeatherConfig& wConf);

 private:
  const RhWeatherItem& Item(std::int32_t id) const;
  void PutModifier(const RhWeatherItem& weather);

  // Not owned; null selects the shared source.
  generic::Random* _random;
  const IRhGameClock* _clock = nullptr;
  RhWorldData* _worldData = nullptr;
  const RhWeatherTbl* _weatherConf = nullptr;
  RhModifierStorage* _modStorage = nullptr;
  // Game time until which drawn weather holds. Returning to the base weather leaves the past time
  // here, so the next TryChange may draw straight away.
  RhSpan _curWeatherTillGT = rh_time::Unset;
  RhModifierSourceKey _modKey{RhModifierSourceType::Weather, 0};
};

}  // namespace orvik::idle_builder
