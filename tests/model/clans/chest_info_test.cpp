/*
 * Checks how a chest derives its state, remaining seconds and price from a clock, an unlock moment
 * and a price function, all handed to its constructor. The tests move or omit these inputs and
 * read the results again.
 */
#include "model/clans/chest_info.h"

#include <gtest/gtest.h>

#include "generic/time/time_span.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::TimeSpan;

TEST(ChestInfo, StateTimerAndPriceFollowTheClockAndTheUnlockMoment) {
  DateTime now(2024, 5, 5, 12, 0);
  // The clock captures now by reference, so assigning now moves the time for a chest that already
  // exists.
  auto clock = [&now] { return now; };
  auto price = [](double seconds) { return static_cast<std::int32_t>(seconds / 60); };
  const DateTime unlock = now + TimeSpan::FromMinutes(30);

  // Half an hour remains, so the timer is 1800 and the price 1800 / 60 = 30; the full 3600 seconds
  // play no part.
  ChestInfo opening("c1", "chest", 3600, unlock, clock, price);
  EXPECT_EQ(opening.State(), ChestState::IsOpening);
  EXPECT_DOUBLE_EQ(opening.Timer(), 1800);
  EXPECT_EQ(opening.Price(), 30);

  // The unlock moment itself still counts as opening, with 0 seconds left. The chest is open only
  // after it.
  now = unlock;
  EXPECT_EQ(opening.State(), ChestState::IsOpening);
  EXPECT_DOUBLE_EQ(opening.Timer(), 0);
  now = unlock + TimeSpan::FromSeconds(1);
  EXPECT_EQ(opening.State(), ChestState::Open);
  EXPECT_DOUBLE_EQ(opening.Timer(), 0);
  EXPECT_EQ(opening.Price(), 0);
}

TEST(ChestInfo, AChestNobodyOpensIsIdleWithItsFullOpeningTime) {
  auto clock = [] { return DateTime(2024, 5, 5); };
  // The minimum date stands for no unlock moment, and a null price function gives a price of 0.
  ChestInfo idle("c1", "chest", 3600, DateTime::MinValue(), clock, nullptr);
  EXPECT_EQ(idle.State(), ChestState::Idle);
  EXPECT_DOUBLE_EQ(idle.Timer(), 3600);
  EXPECT_EQ(idle.Price(), 0);

  // Without a clock the unlock moment is ignored: the chest is idle and priced on its full 600
  // seconds.
  ChestInfo noClock("c2", "chest", 600, DateTime(2024, 5, 6), nullptr, [](double s) { return int(s); });
  EXPECT_EQ(noClock.State(), ChestState::Idle);
  EXPECT_EQ(noClock.Price(), 600);
}

}  // namespace
}  // namespace orvik::model
