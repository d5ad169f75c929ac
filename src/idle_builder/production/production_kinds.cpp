/*
 * Turns calculator answers into what each kind of production stores. Loot and kitchen keep the
 * whole answer, hunt keeps the first output and pushes it into its slots, and energy and eatery
 * keep a single amount. Recalculating loot or kitchen leaves the copies in existing slots as they
 * were.
 */
#include "idle_builder/production/production_kinds.h"

namespace orvik::idle_builder {
namespace {

// A missing or empty list counts as 0, so a production without output yields nothing instead of
// failing.
float FirstOutputAmount(const RhProductionParams& params) {
  if (!params.Output || params.Output->empty()) return 0;
  return static_cast<float>(params.Output->front().second);
}

}  // namespace

void RhLootProduction::ApplyModifiers(const IRhProductionParameterCalculator& calculator) {
  _params = calculator.Calculate(Id(), ConfigId(), RhModifierFlags::Both);
}

void RhLootProduction::AddEmptySlot(const RhProductionParams& currentParams, std::int16_t heroLockLvl) {
  RhLootProductionSlot& slot = AppendSlot();
  slot.ProductionParams = currentParams;
  slot.HeroLockLvl = heroLockLvl;
}

void RhKitchenProduction::ApplyModifiers(const IRhProductionParameterCalculator& calculator) {
  _params = calculator.Calculate(Id(), ConfigId(), RhModifierFlags::Both);
}

void RhKitchenProduction::AddEmptySlot(const RhProductionParams& currentParams, std::int16_t heroLockLvl) {
  RhKitchenProductionSlot& slot = AppendSlot();
  slot.ProductionParams = currentParams;
  slot.HeroLockLvl = heroLockLvl;
}

void RhHuntProduction::ApplyModifiers(const IRhProductionParameterCalculator& calculator) {
  RhProductionParams answer = calculator.Calculate(Id(), ConfigId(), RhModifierFlags::Output);
  std::pair<std::int64_t, double> first{0, 0.0};
  if (answer.Output && !answer.Output->empty()) first = answer.Output->front();
  // Builds a list of its own with exactly one entry. Without any output that entry is {0, 0.0},
  // which also clears amounts left in the slots by an earlier calculation.
  _params = RhProductionParams{std::make_shared<RhOutputList>(RhOutputList{first}), 0, nullptr};
  for (auto& slot : _slots) slot->OutputLoot = first;
}

// Ignores the passed parameters, as hunt slots have no field for them.
void RhHuntProduction::AddEmptySlot(const RhProductionParams&, std::int16_t heroLockLvl) {
  RhHuntProductionSlot& slot = AppendSlot();
  slot.HeroLockLvl = heroLockLvl;
  // A new slot delivers what the others deliver from the start.
  if (_params.Output && !_params.Output->empty()) slot.OutputLoot = _params.Output->front();
}

void RhEnergyProduction::ApplyModifiers(const IRhProductionParameterCalculator& calculator) {
  EnergyProductionDuringSleep =
      FirstOutputAmount(calculator.Calculate(Id(), ConfigId(), RhModifierFlags::Output));
}

void RhEateryProduction::ApplyModifiers(const IRhProductionParameterCalculator& calculator) {
  EnergyProductionValue = FirstOutputAmount(calculator.Calculate(Id(), ConfigId(), RhModifierFlags::Output));
}

void RhModifierProduction::SetExactParams(RhModifierProductionParams exactParams) {
  // Stored before the event, so handlers that call ExactParams() get the new values.
  _exactParams = std::move(exactParams);
  _onChange.Raise(this);
}

}  // namespace orvik::idle_builder
