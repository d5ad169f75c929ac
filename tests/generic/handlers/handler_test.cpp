/*
 * Checks handlers, which bind a function to an optional target, and the two lists that call them.
 * A SubscriberList calls the newest entry first and removes the oldest match, while a
 * NotificationList calls the oldest first and removes the newest match. Targets derive from
 * Tracked, which lets a handler notice that its target has died. The later tests change a list
 * while it is being walked, from inside a handler and from other threads: the walk goes on over
 * the entries it started with, skipping dead targets.
 */
#include "generic/handlers/handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "generic/handlers/notification_list.h"
#include "generic/handlers/subscriber_list.h"

namespace orvik::generic {
namespace {

// Listeners keep a plain pointer to their log, so each test declares the log before them and it is
// destroyed after them.
struct Log {
  std::vector<std::string> calls;
};

// Each method adds its own mark between the name and the value, so a log entry tells which
// function ran: listener "a" called with 1 writes "a1", "a&1" or "av1".
struct Listener : Tracked {
  Listener(Log& log, std::string name) : log(&log), name(std::move(name)) {}
  void OnValue(int value) { log->calls.push_back(name + std::to_string(value)); }
  void OnRef(const int& value) const { log->calls.push_back(name + "&" + std::to_string(value)); }
  virtual void OnVirtual(int value) { log->calls.push_back(name + "v" + std::to_string(value)); }
  virtual ~Listener() = default;
  Log* log;
  std::string name;
};

struct Derived : Listener {
  using Listener::Listener;
  // Writes "d" where the base writes "v", which shows in the log whether the call reached the
  // override.
  void OnVirtual(int value) override { log->calls.push_back(name + "d" + std::to_string(value)); }
};

// Global because a free function has no target to hold a count. A test that reads it has to set it
// to zero first.
int freeCalls = 0;
void FreeHandler(int) { ++freeCalls; }
void OtherFreeHandler(int) {}

TEST(HandlerTest, HandlersAreEqualWhenTheyCallTheSameFunctionOnTheSameTarget) {
  Log log;
  Listener a(log, "a"), b(log, "b");
  auto lambda = [](int) {};
  // Both calls evaluate the same lambda expression, so the two handlers share one closure type and
  // compare equal though they were built separately.
  auto makeLambda = [] { return Handler<int>([](int) {}); };
  auto closureBody = [&log](int) { log.calls.push_back("c"); };
  // A closure handler equals its own copies, but a second one made from the same body is
  // different. Whoever wants to remove a closure from a list must keep the handler that was added.
  auto closure = Handler<int>::Closure(closureBody);
  struct Case {
    Handler<int> x, y;
    bool equal;
  };
  std::vector<Case> cases{
      {{&a, &Listener::OnValue}, {&a, &Listener::OnValue}, true},
      {{&a, &Listener::OnValue}, {&b, &Listener::OnValue}, false},
      {{&a, &Listener::OnValue}, {&a, &Listener::OnRef}, false},
      {{&a, &Listener::OnVirtual}, {&a, &Listener::OnVirtual}, true},
      {{&FreeHandler}, {FreeHandler}, true},
      {{&FreeHandler}, {&OtherFreeHandler}, false},
      {{lambda}, {lambda}, true},
      {makeLambda(), makeLambda(), true},
      {closure, closure, true},
      {closure, Handler<int>::Closure(closureBody), false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].x == cases[i].y, cases[i].equal) << "case " << i;
  }
}

TEST(HandlerTest, CallsMembersVirtualsFreeFunctionsAndClosures) {
  Log log;
  Derived d(log, "d");
  // The pointer and the method both name the base, yet the override runs. The entry "dd1" is the
  // name "d", the override's mark "d" and the value 1.
  Handler<int>(static_cast<Listener*>(&d), &Listener::OnVirtual)(1);
  Handler<int>(&d, &Listener::OnRef)(2);
  freeCalls = 0;
  Handler<int>{FreeHandler}(3);
  int seen = 0;
  Handler<int>::Closure([&seen](int v) { seen = v; })(4);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"dd1", "d&2"}));
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(seen, 4);
}

TEST(HandlerTest, AHandlerKnowsWhenItsTargetDied) {
  Log log;
  auto listener = std::make_unique<Listener>(log, "a");
  Handler<int> handler(listener.get(), &Listener::OnValue);
  // The body does not touch the listener; passing it as the owner is enough to tie the closure's
  // life to it.
  auto owned = Handler<int>::Closure(listener.get(), [](int) {});
  EXPECT_TRUE(handler.IsAlive());
  listener.reset();
  EXPECT_FALSE(handler.IsAlive());
  EXPECT_FALSE(owned.IsAlive());
  // A free function has no target that could die.
  EXPECT_TRUE(Handler<int>(FreeHandler).IsAlive());
}

