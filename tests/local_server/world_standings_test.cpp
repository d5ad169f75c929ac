// Standings and daily counters, straight over the store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "local_server/world/counters.h"
#include "local_server/world/standings.h"

namespace orvik::local_server::testing {
namespace {

using generic::TimeSpan;

using WorldStandingsTest = GameServerTest;

// Writes each row as "group:place id points", for example "10:3 a 30", so that a whole table can
// be compared at once and a mismatch is easy to read.
std::vector<std::string> Places(const std::vector<world::Standing>& rows) {
  std::vector<std::string> places;
  for (const auto& row : rows)
    places.push_back(std::to_string(row.group) + ":" + std::to_string(row.place) + " " + row.playerId + " " +
                     std::to_string(row.points));
  return places;
}

TEST_F(WorldStandingsTest, AFrozenWeekKeepsThePlacesItClosedWith) {
  RouteContext context = Direct();
  world::AddPoints(context, "league", 500, 10, "b", 30);
  world::AddPoints(context, "league", 500, 10, "a", 30);
  world::AddPoints(context, "league", 500, 10, "c", 50);
  world::AddPoints(context, "league", 500, 20, "d", 5);
  // 5 - 9 would be -4 and is held at 0. The player keeps a row, which is why "20:1 d 0" is among
  // the closed places.
  EXPECT_EQ(world::AddPoints(context, "league", 500, 20, "d", -9), 0) << "points never go below zero";
  world::AddPoints(context, "league", 501, 10, "a", 1);
  // The rival is given for group 10 alone. With 40 points it stands second, between c with 50 and
  // the two at 30, so a and b get places 3 and 4.
  world::Rivals bots = [](std::int32_t group) {
    return group == 10 ? std::vector<std::pair<std::string, std::int64_t>>{{"bot", 40}}
                       : std::vector<std::pair<std::string, std::int64_t>>{};
  };
  // Equal points go by id; the rival takes its place among the players but keeps none.
  const std::vector<std::string> closed = {"10:1 c 50", "10:3 a 30", "10:4 b 30", "20:1 d 0"};
  EXPECT_FALSE(world::IsFrozen(context, "league", 500));
  EXPECT_EQ(Places(world::Freeze(context, "league", 500, bots)), closed);
  EXPECT_TRUE(world::IsFrozen(context, "league", 500));
  // Points that come late change no place, and a second freeze gives the same rows.
  world::AddPoints(context, "league", 500, 10, "b", 100);
  // With 130 points b would lead an open week; the frozen one still answers 4.
  EXPECT_EQ(world::StandingOf(context, "league", 500, "b", bots)->place, 4);
  auto again = world::Freeze(context, "league", 500, bots);
  EXPECT_EQ(again[2].place, 4);
  // In week 501 a has 1 point against the rival's 40, hence second.
  EXPECT_EQ(world::StandingOf(context, "league", 501, "a", bots)->place, 2)
      << "an open week counts places now";
  // No points were added for b in this week, so there is no standing at all, not one with zero
  // points.
  EXPECT_FALSE(world::StandingOf(context, "league", 501, "b"));
}

TEST_F(WorldStandingsTest, CountersBeginAgainAfterTheirBoundary) {
  RouteContext context = Direct();  // Sunday noon
  EXPECT_EQ(world::AddCount(context, "p", "attacks", world::Cadence::Daily, 2), 2);
  EXPECT_EQ(world::AddCount(context, "p", "attacks", world::Cadence::Weekly, 2), 2);
  // The two cadences count apart under one name: the daily one goes from 2 to 3 while the weekly
  // one stays at 2.
  EXPECT_EQ(world::AddCount(context, "p", "attacks", world::Cadence::Daily, 1), 3);
  // Noon plus 13 hours is one o'clock on Monday, past both boundaries.
  _clock.Advance(TimeSpan::FromHours(13));  // Monday: a new day and a new week
  EXPECT_EQ(world::CountOf(context, "p", "attacks", world::Cadence::Daily), 0);
  EXPECT_EQ(world::CountOf(context, "p", "attacks", world::Cadence::Weekly), 0);
  EXPECT_EQ(world::AddCount(context, "p", "attacks", world::Cadence::Weekly, 1), 1);
  _clock.Advance(TimeSpan::FromDays(1));
  // Tuesday is a new day but the same week, so Monday's count remains.
  EXPECT_EQ(world::CountOf(context, "p", "attacks", world::Cadence::Weekly), 1);
  EXPECT_EQ(world::CountOf(context, "q", "attacks", world::Cadence::Weekly), 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
