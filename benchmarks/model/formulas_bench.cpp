#include <benchmark/benchmark.h>

#include "model/formulas/core_math.h"
#include "model/formulas/random_generator.h"

namespace orvik::model {
namespace {

// What a kill asks of the formulas: the next obstacle's hit points and gold, and its special mob draw.
void KillFormulas(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  RandomGenerator random;
  random.Initialize(12345);
  random.CheckSpecialMobChance(level, 0.1);
  ObstacleHPCache cache;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.HitPoints(level));
    benchmark::DoNotOptimize(cache.Gold(level));
    benchmark::DoNotOptimize(random.CheckSpecialMobChance(level, 0.1));
  }
}
BENCHMARK(KillFormulas)->Arg(100)->Arg(40000);

// The uncached power of a far level, for comparison.
void ObstacleHPUncached(benchmark::State& state) {
  const auto level = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(core_math::Level2ObstacleHP(level));
}
BENCHMARK(ObstacleHPUncached)->Arg(100)->Arg(40000);

void HeroUpgradeCost(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(core_math::HeroUpgradeCost(Quad(50), 1200, 1300));
}
BENCHMARK(HeroUpgradeCost);

}  // namespace
}  // namespace orvik::model
