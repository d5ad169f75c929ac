// Catching up after a pause: one Perform call covering many game days of the content region.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "generic/random/random.h"
#include "idle_builder/config/config_loading.h"
#include "idle_builder/facade/core_facade.h"

namespace orvik::idle_builder {
namespace {

// 1440 real seconds times 60 are 86,400 game seconds, one day.
constexpr float kRealSecondsPerDay = 1440.0f;  // at the content's scale of 60

// Loads the tables on the first call and keeps them for the rest of the program. The folder is
// taken under ORVIK_SOURCE_DIR, or under the working directory when that is not set. If loading
// throws, the static stays uninitialised and the next call tries again.
const RhConfig& Config() {
  static const std::unique_ptr<RhConfig> config = [] {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    std::string folder = std::string(root != nullptr ? root : ".") + "/content/idle_builder";
    auto loaded = std::make_unique<RhConfig>();
    RhConfigLoader loader;
    if (!loader.Load(*loaded, RhConfigSource::Folder(folder)))
      throw std::runtime_error("no tables in " + folder);
    return loaded;
  }();
  return *config;
}

// A region a few minutes into its first morning, with its workers placed.
const RhRegionSave& StaffedRegion() {
  static const RhRegionSave save = [] {
    // A fixed seed, so the starting region does not vary with the run's random draws.
    generic::Random random(3);
    RhWeatherSystem weather(&random);
    RhCoreFacade core;
    core.Inject(Config(), weather, true);
    RhRegionSave fresh;
    fresh.RegionId = 1;
    core.SetSave(fresh);
    core.Perform(60.0f);
    for (std::int64_t building : {3, 5}) {
      // The tables must provide buildings 1, 3 and 5 with at least one production each, since the
      // first id of each list is used.
      const IRhBuilding* found = core.Model().WorldData().GetBuilding(building);
      core.ApplyUserAction({RhUserActionType::AddWorkerToProduction, 0, found->ProductionIds().front()});
    }
    core.ApplyUserAction({RhUserActionType::ModifierProductionSwitch,
                          core.Model().WorldData().GetBuilding(1)->ProductionIds().front(), 1});
    core.Perform(400.0f);
    // The save is taken before Dispose and kept, so the region is staffed once and all the day
    // counts start from it.
    RhRegionSave made = core.CreateSave(generic::DateTime(2026, 1, 1));
    core.Dispose();
    return made;
  }();
  return save;
}

void CatchUpDays(benchmark::State& state) {
  const auto days = static_cast<float>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Seeded anew in each pass, so that passes with the same argument start from the same weather
    // source and region.
    generic::Random random(11);
    RhWeatherSystem weather(&random);
    // Held by pointer so that it can be destroyed while the timing is paused, and not at the end
    // of the scope, where the clock runs again.
    auto core = std::make_unique<RhCoreFacade>();
    core->Inject(Config(), weather, true);
    core->SetSave(StaffedRegion());
    state.ResumeTiming();
    core->Perform(days * kRealSecondsPerDay);
    benchmark::DoNotOptimize(core->Model().Clock().GameTime());
    state.PauseTiming();
    core->Dispose();
    core.reset();
    state.ResumeTiming();
  }
  // N is the number of game days, so the fit shows whether the cost grows in line with the length
  // of the pause: 30 days are one Perform of 43,200 seconds.
  state.SetComplexityN(state.range(0));
  state.counters["game_days"] = days;
}
BENCHMARK(CatchUpDays)
    ->Arg(1)
    ->Arg(3)
    ->Arg(10)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace orvik::idle_builder
