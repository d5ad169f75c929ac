/*
 * Covers records that the server sends about a realm, its chests, the daily boss and the market.
 * Realm parsing sorts a clan's officers into king and admins, collects complaints in an optional
 * list and refuses a reply that lacks an essential part. Merging then chooses between two versions
 * of a realm by their update time. The smaller records do not refuse a missing value here but fill
 * in defaults, and a chest uses such a default to tell whether it is special.
 */
#include "model/records/server_records.h"

#include <gtest/gtest.h>

#include "generic/json/json.h"

namespace orvik::model {
namespace {

using generic::DateTime;
using generic::ParseJson;

TEST(RealmInfo, ReadsKingAdminsAndShield) {
  std::vector<std::string> errors;
  auto realm = RealmInfo::Parse(ParseJson(R"({"id": 0, "updated_at": "2024-01-01T00:00:00Z",
    "shield": {"until": "2024-02-01T00:00:00Z"},
    "owner_info": {"id": "k", "name": "Kings", "admins": [
      {"role": 1, "user": {"id": "z"}}, {"role": 2, "user": {"id": "b"}}, {"role": "Admin", "user": {"id": "a"}},
      {"role": 4, "user": {"id": "e"}}, {"role": 2}]},
    "capture": {"expires_at": "2024-01-03T00:00:00Z", "clan_info": {"id": "p", "admins": [{"role": 1, "user": {"id": "q"}}]}}})"),
                                &errors);
  ASSERT_TRUE(realm);
  EXPECT_EQ(realm->King->ID, "z");
  // Five officers give one king and two admins. The elder is left out with an error text, and the
  // entry without a user is dropped silently. "a" comes before "b" although the reply has them the
  // other way round, and the role may be a number or a word.
  ASSERT_EQ(realm->Admins.size(), 2u);
  EXPECT_EQ(realm->Admins[0].ID, "a");
  EXPECT_EQ(errors, (std::vector<std::string>{"Wrong player clan rank: Elder"}));
  EXPECT_EQ(realm->DarkCastleShield->ExpiresAt, DateTime(2024, 2, 1, 0, 0));
  EXPECT_FALSE(realm->DarkCastleShield->NextAt);
  EXPECT_EQ(realm->Pretendent->PossibleKing->ID, "q");
  EXPECT_EQ(realm->Pretendent->PossibleKingClan->ID, "p");

  // These lack, in turn, a valid id, any id, the owner and the shield. An id of 0 is valid, as the
  // realm above shows, so -1 must not be mixed up with it.
  for (const char* broken : {R"({"id": -1, "owner_info": {"id": "k"}, "shield": {}})",
                             R"({"owner_info": {"id": "k"}, "shield": {}})", R"({"id": 1, "shield": {}})",
                             R"({"id": 1, "owner_info": {"id": "k"}})"}) {
    EXPECT_FALSE(RealmInfo::Parse(ParseJson(broken))) << broken;
  }
}

TEST(RealmInfo, MergeKeepsTheLaterRecordAndAKnownProfile) {
  RealmInfo stored;
  stored.Id = 1;
  stored.UpdatedAt = DateTime(2024, 1, 2, 0, 0);
  stored.PlayerProfile = Player{};
  // Copied from the stored record and given another id, so the id of the merge result tells which
  // side won.
  RealmInfo older = stored;
  older.Id = 2;
  older.UpdatedAt = DateTime(2024, 1, 1, 0, 0);
  older.PlayerProfile.reset();
  EXPECT_EQ(RealmInfo::Merge(stored, older).Id, 1);
  RealmInfo newer = older;
  newer.UpdatedAt = DateTime(2024, 1, 3, 0, 0);
  RealmInfo merged = RealmInfo::Merge(stored, newer);
  EXPECT_EQ(merged.Id, 2);
  // The newer record wins but has no profile, so the one already known is carried over instead of
  // being lost.
  EXPECT_TRUE(merged.PlayerProfile);
}

TEST(ServerRecords, SmallRecordsTakeTheirDefaults) {
  auto chests = PendingChest::ParseList(ParseJson(R"([{"id": "c", "config_id": 3}, 5, null])"));
  ASSERT_EQ(chests.size(), 1u);
  // No progress was sent, so the largest 32-bit value stands in for it.
  EXPECT_EQ(chests[0].ProgressLeft, 2147483647);
  // The same boss is given bare and wrapped in "daily_boss", since the parser accepts both forms.
  // The kill count may be text.
  auto inner = ParseJson(R"({"config_id": 4, "state": 2, "killed_today": "3"})");
  auto wrapped = ParseJson(R"({"daily_boss": {"config_id": 4, "state": 2, "killed_today": "3"}})");
  EXPECT_EQ(DailyBossData::Parse(&inner).KilledToday, 3);
  EXPECT_EQ(DailyBossData::Parse(&wrapped).State, DailyBossData::Satte::Started);
  MarketLot lot = MarketLot::Parse(
      ParseJson(R"({"id": "0F8FAD5B-D9CB-469F-A165-70867728950E", "comission": 7, "expires_at": "soon"})"));
  EXPECT_EQ(lot.Id, "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(lot.Comission, 7);
  // An expiry that cannot be read becomes MinValue and does not refuse the lot.
  EXPECT_EQ(lot.ExpiresAt, DateTime::MinValue());
  // The id is a number and no guid, so the wish gets the all-zero id and is kept.
  EXPECT_EQ(MarketWish::Parse(ParseJson(R"({"id": 5})")).Id, "00000000-0000-0000-0000-000000000000");
}

TEST(PendingChest, TellsUnlockingAndSpecialChestsApart) {
  PendingChest plain = PendingChest::Parse(ParseJson(R"({"id": "a", "config_id": 3})"));
  EXPECT_FALSE(plain.Unlocking());
  EXPECT_FALSE(plain.Special());
  // Zero progress left still makes a chest special. What counts as not special is the default
  // 2147483647, even when the server sends it explicitly.
  EXPECT_TRUE(PendingChest::Parse(ParseJson(R"({"id": "b", "special_progress_left": 0})")).Special());
  EXPECT_FALSE(PendingChest::Parse(ParseJson(R"({"special_progress_left": 2147483647})")).Special());
  // The unlock time lies far ahead so that the result does not depend on the day the test is run.
  EXPECT_TRUE(PendingChest::Parse(ParseJson(R"({"unlocked_at": "2999-01-01T00:00:00Z"})")).Unlocking());
}

}  // namespace
}  // namespace orvik::model
