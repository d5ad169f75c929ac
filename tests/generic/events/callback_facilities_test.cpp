#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "generic/events/dispatch_priority.h"
#include "generic/events/enevt.h"
#include "generic/events/event_throttler.h"
#include "generic/events/once.h"
#include "generic/events/pair.h"

namespace orvik::generic {
namespace {

TEST(DispatchPriorityTest, CallsLowestPriorityFirstAndKeepsSubscriptionOrderOnTies) {
  std::vector<std::string> order;
  auto named = [&](std::string name) {
    return Handler<>::Closure([&order, name] { order.push_back(name); });
  };
  Enevt<> event;
  event.Subscribe(named("A").WithPriority(5));
  event.Subscribe(named("B"));
  event.Subscribe(named("C").WithPriority(-1));
  event.Subscribe(named("D"));
  PriorityDispatch(event);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "D", "A"}));

  order.clear();
  Enevt<> plain;
  plain.Subscribe(named("x"));
  plain.Subscribe(named("y"));
  PriorityDispatch(plain);
  EXPECT_EQ(order, (std::vector<std::string>{"x", "y"}));
}

TEST(DispatchPriorityTest, TheTruthFormStopsAtTheFirstTrueAnswer) {
  int calls = 0;
  auto answer = [&](bool value) {
    return Callback<bool()>::Closure([&calls, value] { return ++calls, value; });
  };
  Deelgat<bool> hook;
  EXPECT_FALSE(PriorityDispatch(hook));
  hook.Subscribe(answer(false));
  hook.Subscribe(answer(true));
  hook.Subscribe(answer(true));
  EXPECT_TRUE(PriorityDispatch(hook));
  EXPECT_EQ(calls, 2);

  Deelgat<int, bool> withArg;
  withArg.Subscribe(Callback<bool(int)>([](int v) { return v > 3; }));
  EXPECT_TRUE(PriorityDispatch(withArg, 4));
  EXPECT_FALSE(PriorityDispatch(withArg, 2));
}

TEST(OnceTest, RunsOnceAndLeavesItsSource) {
  Enevt<int> event;
  std::vector<int> seen;
  auto once = Once::Action<int>([&](const Handler<int>& h) { event.Unsubscribe(h); },
                                Handler<int>::Closure([&](int v) { seen.push_back(v); }));
  event.Subscribe(once);
  event.Dispatch(1);
  event.Dispatch(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_FALSE(event.Any());

  // Called again by hand, it passes an empty handler to its remover and runs again.
  bool gotEmpty = false;
  auto direct = Once::Action<>([&](const Handler<>& h) { gotEmpty = !h; }, Handler<>([] {}));
  direct();
  EXPECT_FALSE(gotEmpty);
  direct();
  EXPECT_TRUE(gotEmpty);
}

TEST(OnceTest, CombineWithRunsTheFirstThenTheSecond) {
  std::string order;
  CombineWith(Handler<>::Closure([&] { order += "a"; }), Handler<>::Closure([&] { order += "b"; }))();
  EXPECT_EQ(order, "ab");
  EXPECT_THROW(CombineWith(Handler<>(), Handler<>([] {}))(), std::bad_function_call);
}

TEST(EventThrottlerTest, LetsTheFirstEventAfterEachFullDelayThrough) {
  std::vector<int> passed;
  EventThrottler<int> throttler(0.25f);
  throttler.Dispatched.Add(Handler<int>::Closure([&](int v) { passed.push_back(v); }));
  for (int event = 1; event <= 6; ++event) {
    throttler.Update(0.1f);
    throttler.HandleEvent(event);
  }
  EXPECT_EQ(passed, (std::vector<int>{3, 6}));

  // After a long idle spell only the first of two events passes: the surplus time is dropped.
  passed.clear();
  throttler.Update(10.0f);
  throttler.HandleEvent(7);
  throttler.HandleEvent(8);
  EXPECT_EQ(passed, (std::vector<int>{7}));
}

TEST(EventThrottlerTest, ZeroDelayPassesEverythingAndNotANumberPassesNothing) {
  int passed = 0;
  EventThrottler<> open(0.0f);
  open.Dispatched.Add(Handler<>::Closure([&] { ++passed; }));
  open.HandleEvent();
  open.HandleEvent();
  EXPECT_EQ(passed, 2);

  EventThrottler<> broken(std::numeric_limits<float>::quiet_NaN());
  broken.Dispatched.Add(Handler<>::Closure([&] { ++passed; }));
  broken.Update(100.0f);
  broken.HandleEvent();
  EXPECT_EQ(passed, 2);
}

TEST(EventThrottlerTest, AFailingHandlerLeavesTheThrottlerOpen) {
  int later = 0;
  EventThrottler<int, int> throttler(1.0f);
  auto fails = Handler<int, int>([](int, int) { throw std::runtime_error("handler failed"); });
  throttler.Dispatched.Add(fails);
  throttler.Dispatched.Add(Handler<int, int>::Closure([&](int, int) { ++later; }));
  throttler.Update(1.0f);
  EXPECT_THROW(throttler.HandleEvent(1, 2), std::runtime_error);
  EXPECT_EQ(later, 0);
  throttler.Dispatched.Remove(fails);
  throttler.HandleEvent(3, 4);
  EXPECT_EQ(later, 1);
}

TEST(PairTest, ComparesAndHashesBothItems) {
  auto a = Pair<int>::Create(1, 2);
  EXPECT_EQ(a, (Pair<int>{1, 2}));
  EXPECT_FALSE(a == (Pair<int>{2, 1}));
  EXPECT_NE(std::hash<Pair<int>>()(a), std::hash<Pair<int>>()(Pair<int>{2, 1}));
  EXPECT_EQ(Pair<std::string>().First, "");
}

}  // namespace
}  // namespace orvik::generic
