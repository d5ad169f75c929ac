/*
 * Times one Update of a RoutineExecutor component that holds 100 suspended routines. The executor
 * hangs on a node in a scene of a local World, and the allocation counter is read only after a
 * first Update, so the cost of starting the routines stays out of the count.
 */
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "framework/routines/routine_executor.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/world.h"

namespace orvik::framework {
namespace {

// Nothing sets this, so no routine finishes and the timed Updates all meet the same 100.
bool never = false;

generic::Steps Waiting() {
  co_yield generic::Wait::Until([] { return never; });
}

// One frame step of the executor component over 100 routines that all wait.
void StepHundredWaitingRoutines(benchmark::State& state) {
  platform::World world;
  auto& executor = world.CreateScene("Bench").CreateRoot("Executor").AddComponent<RoutineExecutor>();
  for (int i = 0; i < 100; ++i) executor.StartRoutine(Waiting());
  platform::FrameTime time;
  time.delta = 1.0 / 60;
  executor.Update(time);
  const std::size_t before = bench::Allocations();
  for (auto _ : state) executor.Update(time);
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(StepHundredWaitingRoutines);

}  // namespace
}  // namespace orvik::framework
