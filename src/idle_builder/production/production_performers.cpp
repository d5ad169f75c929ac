/*
 * Carries out the work of productions and turns it into loot, worker energy and satiety, or
 * modifiers. The loot and kitchen performers supply the checks and hooks that decide whether a
 * slot runs and what becomes of its worker. Energy, eatery and modifier productions advance in
 * Perform, while hunting is driven by events alone; the eatery uses both, opening a meal on
 * arrival and paying it out step by step. For modifiers, the API sets the active slots and the
 * performer charges for them at its next step.
 */
#include "idle_builder/production/production_performers.h"

#include <fmt/format.h>
#include <algorithm>

namespace orvik::idle_builder {

// Sets notEnough only when loot is what stops the slot, so the caller can tell a shortage from
// other reasons. Loot is checked before the worker, so a shortage is reported even while the
// worker is still on the way.
bool RhLootProductionPerformer::CanWork(RhLootProduction& production, RhLootProductionSlot& slot,
                                        const RhProductionContext& context, bool& notEnough) {
  notEnough = false;
  // A meal stops every slot, while sleep stops only productions without Overwork.
  if (context.CurrentActivity == RhActivityType::Meal) return false;
  if (context.CurrentActivity == RhActivityType::Sleep && !production.Overwork) return false;
  if (slot.HeroLockLvl > 0 || slot.AssignedWorkerId == 0) return false;
  notEnough = HasInsufficientResources(slot.ProductionParams.RequiredLoot.get(), LootStorage);
  if (notEnough) return false;
  const RhWorker* worker = _workerStorage.Find(slot.AssignedWorkerId);
  // Being assigned is not enough: the worker must be registered with this production and have
  // arrived.
  return worker != nullptr && worker->CurrentProductionId == production.Id() && worker->IsAtWorkplace;
}

// The stock of the first output is capped at the number of workers: with 10 workers, a stock of 9
// lets the kitchen go on and 10 stops it. A production without output counts as having reached its
// limit, so it does not cook at all.
bool RhKitchenProductionPerformer::HasReachedFoodLimit(const RhKitchenProduction& production,
                                                       const RhLootStorage& lootStorage,
                                                       const IRhWorkerStorage& workerStorage) {
  const auto& output = production.Params().Output;
  if (!output || output->empty()) return true;
  return lootStorage.GetLootCount(output->front().first) >= static_cast<double>(workerStorage.WorkersCount());
}

bool RhKitchenProductionPerformer::CanContinueWorking(const RhKitchenProduction& production,
                                                      const RhTimedProductionSlotBase& slot,
                                                      const RhLootStorage& lootStorage,
                                                      const IRhWorkerStorage& workerStorage,
                                                      bool& notEnough) {
  notEnough = false;
  // The limit is tested first, so a full kitchen that also lacks ingredients is not reported as
  // short of resources.
  if (HasReachedFoodLimit(production, lootStorage, workerStorage)) return false;
  notEnough = HasInsufficientResources(slot.ProductionParams.RequiredLoot.get(), lootStorage);
  return !notEnough;
}

// The same test for callers that do not need the reason; it says nothing about whether a worker is
// present.
bool RhKitchenProductionPerformer::IsReadyToStart(const RhKitchenProduction& production,
                                                  const RhTimedProductionSlotBase& slot,
                                                  const RhLootStorage& lootStorage,
                                                  const IRhWorkerStorage& workerStorage) {
  bool notEnough = false;
  return CanContinueWorking(production, slot, lootStorage, workerStorage, notEnough);
}

bool RhKitchenProductionPerformer::CanStartWork(RhKitchenProduction& prod, RhKitchenProductionSlot& slot,
                                                const RhProductionContext&, bool& notEnough) {
  notEnough = false;
  if (slot.AssignedWorkerId == 0) return false;
  // A slot that still has a working worker is judged by that worker, not by the assigned one.
  std::int32_t workerId = slot.WorkingWorkerId > 0 ? slot.WorkingWorkerId : slot.AssignedWorkerId;
  const RhWorker* worker = _workerStorage.Find(workerId);
  if (worker == nullptr || worker->CurrentProductionId != prod.Id() || !worker->IsAtWorkplace) return false;
  return CanContinueWorking(prod, slot, LootStorage, _workerStorage, notEnough);
}

// A cycle under way looks only at the food limit and the ingredients; the worker is checked when a
// cycle starts.
bool RhKitchenProductionPerformer::CanContinueWork(RhKitchenProduction& prod, RhKitchenProductionSlot& slot,
                                                   const RhProductionContext&, bool& notEnough) {
  return CanContinueWorking(prod, slot, LootStorage, _workerStorage, notEnough);
}

void RhKitchenProductionPerformer::OnCycleStarted(RhKitchenProduction&, RhKitchenProductionSlot& slot,
                                                  std::int32_t, const RhProductionContext&) {
  // Records who works the cycle, as the assignment is a separate field that can differ from it.
  // PauseSlot uses this id to release the right worker.
  slot.WorkingWorkerId = slot.AssignedWorkerId;
  if (RhWorker* worker = _workerStorage.Find(slot.WorkingWorkerId)) worker->StuckAtWork = true;
}

void RhKitchenProductionPerformer::PauseSlot(RhKitchenProduction& prod, RhKitchenProductionSlot& slot,
                                             std::int32_t slotIndex, const RhProductionContext& ctx,
                                             bool notEnoughResources) {
  slot.SetStoppage(ctx.RealTime, notEnoughResources);
  if (slot.IsActive()) NotifySlotPaused(prod, slotIndex);
  if (slot.WorkingWorkerId >= 1) {
    // The id is copied because the slot is cleared before the notification. Listeners then find
    // the worker already free and the slot without a working worker.
    std::int32_t workerId = slot.WorkingWorkerId;
    if (RhWorker* worker = _workerStorage.Find(workerId)) worker->StuckAtWork = false;
    slot.WorkingWorkerId = 0;
    _workerStorage.NotifyWorkerStoppedWorking(workerId);
  }
}

// Asks for output modifiers only, so time modifiers do not enter the energy value. A production
// without output gives 0.
float RhEnergyProductionPerformer::GetModifiedEnergyValue(const RhEnergyProduction& production) const {
  RhProductionParams params =
      _paramCalculator.Calculate(production.Id(), production.ConfigId(), RhModifierFlags::Output);
  if (!params.Output || params.Output->empty()) return 0;
  return static_cast<float>(params.Output->front().second);
}

void RhEnergyProductionPerformer::Perform(RhEnergyProduction& energyProd,
                                          const RhProductionContext& context) {
  if (context.CurrentActivity != RhActivityType::Sleep) return;
  float energy = GetModifiedEnergyValue(energyProd);
  // The share does not depend on elapsed time, so the total rests on how often Perform runs. With
  // energy 96 and a sleep of 480 real seconds each call adds 0.2, which makes 96 if it is called
  // once per real second.
  auto share = static_cast<float>(static_cast<double>(energy) / _clock.SleepDurationInRealtimeSecs());
  bool gained = false;
  for (const RhEnergyProdSlot& slot : energyProd.WorkerSlots) {
    if (slot.WorkerId < 1) continue;
    RhWorker* worker = _workerStorage.Find(slot.WorkerId);
    if (worker == nullptr) continue;
    // Only workers who are in their home production and have arrived there recover energy.
    if (worker->CurrentProductionId == worker->HomeProduction.ProductionId && worker->IsAtWorkplace) {
      worker->Energy += share;
      gained = true;
    }
  }
  // One notification covers the whole production, and none is sent if nobody gained.
  if (gained) _workerStorage.NotifyEnergyUpdated();
}

// Arrivals open meals and the activity change resets the list of fed workers, so the performer
// needs both subscriptions besides its Perform calls.
RhEateryProductionPerformer::RhEateryProductionPerformer(RhEateryProductionStorage& storage,
                                                         RhWorkerStorage& workerStorage,
                                                         const RhConfig& config, RhGameClock& clock)
    : _storage(storage), _workerStorage(workerStorage), _config(config), _clock(clock) {
  _storage.WorkerReachedEatPoint().Add(this, &RhEateryProductionPerformer::OnWorkerReachedEatPoint);
  _clock.ActivityChanged().Add(this, &RhEateryProductionPerformer::OnActivityChanged);
}

void RhEateryProductionPerformer::OnWorkerReachedEatPoint(std::int32_t workerId, std::int32_t) {
  RhEateryProduction* production = _storage.EateryProd();
  if (production == nullptr) return;
  const RhWorker* worker = _workerStorage.Find(workerId);
  if (worker == nullptr) {
    RhCoreLog::LogError(fmt::format("[RhEateryProductionPerformer] no worker {} to feed", workerId));
    return;
  }
  // A worker who already eats keeps the meal it has: a second arrival opens none.
  bool eating = std::any_of(production->Slots.begin(), production->Slots.end(),
                            [workerId](const RhEateryProdSlot& slot) { return slot.WorkerId == workerId; });
  if (eating) return;
  const RhProductionConfig& row = _config.Production(production->ConfigId());
  RhSpan now = _clock.RealTime();
  float missing = static_cast<float>(_config.ConstsTbl().FullWorkerStatVal) - worker->Satiety;
  // The amount to restore is fixed on arrival: with a full value of 100 and satiety 30, the meal
  // is worth 70. A worker above the full value gets 0 instead of a loss, yet still takes the meal
  // and its energy.
  production->Slots.push_back(RhEateryProdSlot{
      workerId, now, rh_time::Add(now, rh_time::FromSeconds(row.RequiredSecs)), std::max(0.0f, missing)});
}

// Pays each meal by the time passed since its last payment. For a 20-second meal worth 70, a call
// after 5 seconds adds a quarter, 17.5, so the spacing of calls does not change the total.
void RhEateryProductionPerformer::Perform(RhEateryProduction& prod, const RhProductionContext& context) {
  if (prod.Slots.empty()) return;
  RhSpan now = context.RealTime;
  double duration = _config.Production(prod.ConfigId()).RequiredSecs;
  bool fed = false;
  // The index moves on only when a meal stays, since erasing shifts the next one into its place.
  for (std::size_t index = 0; index < prod.Slots.size();) {
    RhEateryProdSlot& slot = prod.Slots[index];
    // Time past the end is not paid: a meal last paid at second 15 and ending at 20 gets 5 seconds
    // from a call at 26.
    RhSpan until = slot.EndTime <= now ? slot.EndTime : now;
    RhSpan span = rh_time::Between(until, slot.LastProdTime);
    if (span > 0) {
      if (RhWorker* worker = _workerStorage.Find(slot.WorkerId)) {
        auto share = static_cast<float>(rh_time::ToSeconds(span) / duration);
        worker->Satiety += slot.SatietyProdValue * share;
        worker->Energy += prod.EnergyProductionValue * share;
        fed = true;
      }
    }
    if (slot.EndTime <= now) {
      // The id is copied because the erase invalidates the slot reference. The notification comes
      // last, so listeners no longer find the finished meal.
      std::int32_t workerId = slot.WorkerId;
      prod.CoreAteWorkers.insert(workerId);
      prod.Slots.erase(prod.Slots.begin() + static_cast<std::ptrdiff_t>(index));
      _workerStorage.NotifyWorkerStoppedWorking(workerId);
    } else {
      // Advances even if the worker was not found, so that stretch is not paid later.
      slot.LastProdTime = now;
      ++index;
    }
  }
  if (fed) {
    _workerStorage.NotifyEnergyUpdated();
    _workerStorage.NotifySatietyUpdated();
  }
}

// The record of who has eaten lasts until the next Meal begins and is cleared then, not when the
// meal ends.
void RhEateryProductionPerformer::OnActivityChanged(RhActivityType, RhActivityType newActivity) {
  if (newActivity != RhActivityType::Meal) return;
  if (RhEateryProduction* production = _storage.EateryProd()) production->CoreAteWorkers.clear();
}

RhHuntProductionPerformer::RhHuntProductionPerformer(RhLootStorage& lootStorage,
                                                     RhHuntProductionStorage& huntStorage, RhGameClock& clock)
    : _lootStorage(lootStorage), _huntStorage(huntStorage), _clock(clock) {
  _huntStorage.ProdSlotReached().Add(this, &RhHuntProductionPerformer::OnProdSlotReached);
  _clock.ActivityChanged().Add(this, &RhHuntProductionPerformer::OnActivityChanged);
}

void RhHuntProductionPerformer::OnProdSlotReached(RhHuntProduction* prod, std::int32_t slotIndex) {
  RhHuntProductionSlot& slot = prod->CoreSlot(static_cast<std::size_t>(slotIndex));
  if (slot.Used) {
    RhCoreLog::LogError(
        fmt::format("[RhHuntProductionController]#OnProdSlotReached slot already used for prod {} slot {}",
                    prod->Id(), slotIndex));
    return;
  }
  // Only an arrival during Work uses up the slot; during other activities the loot is paid and the
  // slot stays open.
  if (_clock.Activity() == RhActivityType::Work) slot.Used = true;
  std::pair<std::int64_t, double> loot = slot.OutputLoot;
  _lootStorage.AddLoot(loot.first, loot.second);
}

// Each start of Work reopens all slots, so a slot used in one work period can pay again in the
// next.
void RhHuntProductionPerformer::OnActivityChanged(RhActivityType, RhActivityType newActivity) {
  if (newActivity != RhActivityType::Work) return;
  if (RhHuntProduction* production = _huntStorage.Production()) {
    for (std::size_t i = 0; i < production->SlotCount(); ++i) production->CoreSlot(i).Used = false;
  }
}

// Scales the row's cost to one second and the active slots: 25 loot per 10 seconds at 3 slots is
// 7.5, stored as 7. The config id plays no part in the result.
RhModifierProductionParams RhModifierProductionPerformer::CalculateExactParams(
    std::int64_t, std::uint8_t activeSlots, const RhProductionConfig& config) {
  auto perSecond = std::make_shared<RhLootCountList>();
  for (const auto& [loot, count] : *config.RequiredLoot) {
    double rate = static_cast<double>(count) / config.RequiredSecs * activeSlots;
    // Rates are truncated toward zero, as the stored costs always were.
    double clamped = std::isfinite(rate) ? std::clamp(rate, -9.2e18, 9.2e18) : 0.0;
    perSecond->emplace_back(loot, static_cast<std::int64_t>(clamped));
  }
  // Only the first output counts, and it is not divided by the duration: a value of 5 at 3 slots
  // gives 15.
  double first = config.Output->empty() ? 0.0 : config.Output->front().second;
  return RhModifierProductionParams{activeSlots, std::move(perSecond), activeSlots * first};
}

// Each call charges a full second's cost, without regard to elapsed time, and then adds the
// modifier.
void RhModifierProductionPerformer::Perform(RhModifierProduction& modProd, const RhProductionContext&) {
  RhModifierSourceKey key{RhModifierSourceType::Production, modProd.ConfigId()};
  const RhModifierProductionParams& params = modProd.ExactParams();
  if (params.ActiveSlots == 0) {
    _modStorage.Remove(key);
    return;
  }
  if (params.RequiredLootInSecond) {
    // All loot is checked before any is taken, so a shortage of the second item leaves the first
    // untouched.
    for (const auto& [loot, count] : *params.RequiredLootInSecond) {
      if (_lootStorage.GetLootCount(loot) < static_cast<double>(count)) {
        DeactivateProduction(modProd.Id(), key);
        // Deactivating replaces the parameters that this loop reads from, so the method must
        // return at once.
        return;
      }
    }
    // Holding the list keeps it alive even if a reaction to AddLoot replaces the production's
    // parameters during the loop.
    std::shared_ptr<const RhLootCountList> required = params.RequiredLootInSecond;
    for (const auto& [loot, count] : *required) _lootStorage.AddLoot(loot, -static_cast<double>(count));
  }
  // The parameters are read again here, so a slot change made during payment shows in the
  // modifier's value.
  _modStorage.Add(key, modProd.Target, RhModifierAction::Add, modProd.ExactParams().OutputValue, 0);
}

void RhModifierProductionPerformer::DeactivateProduction(std::int32_t prodId,
                                                         const RhModifierSourceKey& key) {
  RhModifierProduction* prod = _storage.GetProduction(prodId);
  if (prod == nullptr) return;
  prod->NotEnoughResources = true;
  // With zero slots, later Perform calls only remove the modifier. The production does not resume
  // by itself when loot returns; ChangeActiveSlots has to set a count again, which also clears the
  // shortage flag.
  prod->SetExactParams(CalculateExactParams(prod->ConfigId(), 0, prod->Config));
  _storage.NotifyActiveSlotsChanged(prodId);
  _modStorage.Remove(key);
}

// A removed production gets no further Perform call that could withdraw its modifier, so the API
// listens for the removal.
RhModifierProductionAPI::RhModifierProductionAPI(RhModifierProductionStorage& storage,
                                                 RhModifierProductionPerformer& performer,
                                                 RhModifierStorage& modStorage)
    : _storage(storage), _performer(performer), _modStorage(modStorage) {
  _storage.ProductionRemoved().Add(this, &RhModifierProductionAPI::OnProductionRemoved);
}

// Changes only the rates and the flag; loot and modifier follow at the next Perform. Setting 0
// therefore leaves the modifier in place until that step. An unknown id returns false and notifies
// nobody.
bool RhModifierProductionAPI::ChangeActiveSlots(std::int32_t prodId, std::uint8_t activeSlots) {
  RhModifierProduction* prod = _storage.GetProduction(prodId);
  if (prod == nullptr) return false;
  prod->NotEnoughResources = false;
  prod->SetExactParams(_performer.CalculateExactParams(prod->ConfigId(), activeSlots, prod->Config));
  _storage.NotifyActiveSlotsChanged(prodId);
  return true;
}

void RhModifierProductionAPI::OnProductionRemoved(RhModifierProduction* removedProd) {
  RhCoreLog::Log("[ModProdAPI] onProductionRemoved");
  _modStorage.Remove({RhModifierSourceType::Production, removedProd->ConfigId()});
}

}  // namespace orvik::idle_builder
