/*
 * Shows how repeated requests for a refresh collapse into one callback that runs at the next
 * frame. Request registers work with an executor on behalf of an owner, and Frame then moves the
 * manual clock and steps the runner so that the work comes due. Cancelling, or destroying the
 * owner, must prevent the callback.
 */
#include "generic/routines/next_frame_refresh.h"

#include <gtest/gtest.h>

#include <memory>

#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"

namespace orvik::generic {
namespace {

struct Screen : Tracked {
  NextFrameRefresh refresh;
  int refreshed = 0;
  void Changed(IRoutineExecutor& executor) {
    // The lambda holds a bare pointer to the screen, so it must not run once the screen is
    // destroyed.
    refresh.Request(executor, *this, [this] { ++refreshed; });
  }
};

class NextFrameRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRoutineClock(&clock); }
  // The clock is a member of the fixture, so the global pointer to it must be cleared before the
  // fixture goes.
  void TearDown() override { SetRoutineClock(nullptr); }
  void Frame() {
    clock.Advance(0.016);
    runner.Step();
  }
  ManualRoutineClock clock;
  RoutineRunner runner;
};

TEST_F(NextFrameRefreshTest, ManyChangesInOneFrameRefreshOnceAtTheNext) {
  Screen screen;
  screen.Changed(runner);
  screen.Changed(runner);
  screen.Changed(runner);
  EXPECT_EQ(screen.refreshed, 0);
  EXPECT_TRUE(screen.refresh.Pending());
  Frame();
  EXPECT_EQ(screen.refreshed, 1);
  EXPECT_FALSE(screen.refresh.Pending());
  Frame();
  EXPECT_EQ(screen.refreshed, 1);
  // A later change asks again.
  screen.Changed(runner);
  Frame();
  EXPECT_EQ(screen.refreshed, 2);
}

TEST_F(NextFrameRefreshTest, AChangeMadeByTheRefreshAsksForAnother) {
  Screen screen;
  int runs = 0;
  std::function<void()> refresh = [&] {
    // This request is made from inside the callback. The pending mark must already be cleared by
    // then, or the request would be swallowed as a duplicate.
    if (++runs == 1) screen.refresh.Request(runner, screen, refresh);
  };
  screen.refresh.Request(runner, screen, refresh);
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(screen.refresh.Pending());
  Frame();
  EXPECT_EQ(runs, 2);
}

TEST_F(NextFrameRefreshTest, ACancelledOrDeadOwnersRefreshNeverRuns) {
  Screen closed;
  closed.Changed(runner);
  closed.refresh.Cancel();
  EXPECT_FALSE(closed.refresh.Pending());
  closed.refresh.Cancel();

  int refreshed = 0;
  {
    auto gone = std::make_unique<Screen>();
    gone->refresh.Request(runner, *gone, [&refreshed] { ++refreshed; });
  }
  Frame();
  Frame();
  EXPECT_EQ(closed.refreshed, 0);
  EXPECT_EQ(refreshed, 0);
  // Neither the cancelled nor the orphaned refresh may leave a routine behind in the runner.
  EXPECT_TRUE(runner.Routines().IsEmpty());
}

}  // namespace
}  // namespace orvik::generic
