/*
 * Checks a set of routines gated by the bits of a shared flag: a routine starts once its condition
 * bits are set, and its own flag bits are added when it has run, which can unlock others. Body
 * logs each run in the global ran, which each test clears first. The set's own routine is stepped
 * by hand.
 */
#include "framework/routines/flagged_routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::framework {
namespace {

std::vector<std::string> ran;

generic::Steps Body(std::string name) {
  ran.push_back(name);
  co_return;
}

TEST(FlaggedRoutineSetTest, RoutinesStartWhenTheirConditionBitsArePresent) {
  struct Case {
    bool bFirst;
    std::vector<std::size_t> runsPerStep;
  };
  // A (condition 0, flag 1) and B (condition 1, flag 2): the set walks its newest slot first, so B starts
  // in A's step only when it is given first and so tested after A.
  for (const Case& test : {Case{false, {1, 2}}, Case{true, {2}}}) {
    ran.clear();
    auto a = FlaggedRoutine::Make(0, 1, [] { return Body("A"); });
    auto b = FlaggedRoutine::Make<std::string>(1, 2, &Body, "B");
    FlaggedRoutineSet set(0, test.bFirst ? std::vector{b, a} : std::vector{a, b});
    std::vector<std::uint64_t> changes;
    set.FlagChanged.Add(
        generic::Handler<std::uint64_t>::Closure([&](std::uint64_t f) { changes.push_back(f); }));
    auto routine = set.Routine();
    std::vector<std::size_t> counts;
    while (routine->MoveNext()) counts.push_back(ran.size());
    // The last MoveNext returns false and skips the loop body, so its count is taken here. Repeats
    // at the end are then dropped, so idle closing steps do not matter: 1, 2, 2 becomes 1, 2.
    counts.push_back(ran.size());
    while (counts.size() > 1 && counts[counts.size() - 2] == counts.back()) counts.pop_back();
    EXPECT_EQ(counts, test.runsPerStep);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(a->Finished() && b->Finished());
    EXPECT_EQ(set.Flag(), set.FinishFlag());
    // A adds 1 and then B adds 2, so the flag goes 0, 1, 3 with one event per change.
    EXPECT_EQ(changes, (std::vector<std::uint64_t>{1, 3}));
  }
}

TEST(FlaggedRoutineSetTest, WritingTheFlagFromOutsideUnlocksAWaitingRoutine) {
  ran.clear();
  FlaggedRoutineSet set(4, {FlaggedRoutine::Make(8, 16, [] { return Body("late"); })});
  auto routine = set.Routine();
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_TRUE(routine->MoveNext());
  EXPECT_TRUE(ran.empty());
  set.SetFlag(set.Flag() | 8);
  routine->MoveNext();
  EXPECT_EQ(ran, (std::vector<std::string>{"late"}));
  // Flag is 4 + 8 + 16 = 28. FinishFlag is 20, the start bit 4 with the routine's 16; the 8
  // written from outside is not part of it.
  EXPECT_EQ(set.ToString(), "Flagged Routine Set\nFlag = 28 StartFlag = 4 FinishFlag = 20\n");
}

}  // namespace
}  // namespace orvik::framework
