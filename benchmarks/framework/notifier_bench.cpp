/*
 * Delivers one int to ten subscribers in two ways: through a plain loop over std::function
 * objects, and through a Notifier that a Container resolves by its interface. Both benchmarks
 * build and subscribe everything first, read the allocation counter just before the timed loop,
 * and report the difference divided by the iterations, so setup allocations stay out of the
 * figure. The handler is the same in both, which leaves the way of dispatch as what differs.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "allocation_counter.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"

namespace orvik::framework {
namespace {

struct IBenchEvent : IEventGroup {};
struct Tick : Event<IBenchEvent, int> {};

struct Subscriber : generic::Tracked {
  long long sum = 0;
  // Out of line, as a real handler in another file would be.
  [[gnu::noinline]] void OnTick(int value) { sum += value; }
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                     static_cast<double>(state.iterations()));
}

// The yardstick: ten std::function calls in a plain loop.
void PlainLoopOverStdFunction(benchmark::State& state) {
  std::vector<Subscriber> subscribers(10);
  std::vector<std::function<void(int)>> handlers;
  // The lambda holds a reference to an element, so the vector must keep its size from here on.
  for (auto& s : subscribers) handlers.emplace_back([&s](int value) { s.OnTick(value); });
  const std::size_t before = bench::Allocations();
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (auto& handler : handlers) handler(value);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(PlainLoopOverStdFunction);

void NotifyTenSubscribers(benchmark::State& state) {
  Container container;
  container.RegisterInstance<IGlobalContainer>(container)
      .RegisterSingleton<INotifier<IBenchEvent>, Notifier<IBenchEvent>>();
  auto* notifier = container.Resolve<INotifier<IBenchEvent>>();
  std::vector<Subscriber> subscribers(10);
  for (auto& s : subscribers) notifier->Subscribe<Tick>(&s, &Subscriber::OnTick);
  // An untimed call before the counter is read, so that whatever the first Notify allocates is not
  // charged to the loop.
  notifier->Notify<Tick>(0);
  const std::size_t before = bench::Allocations();
  int value = 0;
  for (auto _ : state) {
    notifier->Notify<Tick>(++value);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(NotifyTenSubscribers);

}  // namespace
}  // namespace orvik::framework
