/*
 * Times one Step of a RoutineRunner with 100 routines waiting on a manual clock. Nothing here
 * advances that clock, so the waits of 1e9 seconds do not end, and a first Step outside the timing
 * keeps the routines' start out of the count.
 */
#include <benchmark/benchmark.h>

#include "../allocation_counter.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"

namespace orvik::generic {
namespace {

struct Mediator : Tracked {
  Steps Flash(float seconds) {
    ++glows;
    co_yield Wait::Seconds(seconds);
    --glows;
  }
  int glows = 0;
};

// One frame of 100 routines that all wait, nested one level deep in their bodies.
void StepOfHundredWaitingRoutines(benchmark::State& state) {
  ManualRoutineClock clock;
  SetRoutineClock(&clock);
  // Declared before the runner so that it outlives the suspended bodies, which refer to it.
  Mediator mediator;
  RoutineRunner runner;
  for (int i = 0; i < 100; ++i) runner.StartRoutine(mediator.Flash(1e9f));
  runner.Step();
  auto before = bench::AllocationCount();
  for (auto _ : state) {
    runner.Step();
    benchmark::ClobberMemory();
  }
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                   benchmark::Counter::kAvgIterations);
  // The clock is a local, so the pointer to it is withdrawn before it goes away.
  SetRoutineClock(nullptr);
}
BENCHMARK(StepOfHundredWaitingRoutines);

}  // namespace
}  // namespace orvik::generic
