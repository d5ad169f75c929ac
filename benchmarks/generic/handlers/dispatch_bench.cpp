/*
 * Hands an int to ten subscribers through std::function, SubscriberList and Enevt, then times
 * adding and removing a subscription on a list that already holds ten. The three dispatch
 * benchmarks have one shape, which lets their figures be compared: subscribe, read the allocation
 * counter, loop, report the difference. The last one reports time alone.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "../allocation_counter.h"
#include "generic/events/enevt.h"
#include "generic/handlers/subscriber_list.h"

namespace orvik::generic {
namespace {

constexpr int kSubscribers = 10;

struct Subscriber : Tracked {
  // Out of line, as a real handler in another file would be.
  [[gnu::noinline]] void OnGold(int amount) { total += amount; }
  long total = 0;
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  // The raw difference is passed because kAvgIterations divides it by the iteration count: 50
  // allocations over 100 iterations show as 0.5.
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                   benchmark::Counter::kAvgIterations);
}

void PlainLoopOverStdFunction(benchmark::State& state) {
  std::vector<Subscriber> subscribers(kSubscribers);
  std::vector<std::function<void(int)>> functions;
  for (auto& s : subscribers) functions.emplace_back([&s](int amount) { s.OnGold(amount); });
  auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (auto& f : functions) f(1);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(PlainLoopOverStdFunction);

void SubscriberListDispatch(benchmark::State& state) {
  std::vector<Subscriber> subscribers(kSubscribers);
  SubscriberList<int> list;
  for (auto& s : subscribers) list.Subscribe(&s, &Subscriber::OnGold);
  auto before = bench::AllocationCount();
  for (auto _ : state) {
    list.Dispatch(1);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(SubscriberListDispatch);

void EnevtDispatch(benchmark::State& state) {
  std::vector<Subscriber> subscribers(kSubscribers);
  Enevt<int> event;
  for (auto& s : subscribers) event.Subscribe(&s, &Subscriber::OnGold);
  auto before = bench::AllocationCount();
  for (auto _ : state) {
    event.Dispatch(1);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(EnevtDispatch);

// A subscription made and taken back on a list of ten: with no other thread that dispatches (0), and
// while another thread that has dispatched lives (1), when each change has every thread pass a barrier.
void SubscribeAndUnsubscribe(benchmark::State& state) {
  // One more than the list starts with; the eleventh is the one the loop adds and removes.
  std::vector<Subscriber> subscribers(kSubscribers + 1);
  SubscriberList<int> list;
  for (int i = 0; i < kSubscribers; ++i) list.Subscribe(&subscribers[i], &Subscriber::OnGold);
  std::atomic<bool> done{false};
  std::thread other;
  if (state.range(0) == 1) {
    // This flag dies with the block while the thread runs on. The thread's last use of it is the
    // store, and the wait at the end of the block lasts until that store is seen.
    std::atomic<bool> walked{false};
    other = std::thread([&] {
      // Dispatching on a list of its own makes this a thread that has dispatched, without touching
      // the measured list.
      SubscriberList<int> own;
      own.Dispatch(1);
      walked = true;
      while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!walked) std::this_thread::yield();
  }
  Subscriber& extra = subscribers.back();
  for (auto _ : state) {
    list.Subscribe(&extra, &Subscriber::OnGold);
    list.Unsubscribe(&extra, &Subscriber::OnGold);
  }
  // Must come before the join, since the thread sleeps and loops until it sees this. With argument
  // 0 no thread was started and joinable() is false.
  done = true;
  if (other.joinable()) other.join();
}
BENCHMARK(SubscribeAndUnsubscribe)->Arg(0)->Arg(1);

}  // namespace
}  // namespace orvik::generic
