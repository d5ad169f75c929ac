/*
 * Turns furniture levels into modifiers in the modifier store and extra slots on productions. Init
 * replays the levels of the loaded buildings and subscribes to their upgrade events; from then on
 * the handler applies one upgrade at a time. A piece has one regular modifier, whose value follows
 * its level, while a tenth level with a bonus adds a separate output modifier or slots and leaves
 * the regular one alone. Both paths use the same keys, so an upgrade after loading finds and
 * updates what Init stored.
 */
#include "idle_builder/furniture/furniture_bonus.h"

#include <fmt/format.h>

namespace orvik::idle_builder {

// Runs once per set of buildings; Clear has to come before another call, because the list is
// replaced here and the handlers on the earlier buildings could no longer be removed.
void RhFurnitureBonusController::Init(const std::vector<IRhBuilding*>& buildings) {
  _buildings = buildings;
  for (IRhBuilding* building : _buildings) {
    building->FurnitureUpgraded().Add(this, &RhFurnitureBonusController::OnFurnitureUpgraded);
    const RhBuildingConfig& buildConfig = _config.Building(building->ConfigId());
    const auto& levels = building->FurnitureLevels();
    for (std::size_t i = 0; i < levels.size() && i < buildConfig.FurnitureIds.size(); ++i) {
      // Level 0 gives no modifier at all; the first upgrade adds it.
      if (levels[i] == 0) continue;
      std::int64_t furnId = buildConfig.FurnitureIds[i];
      const RhFurnitureConfig& furnConfig = _config.FurnitureConfig(furnId);
      // Play leaves the regular modifier at the level before a bonus level; loading does the same.
      std::int16_t regularLevel =
          IsBonusLevel(furnConfig, levels[i]) ? static_cast<std::int16_t>(levels[i] - 1) : levels[i];
      ApplyRegularModifier(*building, furnId, furnConfig, regularLevel, TargetProduction(*building));
      // Only modifier bonuses are restored here; slot bonuses add no slots on load.
      RestoreE10Modifiers(*building, furnId, furnConfig, levels[i], TargetProduction(*building));
    }
  }
}

// Bonuses are stored by tens: level 20 looks at index 1. With two bonuses configured, level 30
// asks for index 2 and counts as a regular level, as does a tenth level whose bonus type is None.
bool RhFurnitureBonusController::IsBonusLevel(const RhFurnitureConfig& furnConfig, std::int16_t level) const {
  if (level <= 0 || level % 10 != 0) return false;
  auto index = static_cast<std::size_t>(level / 10 - 1);
  return index < furnConfig.E10Bonuses.size() &&
         furnConfig.E10Bonuses[index].Type != RhFurnitureE10BonusType::None;
}

void RhFurnitureBonusController::ApplyRegularModifier(const IRhBuilding& building, std::int64_t furnConfigId,
                                                      const RhFurnitureConfig& furnConfig,
                                                      std::int16_t furnLvl, std::int32_t targetProductionId) {
  double value = _config.CalcRule(furnConfig.ModifierValueRuleId).GetModifierValue(furnLvl);
  RhModifierSourceKey key{RhModifierSourceType::Furniture, GetFurnKey(building.ConfigId(), furnConfigId)};
  RhCoreLog::Log(fmt::format("[RhFurnitureBonusController] modifier {} val {} target {} prod_id {}",
                             key.ToString(), value, generic::EnumToString(furnConfig.ModifierTarget),
                             targetProductionId));
  // An update passes only the value, so the target and production id stay those given when the
  // modifier was first added.
  if (_modifierStorage.HasModifier(key)) {
    _modifierStorage.UpdateModifier(key, value);
  } else {
    _modifierStorage.Add(MakeModifier(key, furnConfig.ModifierTarget, value, targetProductionId));
  }
}

void RhFurnitureBonusController::RestoreE10Modifiers(const IRhBuilding& building, std::int64_t furnConfigId,
                                                     const RhFurnitureConfig& furnConfig,
                                                     std::int16_t furnLvl, std::int32_t targetProductionId) {
  // Collects each tenth level passed so far: level 25 gives the bonuses at indexes 0 and 1.
  for (int multiple = 10; multiple <= furnLvl; multiple += 10) {
    auto index = static_cast<std::size_t>(multiple / 10 - 1);
    // Later multiples have higher indexes still, so the search can end here.
    if (index >= furnConfig.E10Bonuses.size()) return;
    const RhFurnitureE10Bonus& bonus = furnConfig.E10Bonuses[index];
    if (bonus.Type == RhFurnitureE10BonusType::Modifier) {
      AddE10Modifier(building, furnConfigId, static_cast<int>(index), bonus.Value, targetProductionId);
    }
  }
}

// Reads the new level from the building, so the event has to be raised after the level is stored.
// Only the level reached is looked at, which means a tenth-level bonus is given only if the
// upgrade stops on that level.
void RhFurnitureBonusController::OnFurnitureUpgraded(IRhBuilding* building, std::uint8_t furnIndex,
                                                     std::int16_t prevLvl) {
  std::int16_t level = building->FurnitureLevels().at(furnIndex);
  if (level == 0 || level == prevLvl) {
    RhCoreLog::Log(fmt::format("skipping making furniture modifier: curLvl {} prevLvl {}", level, prevLvl));
    return;
  }
  // An index beyond the configured list throws std::out_of_range here.
  std::int64_t furnId = _config.Building(building->ConfigId()).FurnitureIds.at(furnIndex);
  const RhFurnitureConfig& furnConfig = _config.FurnitureConfig(furnId);
  std::int32_t target = TargetProduction(*building);
  if (level > 0 && level % 10 == 0) {
    auto index = static_cast<std::size_t>(level / 10 - 1);
    if (index < furnConfig.E10Bonuses.size()) {
      const RhFurnitureE10Bonus& bonus = furnConfig.E10Bonuses[index];
      if (bonus.Type == RhFurnitureE10BonusType::Modifier) {
        AddE10Modifier(*building, furnId, static_cast<int>(index), bonus.Value, target);
        // Returning here keeps the regular modifier at its last value: with a bonus at level 10 it
        // stays at that of level 9, and level 11 then moves it straight to its own. Init repeats
        // this when loading.
        return;
      }
      if (bonus.Type == RhFurnitureE10BonusType::Slot) {
        AddSlotsToProduction(target, bonus.Value);
        return;
      }
    }
  }
  // Reached by ordinary levels and by tenth levels that have no bonus configured.
  ApplyRegularModifier(*building, furnId, furnConfig, level, target);
}

// The bonus multiplies production output whatever the furniture's regular modifier targets. It is
// added without looking for an existing one, so each bonus index must be applied once per piece.
void RhFurnitureBonusController::AddE10Modifier(const IRhBuilding& building, std::int64_t furnConfigId,
                                                int e10Index, int percent, std::int32_t targetProductionId) {
  RhModifierSourceKey key{RhModifierSourceType::FurnitureE10,
                          GetE10Key(building.ConfigId(), furnConfigId, e10Index)};
  _modifierStorage.Add(
      MakeModifier(key, RhModifierTarget::ProductionOutput, E10Multiplier(percent), targetProductionId));
  RhCoreLog::Log(fmt::format("[RhFurnitureBonusController] E10 modifier {} +{}% prod_id {}", key.ToString(),
                             percent, targetProductionId));
}

void RhFurnitureBonusController::AddSlotsToProduction(std::int32_t productionId, int count) {
  if (IRhSlottedProduction* production = _storage.TryGetProductionWithSlots(productionId)) {
    const RhProductionConfig& prodConfig = _config.Production(production->ConfigId());
    const RhSlotsConfig* rule = _config.Slots().Find(prodConfig.SlotAvailabilityRuleId);
    // Read before the loop, so that the slot positions below do not shift as slots are added.
    std::size_t current = production->SlotCount();
    for (int i = 0; i < count; ++i) {
      std::size_t at = current + static_cast<std::size_t>(i);
      // The unlock level comes from the new slot's position: a production with 3 slots that gains
      // 2 reads entries 3 and 4. Without a rule, or past its end, the lock is 0.
      std::int16_t lock =
          rule != nullptr && at < rule->SlotUnlockHeroLvl.size() ? rule->SlotUnlockHeroLvl[at] : 0;
      production->AddEmptySlot(production->Params(), lock);
    }
    RhCoreLog::Log(
        fmt::format("[RhFurnitureBonusController] E10 added {} slots to production {}", count, productionId));
  } else if (RhEnergyProduction* energy = _storage.EnergyProdStorage().GetProduction(productionId)) {
    // Energy productions are kept in their own store and have plain worker slots, with no
    // parameters or unlock level.
    for (int i = 0; i < count; ++i) energy->WorkerSlots.emplace_back();
    RhCoreLog::Log(fmt::format("[RhFurnitureBonusController] E10 added {} energy slots to production {}",
                               count, productionId));
    // The slots were added directly to the vector, so the store has to be told that the number of
    // workplaces changed.
    _storage.EnergyProdStorage().NotifyWorkplaceCountChanged();
  } else {
    RhCoreLog::LogWarning(fmt::format(
        "[RhFurnitureBonusController] cannot add E10 slots: production {} not found", productionId));
    // Leaves before the event, so listeners hear only of productions that gained slots or were at
    // least found.
    return;
  }
  _slotCountChanged.Raise(productionId);
}

// Removes the handlers but leaves the modifiers in the store. The list is emptied, so a repeated
// call, such as the one from the destructor, does nothing.
void RhFurnitureBonusController::Clear() {
  for (IRhBuilding* building : _buildings) {
    building->FurnitureUpgraded().Remove(this, &RhFurnitureBonusController::OnFurnitureUpgraded);
  }
  _buildings.clear();
}

}  // namespace orvik::idle_builder