TEST(SubscriberListTest, NewestFirstDuplicatesKeptOldestRemoved) {
  Log log;
  Listener a(log, "a"), b(log, "b");
  SubscriberList<int> list;
  list.Subscribe(&a, &Listener::OnValue);
  list.Subscribe(&b, &Listener::OnValue);
  list.Subscribe(&a, &Listener::OnValue);
  list.Dispatch(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a1", "b1", "a1"}));

  // Removing takes out the older "a", so the newer one stays ahead of "b".
  log.calls.clear();
  EXPECT_TRUE(list.Unsubscribe(&a, &Listener::OnValue));
  list.Dispatch(2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a2", "b2"}));

  EXPECT_FALSE(list.Unsubscribe(Handler<int>(FreeHandler)));
  EXPECT_THROW(list.Subscribe(Handler<int>()), ArgumentError);
  // Please with false unsubscribes. One "a" and one "b" are left at this point, so the two calls
  // empty the list.
  list.Please(false, &a, &Listener::OnValue);
  list.Please(false, &b, &Listener::OnValue);
  EXPECT_TRUE(list.Empty());
}

TEST(NotificationListTest, OldestFirstAndRemovalTakesTheNewest) {
  std::vector<int> order;
  NotificationList<> list;
  auto first = Handler<>::Closure([&] { order.push_back(1); });
  auto second = Handler<>::Closure([&] { order.push_back(2); });
  list.Add(first);
  list.Add(second);
  list.Add(first);
  // The list is 1, 2, 1 before this. Taking out the newest match leaves 1, 2; taking out the
  // oldest would leave 2, 1 and fail the check below.
  list.Remove(first);
  list.Raise();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  list.Add(second);
  list.Remove(second);
  list.Raise();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A subscriber that, during a dispatch, unsubscribes or destroys the others.
struct Saboteur : Tracked {
  // None of the three is owned. The test sets them all before the first dispatch, because the
  // handlers use them without checking for null.
  SubscriberList<int>* list = nullptr;
  Listener* victim = nullptr;
  std::unique_ptr<Listener>* doomed = nullptr;
  void Unsubscribe(int) { list->Unsubscribe(victim, &Listener::OnValue); }
  void Destroy(int) { doomed->reset(); }
  void SubscribeNew(int) { list->Subscribe(victim, &Listener::OnRef); }
};

TEST(SubscriberListTest, ChangesDuringADispatchShowFromTheNextOneButTheDeadAreSkippedAtOnce) {
  Log log;
  Listener victim(log, "v");
  auto doomed = std::make_unique<Listener>(log, "d");
  Saboteur saboteur;
  SubscriberList<int> list;
  saboteur.list = &list;
  saboteur.victim = &victim;
  saboteur.doomed = &doomed;
  // Called newest first: the saboteur's three handlers, then the victims.
  list.Subscribe(&victim, &Listener::OnValue);
  list.Subscribe(doomed.get(), &Listener::OnValue);
  list.Subscribe(&saboteur, &Saboteur::Destroy);
  list.Subscribe(&saboteur, &Saboteur::Unsubscribe);
  list.Subscribe(&saboteur, &Saboteur::SubscribeNew);
  // SubscribeNew, Unsubscribe and Destroy run first, in that order. The victim's OnValue has just
  // been removed but is still called in this walk, giving "v1"; the doomed listener is dead and is
  // skipped.
  list.Dispatch(1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"v1"}));
  log.calls.clear();
  // The victim's OnRef, added during the first dispatch, is now called and OnValue is gone. The
  // saboteur adds another OnRef in this round, which again has to wait for the next dispatch.
  list.Dispatch(2);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"v&2"}));
}

TEST(SubscriberListTest, AThrowingHandlerEndsTheDispatchAndKeepsTheList) {
  Log log;
  Listener a(log, "a"), c(log, "c");
  SubscriberList<int> list;
  list.Subscribe(&a, &Listener::OnValue);
  list.Subscribe(Handler<int>([](int) { throw std::runtime_error("boom"); }));
  list.Subscribe(&c, &Listener::OnValue);
  // The order is c, the thrower, a. The exception reaches the caller after "c1", so a is not
  // called, and all three entries stay subscribed.
  EXPECT_THROW(list.Dispatch(1), std::runtime_error);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"c1"}));
  EXPECT_EQ(list.Count(), 3u);
}

