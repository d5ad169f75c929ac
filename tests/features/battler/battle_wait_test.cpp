/*
 * Steps battle waits by hand under a manual clock, so the tests decide how much time each MoveNext
 * sees; true means the wait goes on, false that it is over.
 */
#include <gtest/gtest.h>

#include "features/battler/card/battle_wait.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_execute.h"

namespace orvik::features::battler {
namespace {

// Puts the manual clock in place for one test and removes it before the clock member dies. Scopes
// must not be nested, as the destructor sets null and not the previous clock.
struct ClockScope {
  generic::ManualRoutineClock clock;
  ClockScope() { generic::SetRoutineClock(&clock); }
  ~ClockScope() { generic::SetRoutineClock(nullptr); }
};

TEST(BattleWaitTest, CountsFrameTimeAndATenthForAStillFrame) {
  ClockScope scope;
  scope.clock.Advance(0.25);
  auto wait = BattleWait::Seconds(0.5F);
  EXPECT_TRUE(wait->MoveNext());  // the frame that made it: 0.5 left
  scope.clock.Advance(0.25);
  EXPECT_TRUE(wait->MoveNext());
  // This brings the remaining 0.25 to exactly zero, which already ends the wait.
  scope.clock.Advance(0.25);
  EXPECT_FALSE(wait->MoveNext());

  scope.clock.Advance(0);  // the clock stands still: each step counts a tenth of a second
  // Here the first step counts too: 0.15 left, then 0.05, then below zero.
  auto still = BattleWait::Seconds(0.25F);
  EXPECT_TRUE(still->MoveNext());
  EXPECT_TRUE(still->MoveNext());
  EXPECT_FALSE(still->MoveNext());
}

TEST(BattleWaitTest, PredicatesAndDroppedTime) {
  ClockScope scope;
  scope.clock.Advance(0.016);
  EXPECT_FALSE(BattleWait::While([] { return false; })->MoveNext());
  EXPECT_FALSE(BattleWait::Timeout(10, [] { return true; })->MoveNext());
  EXPECT_FALSE(BattleWait::Null()->MoveNext());

  auto wait = BattleWait::Seconds(10);
  // The flag is static and reaches every wait, so it must be put back.
  BattleWait::DropTime = true;
  EXPECT_FALSE(wait->MoveNext());
  BattleWait::DropTime = false;
  EXPECT_THROW(BattleWait::Seconds(1)->Reset(), std::logic_error);
}

TEST(BattleWaitTest, ARoutineRunToItsEndFinishesItsBattleWaits) {
  ClockScope scope;
  int stage = 0;
  auto body = [](int* stage) -> generic::Steps {
    co_yield BattleWait::Seconds(30);
    *stage = 1;
    co_yield BattleWait::Timeout(30, [] { return false; });
    *stage = 2;
  };
  auto routine = generic::Routine::Make(body(&stage));
  // The clock never advances and the predicate stays false, yet both waits end.
  generic::RoutineExecute::RunToEnd(*routine);
  EXPECT_EQ(stage, 2);
}

}  // namespace
}  // namespace orvik::features::battler
