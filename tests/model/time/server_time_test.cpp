/*
 * Pins the calendar arithmetic of ServerTime and the choice of sending cost with fixed dates and
 * ids, so no clock is read. The realm offset in hours moves the start of both day and week, and
 * the other checks build on that shift.
 */
#include "model/time/server_time.h"

#include <gtest/gtest.h>

#include "generic/time/time_span.h"
#include "model/time/client_consts.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::TimeSpan;

TEST(ServerTime, ShiftsTheGameDayAndWeekByTheRealmOffset) {
  // With offset 3 the day turns at 03:00, so 02:00 on Monday still belongs to Sunday 5 May, and
  // its week began on Monday 29 April at 03:00.
  ServerTime shifted(DateTime(2024, 5, 6, 2, 0), 3);  // a Monday, 02:00 UTC
  EXPECT_EQ(shifted.BeginningOfDay(), DateTime(2024, 5, 5, 3, 0));
  EXPECT_EQ(shifted.BeginningOfWeek(), DateTime(2024, 4, 29, 3, 0));
  EXPECT_TRUE(shifted.IsSunday());
  EXPECT_EQ(shifted.EndOfDay() + TimeSpan(1), ServerTime(DateTime(2024, 5, 6, 4, 0), 3).BeginningOfDay());

  ServerTime late(DateTime(2024, 5, 5, 23, 59, 59), 0);
  EXPECT_EQ(late.DayOfWeek(), 0);
  EXPECT_TRUE(late.IsSunday());
  ServerTime monday(DateTime(2024, 5, 6, 0, 0), 0);
  EXPECT_EQ(monday.DayOfWeek(), 1);
  EXPECT_EQ(monday.BeginningOfWeek(), DateTime(2024, 5, 6, 0, 0));
  EXPECT_EQ(monday.EndOfWeek(), DateTime(2024, 5, 13, 0, 0) - TimeSpan(1));
  // DayOfWeek gives 0 for a Sunday, while AdaptiveDayOfWeek gives 7 for the same date.
  EXPECT_EQ(ServerTime::AdaptiveDayOfWeek(DateTime(2024, 5, 5, 0, 0)), 7);
}

TEST(ClientConsts, LootConstantsMatchOneItemOfTheirId) {
  EXPECT_TRUE(client_consts::loot::ClanMineItem.Matches(76, 1));
  EXPECT_FALSE(client_consts::loot::ClanMineItem.Matches(76, 2));
}

TEST(ClientConsts, SendingToACastleOrLairCostsTheCastleItemAndElsewhereTheMineItem) {
  using config::RealmEntityType;
  const char* id = "0f8fad5b-d9cb-469f-a165-70867728950e";
  EXPECT_EQ(client_consts::LootForSending(MissionId::ForRealm(id, RealmEntityType::ClanMine, false)).ID, 76);
  EXPECT_EQ(client_consts::LootForSending(MissionId::ForRealm(id, RealmEntityType::Lair, false)).ID, 78);
  EXPECT_EQ(client_consts::LootForSending(MissionId::ForRealm(id, RealmEntityType::DarkCastle, false)).ID,
            78);
  // The flag that is the last argument does not change the cost for a castle.
  EXPECT_EQ(client_consts::LootForSending(MissionId::ForRealm(id, RealmEntityType::DarkCastle, true)).ID, 78);
  EXPECT_EQ(client_consts::LootForSending(MissionId::Mine(4)).ID, 76);
}

}  // namespace
}  // namespace orvik::model
