/*
 * Applies changes to the region's buildings, weather and temperature. The changing calls store the
 * new value before raising their event, so a handler that reads back sees the new state, while
 * Init sets region and weather silently. A level upgrade is two calls: StartLvlUpgrade records its
 * span, and UpgradeLevel adds one level and clears the span.
 */
#include "idle_builder/world/world_data.h"

#include <cmath>

namespace orvik::idle_builder {

std::unique_ptr<RhBuilding> RhBuilding::Make(const RhBuildingSave& save) {
  auto building = std::make_unique<RhBuilding>();
  building->_data = save;
  return building;
}

void RhBuilding::StartLvlUpgrade(RhSpan from, RhSpan till) {
  _data.LvlUpgradeFrom = from;
  _data.LvlUpgradeTill = till;
  _lvlUpStarted.Raise(this);
}

void RhBuilding::UpgradeLevel() {
  _data.Level = static_cast<std::int16_t>(_data.Level + 1);
  _data.LvlUpgradeFrom.reset();
  _data.LvlUpgradeTill.reset();
  _lvlUpEnded.Raise(this, _data.Level);
}

void RhBuilding::UpgradeFurniture(std::uint8_t furnIndex, std::int16_t lvlCount) {
  // at() throws std::out_of_range for an unknown index, before anything is changed. Handlers get
  // the level before: from 3 with lvlCount 2, the record holds 5 and the event carries 3.
  std::int16_t previous = _data.FurnitureLevels.at(furnIndex);
  _data.FurnitureLevels[furnIndex] = static_cast<std::int16_t>(previous + lvlCount);
  _furnitureUpgraded.Raise(this, furnIndex, previous);
}

std::vector<IRhBuilding*> RhWorldData::AllBuildings() const {
  std::vector<IRhBuilding*> buildings;
  buildings.reserve(_buildings.size());
  for (const auto& [id, building] : _buildings) buildings.push_back(building.get());
  return buildings;
}

void RhWorldData::Init(std::int64_t regionId, std::int32_t weatherId) {
  _regionId = regionId;
  _weatherId = weatherId;
}

void RhWorldData::SetWeather(std::int32_t id) {
  _weatherId = id;
  _weatherChanged.Raise(id);
}

void RhWorldData::UpdateTemperature(float t) {
  // Small steps are not stored, so they add up against the last stored value: from 20.0, 20.004 is
  // dropped, then 20.02 is stored and raised.
  if (std::abs(_temperature - t) < 0.01f) return;
  _temperature = t;
  _temperatureChanged.Raise(t);
}

RhBuilding* RhWorldData::FindBuilding(std::int64_t id) const {
  const auto* found = _buildings.Find(id);
  return found == nullptr ? nullptr : found->get();
}

void RhWorldData::PutBuilding(std::unique_ptr<RhBuilding> building) {
  // Read before the call below, which moves the building away.
  std::int64_t id = building->ConfigId();
  _buildings.Set(id, std::move(building));
}

}  // namespace orvik::idle_builder
