/*
 * Applies the world's rules in game time, each system holding a deadline before which its call
 * returns at once. Weather reaches the temperature through the modifier storage: its degrees are
 * stored as a modifier, the change event makes the temperature due, and the next Perform writes
 * the new value to the world data. RhWeatherSystem needs Inject before Init or TryChange, as its
 * pointers start out null.
 */
#include "idle_builder/systems/world_systems.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace orvik::idle_builder {

void RhBuildingUpgradeSystem::StartLvlUpgrade(RhBuilding& building, const RhRequirementList* requirements) {
  // No requirements at all means a free level, granted at once.
  if (requirements == nullptr) {
    building.UpgradeLevel();
    return;
  }
  float duration = 0;
  for (const RhRequirement& requirement : *requirements) {
    if (requirement.Type == RhRequirementType::Loot) {
      // Loot is taken when the upgrade starts, not when it ends. The stock is not tested here, so
      // the caller has to know that it suffices.
      _lootStorage.AddLoot(requirement.EntityId, -static_cast<double>(requirement.Value));
    }
    if (requirement.Type == RhRequirementType::Time) duration = static_cast<float>(requirement.Value);
  }
  if (duration == 0) {
    building.UpgradeLevel();
    return;
  }
  RhSpan now = _clock.GameTime();
  // The duration is multiplied by the time scale to give game seconds: 60 at a scale of 24 ends
  // 1440 game seconds from now.
  RhSpan till =
      rh_time::Add(now, rh_time::FromSeconds(static_cast<double>(duration) * _constsTbl.GameTimeScale));
  building.StartLvlUpgrade(now, till);
  _nextAffectingChange = std::min(_nextAffectingChange, till);
}

void RhBuildingUpgradeSystem::Perform() {
  RhSpan now = _clock.GameTime();
  if (_nextAffectingChange > now) return;
  // The deadline is rebuilt from the upgrades still running. With ends at 10 and 20 and the time
  // at 12, the first levels up and 20 becomes the deadline. This is finished before the level-ups,
  // so an upgrade started by one of their handlers can still lower it.
  _nextAffectingChange = rh_time::Never;
  std::vector<RhBuilding*> due;
  for (const auto& [id, building] : _world.BuildingsDict()) {
    if (!building->LvlUpgradeTill()) continue;
    RhSpan end = *building->LvlUpgradeTill();
    if (end > now) {
      _nextAffectingChange = std::min(_nextAffectingChange, end);
    } else {
      due.push_back(building.get());
    }
  }
  // Level-ups raise events whose handlers may touch the world; the walk is over by then.
  for (RhBuilding* building : due) building->UpgradeLevel();
}

RhTemperatureSystem::RhTemperatureSystem(RhGameClock& clock, RhModifierStorage& modStorage,
                                         RhWorldData& worldData)
    : _clock(clock),
      _modStorage(modStorage),
      _worldData(worldData),
      _temperatureChanges{{0, 5, 0}, {5, 7.5f, 5}, {7.5f, 10, 10}, {10, 15, 15}, {15, 19, 10}, {19, 24, 5}} {
  _modStorage.ModifierChanged().Add(this, &RhTemperatureSystem::OnModifierChanged);
}

RhTemperatureSystem::~RhTemperatureSystem() {
  _modStorage.ModifierChanged().Remove(this, &RhTemperatureSystem::OnModifierChanged);
}

int RhTemperatureSystem::RowOf(double hourOfDay) const {
  auto hour = static_cast<float>(hourOfDay);
  for (std::size_t i = 0; i < _temperatureChanges.size(); ++i) {
    // The lower bound belongs to the row and the upper does not: 5.0 gives row 1, not row 0.
    if (_temperatureChanges[i].Lower <= hour && hour < _temperatureChanges[i].Upper)
      return static_cast<int>(i);
  }
  // Just before midnight the hour can round up to 24 as a float and match no row; the last row
  // then applies.
  return static_cast<int>(_temperatureChanges.size()) - 1;
}

