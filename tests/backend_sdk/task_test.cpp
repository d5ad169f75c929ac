/*
 * Exercises asynchronous tasks and the wrappers that retry or group them, all driven by the one
 * shared MessageQueue. Finishing a task queues its callbacks, and a later Step runs them on the
 * thread that steps. Each test advances time itself in frames of half a second, so delays become
 * frame counts and no test waits on a clock. A listener is normally attached before the task
 * starts, because attaching to a task that has already notified calls it at once.
 */
#include "backend_sdk/core/task.h"

#include <gtest/gtest.h>

#include <thread>

#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/task_combinators.h"
#include "generic/routines/instructions.h"
#include "platform/system/main_thread.h"

namespace ostrel {
namespace {

using orvik::generic::NextFrame;
using orvik::generic::Steps;

class TaskTest : public ::testing::Test {
 protected:
  // The queue outlives each test. Work left in it, such as an endless retry, would run during the
  // next test and touch locals that are gone.
  void TearDown() override { MessageQueue::Instance().Clear(); }
  // A delay of d seconds takes about 2 * d of these frames.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) MessageQueue::Instance().Step(0.5f);
  }
};

TEST_F(TaskTest, CallbacksRunOnTheQueuesThreadInALaterStep) {
  auto task = std::make_shared<AsyncTask<int>>();
  std::thread::id ranOn;
  int calls = 0;
  task->NotifyWhenFinished([&](ITask&) {
    ranOn = std::this_thread::get_id();
    ++calls;
  });
  std::thread worker([&] { task->FinishSuccessfully(42); });
  // Joining first makes the zero below meaningful: the task has already finished, and its callback
  // is only waiting for a step.
  worker.join();
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(task->Result(), 42);
  // Registered after the notification: called at once.
  task->NotifyWhenFinished([&](ITask&) { ++calls; });
  EXPECT_EQ(calls, 2);
}

// The unnamed parameter is stored in the coroutine frame, which keeps the task alive while its
// body is suspended.
Steps Throws(std::shared_ptr<AsyncTask<int>>) {
  // Yielding first moves the throw to a later resumption, so it is raised while the queue runs the
  // body, not while the task is being created.
  co_yield NextFrame();
  throw std::runtime_error("the body broke");
}

Steps EndsWithoutResult(std::shared_ptr<AsyncTask<int>>) { co_return; }

// A body that throws fails its task with the exception's text, and one that returns without a
// result fails it too. Otherwise whoever waits on such a task would never be told.
TEST_F(TaskTest, EveryTaskEndsEvenWhenItsBodyThrowsOrForgetsToFinish) {
  auto throwing = AsyncTask<int>::Create([](AsyncTask<int>& t) -> std::optional<Steps> {
    // The cast is needed because shared_from_this returns a pointer to a base type.
    return Throws(std::dynamic_pointer_cast<AsyncTask<int>>(t.shared_from_this()));
  });
  auto silent = AsyncTask<int>::Create([](AsyncTask<int>& t) -> std::optional<Steps> {
    return EndsWithoutResult(std::dynamic_pointer_cast<AsyncTask<int>>(t.shared_from_this()));
  });
  Step(4);
  ASSERT_TRUE(throwing->Finished());
  EXPECT_FALSE(throwing->Success());
  EXPECT_EQ(throwing->ErrorMessage(), "the body broke");
  ASSERT_TRUE(silent->Finished());
  EXPECT_FALSE(silent->Success());
}

// Retry depends on the outcome: a failed task runs its body again, while a successful one only
// repeats its notification, so runs stays at 2 after the last call.
TEST_F(TaskTest, RetryRestartsAFailedTaskAndNotifiesASuccessfulOneAgain) {
  int runs = 0;
  auto task = std::make_shared<AsyncTask<int>>([&runs](AsyncTask<int>& t) -> std::optional<Steps> {
    ++runs;
    if (runs < 2) {
      t.FinishUnsuccessfully("first try");
    } else {
      t.FinishSuccessfully(runs);
    }
    return std::nullopt;
  });
  int notified = 0;
  task->NotifyWhenFinished([&](ITask&) { ++notified; });
  task->Start();
  Step();
  EXPECT_TRUE(task->IsFailed());
  // A delay counts down frame by frame: 1 s at half a second a frame.
  task->Retry(1.0f);
  Step();
  EXPECT_EQ(runs, 1);
  Step(3);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(task->Success());
  // Taken as a baseline, because only the one extra notification matters here, not how many came
  // before.
  int before = notified;
  task->Retry(0);
  Step();
  EXPECT_EQ(notified, before + 1);
  EXPECT_EQ(runs, 2);
}

// The wrapper keeps failed attempts to itself and notifies once, with the final failure, after its
// 2 retries. Zero delay on a task that has already failed is the case where a retry could call
// itself.
TEST_F(TaskTest, AutoRetryIsBoundedAndNeverRecursesOnAnAlwaysFailedTask) {
  auto failed = std::make_shared<FailedTask<Nothing>>("always");
  auto retrying = AutoRetryTask::Wrap(failed, 2, 0);
  int notified = 0;
  retrying->NotifyWhenFinished([&](ITask&) { ++notified; });
  Step(10);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(retrying->Finished());
  EXPECT_FALSE(retrying->Success());
}

// A task that fails its first `failures` runs and then succeeds, counting its runs.
std::shared_ptr<BasicTaskVoid> FlakyTask(int failures, int& runs) {
  // The counter is captured by reference, so the caller's variable has to outlive the task.
  return std::make_shared<BasicTaskVoid>([failures, &runs](BasicTaskVoid& t) {
    // With failures = 1, run 1 fails and run 2 succeeds.
    if (++runs <= failures) {
      t.FinishUnsuccessfully("run " + std::to_string(runs));
    } else {
      t.FinishSuccessfully(Nothing{});
    }
  });
}

// The count covers retries, not runs: 2 retries on a task that would fail 10 times give runs 1, 2
// and 3, and the error reported is that of the last one.
TEST_F(TaskTest, RetryIfFailedCountsExtraAttemptsAndWaitsItsDelay) {
  int runs = 0;
  auto task = FlakyTask(10, runs);
  auto retrying = RetryIfFailed(task, 2, 1.0f);
  int notified = 0;
  retrying->NotifyWhenFinished([&](ITask&) { ++notified; });
  task->Start();
  Step(1);
  EXPECT_EQ(runs, 1);
  Step(2);  // half-second frames: the second run waits a full second of them
  EXPECT_EQ(runs, 1);
  Step(12);
  EXPECT_EQ(runs, 3) << "two retries: three runs at most";
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(retrying->Success());
  EXPECT_EQ(retrying->ErrorMessage(), "run 3");

  int endless = 0;
  auto flaky = FlakyTask(3, endless);
  // Without a count the retries go on until success: three failed runs and then the fourth, which
  // succeeds.
  auto untilDone = RetryIfFailed(flaky);
  flaky->Start();
  // Three waits at two frames a second, plus 12 spare frames for the runs and their callbacks.
  Step(static_cast<int>(DefaultTaskRetryDelay * 2 * 3) + 12);
  EXPECT_EQ(endless, 4);
  EXPECT_TRUE(untilDone->Finished());
  EXPECT_TRUE(untilDone->Success());
}

TEST_F(TaskTest, NoFailTaskRetriesUntilSuccessAndNotifiesOnlyThen) {
  int runs = 0;
  auto task = FlakyTask(2, runs);
  auto noFail = NoFailTask::Wrap(task);
  int notified = 0;
  noFail->NotifyWhenFinished([&](ITask&) { ++notified; });
  task->Start();
  Step(2);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(noFail->IsFailed()) << "reads as the wrapped task between attempts";
  // With the 2 frames above this makes two fewer than the full delay, so the second run can't have
  // begun.
  Step(static_cast<int>(DefaultTaskRetryDelay * 2) - 4);
  EXPECT_EQ(runs, 1) << "waits the default delay";
  // Enough for both waits, the one in progress and the one after the second failure, with 8 frames
  // to spare.
  Step(static_cast<int>(DefaultTaskRetryDelay * 2 * 2) + 8);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(noFail->Success());

  // A task that fails again inside its own retry is run once a frame, never recursively.
  auto failed = std::make_shared<FailedTask<Nothing>>("always");
  auto stubborn = NoFailTask::Wrap(failed);
  int calls = 0;
  stubborn->NotifyWhenFinished([&](ITask&) { ++calls; });
  Step(5);
  EXPECT_EQ(calls, 0);
}

TEST_F(TaskTest, TaskCombinatorWaitsForEveryMemberAndReportsTheFirstFailure) {
  // A group without members counts as finished and successful, so its listener is called at once,
  // without a step.
  auto empty = TaskCombinator::Create();
  int emptyCalls = 0;
  empty->NotifyWhenFinished([&](ITask&) { ++emptyCalls; });
  EXPECT_TRUE(empty->Finished());
  EXPECT_TRUE(empty->Success());
  EXPECT_EQ(emptyCalls, 1);

  int runs = 0;
  auto flaky = FlakyTask(1, runs);
  auto running = std::make_shared<AsyncTask<int>>();
  auto group = TaskCombinator::Create();
  group->AddTask(flaky);
  group->AddTask(running);
  int calls = 0;
  group->NotifyWhenFinished([&](ITask&) { ++calls; });
  flaky->Start();
  Step();
  // One member has failed but the other is still running. The error can already be read, yet the
  // group isn't finished and its listener has not been called.
  EXPECT_FALSE(group->Finished());
  EXPECT_FALSE(group->Success());
  EXPECT_EQ(group->ErrorMessage(), "run 1");
  EXPECT_EQ(calls, 0);
  running->FinishSuccessfully(5);
  Step();
  EXPECT_TRUE(group->Finished());
  EXPECT_EQ(calls, 1);
  group->Retry(0);  // restarts only the failed member, which now succeeds
  Step();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(group->Success());
  EXPECT_EQ(calls, 2) << "notified again when the retried member ends";
}

TEST_F(TaskTest, NotifyWhenSuccessAndFailCallOnlyOnTheirOutcome) {
  auto failing = std::make_shared<AsyncTask<int>>();
  int good = 0, bad = 0;
  // Both helpers return the task they were given, which lets them nest. A wrong message would add
  // 100, so bad == 1 checks the text and the number of calls together.
  auto same = NotifyWhenFail<AsyncTask<int>>(
      NotifyWhenSuccess<AsyncTask<int>>(failing, [&](AsyncTask<int>&) { ++good; }),
      [&](AsyncTask<int>& t) { bad += t.ErrorMessage() == "no" ? 1 : 100; });
  EXPECT_EQ(same, failing);
  failing->FinishUnsuccessfully("no");
  Step();
  EXPECT_EQ(good, 0);
  EXPECT_EQ(bad, 1);
}

// An action posted by a running action still runs in the same step; ScheduleNextFrame is the way
// to put work off to the next one.
TEST_F(TaskTest, TheQueueRunsActionsInOrderAndHoldsNextFrameWorkBackAStep) {
  MessageQueue& queue = MessageQueue::Instance();
  std::vector<std::string> ran;
  queue.PostAction([&] {
    ran.push_back("a");
    queue.PostAction([&] { ran.push_back("b, same step"); });
    queue.ScheduleNextFrame([&] { ran.push_back("next frame"); });
  });
  Step();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b, same step"}));
  Step();
  EXPECT_EQ(ran.back(), "next frame");
  EXPECT_TRUE(queue.Idle());
  bool paused = false;
  // The handler refers to a local variable, so it has to be removed before the test returns.
  auto handler = queue.OnPause([&] { paused = true; });
  queue.ReportPause(true);
  EXPECT_TRUE(paused);
  EXPECT_TRUE(MessageQueue::ApplicationPaused());
  // The paused flag is static and would otherwise stay set for later tests.
  queue.ReportPause(false);
  queue.Remove(handler);
}

}  // namespace
}  // namespace ostrel
