// The main clicker over the shipped tables: an hour of play frame by frame, single kills at a near and
// a far level, and a week of idle progress.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "../../tests/core/support/clicker_world.h"
#include "allocation_counter.h"
#include "core/idle/idle_calculator.h"
#include "model/formulas/core_math.h"

namespace orvik::core {
namespace {

using model::core_math::Level2ObstacleHP;

void UseShippedTables() { ::setenv("ORVIK_SOURCE_DIR", ".", 0); }

// Counts kills, so that the frames between them can be told apart.
struct KillCounter : generic::Tracked {
  std::size_t kills = 0;
  void OnKilled(model::MobData) { ++kills; }
};

// One hour at 60 frames a second with automatic advance: the player climbs until a boss outlasts
// its timer, then farms the level below it.
void BM_HourOfPlayAt60Fps(benchmark::State& state) {
  UseShippedTables();
  std::size_t framesWithoutKill = 0;
  std::size_t allocationsBetweenKills = 0;
  std::size_t kills = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<testing::ClickerWorld>();
    KillCounter counter;
    world->mobs.Subscribe<model::MobsEvents::MobKilled>(&counter, &KillCounter::OnKilled);
    world->settings.SetAutoAdvanceIsOn(true);
    world->h.stats.SetModifier("bench_dps", config::StatType::DPS, model::ModifierType::Additive,
                               Level2ObstacleHP(30), config::Element::Neutral);
    world->Start();
    state.ResumeTiming();
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
      const std::size_t before = counter.kills;
      const std::size_t sent = world->h.requests.sent.size();
      const int level = world->progress.CurrentLevel();
      const std::size_t allocations = bench::Allocations();
      world->Frame(1.0 / 60.0);
      // A frame that sent a report or moved the level does work of its own; the others must not allocate.
      if (counter.kills == before && world->h.requests.sent.size() == sent &&
          world->progress.CurrentLevel() == level) {
        ++framesWithoutKill;
        allocationsBetweenKills += bench::Allocations() - allocations;
      }
    }
    kills += counter.kills;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["kills"] =
      benchmark::Counter(static_cast<double>(kills), benchmark::Counter::kAvgIterations);
  state.counters["quiet_frames"] =
      benchmark::Counter(static_cast<double>(framesWithoutKill), benchmark::Counter::kAvgIterations);
  state.counters["allocs_between_kills"] =
      benchmark::Counter(static_cast<double>(allocationsBetweenKills), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HourOfPlayAt60Fps)->Unit(benchmark::kMillisecond)->Iterations(3);

// One kill with its rewards, report, death sequence and the next obstacle, on a replayed level.
void BM_KillAtLevel(benchmark::State& state) {
  UseShippedTables();
  const auto level = static_cast<std::int32_t>(state.range(0));
  testing::ClickerWorld world;
  world.progress.Restore(level, level + 1, -1, level + 1);
  world.Start();
  for (auto _ : state) {
    world.loop.ApplyDamage(world.Current()->Health());
  }
}
BENCHMARK(BM_KillAtLevel)->Arg(100)->Arg(40000)->Unit(benchmark::kMicrosecond);

// A week away, as the notification planner asks for it, over the shipped level and mob tables.
void BM_WeekOfIdleProgress(benchmark::State& state) {
  UseShippedTables();
  auto& data = testing::ShippedGameData::Get();
  auto& levels = data.Config<config::ILevelsConfig>();
  auto& mobs = data.Config<config::IMobsConfig>();
  idle::IdleObstacleConfig table;
  for (std::int32_t number = 1; number <= 100; ++number) {
    const auto entry = levels.GetLevelEntry(number);
    table.AddLevel(number, entry->MobsIndices ? &*entry->MobsIndices : nullptr,
                   entry->BossesIndices ? &*entry->BossesIndices : nullptr, {entry->PrimalMobIndex},
                   {entry->ChestIndex});
  }
  for (const auto& mob : mobs.GetAllEntries()) table.AddMob(mob->ID, mob->Armor, mob->WeakElement);
  idle::CParams cprms;
  for (const auto element : {config::Element::Neutral, config::Element::Fire, config::Element::Ice}) {
    cprms.dps[element] = Level2ObstacleHP(400);
  }
  cprms.mobsBaseCount = 10;
  cprms.bossTimer = 30;
  cprms.transitionTime = 0.35;
  cprms.levelTime = 0.8;
  idle::OParams oprms;
  oprms.primalProbability = 0.05;
  oprms.chestProbability = 0.02;
  std::int32_t reached = 0;
  for (auto _ : state) {
    idle::IdleObstacleFactory factory(table);
    idle::Calculator calculator(factory);
    idle::Progress progress;
    progress.seconds = 604800;
    progress.level = progress.maxLevel = 1;
    progress.dpsBonus = 2;
    progress.dpsTimeLeft = 3600;
    idle::Stats stats;
    calculator.Calculate(progress, oprms, cprms, &stats);
    reached = progress.maxLevel;
    benchmark::DoNotOptimize(progress.gold);
  }
  state.counters["max_level"] = reached;
}
BENCHMARK(BM_WeekOfIdleProgress)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::core
