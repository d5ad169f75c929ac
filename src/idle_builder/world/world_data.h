// The plain state of the one region being played: its buildings with furniture, its workers,
// its weather and temperature, with their change events.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "idle_builder/core/rh_event.h"
#include "idle_builder/core/rh_time.h"

namespace orvik::idle_builder {

// The persisted record of one building: a value, copied into and out of saves.
struct RhBuildingSave {
  std::int64_t ConfigId = 0;
  std::int16_t Level = 0;
  // Indexed by the furnIndex of UpgradeFurniture, which throws for an index past the end, so the
  // list must already have an entry for a piece before it can be upgraded.
  std::vector<std::int16_t> FurnitureLevels;
  // Set and cleared together with LvlUpgradeFrom; its presence alone is what IsUpgrading tests.
  std::optional<RhSpan> LvlUpgradeTill;
  std::optional<RhSpan> LvlUpgradeFrom;
  std::vector<std::int32_t> ProductionIds;
  friend bool operator==(const RhBuildingSave&, const RhBuildingSave&) = default;
};

// The view of a building that IRhWorldData hands out: it reads the record, gives access to the
// events and can add a production, while changes of level and furniture need the RhBuilding
// itself.
class IRhBuilding {
 public:
  virtual ~IRhBuilding() = default;
  virtual std::int64_t ConfigId() const = 0;
  virtual std::int16_t Level() const = 0;
  virtual const std::vector<std::int16_t>& FurnitureLevels() const = 0;
  virtual std::optional<RhSpan> LvlUpgradeTill() const = 0;
  virtual std::optional<RhSpan> LvlUpgradeFrom() const = 0;
  virtual const std::vector<std::int32_t>& ProductionIds() const = 0;
  // Carries the building and its new level, raised once the upgrade span is already cleared.
  virtual RhEvent<IRhBuilding*, std::int16_t>& LvlUpEnded() = 0;
  virtual RhEvent<IRhBuilding*>& LvlUpStarted() = 0;
  // Carries the building, the furniture index and the level before the upgrade; the new level is
  // read from FurnitureLevels.
  virtual RhEvent<IRhBuilding*, std::uint8_t, std::int16_t>& FurnitureUpgraded() = 0;
  virtual void AddProduction(std::int32_t prodId) = 0;
};

// The live building that the world holds and the systems change.
class RhBuilding final : public IRhBuilding {
 public:
  // Works on its own copy of the save, so later changes to the building do not reach the record
  // passed in. No event is raised for the loaded state.
  static std::unique_ptr<RhBuilding> Make(const RhBuildingSave& save);

  std::int64_t ConfigId() const override { return _data.ConfigId; }
  std::int16_t Level() const override { return _data.Level; }
  const std::vector<std::int16_t>& FurnitureLevels() const override { return _data.FurnitureLevels; }
  std::optional<RhSpan> LvlUpgradeTill() const override { return _data.LvlUpgradeTill; }
  std::optional<RhSpan> LvlUpgradeFrom() const override { return _data.LvlUpgradeFrom; }
  // Refers to the live list: AddProduction may reallocate it, so iterators into it must not be
  // held across that call.
  const std::vector<std::int32_t>& ProductionIds() const override { return _data.ProductionIds; }
  RhEvent<IRhBuilding*, std::int16_t>& LvlUpEnded() override { return _lvlUpEnded; }
  RhEvent<IRhBuilding*>& LvlUpStarted() override { return _lvlUpStarted; }
  RhEvent<IRhBuilding*, std::uint8_t, std::int16_t>& FurnitureUpgraded() override {
    return _furnitureUpgraded;
  }
  void AddProduction(std::int32_t prodId) override { _data.ProductionIds.push_back(prodId); }

  // The live record by reference, which later changes show through; copy it to keep a snapshot.
  const RhBuildingSave& Record() const { return _data; }
  bool IsUpgrading() const { return _data.LvlUpgradeTill.has_value(); }
  // Sets the level without an event and leaves a running upgrade's span as it is, unlike
  // UpgradeLevel.
  void SetLevel(std::int16_t lvl) { _data.Level = lvl; }
  void StartLvlUpgrade(RhSpan from, RhSpan till);
  void UpgradeLevel();
  void UpgradeFurniture(std::uint8_t furnIndex, std::int16_t lvlCount);

