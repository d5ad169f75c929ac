/*
 * Carries out player actions on buildings, furniture, productions and workers. Apply picks a
 * branch by action type, and each branch looks up its target, tests every condition and changes
 * state only after all of them pass, so a refused action leaves nothing half done. Upgrades run
 * their requirement row through the shared checker first. Furniture costs are paid here, while a
 * building's whole row goes to the upgrade system. Refusals come back as results, and a
 * default-built result means success.
 */
#include "idle_builder/actions/user_actions.h"

#include <stdexcept>

namespace orvik::idle_builder {
namespace {

// Replaces only the first "{0}", whose three characters are the 3 passed to replace. With entity
// 42, "building {0} not found in world" becomes "building 42 not found in world"; a text with no
// placeholder, such as "max lvl reached", comes back unchanged.
std::string Fill(std::string message, std::int64_t entity) {
  auto at = message.find("{0}");
  if (at != std::string::npos) message.replace(at, 3, std::to_string(entity));
  return message;
}

// The id goes both into the result and into the text, so callers pass whichever id the message
// speaks of: the production id in the worker actions, the building id in the upgrades.
RhUserActionResult Bad(std::int64_t entity, const char* message) {
  return {RhUserActionErrorType::SomethingBad, entity, 0, Fill(message, entity)};
}

}  // namespace

bool RhUpdRequirementsChecker::RequirementMet(const RhRequirement& r) const {
  switch (r.Type) {
    case RhRequirementType::BuildingLevel: {
      const IRhBuilding* building = _world.GetBuilding(r.EntityId);
      // A building absent from the world counts as an unmet requirement, not as an error.
      return building != nullptr && building->Level() >= r.Value;
    }
    case RhRequirementType::Loot:
      return _lootStorage.GetLootCount(r.EntityId) >= static_cast<double>(r.Value);
    // Time and FurnitureLevel entries, which building rows can also hold, land here and count as
    // met, so they never stop an upgrade in Check.
    default:
      return true;
  }
}

// The first unmet entry in list order decides the answer; later ones are not looked at. Building
// rows list levels ahead of loot, so a player short of both is told about the building. A null or
// empty list succeeds.
RhUserActionResult RhUpdRequirementsChecker::Check(const RhRequirementList* requirements) const {
  if (requirements == nullptr) return {};
  for (const RhRequirement& requirement : *requirements) {
    if (RequirementMet(requirement)) continue;
    if (requirement.Type == RhRequirementType::BuildingLevel) {
      return {RhUserActionErrorType::NoNeededBuildingLvl, requirement.EntityId, requirement.Value, {}};
    }
    // Only Loot can get this far, because RequirementMet fails for no type but BuildingLevel and
    // Loot. EntityId is then the loot id.
    return {RhUserActionErrorType::NotEnoughLoot, requirement.EntityId, 0, ""};
  }
  return {};
}

// A building above level 0 can be used at once, without another look at its unlock list. At level
// 0 every VisualUnlockByBuildings entry must hold, and an empty list lets it through. An id
// missing from the world or the configuration gives false.
bool RhUpdRequirementsChecker::CanInteractWithBuilding(std::int64_t buildingConfigId) const {
  const IRhBuilding* building = _world.GetBuilding(buildingConfigId);
  if (building == nullptr) return false;
  if (building->Level() > 0) return true;
  const RhBuildingConfig* config = _config.BuildingConfigs().Find(buildingConfigId);
  if (config == nullptr) return false;
  for (const RhRequirement& requirement : config->VisualUnlockByBuildings) {
    if (!RequirementMet(requirement)) return false;
  }
  return true;
}

RhUserActionResult RhFurnitureUpgrader::TryUpgrade(const RhUserAction& action) {
  RhBuilding* building = _world.FindBuilding(action.EntityId);
  if (building == nullptr) return Bad(action.EntityId, "building {0} not found in world");
  // Only the low byte is the furniture index: 258 (0x102) selects index 2, and -1 becomes 255,
  // which the bounds test below then judges.
  auto index = static_cast<std::uint8_t>(action.IntParam1 & 0xFF);
  const RhBuildingConfig& buildConfig = _config.Building(building->ConfigId());
  // Both lists are tested because the index is used on each: the configured ids and the levels
  // stored in the building.
  if (index >= buildConfig.FurnitureIds.size() || index >= building->FurnitureLevels().size()) {
    return Bad(action.EntityId, "building {0} has no such furniture");
  }
  const RhFurnitureConfig& furniture = _config.FurnitureConfig(buildConfig.FurnitureIds[index]);
  std::int16_t level = building->FurnitureLevels()[index];
  if (level >= furniture.MaxLvl) return Bad(action.EntityId, "max lvl reached");
  // The row is chosen by the current level, so a piece at level 2 pays row 2 to reach level 3.
  const RhRequirementList& requirements = furniture.GetUpgradeRequirements(level);
  RhUserActionResult checked = _checker.Check(&requirements);
  if (!checked.Succeeded()) return checked;
  // Furniture rows are built from Loot entries alone, so each EntityId here is a loot id and needs
  // no type test. Paying must stay after Check, or a refused upgrade would still cost loot.
  for (const RhRequirement& requirement : requirements) {
    _lootStorage.AddLoot(requirement.EntityId, -static_cast<double>(requirement.Value));
  }
  building->UpgradeFurniture(index, 1);
  return {};
}

RhUserActionController::RhUserActionController(RhLootStorage& lootStorage, RhWorldData& world,
                                               const RhConfig& config,
                                               RhBuildingUpgradeSystem& buildingUpgradeSystem,
                                               RhModifierProductionAPI& modProdAPI, RhWorkerStorage& workers,
                                               RhWorkerProductionsController& workerProductionsController,
                                               const RhUpdRequirementsChecker& checker,
                                               IRhProductionSlotManager& slotManager, RhStorage& storage)
    : _checker(checker),
      _world(world),
      _config(config),
      _buildingUpgradeSystem(buildingUpgradeSystem),
      _modProdAPI(modProdAPI),
      _workers(workers),
      _workerProductionsController(workerProductionsController),
      _furnitureUpgrader(world, config, checker, lootStorage),
      _slotManager(slotManager),
      _storage(storage) {}

RhUserActionResult RhUserActionController::Apply(const RhUserAction& action) {
  switch (action.Type) {
    case RhUserActionType::None:
      return {};
    case RhUserActionType::BuildingUpgrade:
      return UpgradeBuilding(action);
    case RhUserActionType::FurnitureUpgrade:
      return _furnitureUpgrader.TryUpgrade(action);
    case RhUserActionType::ModifierProductionSwitch: {
      // This action names its production in EntityId, unlike the worker actions, which read it
      // from IntParam1.
      auto prodId = static_cast<std::int32_t>(action.EntityId);
      if (!_modProdAPI.ChangeActiveSlots(prodId, static_cast<std::uint8_t>(action.IntParam1 & 0xFF))) {
        return Bad(action.EntityId, "modifier production {0} not found");
      }
      return {};
    }
    case RhUserActionType::AddWorkerToProduction:
      return AddWorker(action);
    case RhUserActionType::RemoveWorkerFromProduction:
      return RemoveWorker(action);
  }
  // The switch has no default and each case returns, so only a value outside the enumerators
  // arrives here.
  throw std::out_of_range("unknown user action type " + generic::EnumToString(action.Type));
}

RhUserActionResult RhUserActionController::UpgradeBuilding(const RhUserAction& action) {
  RhBuilding* building = _world.FindBuilding(action.EntityId);
  if (building == nullptr) return Bad(action.EntityId, "building {0} not found in world");
  // A second request while the building is upgrading would spend again and restart the timer.
  if (building->IsUpgrading()) return Bad(action.EntityId, "building {0} is already upgrading");
  const RhBuildingConfig& config = _config.Building(building->ConfigId());
  // Row i holds what the step from level i to i + 1 needs. With three rows, levels 0 to 2 can go
  // up and level 3 is the maximum.
  if (building->Level() < 0 ||
      static_cast<std::size_t>(building->Level()) >= config.LvlUpgradeRequirements.size()) {
    return Bad(action.EntityId, "max lvl reached");
  }
  const RhRequirementList& row = config.LvlUpgradeRequirements[static_cast<std::size_t>(building->Level())];
  RhUserActionResult checked = _checker.Check(&row);
  if (!checked.Succeeded()) return checked;
  // Nothing is spent here; the row is handed on whole, with its Time and Loot entries.
  _buildingUpgradeSystem.StartLvlUpgrade(*building, &row);
  return {};
}

// Takes the first free slot, then a worker for it. Both must be found before AssignToProduction is
// called, so a failure changes nothing.
RhUserActionResult RhUserActionController::AddWorker(const RhUserAction& action) {
  std::int32_t prodId = action.IntParam1;
  IRhSlottedProduction* production = _storage.TryGetProductionWithSlots(prodId);
  if (production == nullptr) return Bad(prodId, "production {0} not found");
  int slot = _slotManager.FindFirstFreeSlot(production);
  if (slot < 0) return Bad(prodId, "loot production {0} has no free places");
  const RhWorker* chosen = nullptr;
  for (const auto& [id, worker] : _workers.Workers()) {
    // ProductionId 0 marks an idle worker. Taking the lowest id makes the choice independent of
    // the container's order: with 7 and 3 idle, 3 is sent.
    if (worker->AssignedProduction.ProductionId == 0 && (chosen == nullptr || id < chosen->Id))
      chosen = worker.get();
  }
  if (chosen == nullptr) return Bad(action.EntityId, "no free worker");
  _workerProductionsController.AssignToProduction(chosen->Id, prodId, slot);
  return {};
}

// Empties the last occupied slot, whoever stands in it; the action cannot name a worker.
RhUserActionResult RhUserActionController::RemoveWorker(const RhUserAction& action) {
  std::int32_t prodId = action.IntParam1;
  IRhSlottedProduction* production = _storage.TryGetProductionWithSlots(prodId);
  if (production == nullptr) return Bad(prodId, "loot production {0} not found");
  int slot = _slotManager.FindLastOccupiedSlot(production);
  if (slot < 0) return Bad(prodId, "no workers in slots of loot production {0}");
  std::int32_t workerId = production->Slot(static_cast<std::size_t>(slot)).AssignedWorkerId;
  if (_workers.Find(workerId) == nullptr) {
    // A slot that names a worker who has gone is simply emptied.
    _storage.RemoveWorkerFromProduction(prodId, slot);
    return {};
  }
  _workerProductionsController.RemoveFromProduction(workerId, prodId, slot);
  return {};
}

}  // namespace orvik::idle_builder
