/*
 * Checks how mission identifiers are built, compared and written as text. An id comes from a
 * mine's config number or from a realm guid with an entity type and a main-castle flag, and the
 * two comparers differ in how they weigh that flag. The text tests send ids through Serialize and
 * back, so both directions must agree on the field order.
 */
#include "model/missions/mission_id.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

using config::RealmEntityType;

constexpr const char* kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(MissionId, KindsFollowTheConfigIdAndServerId) {
  EXPECT_EQ(MissionId::ForMine(0), MissionId::Default());
  EXPECT_TRUE(MissionId::ForMine(0).IsDefault());
  EXPECT_FALSE(MissionId::ForMine(0).IsMine());
  EXPECT_TRUE(MissionId::ForMine(2147483646).IsMine());
  EXPECT_TRUE(MissionId::ForMine(-5).IsBroken());
  EXPECT_FALSE(MissionId::ForMine(-5).IsMine());

  // An unreadable guid does not throw: the id keeps its realm kind and entity type but is marked
  // broken, which sets it apart from Default.
  const MissionId noGuid = MissionId::ForRealm("not a guid", RealmEntityType::ClanMine, false);
  EXPECT_TRUE(noGuid.IsRealmMission());
  EXPECT_TRUE(noGuid.IsClanMine());
  EXPECT_TRUE(noGuid.IsBroken());
  EXPECT_FALSE(noGuid.IsDefault());
  const MissionId castle = MissionId::ForRealm(kGuid, RealmEntityType::DarkCastle, true);
  EXPECT_TRUE(castle.IsMainDarkCastle());
  EXPECT_FALSE(castle.IsBroken());
  // Braces and upper case make no difference, so guids are compared by parsed value and not by
  // spelling.
  EXPECT_EQ(MissionId::ForRealm("{0F8FAD5B-D9CB-469F-A165-70867728950E}", RealmEntityType::DarkCastle, true),
            castle);
}

TEST(MissionId, LikenessLeavesOutOnlyTheMainCastleFlag) {
  const MissionId main = MissionId::ForRealm(kGuid, RealmEntityType::DarkCastle, true);
  const MissionId outpost = MissionId::ForRealm(kGuid, RealmEntityType::DarkCastle, false);
  const MissionId mineA = MissionId::ForRealm(kGuid, RealmEntityType::ClanMine, true);
  const MissionId mineB = MissionId::ForRealm(kGuid, RealmEntityType::ClanMine, false);
  EXPECT_TRUE(MissionIdComparer::Like.Equals(main, outpost));
  EXPECT_FALSE(MissionIdComparer::Default.Equals(main, outpost));
  // Like ignores the main flag for a dark castle but not for a clan mine. Its Compare still gives
  // 0 for the two mines, so a zero from Compare does not imply Equals.
  EXPECT_FALSE(MissionIdComparer::Like.Equals(mineA, mineB));
  EXPECT_EQ(MissionIdComparer::Like.Compare(main, outpost), 0);
  EXPECT_EQ(MissionIdComparer::Like.Compare(mineA, mineB), 0);
  EXPECT_GT(MissionIdComparer::Default.Compare(main, outpost), 0);
  EXPECT_EQ(MissionIdComparer::Like.GetHashCode(main), MissionIdComparer::Like.GetHashCode(outpost));
  // Mines sort by number, 3 before 12, where a text sort would put "12" first. Mines also come
  // before realm missions.
  EXPECT_LT(MissionId::ForMine(3).CompareTo(MissionId::ForMine(12)), 0);
  EXPECT_LT(MissionId::ForMine(12).CompareTo(main), 0);
}

TEST(MissionId, TextFormsRoundTrip) {
  EXPECT_EQ(MissionId::ForMine(12).ToString(), "'12'");
  EXPECT_EQ(MissionId::Default().ToString(), "'Default'");
  const MissionId lair = MissionId::ForRealm(kGuid, RealmEntityType::Lair, false);
  EXPECT_EQ(lair.ToString(), std::string("'") + kGuid + "':Lair:False");
  EXPECT_EQ(MissionId::ForMine(12).Serialize(), "00000000-0000-0000-0000-000000000000|Undefined|False|12");
  for (const MissionId& id :
       {MissionId::ForMine(12), lair, MissionId::ForRealm(kGuid, RealmEntityType::DarkCastle, true),
        MissionId::ForRealm("bad", RealmEntityType::ClanMine, false), MissionId::Default()}) {
    EXPECT_EQ(MissionId::Deserialize(id.Serialize()), id) << id.Serialize();
  }
  // Malformed text falls back to Default instead of throwing: empty text, a missing fourth field,
  // a config id that is no number, a bad guid and an unknown type name.
  for (const char* text : {"", "00000000-0000-0000-0000-000000000000|Undefined|False",
                           "00000000-0000-0000-0000-000000000000|Undefined|False|x", "nope|Lair|False|1",
                           "00000000-0000-0000-0000-000000000000|Castle|False|1"}) {
    EXPECT_EQ(MissionId::Deserialize(text), MissionId::Default()) << text;
  }
  // The type may also be a number (4 reads as Lair), "false" may be lower case, and a fifth field
  // is ignored.
  EXPECT_EQ(MissionId::Deserialize(std::string(kGuid) + "|4|false|2147483647|extra"), lair);
}

}  // namespace
}  // namespace orvik::model
