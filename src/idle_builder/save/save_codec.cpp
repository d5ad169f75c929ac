/*
 * Converts between a running region and its save record. RhSaveCreator copies state out of the
 * production stores, the world, the clock, the loot and the workers. RhSaveInitializer goes the
 * other way in two phases: Validate checks the record against the configuration and against
 * itself, stopping at the first mismatch, and InitializeFromSave then applies it. The second phase
 * leans on the first, using some lookups without testing them again, and it places the buildings
 * before it starts the furniture bonus and the productions, which are handed them.
 */
#include "idle_builder/save/save_codec.h"

#include <cmath>
#include <set>
#include <string>

#include "idle_builder/facade/core_model.h"

namespace orvik::idle_builder {
namespace {

// Does not return, so the code after a failed check may rely on what the check established.
void Fail(const std::string& message) { throw RhSaveError("region save: " + message); }

}  // namespace

// The model is const, yet its storage comes back as a mutable reference; this method only reads
// through it. The caller supplies updatedAt, which is separate from the game clock saved in
// GameTimeTicks.
RhRegionSave RhSaveCreator::CreateRegionSave(const RhModel& model, generic::DateTime updatedAt) {
  RhStorage& storage = model.Storage();
  RhRegionSave save;
  for (RhModifierProduction* production : storage.ModifierProdStorage().Productions()) {
    RhModifierProductionSave record;
    record.Id = production->Id();
    record.ConfigId = production->ConfigId();
    record.BuildingConfigId = production->BuildingConfigId();
    record.ActiveSlots = production->ExactParams().ActiveSlots;
    record.NotEnoughResources = production->NotEnoughResources;
    save.ModifierProductions.push_back(record);
  }
  for (RhLootProduction* production : storage.LootProdStorage().Productions()) {
    RhLootProductionSave record;
    record.Id = production->Id();
    record.ConfigId = production->ConfigId();
    record.BuildingConfigId = production->BuildingConfigId();
    for (std::size_t i = 0; i < production->SlotCount(); ++i) {
      const RhLootProductionSlot& slot = production->CoreSlot(i);
      // Positional: the values must follow the field order of RhLootProductionSlotSave.
      record.Slots.push_back(
          {slot.AssignedWorkerId, slot.EndAt, slot.StoppedAt, slot.HeroLockLvl, slot.NotEnoughResources});
    }
    save.LootProductions.push_back(std::move(record));
  }
  for (RhEnergyProduction* production : storage.EnergyProdStorage().Productions()) {
    RhEnergyProductionSave record;
    record.Id = production->Id();
    record.ConfigId = production->ConfigId();
    record.BuildingConfigId = production->BuildingConfigId();
    record.WorkerSlots = production->WorkerSlots;
    save.EnergyProds.push_back(std::move(record));
  }
  if (RhHuntProduction* production = storage.HuntProdStorage().Production()) {
    RhHuntProductionSave record;
    record.Id = production->Id();
    record.ConfigId = production->ConfigId();
    record.BuildingConfigId = production->BuildingConfigId();
    // front() needs a non-empty list, so both tests come first; otherwise the record keeps its
    // default pair {0, 0.0}.
    if (production->Params().Output && !production->Params().Output->empty()) {
      record.OutputLoot = production->Params().Output->front();
    }
    for (std::size_t i = 0; i < production->SlotCount(); ++i) {
      const RhHuntProductionSlot& slot = production->CoreSlot(i);
      record.Slots.push_back({slot.AssignedWorkerId, slot.HeroLockLvl, slot.Used});
    }
    save.HuntProd = std::move(record);
  }
  if (RhEateryProduction* production = storage.EateryProdStorage().Production()) {
    RhEateryProductionSave record;
    record.Id = production->Id();
    record.ConfigId = production->ConfigId();
    record.BuildingConfigId = production->BuildingConfigId();
    record.TableCount = production->TableCount;
    for (const RhEateryProdSlot& slot : production->Slots) {
      record.Slots.push_back({slot.WorkerId, slot.LastProdTime, slot.EndTime, slot.SatietyProdValue});
    }
    save.EateryProd = std::move(record);
  }
  if (RhKitchenProduction* production = storage.KitchenProdStorage().Production()) {
    RhKitchenProductionSave record;
    record.Id = production->Id();
    record.ConfigId = production->ConfigId();
    record.BuildingConfigId = production->BuildingConfigId();
    for (std::size_t i = 0; i < production->SlotCount(); ++i) {
      const RhKitchenProductionSlot& slot = production->CoreSlot(i);
      // The order is assigned worker, hero lock, working worker, then the two times; the two
      // worker ids would swap without a compile error.
      record.Slots.push_back({slot.AssignedWorkerId, slot.HeroLockLvl, slot.WorkingWorkerId, slot.EndAt,
                              slot.StoppedAt, slot.NotEnoughResources});
    }
    save.KitchenProd = std::move(record);
  }
  const IRhWorldData& world = model.WorldData();
  save.RegionId = world.RegionId();
  save.WeatherId = world.WeatherId();
  save.GameTimeTicks = model.Clock().GameTime();
  save.Loot = storage.LootStorage().GetAllLoot();
  for (const IRhBuilding* building : world.AllBuildings()) {
    // static_cast checks nothing at run time, so this holds only while the buildings in the world
    // are RhBuilding objects, as the loader makes them.
    save.Buildings.push_back(static_cast<const RhBuilding*>(building)->Record());
  }
  // Copies the worker itself rather than the pointer, so later changes to the live worker do not
  // reach the record.
  for (const auto& [id, worker] : storage.WorkerStorage().Workers()) save.Workers.push_back(*worker);
  save.WorkerStorage.LastSpawnTime = storage.WorkerStorage().LastSpawnTime();
  save.UpdatedAt = updatedAt;
  return save;
}

// Changes nothing and can be called on its own. The order of the checks matters: worker ids are
// gathered before the slots that name them, and production ids before the homes that refer to
// them.
void RhSaveInitializer::Validate(const RhRegionSave& save) const {
  const RhRegionConfig* region = _config.Regions().Find(save.RegionId);
  if (region == nullptr) Fail("region " + std::to_string(save.RegionId) + " is not in the configuration");
  if (save.GameTimeTicks < 0) Fail("negative game time");
  if (save.WeatherId != 0 && !_config.WeatherTbl().Weathers.Contains(save.WeatherId)) {
    Fail("weather " + std::to_string(save.WeatherId) + " is not in the configuration");
  }
  // InitializeFromSave dereferences this same lookup and BaseWeather without a test, so a record
  // with weather 0 must fail here if either is missing.
  if (save.WeatherId == 0) {
    const RhWeatherConfig* group = _config.WeatherTbl().WeatherConfByGroup.Find(region->WeatherGroup);
    if (group == nullptr || !group->BaseWeather)
      Fail("weather group " + region->WeatherGroup + " has no base weather");
  }
  std::set<std::int64_t> loot;
  for (const auto& [id, amount] : save.Loot) {
    // SetLoot would also throw on a repeated id, but only after the world and the productions had
    // been changed.
    if (!loot.insert(id).second) Fail("loot " + std::to_string(id) + " twice");
    // Rejects NaN and both infinities; a negative amount passes, in line with AddLoot, which has
    // no floor at zero.
    if (!std::isfinite(amount)) Fail("loot " + std::to_string(id) + " is not a number");
  }
  for (const RhBuildingSave& building : save.Buildings) {
    const RhBuildingConfig* config = _config.BuildingConfigs().Find(building.ConfigId);
    if (config == nullptr)
      Fail("building " + std::to_string(building.ConfigId) + " is not in the configuration");
    // Levels are matched to furniture by count: a building configured with three furniture ids
    // needs exactly three levels, even if they are all 0.
    if (building.FurnitureLevels.size() != config->FurnitureIds.size()) {
      Fail("building " + std::to_string(building.ConfigId) + " has the wrong number of furniture levels");
    }
    // The two upgrade times come as a pair: both present while upgrading, or both absent.
    if (building.Level < 0 || building.LvlUpgradeTill.has_value() != building.LvlUpgradeFrom.has_value()) {
      Fail("building " + std::to_string(building.ConfigId) + " has an impossible level or upgrade");
    }
  }
  std::set<std::int32_t> workers;
  for (const RhWorker& worker : save.Workers) {
    // Ids start at 1 because 0 stands for no worker in the slot records.
    if (worker.Id < 1 || !workers.insert(worker.Id).second)
      Fail("worker " + std::to_string(worker.Id) + " twice or invalid");
  }
  auto knownWorker = [&workers](std::int32_t id) { return id == 0 || workers.contains(id); };
  std::set<std::int32_t> productions;
  // One id set serves every kind, so a loot production 5 and a kitchen 5 clash. RhStorage finds
  // productions by id alone, and a shared id would hide one of them.
  auto production = [&](const RhProductionBaseSave& record, RhProductionType type) {
    if (record.Id < 1 || !productions.insert(record.Id).second) {
      Fail("production " + std::to_string(record.Id) + " twice or invalid");
    }
    const RhProductionConfig* config = _config.Productions().Find(record.ConfigId);
    if (config == nullptr || config->Type != type) {
      Fail("production " + std::to_string(record.Id) + " has no row of its kind");
    }
  };
  for (const auto& record : save.ModifierProductions) production(record, RhProductionType::Center);
  for (const auto& record : save.LootProductions) {
    production(record, RhProductionType::Base);
    for (const auto& slot : record.Slots) {
      if (!knownWorker(slot.AssignedWorkerId)) Fail("a loot slot names a missing worker");
    }
  }
  for (const auto& record : save.EnergyProds) {
    production(record, RhProductionType::House);
    for (const auto& slot : record.WorkerSlots) {
      if (!knownWorker(slot.WorkerId)) Fail("a home names a missing worker");
    }
  }
  if (save.HuntProd) {
    production(*save.HuntProd, RhProductionType::Hunting);
    for (const auto& slot : save.HuntProd->Slots) {
      if (!knownWorker(slot.AssignedWorkerId)) Fail("a hunt slot names a missing worker");
    }
  }
  if (save.EateryProd) {
    production(*save.EateryProd, RhProductionType::Eatery);
    for (const auto& slot : save.EateryProd->Slots) {
      // knownWorker accepts 0 as an empty slot, so the meal check has to exclude it separately.
      if (slot.WorkerId == 0 || !knownWorker(slot.WorkerId)) Fail("a meal names a missing worker");
    }
  }
  if (save.KitchenProd) {
    production(*save.KitchenProd, RhProductionType::Kitchen);
    for (const auto& slot : save.KitchenProd->Slots) {
      if (!knownWorker(slot.AssignedWorkerId) || !knownWorker(slot.WorkingWorkerId)) {
        Fail("a kitchen slot names a missing worker");
      }
    }
  }
  // Runs last because it needs the ids collected from the production kinds above; 0 means that the
  // worker has no home.
  for (const RhWorker& worker : save.Workers) {
    if (worker.HomeProduction.ProductionId != 0 &&
        !productions.contains(worker.HomeProduction.ProductionId)) {
      Fail("worker " + std::to_string(worker.Id) + " lives in a missing house");
    }
  }
}

// Expects stores that have not been filled yet: SetLoot throws for an id already held, even if the
// record itself names it once.
void RhSaveInitializer::InitializeFromSave(const RhRegionSave& save) {
  Validate(save);
  const RhRegionConfig& region = _config.Region(save.RegionId);
  std::int32_t weather = save.WeatherId;
  if (weather == 0)
    weather = _config.WeatherTbl().WeatherConfByGroup.Find(region.WeatherGroup)->BaseWeather->Id;
  _world.Init(save.RegionId, weather);
  _clock.Init(save.GameTimeTicks);
  _temperatureSystem.Reset();

  std::vector<RhBuildingSave> buildings = save.Buildings;
  // A record without buildings starts from the region's configured levels, with furniture at level
  // 0: a building with three furniture ids gets {0, 0, 0}. The local copy lets both cases share
  // the loop below and leaves the caller's record untouched.
  if (buildings.empty()) {
    for (const auto& [id, level] : region.BuildingLevels) {
      RhBuildingSave building;
      building.ConfigId = id;
      building.Level = level;
      building.FurnitureLevels.assign(_config.Building(id).FurnitureIds.size(), 0);
      buildings.push_back(std::move(building));
    }
  }
  for (const RhBuildingSave& building : buildings) _world.PutBuilding(RhBuilding::Make(building));
  // Must follow the loop above, since it is handed the buildings just placed; the same goes for
  // InitProductions.
  _furnitureBonus.Init(_world.AllBuildings());

  _productionModule.InitProductions(save, _world.AllBuildings());
  _productionModule.SubscribeToBuildings(_world);
  _storage.LootStorage().SetLoot(save.Loot);
  _workerStorage.RestoreFromSave(save.Workers, save.WorkerStorage.LastSpawnTime);
  _weatherSystem.Init();
  // The record holds no modifiers, so the region's move speed factor is added from the
  // configuration on each load.
  _modifierStorage.Add({RhModifierSourceType::Region, save.RegionId}, RhModifierTarget::WorkerMoveSpeed,
                       RhModifierAction::Multiply, region.MoveSpeedFactor, 0);
}

}  // namespace orvik::idle_builder
