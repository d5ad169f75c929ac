/*
 * Checks how clan members are read from JSON, both as single records and as lists. A record may
 * nest the player under a user key or hold everything at one level, and the same key can mean
 * different things in the two shapes. Lists drop entries that are not objects; the plain list is
 * also sorted, while the extended one keeps its order here.
 */
#include "model/clans/clan_members.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

using generic::ParseJson;

TEST(ClanMember, ReadsNestedAndFlatMembersAlike) {
  // In the nested shape the outer role is the clan rank and the inner one the player type. In the
  // flat shape role is the player type and clan_role the rank, given here as text.
  ClanMember nested = ClanMember::Parse(ParseJson(R"({"user": {"id": "p", "role": 1}, "role": 2,
    "last_seen_at": "2024-01-01T00:00:00Z"})"));
  ClanMember flat = ClanMember::Parse(ParseJson(R"({"id": "p", "role": 1, "clan_role": "admin",
    "last_seen_at": "2024-01-01T00:00:00Z"})"));
  for (const ClanMember* member : {&nested, &flat}) {
    EXPECT_EQ(member->ID, "p");
    EXPECT_EQ(member->PlayerType, PlayerFlag::Npc);
    EXPECT_EQ(member->Rank, ClanRank::Admin);
  }
  // The nested shape does not take last_seen_at from the outer object, so the time stays at the
  // minimum date.
  EXPECT_EQ(nested.LastOnlineTime, generic::DateTime::MinValue());
  EXPECT_EQ(flat.LastOnlineTime, generic::DateTime(2024, 1, 1));
  EXPECT_EQ(ClanMember::Parse(ParseJson(R"({"user": 5, "role": 3})")).Rank, ClanRank::Warrior);
}

TEST(ClanMember, ListsNonNewbiesFirstThenByRankWeightThenById) {
  auto members = ClanMember::ParseList(ParseJson(R"([{"id": "w", "clan_role": 3}, 7,
    {"id": "lead", "clan_role": 1, "newbie": true}, {"id": "e", "clan_role": 4}, {"id": "b", "clan_role": 5},
    {"id": "a", "clan_role": 5}])"));
  std::vector<std::string> ids;
  for (const ClanMember& member : members) ids.push_back(member.ID);
  // Rank weight is not the numeric rank: 4 comes before 3, and 3 before 5. The two members of rank
  // 5 fall back to their ids, and lead is last as a newbie.
  EXPECT_EQ(ids, (std::vector<std::string>{"e", "w", "a", "b", "lead"}));
}

TEST(ClanMemberExtended, ReadsPointsAndBothWeeks) {
  ClanMembersExtendedList list = ClanMembersExtendedList::Parse(
      ParseJson(
          R"([{"id": "z", "science": 5000000000, "scores": {"current": {"rating": 12.9}}}, {"id": "a"}, null])"),
      4);
  ASSERT_EQ(list.List.size(), 2u);
  EXPECT_EQ(list.CurrentPeriod, 4);
  EXPECT_EQ(list.List[0].ID, "z");
  // The value exceeds 32 bits, so the points need a 64-bit field.
  EXPECT_EQ(list.List[0].SciencePoints, 5000000000);
  // The rating 12.9 is cut to 12, not rounded, and scores that are absent stay 0.
  EXPECT_EQ(list.List[0].CurrentRatings.Events, 12);
  EXPECT_EQ(list.List[0].CurrentRatings.Sieges, 0);
  EXPECT_TRUE(list.List[0].PreviousRatings.IsDefault());
  EXPECT_TRUE(ClanMembersExtendedList::Parse(ParseJson("{}"), 1).List.empty());
}

}  // namespace
}  // namespace orvik::model
