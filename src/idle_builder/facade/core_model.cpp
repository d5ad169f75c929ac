/*
 * Answers the host's questions about the running region without changing it. Each query looks up
 * live state in the stores or world data, joins it with the matching configuration row and
 * computes the answer on the spot, so nothing is cached between calls. A production, slot or
 * furniture index that cannot be found gives false or an empty preview, not an exception.
 */
#include "idle_builder/facade/core_model.h"

#include <algorithm>

#include "idle_builder/production/production_performers.h"

namespace orvik::idle_builder {

// A worker with a current production walks at the base speed; move speed modifiers count only for
// one without, whose production id is 0 or less.
double RhCoreQueryService::GetWorkerMoveSpeed(const RhWorker& worker) const {
  double base = _config.ConstsTbl().BaseWalkSpeed;
  if (worker.CurrentProductionId > 0) return base;
  return RhCoreConsts::ApplyModifiers(base, _modifierStorage.GetModifiersByTarget(_moveSpeedModKey));
}

// What counts as idle depends on the production type: anything but work at a base production,
// anything but sleep at a house. Unknown ids and the remaining types give false.
bool RhCoreQueryService::IsWorkerIdleAtProduction(std::int32_t productionId, std::int32_t slotIndex,
                                                  RhActivityType activity) const {
  IRhProduction* production = _storage.TryGetProduction(productionId);
  if (production == nullptr) return false;
  const RhProductionConfig* config = _config.Productions().Find(production->ConfigId());
  if (config == nullptr) return false;
  switch (config->Type) {
    case RhProductionType::Base:
      return activity != RhActivityType::Work;
    case RhProductionType::House:
      return activity != RhActivityType::Sleep;
    case RhProductionType::Hunting: {
      auto* hunt = dynamic_cast<RhHuntProduction*>(production);
      if (hunt == nullptr) return false;
      if (activity == RhActivityType::Meal) return true;
      // Outside meals, a hunter is idle exactly when its slot is marked used; an index out of
      // range is not idle.
      return slotIndex >= 0 && static_cast<std::size_t>(slotIndex) < hunt->SlotCount() &&
             hunt->CoreSlot(static_cast<std::size_t>(slotIndex)).Used;
    }
    case RhProductionType::Kitchen: {
      auto* kitchen = dynamic_cast<RhKitchenProduction*>(production);
      if (kitchen == nullptr) return false;
      // A cook with any activity other than work is idle whatever the slot, so this test comes
      // before the range check.
      if (activity != RhActivityType::Work) return true;
      if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= kitchen->SlotCount()) return false;
      // Asks the same readiness check that the kitchen performer offers, so a working cook shows
      // as idle while the slot cannot start.
      return !RhKitchenProductionPerformer::IsReadyToStart(
          *kitchen, kitchen->CoreSlot(static_cast<std::size_t>(slotIndex)), _lootStorage, _workerStorage);
    }
    default:
      return false;
  }
}

RhFurnitureUpgradePreview RhCoreQueryService::GetFurnitureUpgradePreview(
    std::int64_t buildingConfigId, int furnIndex, std::int32_t mainProductionId) const {
  const RhBuildingConfig* buildConfig = _config.BuildingConfigs().Find(buildingConfigId);
  const IRhBuilding* building = _worldData.GetBuilding(buildingConfigId);
  // The configured furniture list and the building's level list are separate and may differ in
  // length, so the index has to fit both.
  if (buildConfig == nullptr || building == nullptr || furnIndex < 0 ||
      static_cast<std::size_t>(furnIndex) >= buildConfig->FurnitureIds.size() ||
      static_cast<std::size_t>(furnIndex) >= building->FurnitureLevels().size()) {
    return {};
  }
  std::int64_t furnId = buildConfig->FurnitureIds[static_cast<std::size_t>(furnIndex)];
  const RhFurnitureConfig& furniture = _config.FurnitureConfig(furnId);
  // The rule's value one level above the present one, as an absolute multiplier and not as a gain
  // over the present value.
  double next = _config.CalcRule(furniture.ModifierValueRuleId)
                    .GetModifierValue(building->FurnitureLevels()[furnIndex] + 1);
  IRhProduction* production = _storage.TryGetProduction(mainProductionId);
  auto* slotted = dynamic_cast<IRhSlottedProduction*>(production);
  if (furniture.ModifierTarget == RhModifierTarget::ProductionOutput) {
    if (production == nullptr) return {};
    const RhProductionConfig& row = _config.Production(production->ConfigId());
    if (row.Output->empty()) return {};
    RhModifierList copy;
    // The list is copied because the stored one must stay as it is; a null result means no
    // modifiers, and the copy stays empty.
    if (const RhModifierList* held = _modifierStorage.GetModifiersByTarget(
            {RhModifierTarget::ProductionOutput, static_cast<std::int64_t>(mainProductionId)})) {
      copy = *held;
    }
    // This is the key under which the controller stores the piece's regular modifier. Its
    // tenth-level bonuses have another source type, so they stay in the copy and count in the
    // result.
    RhModifierSourceKey key{RhModifierSourceType::Furniture,
                            RhFurnitureBonusController::GetFurnKey(buildingConfigId, furnId)};
    auto own = std::find_if(copy.begin(), copy.end(),
                            [&key](const IRhModifier* mod) { return mod->SourceKey() == key; });
    if (own != copy.end()) copy.erase(own);
    RhModifier stepped = RhFurnitureBonusController::MakeModifier(key, RhModifierTarget::ProductionOutput,
                                                                  next, mainProductionId);
    // The list holds pointers, so the local modifier has to live until the modifiers are applied
    // below.
    copy.push_back(&stepped);
    double base = row.Output->front().second;
    double current = base;
    // The delta is measured against the output in force now, or against the configured base if the
    // production has no slots or no output set. With base 10, a present multiplier of 1.2 and a
    // next one of 1.3, the result is 13 - 12 = 1. Only the first output entry is compared.
    if (slotted != nullptr && slotted->Params().Output && !slotted->Params().Output->empty()) {
      current = slotted->Params().Output->front().second;
    }
    return {RhModifierTarget::ProductionOutput, RhCoreConsts::ApplyModifiers(base, &copy) - current,
            row.Output->front().first};
  }
  if (furniture.ModifierTarget == RhModifierTarget::ProductionTime) {
    return {RhModifierTarget::ProductionTime, slotted != nullptr ? slotted->Params().RequiredSecs : 0.0, -1};
  }
  return {};
}

}  // namespace orvik::idle_builder