 private:
  RhBuildingSave _data;
  RhEvent<IRhBuilding*, std::int16_t> _lvlUpEnded;
  RhEvent<IRhBuilding*> _lvlUpStarted;
  RhEvent<IRhBuilding*, std::uint8_t, std::int16_t> _furnitureUpgraded;
};

// A production and a slot of it; (0, 0) is none.
struct RhProductionSlotRef {
  // Both fields default to 0, so a default-made reference compares equal to "none".
  std::int32_t ProductionId = 0;
  std::int32_t SlotIndex = 0;
  friend bool operator==(const RhProductionSlotRef&, const RhProductionSlotRef&) = default;
};

// One worker of the region; the save holds copies of it.
struct RhWorker {
  // The smallest 32-bit value, which keeps "not arrived" apart from the 0 that stands for no
  // production in a slot reference.
  static constexpr std::int32_t NotArrived = std::numeric_limits<std::int32_t>::min();

  std::int32_t Id = 0;
  float Satiety = 0;
  float Energy = 0;
  float Comfort = 0;
  RhProductionSlotRef AssignedProduction;
  std::int32_t CurrentProductionId = NotArrived;
  RhProductionSlotRef HomeProduction;
  RhProductionSlotRef TargetProduction;
  bool IsAtWorkplace = false;
  bool StuckAtWork = false;

  // The same factor for every worker: satiety, energy and comfort do not enter into it.
  double GetMoveSpeedFactor() const { return 1.0; }
  friend bool operator==(const RhWorker&, const RhWorker&) = default;
};

// The reading side of the world, with its change events; setting weather and temperature or
// storing buildings needs RhWorldData.
class IRhWorldData {
 public:
  virtual ~IRhWorldData() = default;
  virtual std::int64_t RegionId() const = 0;
  virtual std::int32_t WeatherId() const = 0;
  virtual float Temperature() const = 0;
  // A new list on each call, of pointers that the world still owns. Buildings stored later do not
  // appear in a list already taken.
  virtual std::vector<IRhBuilding*> AllBuildings() const = 0;
  virtual RhEvent<float>& TemperatureChanged() = 0;
  virtual IRhBuilding* GetBuilding(std::int64_t id) const = 0;
  virtual RhEvent<std::int32_t>& WeatherChanged() = 0;
};

class RhWorldData final : public IRhWorldData {
 public:
  std::int64_t RegionId() const override { return _regionId; }
  std::int32_t WeatherId() const override { return _weatherId; }
  float Temperature() const override { return _temperature; }
  std::vector<IRhBuilding*> AllBuildings() const override;
  RhEvent<float>& TemperatureChanged() override { return _temperatureChanged; }
  // Gives null for an unknown id, as FindBuilding does.
  IRhBuilding* GetBuilding(std::int64_t id) const override { return FindBuilding(id); }
  RhEvent<std::int32_t>& WeatherChanged() override { return _weatherChanged; }

  void Init(std::int64_t regionId, std::int32_t weatherId);
  // Changes the weather without telling the handlers of WeatherChanged; SetWeather is the call
  // that raises it, even when the id is the same as before.
  void ReinitWeather(std::int32_t weatherId) { _weatherId = weatherId; }
  void SetWeather(std::int32_t id);
  void UpdateTemperature(float t);
  RhBuilding* FindBuilding(std::int64_t id) const;
  // Stores a building under its config id, replacing one stored before.
  void PutBuilding(std::unique_ptr<RhBuilding> building);
  // Gives direct access to the owning map. An entry written here should be keyed by the building's
  // own ConfigId, as PutBuilding does, or look-ups by that id will miss it.
  generic::OrderedMap<std::int64_t, std::unique_ptr<RhBuilding>>& BuildingsDict() { return _buildings; }
  const generic::OrderedMap<std::int64_t, std::unique_ptr<RhBuilding>>& BuildingsDict() const {
    return _buildings;
  }

 private:
  std::int64_t _regionId = 0;
  std::int32_t _weatherId = 0;
  float _temperature = 0;
  // Sole owner of the buildings: replacing or removing an entry destroys its building, and
  // pointers from FindBuilding or AllBuildings then dangle.
  generic::OrderedMap<std::int64_t, std::unique_ptr<RhBuilding>> _buildings;
  RhEvent<float> _temperatureChanged;
  RhEvent<std::int32_t> _weatherChanged;
};

}  // namespace orvik::idle_builder
