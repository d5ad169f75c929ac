// A test host for the builder core: it owns a core over the fixture region, steps it frame by
// frame, reports workers that reach the eatery or a hunt slot, and plays a script of actions.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "generic/random/random.h"
#include "idle_builder/facade/core_facade.h"
#include "region_fixture.h"

namespace orvik::idle_builder::testing {

// A host has to stay where it was built: the weather system keeps the address of its random
// source, and the event handler that of the host itself.
class RegionHost {
 public:
  RegionHost(const RhConfig& config, const RhRegionSave& save, generic::Random random)
      : _random(random), _weather(&_random) {
    _core.Inject(config, _weather, true);
    _core.SetSave(save);
    // Added after the save is set, so the count covers only changes raised from then on.
    _core.Events().WeatherChanged().Add(this, &RegionHost::OnWeatherChanged);
  }
  // Runs before the members are destroyed, while the weather system and the random source still
  // exist for the core.
  ~RegionHost() { _core.Dispose(); }

  RhCoreFacade& Core() { return _core; }
  const RhModel& Model() const { return _core.Model(); }
  generic::Random& Random() { return _random; }
  int WeatherChanges() const { return _weatherChanges; }

  // The host's own memory of reported arrivals, which a reloaded host carries over.
  std::map<std::int32_t, std::int32_t>& Reported() { return _reported; }

  void Frame(float seconds) {
    _core.Perform(seconds);
    ReportArrivals();
  }

  // Gives 0 for a building that is absent or has no production. Callers ask again at each use and
  // keep no id.
  std::int32_t MainProduction(std::int64_t building) const {
    const IRhBuilding* found = Model().WorldData().GetBuilding(building);
    return found == nullptr || found->ProductionIds().empty() ? 0 : found->ProductionIds().front();
  }

  // The date is fixed, so two saves never differ by the real clock.
  RhRegionSave Save() const { return _core.CreateSave(generic::DateTime(2026, 1, 1)); }

 private:
  void OnWeatherChanged(std::int32_t) { ++_weatherChanges; }

  // Reports each arrival once. Worker 12 reaching production 8 is stored as 12 to 8 and skipped in
  // later frames, until he leaves the workplace or his production changes.
  void ReportArrivals() {
    RhStorage& storage = Model().Storage();
    std::vector<std::pair<std::int32_t, std::int32_t>> arrivals;
    for (const auto& [id, worker] : storage.WorkerStorage().Workers()) {
      if (!worker->IsAtWorkplace) {
        _reported.erase(id);
        continue;
      }
      auto reported = _reported.find(id);
      if (reported != _reported.end() && reported->second == worker->CurrentProductionId) continue;
      _reported[id] = worker->CurrentProductionId;
      arrivals.emplace_back(id, worker->CurrentProductionId);
    }
    // Notified only after the loop over the workers has ended, so a notification that changes them
    // cannot disturb it.
    for (const auto& [id, production] : arrivals) {
      RhEateryProduction* eatery = storage.EateryProdStorage().EateryProd();
      RhHuntProduction* hunt = storage.HuntProdStorage().Production();
      if (eatery != nullptr && eatery->Id() == production)
        storage.EateryProdStorage().NotifyWorkerReachedSlot(id, production);
      if (hunt != nullptr && hunt->Id() == production) {
        const RhWorker* worker = storage.WorkerStorage().Find(id);
        storage.HuntProdStorage().NotifyWorkplaceReached(production, worker->AssignedProduction.SlotIndex);
      }
    }
  }

  // The order matters: _weather takes the address of _random, and the core, declared after both,
  // is destroyed before them.
  generic::Random _random;
  RhWeatherSystem _weather;
  RhCoreFacade _core;
  std::map<std::int32_t, std::int32_t> _reported;
  int _weatherChanges = 0;
};

}  // namespace orvik::idle_builder::testing
