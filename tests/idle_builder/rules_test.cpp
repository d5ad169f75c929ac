/*
 * Checks the builder's rules that need no region: how modifiers combine, grow with the level and
 * are stored, how seconds become ticks, and how the game clock crosses its boundaries. Each test
 * builds its own objects and passes times in as ticks, so nothing depends on the real clock.
 * Events are caught by closures that count or list them, which lets the tests check silence as
 * well as order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "idle_builder/clock/game_clock.h"
#include "idle_builder/modifiers/calc_rule.h"
#include "idle_builder/modifiers/modifier_storage.h"

namespace orvik::idle_builder {
namespace {

RhModifierSourceKey Source(std::int64_t id) { return {RhModifierSourceType::Furniture, id}; }

// (10 + 2) * 1.5 is 18, while multiplying first would give 17. The action None leaves the value
// alone, and so does a null list.
TEST(Modifiers, AdditionsComeBeforeMultiplicationsWhateverTheOrder) {
  RhModifier add(Source(1), RhModifierTarget::ProductionOutput, RhModifierAction::Add, 2, 5);
  RhModifier times(Source(2), RhModifierTarget::ProductionOutput, RhModifierAction::Multiply, 1.5, 5);
  RhModifier ignored(Source(3), RhModifierTarget::ProductionOutput, RhModifierAction::None, 100, 5);
  RhModifierList forward{&add, &times, &ignored};
  RhModifierList backward{&ignored, &times, &add};
  EXPECT_EQ(RhCoreConsts::ApplyModifiers(10, &forward), 18);
  EXPECT_EQ(RhCoreConsts::ApplyModifiers(10, &backward), 18);
  EXPECT_EQ(RhCoreConsts::ApplyModifiers(10, nullptr), 10);
  RhModifier nanA(Source(1), RhModifierTarget::None, RhModifierAction::Add, std::nan(""), 0);
  RhModifier nanB(Source(1), RhModifierTarget::None, RhModifierAction::Add, std::nan(""), 0);
  // Two NaN values are unequal in a plain comparison, so the equality of modifiers has to treat
  // them apart.
  EXPECT_TRUE(nanA == nanB);
}

TEST(Modifiers, TheRuleClimbsThroughExactValuesARampAndShrinkingSteps) {
  RhModifierCalcRuleConfig rule(1, {1.0625, 1.125}, 1.25, 0.25, 2.0, 3.0, 1.0);
  // Level 3 gives 1.25, and three steps of 0.25 reach 2.0 at level 6.
  EXPECT_EQ(rule.MaxReachedAtLvl(), 6);
  // Asking far ahead first fills the cache on the way; nearer levels then read it.
  EXPECT_DOUBLE_EQ(rule.GetModifierValue(9), 2.375 + 0.25 / 3);
  // The index is the level, and level 0 is the neutral 1. Past level 6 the step is divided by 1,
  // 2, 3 and so on: 2.25, 2.375, then 0.25 / 3 more.
  const double expected[] = {1, 1.0625, 1.125, 1.25, 1.5, 1.75, 2.0, 2.25, 2.375};
  for (int level = 0; level <= 8; ++level)
    EXPECT_DOUBLE_EQ(rule.GetModifierValue(level), expected[level]) << level;
  // The shrinking steps still add up without limit, so the cap is what ends the climb, at level
  // 37.
  EXPECT_EQ(rule.GetModifierValue(1000), 3.0);

  // With no exact values the ramp starts at level 1. The cap of 1.8 lies below the ramp's end of
  // 2.0 and wins.
  RhModifierCalcRuleConfig capped(2, {}, 1.5, 0.5, 2.0, 1.8, 1.0);
  EXPECT_EQ(capped.GetModifierValue(1), 1.5);
  EXPECT_EQ(capped.GetModifierValue(50), 1.8);
}

TEST(Modifiers, TheStorageKeepsOnePerSourceAndAnnouncesChanges) {
  RhModifierStorage storage;
  int changes = 0;
  storage.ModifierChanged().Add(
      generic::Handler<const IRhModifier*>::Closure([&changes](const IRhModifier*) { ++changes; }));
  RhModifierTargetKey first{RhModifierTarget::ProductionOutput, 5};
  RhModifierTargetKey second{RhModifierTarget::ProductionTime, 5};
  // A target never used gives null, while one whose modifiers have gone gives an empty list, so a
  // caller has to expect both.
  EXPECT_EQ(storage.GetModifiersByTarget(first), nullptr);
  storage.Add(Source(1), first.Target, RhModifierAction::Multiply, 1.0, 5);
  storage.Add(Source(1), first.Target, RhModifierAction::Add, 1.005, 5);  // within 0.01: kept as it was
  EXPECT_EQ(changes, 1);
  // The whole call was dropped, the new action included, because only the value was near.
  EXPECT_EQ(storage.Find(Source(1))->Action(), RhModifierAction::Multiply);
  storage.Add(Source(1), first.Target, RhModifierAction::Multiply, 1.02, 5);
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(storage.GetModifiersByTarget(first)->size(), 1u);
  storage.Add(Source(1), second.Target, RhModifierAction::Multiply, 1.02, 5);  // moves to another target
  EXPECT_TRUE(storage.GetModifiersByTarget(first)->empty());
  EXPECT_EQ(storage.GetModifiersByTarget(second)->size(), 1u);
  storage.Remove(Source(1));
  storage.Remove(Source(1));
  // The move and two removals raise the count only from 2 to 4, since the second removal finds
  // nothing to take out.
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(storage.GetModifiersByTarget(second)->empty());
  storage.UpdateModifier(Source(1), 3.0);  // nothing in force: only a warning
  EXPECT_EQ(changes, 4);
}

TEST(Time, SecondsRoundToWholeMillisecondsAndScalingToTicks) {
  // Half a millisecond rounds away from zero to a whole one, 10,000 ticks, on both sides.
  EXPECT_EQ(rh_time::FromSeconds(0.0005), 10'000);
  EXPECT_EQ(rh_time::FromSeconds(-0.0005), -10'000);
  // Too large a span stops one short of Never, so it stays distinct from that mark.
  EXPECT_EQ(rh_time::FromSeconds(1e30), rh_time::Never - 1);
  EXPECT_EQ(rh_time::FromSeconds(std::nan("")), 0);
  EXPECT_EQ(rh_time::Scale(5, 0.5), 2);  // 2.5 to even
  EXPECT_EQ(rh_time::Scale(7, 0.5), 4);  // 3.5 to even
  // An unset time stays unset whatever is added to it.
  EXPECT_EQ(rh_time::Add(rh_time::Unset, 5), rh_time::Unset);
}

TEST(Clock, ActivitiesAndBoundaries) {
  RhGameClock clock(60);
  std::vector<std::string> raised;
  clock.ActivityChanged().Add(generic::Handler<RhActivityType, RhActivityType>::Closure(
      [&raised](RhActivityType, RhActivityType now) {
        raised.push_back("activity " + generic::EnumToString(now));
      }));
  clock.GameMinuteChanged().Add(
      generic::Handler<RhSpan>::Closure([&raised](RhSpan) { raised.push_back("minute"); }));

  // 05:59:30, half a minute before work begins. The handlers are already in place, so the list
  // below also shows that Init raises nothing.
  clock.Init(5 * rh_time::TicksPerHour + 59 * rh_time::TicksPerMinute + 30 * rh_time::TicksPerSecond);
  EXPECT_EQ(clock.Activity(), RhActivityType::Sleep);
  RhTimeUpdate update = clock.UpdateTime(6 * rh_time::TicksPerHour);
  // The activity is announced before the minute.
  EXPECT_EQ(raised, (std::vector<std::string>{"activity Work", "minute"}));
  EXPECT_TRUE(update.MinuteReached && update.HourReached);
  EXPECT_EQ(update.NewActivity, RhActivityType::Work);

  // A fresh region steps its first real second at once.
  RhGameClock fresh(60);
  fresh.Init(0);
  EXPECT_TRUE(fresh.UpdateTime(0).RealSecondReached);
  // 180 real seconds at a scale of 120 are 21,600 game seconds, the six hours of sleep.
  EXPECT_EQ(RhGameClock(120).SleepDurationInRealtimeSecs(), 180);
  // 23:59 of the second day: activities go by the time of day, not by the whole span.
  clock.Init(rh_time::TicksPerDay + 23 * rh_time::TicksPerHour + 59 * rh_time::TicksPerMinute);
  EXPECT_EQ(clock.Activity(), RhActivityType::Meal);
  EXPECT_EQ(clock.GetNextActivity(), RhActivityType::Sleep);
}

TEST(Clock, ALoadedRegionDoesNotStepTheSecondItWasSavedAtAgain) {
  RhGameClock clock(60);
  // 600 game seconds at a scale of 60 are ten whole real seconds.
  RhSpan saved = 600 * rh_time::TicksPerSecond;  // a real-second boundary, already stepped
  clock.Init(saved);
  EXPECT_FALSE(clock.UpdateTime(saved).RealSecondReached);
  EXPECT_EQ(clock.GetNextImportantTimeChange(), saved + 60 * rh_time::TicksPerSecond);
  clock.Init(saved + 1);  // saved between seconds: the next one is the next whole one
  EXPECT_EQ(clock.GetNextImportantTimeChange(), saved + 60 * rh_time::TicksPerSecond);
}

}  // namespace
}  // namespace orvik::idle_builder
