#include "generic/events/enevt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvik::generic {
namespace {

struct Recorder : Tracked {
  std::vector<std::string>* log;
  std::string name;
  Enevt<int>* event = nullptr;
  Recorder(std::vector<std::string>& log, std::string name) : log(&log), name(std::move(name)) {}
  void On(int v) { log->push_back(name + std::to_string(v)); }
  void OnOther(int v) { log->push_back(name + "o" + std::to_string(v)); }
  void ResubscribeOther(int) { event->Subscribe(this, &Recorder::OnOther); }
  void DropOther(int) { event->Unsubscribe(this, &Recorder::OnOther); }
};

TEST(EnevtTest, ACallbackIsHeldOnceAndResubscribingMovesItToTheEnd) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b");
  Enevt<int> event;
  event.Subscribe(&a, &Recorder::On);
  event.Subscribe(&a, &Recorder::On);
  event.Dispatch(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
  log.clear();
  event.Subscribe(&b, &Recorder::On);
  event.Subscribe(&a, &Recorder::On);
  event.Dispatch(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b2", "a2"}));
  Recorder stranger(log, "x");
  event.Unsubscribe(&stranger, &Recorder::On);
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EnevtTest, EmptyEventsDispatchNothingAndInvokeFails) {
  Enevt<> event;
  EXPECT_FALSE(event.Any());
  event.Dispatch();
  EXPECT_THROW(event.Invoke(), std::bad_function_call);
  event.Please(false, Handler<>([] {}));
  EXPECT_FALSE(event.Any());
}

TEST(EnevtTest, ChangesDuringADispatchShowFromTheNextOne) {
  std::vector<std::string> log;
  Recorder a(log, "a");
  Enevt<int> event;
  a.event = &event;
  event.Subscribe(&a, &Recorder::ResubscribeOther);
  event.Dispatch(1);
  EXPECT_TRUE(log.empty());
  event.Dispatch(2);
  EXPECT_EQ(log, (std::vector<std::string>{"ao2"}));

  // A callback that unsubscribes a later one: the later one still runs in this dispatch.
  log.clear();
  Enevt<int> second;
  a.event = &second;
  second.Subscribe(&a, &Recorder::DropOther);
  second.Subscribe(&a, &Recorder::OnOther);
  second.Dispatch(3);
  second.Dispatch(4);
  EXPECT_EQ(log, (std::vector<std::string>{"ao3"}));
}

TEST(EnevtTest, ExecuteRunsOnceAndKeepsWhatSubscribesDuringIt) {
  int runs = 0;
  Enevt<> event;
  auto again = Handler<>::Closure([&] { ++runs; });
  event.Subscribe(again);
  event.Subscribe(Handler<>::Closure([&] { event.Subscribe(again); }));
  event.Execute();
  EXPECT_EQ(runs, 1);
  event.Execute();
  EXPECT_EQ(runs, 2);
  event.Execute();
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(event.Any());
}

TEST(EnevtTest, CopiesAreSnapshotsAndOperatorsWorkOnCopies) {
  int calls = 0;
  auto h = Handler<>::Closure([&] { ++calls; });
  Enevt<> event;
  Enevt<> before = event;
  event.Subscribe(h);
  EXPECT_FALSE(before.Any());
  before.Subscribe(h).Subscribe(h);
  EXPECT_EQ(event.Count(), 1u);

  Enevt<> plus = event + h;
  EXPECT_EQ(plus.Count(), 1u);
  event = event + h;
  event = event + h;
  EXPECT_EQ(event.Count(), 1u);
  Enevt<> minus = event - h;
  EXPECT_FALSE(minus.Any());
  EXPECT_TRUE(event.Any());
  event.Dispatch();
  EXPECT_EQ(calls, 1);
  event.Free();
  EXPECT_FALSE(event.Any());
}

TEST(EnevtTest, CombinedCallbacksMoveAndLeaveAsOneRun) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b"), c(log, "c");
  Enevt<int> pair;
  pair.Subscribe(&a, &Recorder::On);
  pair.Subscribe(&b, &Recorder::On);
  Enevt<int> event;
  event.Subscribe(pair);
  event.Subscribe(&c, &Recorder::On);
  event.Subscribe(pair);
  event.Dispatch(1);
  EXPECT_EQ(log, (std::vector<std::string>{"c1", "a1", "b1"}));
  event.Unsubscribe(pair);
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EnevtTest, DestroyedSubscribersAreSkippedAndDoNotCountAsAny) {
  std::vector<std::string> log;
  auto a = std::make_unique<Recorder>(log, "a");
  Enevt<int> event;
  event.Subscribe(a.get(), &Recorder::On);
  a.reset();
  EXPECT_FALSE(event.Any());
  event.Dispatch(1);
  EXPECT_TRUE(log.empty());
}

struct Button : Tracked {
  Enevt<> Clicked;
};

TEST(EnevtTest, AnEventMayBeDestroyedByItsOwnSubscriber) {
  auto button = std::make_unique<Button>();
  int after = 0;
  button->Clicked.Subscribe(Handler<>::Closure([&] { button.reset(); }));
  button->Clicked.Subscribe(Handler<>::Closure([&] { ++after; }));
  button->Clicked.Dispatch();
  EXPECT_EQ(button, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(DeelgatTest, HooksReturnTheLastResultOrTheDefault) {
  Deelgat<int> hook;
  EXPECT_EQ(hook.Dispatch(), 0);
  EXPECT_THROW(hook.Invoke(), std::bad_function_call);
  int ran = 0;
  hook.Subscribe(Callback<int()>::Closure([&] { return ++ran, 1; }));
  hook.Subscribe(Callback<int()>::Closure([&] { return ++ran, 2; }));
  EXPECT_EQ(hook.Dispatch(), 2);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(hook.Execute(), 2);
  EXPECT_THROW(hook.Execute(), std::bad_function_call);

  Deelgat<int, std::string> convert;
  convert.Subscribe(Callback<std::string(int)>([](int v) { return std::to_string(v * 2); }));
  EXPECT_EQ(convert.Invoke(21), "42");
}

}  // namespace
}  // namespace orvik::generic