void RhTemperatureSystem::Perform() {
  RhSpan now = _clock.GameTime();
  if (_nextAffectingChange > now) return;
  RhSpan dayStart = rh_time::DayStart(now);
  double hourOfDay = static_cast<double>(now - dayStart) / rh_time::TicksPerHour;
  int row = RowOf(hourOfDay);
  float value = _temperatureChanges[static_cast<std::size_t>(row)].Temperature;
  if (const RhModifierList* modifiers = _modStorage.GetModifiersByTarget(_modifierTargetKey)) {
    // List order matters: from 10, adding 2 and then doubling gives 24, while doubling first gives
    // 22.
    for (const IRhModifier* modifier : *modifiers) {
      if (modifier->Action() == RhModifierAction::Add) value += static_cast<float>(modifier->Value());
      if (modifier->Action() == RhModifierAction::Multiply) value *= static_cast<float>(modifier->Value());
    }
  }
  _worldData.UpdateTemperature(value);
  bool last = row + 1 == static_cast<int>(_temperatureChanges.size());
  // Sleeps until the next row begins: at 12:30 the row from 10 to 15 applies and the deadline is
  // 15:00. From the last row it is 24 plus the first lower bound, the coming midnight.
  double nextHour = last ? 24.0 + _temperatureChanges.front().Lower
                         : _temperatureChanges[static_cast<std::size_t>(row + 1)].Lower;
  _nextAffectingChange = dayStart + static_cast<RhSpan>(nextHour * rh_time::TicksPerHour);
}

void RhTemperatureSystem::Reset() {
  _nextAffectingChange = 0;
  Perform();
}

void RhTemperatureSystem::OnModifierChanged(const IRhModifier* modifier) {
  // Only marks the temperature as due, so several changes before the next Perform cost one
  // calculation.
  if (modifier->TargetKey().Target == RhModifierTarget::Temperature) _nextAffectingChange = _clock.GameTime();
}

void RhWeatherSystem::Inject(const IRhGameClock& clock, RhWorldData& worldData,
                             const RhWeatherTbl& weatherConf, RhModifierStorage& modStorage) {
  _clock = &clock;
  _worldData = &worldData;
  _weatherConf = &weatherConf;
  _modStorage = &modStorage;
}

const RhWeatherItem& RhWeatherSystem::Item(std::int32_t id) const {
  const auto* item = _weatherConf->Weathers.Find(id);
  if (item == nullptr) throw std::out_of_range("weather " + std::to_string(id) + " not found");
  return **item;
}

void RhWeatherSystem::PutModifier(const RhWeatherItem& weather) {
  _modStorage->Add(_modKey, RhModifierTarget::Temperature, RhModifierAction::Add,
                   static_cast<double>(weather.Temperature), 0);
}

// World data already holds this weather, so only its modifier is put in place.
void RhWeatherSystem::Init() { PutModifier(Item(_worldData->WeatherId())); }

const RhWeatherItem* RhWeatherSystem::TryGetNextWeather(const RhWeatherConfig& wConf) {
  float r =
      _random != nullptr ? static_cast<float>(_random->NextDouble()) : generic::random_utils::NextFloat();
  float sum = 0;
  for (const auto& option : wConf.Options) {
    sum += option->ChangeChance;
    // Chances add up along the list. With 0.5 and 0.3, a draw of 0.6 takes the second option and
    // 0.9 takes none.
    if (r <= sum) return option.get();
  }
  return nullptr;
}

void RhWeatherSystem::TryChange() {
  RhSpan now = _clock->GameTime();
  if (_curWeatherTillGT > now) return;
  const RhWeatherItem& current = Item(_worldData->WeatherId());
  const RhWeatherConfig* group = _weatherConf->WeatherConfByGroup.Find(current.Group);
  if (group == nullptr) throw std::out_of_range("weather group " + current.Group + " not found");
  const RhWeatherItem* next = nullptr;
  // Weather without a duration may give way to a drawn one; timed weather that has run out returns
  // to the group's base.
  if (current.GameHourDuration <= 0) {
    if (group->Options.empty()) return;
    next = TryGetNextWeather(*group);
    // The deadline is left alone, so the next call draws again and the odds depend on how often
    // TryChange is called.
    if (next == nullptr) return;
    // A duration of 3 drawn at 10:00 lasts until 13:00 game time.
    _curWeatherTillGT =
        rh_time::Add(now, rh_time::FromSeconds(static_cast<double>(next->GameHourDuration) * 3600.0));
  } else {
    if (!group->BaseWeather) return;
    next = group->BaseWeather.get();
  }
  PutModifier(*next);
  _worldData->SetWeather(next->Id);
}

}  // namespace orvik::idle_builder
