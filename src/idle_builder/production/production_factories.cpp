/*
 * Builds productions of six kinds, either new from config or from a save record. Both routes set
 * the ids first, because the parameter calculation is asked by production id and config id. The
 * step order then depends on the kind: loot and kitchen slots copy the calculated parameters, so
 * the calculation precedes them, while hunt fills its slots during the calculation. Restoring
 * takes progress and worker data from the record but calculates parameters afresh. The caller
 * receives sole ownership, and storing the production or linking it to a building is left to it.
 */
#include "idle_builder/production/production_factories.h"

namespace orvik::idle_builder {
namespace {

// The ids have to be in place before ApplyModifiers, which passes Id() and ConfigId() to the
// calculator; left at 0 they would ask for the wrong production.
template <class TProduction>
std::unique_ptr<TProduction> MakeIdentity(std::int32_t id, std::int64_t buildingConfigId,
                                          std::int64_t configId) {
  auto production = std::make_unique<TProduction>();
  production->SetId(id);
  production->SetConfigId(configId);
  production->SetBuildingConfigId(buildingConfigId);
  return production;
}

template <class TProduction>
std::unique_ptr<TProduction> MakeIdentity(const RhProductionBaseSave& save) {
  return MakeIdentity<TProduction>(save.Id, save.BuildingConfigId, save.ConfigId);
}

template <class TProduction>
void AddRuleSlots(TProduction& production, const RhConfig& config, std::int64_t slotRuleId) {
  // Each entry of the rule makes one slot, in order, and becomes its hero lock level. Entries 0,
  // 0, 5 give three slots, of which the third takes no worker until its lock is cleared.
  for (std::int16_t lock : config.SlotRule(slotRuleId).SlotUnlockHeroLvl)
    production.AddEmptySlot(production.Params(), lock);
}

}  // namespace

std::unique_ptr<RhLootProduction> RhLootProductionFactory::Create(std::int32_t id,
                                                                  std::int64_t buildingConfigId,
                                                                  std::int64_t productionConfigId) {
  auto production = MakeIdentity<RhLootProduction>(id, buildingConfigId, productionConfigId);
  // Has to precede the slots: AddRuleSlots copies Params() into each one, and until this call they
  // hold only default values.
  production->ApplyModifiers(_paramCalculator);
  AddRuleSlots(*production, _config, _config.Production(productionConfigId).SlotAvailabilityRuleId);
  return production;
}

std::unique_ptr<RhLootProduction> RhLootProductionFactory::Restore(const RhLootProductionSave& savedData) {
  auto production = MakeIdentity<RhLootProduction>(savedData);
  production->ApplyModifiers(_paramCalculator);
  // The record decides how many slots there are; the slot rule is not consulted, so a changed rule
  // neither adds nor removes places here.
  for (const RhLootProductionSlotSave& saved : savedData.Slots) {
    RhLootProductionSlot& slot = production->AppendSlot();
    slot.AssignedWorkerId = saved.AssignedWorkerId;
    slot.EndAt = saved.EndAt;
    slot.HeroLockLvl = saved.HeroLockLvl;
    // Taken from the fresh calculation, not from the record, so a slot keeps its saved end time
    // but carries parameters that reflect the current config and modifiers.
    slot.ProductionParams = production->Params();
    slot.SetStoppage(saved.StoppedAt, saved.NotEnoughResources);
  }
  return production;
}

std::unique_ptr<RhKitchenProduction> RhKitchenProductionFactory::Create(std::int32_t id,
                                                                        std::int64_t buildingConfigId,
                                                                        std::int64_t productionConfigId) {
  auto production = MakeIdentity<RhKitchenProduction>(id, buildingConfigId, productionConfigId);
  production->ApplyModifiers(_paramCalculator);
  AddRuleSlots(*production, _config, _config.Production(productionConfigId).SlotAvailabilityRuleId);
  return production;
}

std::unique_ptr<RhKitchenProduction> RhKitchenProductionFactory::Restore(
    const RhKitchenProductionSave& savedData) {
  auto production = MakeIdentity<RhKitchenProduction>(savedData);
  production->ApplyModifiers(_paramCalculator);
  for (const RhKithcenProdSlotSave& saved : savedData.Slots) {
    RhKitchenProductionSlot& slot = production->AppendSlot();
    slot.AssignedWorkerId = saved.AssignedWorkerId;
    slot.HeroLockLvl = saved.HeroLockLvl;
    slot.EndAt = saved.EndAt;
    // Kitchen slots store this id separately from the assigned worker, so both have to be
    // restored.
    slot.WorkingWorkerId = saved.WorkingWorkerId;
    slot.ProductionParams = production->Params();
    slot.SetStoppage(saved.StoppedAt, saved.NotEnoughResources);
  }
  return production;
}

std::unique_ptr<RhHuntProduction> RhHuntProductionFactory::Create(std::int32_t id,
                                                                  std::int64_t buildingConfigId,
                                                                  std::int64_t productionConfigId) {
  auto production = MakeIdentity<RhHuntProduction>(id, buildingConfigId, productionConfigId);
  // Slots come first here: ApplyModifiers writes the output into the slots that exist when it
  // runs, so this one call sets the production and its slots together.
  AddRuleSlots(*production, _config, _config.Production(productionConfigId).SlotAvailabilityRuleId);
  production->ApplyModifiers(_paramCalculator);
  return production;
}

std::unique_ptr<RhHuntProduction> RhHuntProductionFactory::Restore(const RhHuntProductionSave& savedData) {
  auto production = MakeIdentity<RhHuntProduction>(savedData);
  for (const RhHuntProductionSlotSave& saved : savedData.Slots) {
    RhHuntProductionSlot& slot = production->AppendSlot();
    slot.AssignedWorkerId = saved.AssignedWorkerId;
    slot.HeroLockLvl = saved.HeroLockLvl;
    slot.Used = saved.Used;
  }
  // Has to follow the loop. AppendSlot leaves OutputLoot at {0, 0.0}, and this call gives the
  // restored slots their real output.
  production->ApplyModifiers(_paramCalculator);
  return production;
}

std::unique_ptr<RhEnergyProduction> RhEnergyProductionFactory::Create(std::int32_t id,
                                                                      std::int64_t buildingConfigId,
                                                                      std::int64_t productionConfigId) {
  auto production = MakeIdentity<RhEnergyProduction>(id, buildingConfigId, productionConfigId);
  production->ApplyModifiers(_paramCalculator);
  // A new production gets two places, both with worker id 0. The calculation does not touch them,
  // so its position before this line is not essential.
  production->WorkerSlots.resize(2);
  return production;
}

std::unique_ptr<RhEnergyProduction> RhEnergyProductionFactory::Restore(
    const RhEnergyProductionSave& savedData) {
  auto production = MakeIdentity<RhEnergyProduction>(savedData);
  production->ApplyModifiers(_paramCalculator);
  // Replaces the list whole, so a restored production has as many places as were saved, not
  // necessarily two.
  production->WorkerSlots = savedData.WorkerSlots;
  return production;
}

std::unique_ptr<RhEateryProduction> RhEateryProductionFactory::Create(std::int32_t id,
                                                                      std::int64_t buildingConfigId,
                                                                      std::int64_t productionConfigId) {
  auto production = MakeIdentity<RhEateryProduction>(id, buildingConfigId, productionConfigId);
  production->TableCount = 1;
  production->ApplyModifiers(_paramCalculator);
  return production;
}

std::unique_ptr<RhEateryProduction> RhEateryProductionFactory::Restore(
    const RhEateryProductionSave& savedData) {
  auto production = MakeIdentity<RhEateryProduction>(savedData);
  production->TableCount = savedData.TableCount;
  production->ApplyModifiers(_paramCalculator);
  for (const RhEateryProdSlotSave& saved : savedData.Slots) {
    // Filled by position, so the values must follow the member order of RhEateryProdSlot. The two
    // times share a type, and swapping them would still compile.
    production->Slots.push_back({saved.WorkerId, saved.LastProdTime, saved.EndTime, saved.SatietyProdVal});
  }
  return production;
}

std::unique_ptr<RhModifierProduction> RhModifierProductionFactory::Create(std::int32_t id,
                                                                          std::int64_t buildingConfigId,
                                                                          std::int64_t productionConfigId) {
  auto production = MakeIdentity<RhModifierProduction>(id, buildingConfigId, productionConfigId);
  const RhProductionConfig& row = _config.Production(productionConfigId);
  // The id of the first output entry picks the target: 1 gives Temperature, while any other id, or
  // an empty list, gives None. The config row must have an output list, even if it is empty.
  production->Target = ProdResultIdToTarget(row.Output->empty() ? 0 : row.Output->front().first);
  production->Action = RhModifierAction::Add;
  production->Config = row;
  // The 0 stands where Restore passes the saved number of active slots, so a new production is
  // calculated as having none.
  production->SetExactParams(RhModifierProductionPerformer::CalculateExactParams(row.Id, 0, row));
  return production;
}

std::unique_ptr<RhModifierProduction> RhModifierProductionFactory::Restore(
    const RhModifierProductionSave& savedData) {
  auto production = MakeIdentity<RhModifierProduction>(savedData);
  const RhProductionConfig& row = _config.Production(savedData.ConfigId);
  production->Target = ProdResultIdToTarget(row.Output->empty() ? 0 : row.Output->front().first);
  production->Action = RhModifierAction::Add;
  production->Config = row;
  // No handler can be attached to a production made a few lines above, so the change event raised
  // here reaches nobody and the remaining field can be set afterwards.
  production->SetExactParams(
      RhModifierProductionPerformer::CalculateExactParams(row.Id, savedData.ActiveSlots, row));
  production->NotEnoughResources = savedData.NotEnoughResources;
  return production;
}

}  // namespace orvik::idle_builder
