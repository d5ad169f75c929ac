/*
 * Covers the containers that drive many routines: a set that steps all of its members in one walk,
 * a queue that runs them one after another, and a runner that feeds a set from outside calls.
 * Named bodies log each step and their finally action, so the log shows both order and cleanup.
 * The main concern is what happens when members end, fail, are removed or are added while a walk
 * is under way.
 */
#include "generic/routines/routines_set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_queue.h"

namespace orvik::generic {
namespace {

using Log = std::vector<std::string>;

// The finally action is registered by the first step, so a routine that is broken before it starts
// logs nothing.
Steps Named(Log* log, std::string name, int frames) {
  co_yield Finally::Action([log, name] { log->push_back(name + " finally"); });
  for (int i = 0; i < frames; ++i) {
    log->push_back(name);
    co_yield NextFrame();
  }
}

std::shared_ptr<IRoutine> Make(Log* log, std::string name, int frames) {
  return Routine::Make(Named(log, std::move(name), frames));
}

TEST(RoutinesSetTest, StepsTheNewestSlotFirstAndFillsEndedSlotsFromTheLiveEnd) {
  Log log;
  RoutinesSet set;
  for (auto [name, frames] : {std::pair{"A", 9}, {"B", 1}, {"C", 9}, {"D", 9}})
    set.Add(Make(&log, name, frames));
  EXPECT_TRUE(set.MoveNext());
  EXPECT_EQ(log, (Log{"D", "C", "B", "A"}));
  log.clear();
  EXPECT_TRUE(set.MoveNext());
  // B ends in slot 1 and the live end, D, moves into its place. D was already stepped in this walk
  // and must not be stepped again.
  EXPECT_EQ(log, (Log{"D", "C", "B finally", "A"}));
  log.clear();
  set.MoveNext();
  // The slots now hold A, D, C, and walking them from the top gives C, D, A.
  EXPECT_EQ(log, (Log{"C", "D", "A"}));
}

// A routine that acts on its own set during its step.
Steps Meddles(Log* log, RoutinesSet* set, std::shared_ptr<IRoutine> victim, std::shared_ptr<IRoutine> added) {
  for (;;) {
    if (victim) set->Remove(victim.get()), victim->Break();
    // The exchange leaves the parameter null, so the routine is added in the first step only.
    if (added) set->Add(std::exchange(added, nullptr));
    log->push_back("meddler");
    co_yield NextFrame();
  }
}

TEST(RoutinesSetTest, RoutinesStoppedOrAddedDuringAWalkAreNotSteppedInIt) {
  Log log;
  RoutinesSet set;
  auto victim = set.Add(Make(&log, "victim", 9));
  set.Add(Routine::Make(Meddles(&log, &set, victim, Make(&log, "late", 9))));
  set.MoveNext();
  // The walk goes downwards from the meddler. The victim below it was removed before its turn, and
  // the late routine landed above the point already passed.
  EXPECT_EQ(log, (Log{"meddler"}));
  EXPECT_TRUE(victim->IsFinished());
  EXPECT_EQ(set.Count(), 2u);
  log.clear();
  set.MoveNext();
  EXPECT_EQ(log, (Log{"late", "meddler"}));
}

TEST(RoutinesSetTest, RemoveEmptiesTheLowerSlotAndCountsDropAtTheNextStep) {
  Log log;
  RoutinesSet set;
  auto twice = Make(&log, "twice", 9);
  set.Add(twice);
  set.Add(Make(&log, "other", 9));
  set.Add(twice);
  EXPECT_TRUE(set.Remove(twice.get()));
  // Removal only empties the slot, so positions stay stable for a walk in progress. The next step
  // closes the gap and brings the count down to 2.
  EXPECT_EQ(set.Count(), 3u);
  EXPECT_EQ(set.Slots()[0], nullptr);
  EXPECT_EQ(set.Slots()[2], twice);
  set.MoveNext();
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_FALSE(set.Remove(nullptr));
}

TEST(RoutinesSetTest, BreakBreaksEveryRoutineAndReportsFinishedAtTheNextStep) {
  Log log;
  RoutinesSet set;
  set.Add(Make(&log, "a", 9));
  set.Add(Make(&log, "b", 9));
  set.MoveNext();
  log.clear();
  set.Break();
  // Breaking goes from the oldest slot up, the reverse of the stepping order.
  EXPECT_EQ(log, (Log{"a finally", "b finally"}));
  EXPECT_FALSE(set.IsFinished());
  EXPECT_FALSE(set.MoveNext());
  EXPECT_TRUE(set.IsFinished());
}

Steps ThrowsAtOnce() {
  throw std::runtime_error("child failed");
  // Unreachable, but it makes the function a coroutine, so the exception comes from the first step
  // and not from the call that creates the body.
  co_return;
}

TEST(RoutinesSetTest, AChildThatThrowsLeavesNoRoutineInTwoSlots) {
  Log log;
  RoutinesSet set;
  set.Add(Make(&log, "low", 9));
  set.Add(Routine::Make(ThrowsAtOnce()));
  set.Add(Make(&log, "ends", 0));
  // The walk first retires the finished top routine and then meets the exception. Slots must be
  // consistent at that moment, leaving just the low routine and the thrower.
  EXPECT_THROW(set.MoveNext(), std::runtime_error);
  ASSERT_EQ(set.Count(), 2u);
  EXPECT_NE(set.Slots()[0], set.Slots()[1]);
  // The body that threw is not resumed, so its routine ends in this step and only the low one
  // remains.
  EXPECT_TRUE(set.MoveNext());
  EXPECT_EQ(set.Count(), 1u);
}

Steps YieldsSet(Log* log, std::shared_ptr<RoutinesSet> set) {
  co_yield set;
  log->push_back("after set");
}

TEST(RoutinesSetTest, ABodyYieldingASetGoesOnInTheStepItsLastRoutineEnds) {
  Log log;
  auto set = std::make_shared<RoutinesSet>();
  set->Add(Make(&log, "x", 2));
  auto routine = Routine::Run(YieldsSet(&log, set));
  // Run already made the set's first step, so x is logged once there and once here. The next step
  // ends x, and with the set finished the body resumes in that same step.
  routine->MoveNext();
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(log, (Log{"x", "x", "x finally", "after set"}));
}

TEST(RoutinesQueueTest, RunsOneAfterAnotherWithinOneStepWhenTheyNeedNoWait) {
  Log log;
  RoutinesQueue queue;
  // The null entry is accepted and passed over; it neither stops the queue nor costs a step.
  queue.Enqueue(Make(&log, "a", 0)).Enqueue(Make(&log, "b", 1)).Enqueue(nullptr).Enqueue(Make(&log, "c", 0));
  EXPECT_TRUE(queue.MoveNext());
  EXPECT_EQ(log, (Log{"a finally", "b"}));
  EXPECT_FALSE(queue.MoveNext());
  EXPECT_EQ(log, (Log{"a finally", "b", "b finally", "c finally"}));
  EXPECT_TRUE(queue.IsFinished());
  // A finished queue can be used again: a new entry makes it unfinished.
  queue.Enqueue(Make(&log, "d", 1));
  EXPECT_TRUE(queue.MoveNext());
  EXPECT_FALSE(queue.IsFinished());
}

TEST(RoutinesQueueTest, BreakBreaksTheRunningHeadButClearDoesNot) {
  Log log;
  RoutinesQueue queue;
  auto head = Make(&log, "head", 9);
  auto next = Make(&log, "next", 9);
  queue.Enqueue(head).Enqueue(next);
  queue.MoveNext();
  queue.Break();
  EXPECT_TRUE(head->IsFinished());
  EXPECT_EQ(log, (Log{"head", "head finally"}));
  // Only the head was started. The waiting routine is dropped from the queue without being
  // stepped.
  EXPECT_FALSE(next->IsStarted());
  EXPECT_EQ(queue.Count(), 0u);

  RoutinesQueue cleared;
  auto running = Make(&log, "running", 9);
  cleared.Enqueue(running);
  cleared.MoveNext();
  // Clearing lets go of the head without breaking it, so its finally action does not run and it
  // stays unfinished.
  cleared.Clear();
  EXPECT_FALSE(running->IsFinished());
}

TEST(LauncherTest, CallsItsActionAtEveryAdvanceAndLetsTheBodyGoOn) {
  int calls = 0;
  Launcher launcher([&] { ++calls; });
  EXPECT_FALSE(launcher.IsStarted());
  EXPECT_FALSE(launcher.MoveNext());
  // Advancing a launcher again repeats the action, although it returned false the first time. It
  // never makes the body that yields it wait.
  EXPECT_FALSE(launcher.MoveNext());
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(launcher.IsFinished());
}

Steps FailsAtOnce(Log* log) {
  log->push_back("first step");
  throw std::runtime_error("first step failed");
  co_return;
}

TEST(RoutineRunnerTest, StartRunsTheFirstStepAndStopBreaks) {
  Log log;
  RoutineRunner runner;
  // A body passed to StartRoutine makes its first step at once, while a ready-made routine is only
  // added and starts with the next Step.
  auto started = runner.StartRoutine(Named(&log, "s", 2));
  EXPECT_EQ(log, (Log{"s"}));
  auto object = runner.StartRoutine(Make(&log, "o", 1));
  EXPECT_FALSE(object->IsStarted());
  EXPECT_THROW(runner.StartRoutine(FailsAtOnce(&log)), std::runtime_error);
  // The body that failed in its first step must not stay in the runner, so only s and o are
  // counted.
  EXPECT_EQ(runner.Routines().Count(), 2u);
  runner.Step();
  EXPECT_EQ(log, (Log{"s", "first step", "o", "s"}));
  runner.StopRoutine(started);
  EXPECT_TRUE(started->IsFinished());
  EXPECT_EQ(log.back(), "s finally");

  // Restart writes to the pointer it is given, so a copy is passed and object can still be
  // examined afterwards.
  std::shared_ptr<IRoutine> kept = object;
  // Empty Steps leave nothing to start: the old routine is broken and the pointer ends up null.
  RoutineExtensions::Restart(runner, Steps(), kept);
  EXPECT_EQ(kept, nullptr);
  EXPECT_TRUE(object->IsFinished());
  EXPECT_TRUE(RoutineExtensions::IsStopped(nullptr));
  EXPECT_FALSE(RoutineExtensions::IsWorking(nullptr));
}

}  // namespace
}  // namespace orvik::generic
