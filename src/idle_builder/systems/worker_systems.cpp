/*
 * Moves workers through their lives, with the systems linked by the events of RhWorkerStorage
 * instead of by direct calls. A spawn raises WorkerAdded, on which the target changer picks a
 * production and raises TargetProductionChanged, and that starts the arrival timer. The stat
 * systems remove workers whose energy or satiety has run out, and the removal event frees the home
 * slot, the timer and the production slots. Subscriptions made in the constructors are undone in
 * the destructors, so the storages and the clock must outlive these systems.
 */
#include "idle_builder/systems/worker_systems.h"

#include <stdexcept>
#include <string>

namespace orvik::idle_builder {

RhWorkerSpawnSystem::RhWorkerSpawnSystem(RhWorkerStorage& workers, RhGameClock& clock,
                                         RhEnergyProductionStorage& energyProds, const RhConstsTbl& constsTbl)
    : _workersStorage(workers), _clock(clock), _energyProds(energyProds), _constsTbl(constsTbl) {
  _workersStorage.WorkerRemoved().Add(this, &RhWorkerSpawnSystem::OnWorkerRemoved);
}

RhWorkerSpawnSystem::~RhWorkerSpawnSystem() {
  _workersStorage.WorkerRemoved().Remove(this, &RhWorkerSpawnSystem::OnWorkerRemoved);
}

void RhWorkerSpawnSystem::Perform() {
  RhSpan now = _clock.RealTime();
  // Spawns are kept 5 real seconds apart. The spawn time is stored only when a worker is really
  // added, so while no home is free the search runs again on each call.
  if (rh_time::Between(now, _workersStorage.LastSpawnTime()) < rh_time::FromSeconds(SpawnDelaySecsRt)) return;
  RhEnergyProduction* home = nullptr;
  std::size_t place = 0;
  for (RhEnergyProduction* production : _energyProds.Productions()) {
    for (std::size_t i = 0; i < production->WorkerSlots.size(); ++i) {
      const RhEnergyProdSlot& slot = production->WorkerSlots[i];
      // WorkerId 0 marks an empty slot. An empty slot may still be closed for a while after its
      // last worker left, see OnWorkerRemoved.
      if (slot.WorkerId == 0 && slot.CanAssignAfterGT <= _clock.GameTime()) {
        home = production;
        place = i;
        // Ends the slot loop only, so a later production with a free slot replaces an earlier
        // find. With slot 0 free in the first production and slot 1 in the second, the worker
        // moves into slot 1 of the second.
        break;
      }
    }
  }
  if (home == nullptr) return;
  RhWorker worker;
  // One above the highest id present: workers 2 and 5 give 6. Counting starts at 1 because 0 means
  // "nobody" in the slots.
  worker.Id = 1;
  for (const auto& [id, existing] : _workersStorage.Workers()) worker.Id = std::max(worker.Id, id + 1);
  worker.HomeProduction = {home->Id(), static_cast<std::int32_t>(place)};
  worker.Satiety = static_cast<float>(_constsTbl.FullWorkerStatVal);
  worker.Energy = static_cast<float>(_constsTbl.FullWorkerStatVal);
  // The slot and the spawn time are written before Add, because Add raises WorkerAdded and its
  // handlers should find the home already taken.
  home->WorkerSlots[place].WorkerId = worker.Id;
  _workersStorage.SetLastSpawnTime(now);
  _workersStorage.Add(worker);
}

void RhWorkerSpawnSystem::OnWorkerRemoved(RhWorker* worker) {
  RhEnergyProduction* home = _energyProds.GetProduction(worker->HomeProduction.ProductionId);
  // A negative SlotIndex turns into a huge unsigned number here, so the single range test below
  // rejects it too.
  auto index = static_cast<std::size_t>(worker->HomeProduction.SlotIndex);
  if (home == nullptr || index >= home->WorkerSlots.size()) return;
  RhEnergyProdSlot& slot = home->WorkerSlots[index];
  slot.WorkerId = 0;
  // The slot opens again at 06:00 of the next game day. A worker lost at 14:00 on day 3 frees it
  // at 06:00 on day 4, and so does one lost at 02:00 on day 3, 28 hours later.
  slot.CanAssignAfterGT =
      rh_time::DayStart(_clock.GameTime()) + rh_time::TicksPerDay + 6 * rh_time::TicksPerHour;
}

RhWorkerTargetProductionChanger::RhWorkerTargetProductionChanger(RhWorkerStorage& workers, RhGameClock& clock,
                                                                 RhStorage& storage, const RhConfig& config)
    : _workerStorage(workers), _clock(clock), _storage(storage), _conf(config) {
  _clock.ActivityChanged().Add(this, &RhWorkerTargetProductionChanger::OnActivityChanged);
  _workerStorage.WorkerAdded().Add(this, &RhWorkerTargetProductionChanger::OnWorkerAdded);
  _workerStorage.WorkerStoppedWorking().Add(this, &RhWorkerTargetProductionChanger::TrySetNewWorkerRoute);
  // A changed assignment in a loot, hunt or kitchen production routes the worker anew. The eatery
  // is not bound here: SetWorkerTarget sends workers there by activity, not by assignment.
  for (IRhSlottedProductionStorage* slotted :
       {static_cast<IRhSlottedProductionStorage*>(&storage.LootProdStorage()),
        static_cast<IRhSlottedProductionStorage*>(&storage.HuntProdStorage()),
        static_cast<IRhSlottedProductionStorage*>(&storage.KitchenProdStorage())}) {
    slotted->AssignedWorkersChanged().Add(this,
                                          &RhWorkerTargetProductionChanger::OnProductionAssignWorkersChanged);
  }
}

RhWorkerTargetProductionChanger::~RhWorkerTargetProductionChanger() {
  _clock.ActivityChanged().Remove(this, &RhWorkerTargetProductionChanger::OnActivityChanged);
  _workerStorage.WorkerAdded().Remove(this, &RhWorkerTargetProductionChanger::OnWorkerAdded);
  _workerStorage.WorkerStoppedWorking().Remove(this, &RhWorkerTargetProductionChanger::TrySetNewWorkerRoute);
  for (IRhSlottedProductionStorage* slotted :
       {static_cast<IRhSlottedProductionStorage*>(&_storage.LootProdStorage()),
        static_cast<IRhSlottedProductionStorage*>(&_storage.HuntProdStorage()),
        static_cast<IRhSlottedProductionStorage*>(&_storage.KitchenProdStorage())}) {
    slotted->AssignedWorkersChanged().Remove(
        this, &RhWorkerTargetProductionChanger::OnProductionAssignWorkersChanged);
  }
}

std::tuple<bool, std::int32_t, std::int32_t> RhWorkerTargetProductionChanger::IsAtOverworkProduction(
    const RhWorker& worker) const {
  std::int32_t assigned = worker.AssignedProduction.ProductionId;
  if (assigned == 0) return {false, 0, 0};
  // The id is looked up among loot productions only, so an assignment not found there never counts
  // as overwork.
  RhLootProduction* production = _storage.LootProdStorage().GetProduction(assigned);
  if (production == nullptr || !production->Overwork) return {false, 0, 0};
  return {true, assigned, worker.AssignedProduction.SlotIndex};
}

bool RhWorkerTargetProductionChanger::SetWorkerTarget(RhWorker& worker) {
  RhProductionSlotRef target;
  bool assigned = worker.AssignedProduction.ProductionId != 0;
  switch (_clock.Activity()) {
    case RhActivityType::Meal: {
      RhEateryProduction* eatery = _storage.EateryProdStorage().EateryProd();
      bool eateryOpen = false;
      if (eatery != nullptr) {
        const RhLootCountList& food = *_conf.Production(eatery->ConfigId()).RequiredLoot;
        // Only the first required loot decides whether there is food; an eatery with an empty list
        // counts as having none.
        bool stocked = !food.empty() && _storage.LootStorage().GetLootCount(food.front().first) != 0;
        // A worker listed in CoreAteWorkers is not sent to eat again.
        eateryOpen = stocked && !eatery->CoreAteWorkers.contains(worker.Id);
      }
      if (eateryOpen) {
        target = {eatery->Id(), 0};
      } else if (_clock.GetNextActivity() == RhActivityType::Work && assigned) {
        // No meal to be had, but work comes next: an assigned worker goes straight to its
        // production and skips the trip home. If sleep came next, the branch below would send it
        // home.
        target = worker.AssignedProduction;
      } else {
        target = worker.HomeProduction;
      }
      break;
    }
    case RhActivityType::Work:
      target = assigned ? worker.AssignedProduction : worker.HomeProduction;
      break;
    case RhActivityType::Sleep:
      // Overworked loot productions keep their workers through the night; the others go home.
      target =
          std::get<0>(IsAtOverworkProduction(worker)) ? worker.AssignedProduction : worker.HomeProduction;
      break;
    case RhActivityType::None:
      // Without an activity the old target stays as it was.
      return false;
  }
  // The handlers below ignore this result and raise the event either way, so RhWorkerArrivalSystem
  // also hears of a worker whose target stayed the same.
  bool changed = target != worker.TargetProduction;
  worker.TargetProduction = target;
  return changed;
}

void RhWorkerTargetProductionChanger::OnWorkerAdded(RhWorker* worker) {
  SetWorkerTarget(*worker);
  NotifyTargetProdChanged(*worker);
}

void RhWorkerTargetProductionChanger::TrySetNewWorkerRoute(std::int32_t workerId) {
  RhWorker* worker = _workerStorage.Find(workerId);
  // An id can outlast its worker, since slots are freed after the worker has left the map. Such an
  // id is dropped here.
  if (worker == nullptr) return;
  SetWorkerTarget(*worker);
  NotifyTargetProdChanged(*worker);
}

void RhWorkerTargetProductionChanger::OnProductionAssignWorkersChanged(IRhSlottedProduction*,
                                                                       std::int32_t workerId) {
  TrySetNewWorkerRoute(workerId);
}

// The activity is read from the clock and not from the arguments, so the clock must already hold
// the new one when it raises this event.
void RhWorkerTargetProductionChanger::OnActivityChanged(RhActivityType, RhActivityType) {
  RhEateryProduction* eatery = _storage.EateryProdStorage().EateryProd();
  // Walks a copy of the ids and looks each one up again, because handlers of the target event may
  // remove workers on the way.
  for (std::int32_t id : _workerStorage.Ids()) {
    RhWorker* worker = _workerStorage.Find(id);
    if (worker == nullptr) continue;
    // A worker already at the eatery is not pulled away by the change. It gets a new route when
    // WorkerStoppedWorking or an assignment event names it, or at a later change once it is no
    // longer there.
    if (eatery != nullptr && worker->CurrentProductionId == eatery->Id() && worker->IsAtWorkplace) continue;
    SetWorkerTarget(*worker);
    NotifyTargetProdChanged(*worker);
  }
}

RhWorkerArrivalSystem::RhWorkerArrivalSystem(RhWorkerStorage& workers, RhGameClock& clock)
    : _workerStorage(workers), _clock(clock) {
  _workerStorage.TargetProductionChanged().Add(this, &RhWorkerArrivalSystem::OnTargetChanged);
  _workerStorage.WorkerRemoved().Add(this, &RhWorkerArrivalSystem::OnWorkerRemoved);
}

RhWorkerArrivalSystem::~RhWorkerArrivalSystem() {
  _workerStorage.TargetProductionChanged().Remove(this, &RhWorkerArrivalSystem::OnTargetChanged);
  _workerStorage.WorkerRemoved().Remove(this, &RhWorkerArrivalSystem::OnWorkerRemoved);
}

void RhWorkerArrivalSystem::ArriveAt(RhWorker& worker) {
  worker.IsAtWorkplace = true;
  // During a journey this field still names the place left behind, as it is updated only on
  // arrival; IsAtWorkplace tells the two cases apart.
  worker.CurrentProductionId = worker.TargetProduction.ProductionId;
}

void RhWorkerArrivalSystem::OnTargetChanged(RhWorker* worker) {
  // For a worker at production 3 a new target of 7 starts a 5 second trip. If the target turns
  // back to 3 before the trip ends, the timer is dropped and the worker is at 3 again at once. A
  // further notice for 7 during the trip starts the 5 seconds anew.
  if (worker->TargetProduction.ProductionId != worker->CurrentProductionId) {
    worker->IsAtWorkplace = false;
    _arrivalTimes.Set(worker->Id, rh_time::Add(_clock.RealTime(), rh_time::FromSeconds(TravelTimeSecsRt)));
  } else {
    _arrivalTimes.Erase(worker->Id);
    worker->IsAtWorkplace = true;
  }
}

void RhWorkerArrivalSystem::Perform() {
  if (_arrivalTimes.empty()) return;
  RhSpan now = _clock.RealTime();
  // Due ids are gathered first, since erasing from _arrivalTimes while walking it would upset the
  // loop.
  std::vector<std::int32_t> arrived;
  for (const auto& [id, at] : _arrivalTimes) {
    if (at <= now) arrived.push_back(id);
  }
  for (std::int32_t id : arrived) {
    _arrivalTimes.Erase(id);
    if (RhWorker* worker = _workerStorage.Find(id)) ArriveAt(*worker);
  }
}

// Call once the workers are restored. Each one with a target is put there directly, with no travel
// time, because journeys are kept only in _arrivalTimes. A timer already running is left in place.
void RhWorkerArrivalSystem::InitFromSave() {
  for (const auto& [id, worker] : _workerStorage.Workers()) {
    if (worker->TargetProduction.ProductionId != 0) ArriveAt(*worker);
  }
}

void RhWorkerArrivalSystem::OnWorkerRemoved(RhWorker* worker) { _arrivalTimes.Erase(worker->Id); }

RhWorkerStatConsumptionSystem::RhWorkerStatConsumptionSystem(Stat stat, RhWorkerStorage& workers,
                                                             RhGameClock& clock, const RhConstsTbl& constsTbl)
    : _stat(stat),
      _workerStorage(workers),
      _clock(clock),
      _constsTbl(constsTbl),
      _nextRealtimeAffectingChange(rh_time::Add(clock.RealTime(), rh_time::TicksPerSecond)) {}

void RhWorkerStatConsumptionSystem::Perform() {
  RhSpan now = _clock.RealTime();
  // One portion is taken per due call, however late the call comes. If the deadline is second 10
  // and Perform runs at 13.4, one portion goes and the next is due at 14.4.
  if (_nextRealtimeAffectingChange > now) return;
  RhActivityType activity = _clock.Activity();
  bool lost = false;
  _leaving.clear();
  for (const auto& [id, worker] : _workerStorage.Workers()) {
    if (_stat == Stat::Energy) {
      // Energy is spared only for a worker who has really reached home in sleep time; one still on
      // the way or kept at overwork goes on losing it.
      bool asleepAtHome = activity == RhActivityType::Sleep &&
                          worker->CurrentProductionId == worker->HomeProduction.ProductionId &&
                          worker->IsAtWorkplace;
      if (asleepAtHome) continue;
      worker->Energy -= _constsTbl.EnergyConsumptionPerRealtimeSec;
      if (worker->Energy <= 0) _leaving.push_back(id);
    } else {
      // Satiety does not fall during meals, so a whole pass may take nothing, and then
      // SatietyUpdated is not raised.
      if (activity == RhActivityType::Meal) continue;
      worker->Satiety -= _constsTbl.SatietyConsumptionPerRealtimeSec;
      lost = true;
      if (worker->Satiety <= 0) _leaving.push_back(id);
    }
  }
  // Removal waits until the walk is over, because Remove erases from the map being walked. The
  // list is moved to a local since handlers of the removal run inside the loop and could reach
  // _leaving; moving it back afterwards reuses its memory.
  std::vector<std::int32_t> leaving = std::move(_leaving);
  for (std::int32_t id : leaving) _workerStorage.Remove(id);
  _leaving = std::move(leaving);
  _nextRealtimeAffectingChange = rh_time::Add(now, rh_time::TicksPerSecond);
  if (_stat == Stat::Energy) {
    _workerStorage.NotifyEnergyUpdated();
  } else if (lost) {
    _workerStorage.NotifySatietyUpdated();
  }
}

RhWorkerProductionsController::RhWorkerProductionsController(RhWorkerStorage& workers, RhStorage& storage)
    : _workers(workers), _storage(storage) {
  _workers.WorkerRemoved().Add(this, &RhWorkerProductionsController::OnWorkerRemoved);
}

RhWorkerProductionsController::~RhWorkerProductionsController() {
  _workers.WorkerRemoved().Remove(this, &RhWorkerProductionsController::OnWorkerRemoved);
}

void RhWorkerProductionsController::AssignToProduction(std::int32_t workerId, std::int32_t productionId,
                                                       std::int32_t slotIndex) {
  RhWorker* worker = _workers.Find(workerId);
  if (worker == nullptr) throw std::out_of_range("worker " + std::to_string(workerId) + " not found");
  // Set before the storage call: if that call raises the assigned-workers event, the route is
  // chosen from this field, and a later write would send the worker by its old assignment.
  worker->AssignedProduction = {productionId, slotIndex};
  _storage.AssignWorkerToProduction(workerId, productionId, slotIndex);
}

void RhWorkerProductionsController::RemoveFromProduction(std::int32_t workerId, std::int32_t productionId,
                                                         std::int32_t slotIndex) {
  RhWorker* worker = _workers.Find(workerId);
  if (worker == nullptr) throw std::out_of_range("worker " + std::to_string(workerId) + " not found");
  // Production id 0 means unassigned, which SetWorkerTarget takes as a reason to send the worker
  // home during work.
  worker->AssignedProduction = {0, 0};
  _storage.RemoveWorkerFromProduction(productionId, slotIndex);
}

// The worker is out of the map by now but still alive, so its fields can be read, while a Find for
// its id gives null.
void RhWorkerProductionsController::OnWorkerRemoved(RhWorker* worker) {
  std::int32_t id = worker->Id;
  if (worker->AssignedProduction.ProductionId != 0) {
    _storage.RemoveWorkerFromProduction(worker->AssignedProduction.ProductionId,
                                        worker->AssignedProduction.SlotIndex);
  }
  // No slot may keep naming a worker who has gone, whatever its assignment said.
  for (IRhSlottedProductionStorage* slotted : _storage.GetAllSlottedProductionStorage()) {
    for (IRhSlottedProduction* production : slotted->GetAllProductions()) {
      for (std::size_t i = 0; i < production->SlotCount(); ++i) {
        if (production->Slot(i).AssignedWorkerId == id) {
          _storage.RemoveWorkerFromProduction(production->Id(), static_cast<std::int32_t>(i));
        }
      }
    }
  }
  // The kitchen records who is cooking apart from who is assigned, so freeing the assignment above
  // does not clear this id.
  if (RhKitchenProduction* kitchen = _storage.KitchenProdStorage().GetKitchenProd()) {
    for (std::size_t i = 0; i < kitchen->SlotCount(); ++i) {
      if (kitchen->CoreSlot(i).WorkingWorkerId == id) kitchen->CoreSlot(i).WorkingWorkerId = 0;
    }
  }
  if (RhEateryProduction* eatery = _storage.EateryProdStorage().EateryProd()) {
    // The whole eatery entry is dropped, whereas a kitchen slot stays and has only its worker id
    // zeroed.
    std::erase_if(eatery->Slots, [id](const RhEateryProdSlot& slot) { return slot.WorkerId == id; });
  }
}

}  // namespace orvik::idle_builder