struct Holder : Tracked {
  std::string value = "first";
  SubscriberList<std::string>* list = nullptr;
  std::vector<std::string> seen;
  void Replace(const std::string& payload) {
    seen.push_back(payload);
    // The new string is too long for a short-string buffer in the usual libraries, so a reference
    // to the old text would show the change or point at released memory.
    value = std::string(100, 'x');
  }
};

TEST(SubscriberListTest, APayloadStaysValidWhenAHandlerReplacesItsSource) {
  Holder holder;
  SubscriberList<std::string> list;
  list.Subscribe(&holder, &Holder::Replace);
  list.Subscribe(&holder, &Holder::Replace);
  // The payload is the very member that the first handler overwrites. The second must still
  // receive "first", so the dispatch cannot simply pass on a reference to the source.
  list.Dispatch(holder.value);
  EXPECT_EQ(holder.seen, (std::vector<std::string>{"first", "first"}));
}

TEST(SubscriberListTest, ChangesPruneSubscribersThatDied) {
  Log log;
  Listener keep(log, "k");
  SubscriberList<int> list;
  // Each listener dies at the end of its round and leaves a dead entry behind. Without pruning on
  // Subscribe the list would hold 11 entries at the end instead of 1.
  for (int i = 0; i < 10; ++i) {
    Listener gone(log, "g");
    list.Subscribe(&gone, &Listener::OnValue);
  }
  list.Subscribe(&keep, &Listener::OnValue);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(HandlerListTest, ChangesFromManyThreadsAreNotLost) {
  // Each thread adds its closures while another keeps dispatching; every addition must survive.
  NotificationList<> list;
  std::atomic<int> calls{0};
  std::atomic<bool> done{false};
  std::thread dispatcher([&] {
    while (!done) list.Raise();
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        auto handler = Handler<>::Closure([&calls] { ++calls; });
        // Two additions and one removal leave one entry per round, so 4 threads with 100 rounds
        // each must leave 400. A lost addition or removal would change that total.
        list.Add(handler);
        list.Add(handler);
        list.Remove(handler);
      }
    });
  }
  for (auto& writer : writers) writer.join();
  // Set after the writers are joined, so that the dispatcher keeps walking the list for as long as
  // it is being changed.
  done = true;
  dispatcher.join();
  EXPECT_EQ(list.Count(), 400u);
  // The dispatcher has already made an unknown number of calls, so counting starts again for one
  // final Raise.
  calls = 0;
  list.Raise();
  EXPECT_EQ(calls, 400);
}

TEST(HandlerListTest, ChangesOnOtherThreadsNeitherSkipNorFreeWhatADispatchWalks) {
  // One thread dispatches while others keep adding and removing closures, each change replacing the
  // array that the dispatch may be walking; the subscriber that stays is called every time.
  SubscriberList<> list;
  // A plain int is enough, since this thread alone dispatches.
  int stayed = 0;
  auto stays = Handler<>::Closure([&stayed] { ++stayed; });
  list.Subscribe(stays);
  std::atomic<bool> done{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < 3; ++t) {
    writers.emplace_back([&] {
      while (!done) {
        // The closure owns the token, so reading it during a walk touches memory that goes away
        // with the closure. An array freed too early could show up here.
        auto handler = Handler<>::Closure([token = std::make_shared<int>(1)] { EXPECT_EQ(*token, 1); });
        list.Subscribe(handler);
        list.Unsubscribe(handler);
      }
    });
  }
  constexpr int kDispatches = 20000;
  for (int i = 0; i < kDispatches; ++i) list.Dispatch();
  done = true;
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(stayed, kDispatches);
  // A writer looks at done again after it has unsubscribed its handler, so once the threads are
  // joined just the lasting subscriber remains.
  EXPECT_EQ(list.Count(), 1u);
}

TEST(HandlerListTest, AnArrayReplacedOnAnotherThreadLivesUntilTheDispatchThatWalksItEnds) {
  // The first handler has another thread clear the list and waits for it: the rest of the walk reads
  // the replaced array, which is freed (its closures with it) only once the dispatch ends.
  NotificationList<> list;
  auto token = std::make_shared<int>(7);
  std::weak_ptr<int> held = token;
  std::vector<int> calls;
  list.Add(Handler<>::Closure([&] {
    // The join inside the handler needs Clear to finish while the dispatch is still running. If a
    // dispatch held a lock that Clear waits for, this would hang.
    std::thread([&] { list.Clear(); }).join();
    calls.push_back(1);
  }));
  // Moving the token into the closure leaves the list with the last strong reference. The weak
  // pointer then shows when the closure is really freed.
  list.Add(Handler<>::Closure([&calls, token = std::move(token)] { calls.push_back(*token); }));
  list.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 7}));
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace orvik::generic
