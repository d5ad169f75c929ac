// The player's actions on the region, with the requirement checks that upgrades pass first.
// Expected failures are answered with a result, never thrown.
#pragma once

#include <string>

#include "idle_builder/config/rh_config.h"
#include "idle_builder/production/production_module.h"
#include "idle_builder/systems/worker_systems.h"
#include "idle_builder/systems/world_systems.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

// A new action type also needs a case in RhUserActionController::Apply, or using it throws.
ORVIK_ENUM(RhUserActionType, std::int32_t, None = 0, BuildingUpgrade = 1, FurnitureUpgrade = 2,
           ModifierProductionSwitch = 3, AddWorkerToProduction = 4, RemoveWorkerFromProduction = 5)
ORVIK_ENUM(RhUserActionErrorType, std::int32_t, None = 0, SomethingBad = 1, NotEnoughLoot = 2,
           NoNeededBuildingLvl = 3)

struct RhUserAction {
  RhUserActionType Type = RhUserActionType::None;
  // Read according to Type: a building for the two upgrades, a production for
  // ModifierProductionSwitch. The worker actions look up nothing by it; AddWorker only echoes it
  // when no worker is free.
  std::int64_t EntityId = 0;
  // The whole value is the production id for the worker actions. For a furniture upgrade or a
  // production switch only its low byte counts.
  std::int32_t IntParam1 = 0;
};

// Default values mean success, which is why the code answers with an empty brace pair.
struct RhUserActionResult {
  RhUserActionErrorType Type = RhUserActionErrorType::None;
  // What was at fault, read by Type: the missing loot, the building whose level is too low, or the
  // id named in Msg.
  std::int64_t EntityId = 0;
  // The level required when Type is NoNeededBuildingLvl, otherwise 0.
  std::int64_t Val = 0;
  // Filled for SomethingBad only; for the other errors the caller has Type, EntityId and Val to
  // build a text from.
  std::string Msg;
  bool Succeeded() const { return Type == RhUserActionErrorType::None; }
  friend bool operator==(const RhUserActionResult&, const RhUserActionResult&) = default;
};

// Check is not part of this interface, so code that needs the reason for a refusal must hold the
// concrete class.
class IRhUpdRequirementsChecker {
 public:
  virtual ~IRhUpdRequirementsChecker() = default;
  virtual bool RequirementMet(const RhRequirement& r) const = 0;
  virtual bool CanInteractWithBuilding(std::int64_t buildingConfigId) const = 0;
};

// Keeps references and caches nothing, so each answer reflects the world and loot at the time of
// the call. The three objects must outlive it.
class RhUpdRequirementsChecker final : public IRhUpdRequirementsChecker {
 public:
  RhUpdRequirementsChecker(const RhWorldData& world, const RhLootStorage& lootStorage, const RhConfig& config)
      : _world(world), _lootStorage(lootStorage), _config(config) {}
  bool RequirementMet(const RhRequirement& r) const override;
  bool CanInteractWithBuilding(std::int64_t buildingConfigId) const override;
  RhUserActionResult Check(const RhRequirementList* requirements) const;

 private:
  const RhWorldData& _world;
  const RhLootStorage& _lootStorage;
  const RhConfig& _config;
};

// Pays for and applies one furniture level per call, at once and with no timer.
class RhFurnitureUpgrader final {
 public:
  RhFurnitureUpgrader(RhWorldData& world, const RhConfig& config, const RhUpdRequirementsChecker& checker,
                      RhLootStorage& lootStorage)
      : _world(world), _config(config), _checker(checker), _lootStorage(lootStorage) {}
  RhUserActionResult TryUpgrade(const RhUserAction& action);

 private:
  RhWorldData& _world;
  const RhConfig& _config;
  const RhUpdRequirementsChecker& _checker;
  RhLootStorage& _lootStorage;
};

// Owns only the furniture upgrader; everything else is a reference that must outlive the
// controller.
class RhUserActionController final {
 public:
  RhUserActionController(RhLootStorage& lootStorage, RhWorldData& world, const RhConfig& config,
                         RhBuildingUpgradeSystem& buildingUpgradeSystem, RhModifierProductionAPI& modProdAPI,
                         RhWorkerStorage& workers, RhWorkerProductionsController& workerProductionsController,
                         const RhUpdRequirementsChecker& checker, IRhProductionSlotManager& slotManager,
                         RhStorage& storage);

  // Throws std::out_of_range for an action type outside the enumeration.
  RhUserActionResult Apply(const RhUserAction& action);

 private:
  RhUserActionResult UpgradeBuilding(const RhUserAction& action);
  RhUserActionResult AddWorker(const RhUserAction& action);
  RhUserActionResult RemoveWorker(const RhUserAction& action);

  const RhUpdRequirementsChecker& _checker;
  RhWorldData& _world;
  const RhConfig& _config;
  RhBuildingUpgradeSystem& _buildingUpgradeSystem;
  RhModifierProductionAPI& _modProdAPI;
  RhWorkerStorage& _workers;
  RhWorkerProductionsController& _workerProductionsController;
  // Built from the constructor's arguments and the one holder of the loot storage here, since no
  // other action spends loot directly.
  RhFurnitureUpgrader _furnitureUpgrader;
  IRhProductionSlotManager& _slotManager;
  RhStorage& _storage;
};

}  // namespace orvik::idle_builder
