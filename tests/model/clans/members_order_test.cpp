/*
 * Checks the order of the clan member list for different sort columns. Newbies go last whatever
 * the column, then the chosen value decides with the largest first, and the id settles ties. One
 * vector is sorted in place again and again, so each call starts from the order the previous one
 * left.
 */
#include "model/clans/members_order.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

ClanMemberExtended Member(std::string id, ClanRank rank, std::int64_t science, bool newbie = false) {
  ClanMemberExtended member;
  member.ID = std::move(id);
  member.Rank = rank;
  member.SciencePoints = science;
  member.ClanNewbie = newbie;
  // Last week's chess score is a tenth of the science points, so sorting by either column must
  // give the same order.
  member.PreviousRatings.ChessScore = science / 10;
  return member;
}

std::vector<std::string> Ids(const std::vector<ClanMemberExtended>& members) {
  std::vector<std::string> ids;
  for (const auto& member : members) ids.push_back(member.ID);
  return ids;
}

TEST(MembersOrder, NewbiesLastThenTheColumnLargestFirstThenTheId) {
  std::vector<ClanMemberExtended> members = {
      Member("d", ClanRank::Member, 500), Member("a", ClanRank::Leader, 10, true),
      Member("c", ClanRank::Admin, 500), Member("b", ClanRank::Elder, 900)};
  OrderMembers(members, PlayersSortColumn::Science);
  // Members c and d tie at 500 and go by id. The leader a is last because it is a newbie, not
  // because of its 10 points.
  EXPECT_EQ(Ids(members), (std::vector<std::string>{"b", "c", "d", "a"}));
  OrderMembers(members, PlayersSortColumn::Undefined);
  EXPECT_EQ(Ids(members), (std::vector<std::string>{"c", "b", "d", "a"})) << "by rank: admin, elder, member";
  OrderMembers(members, PlayersSortColumn::PrevChess);
  EXPECT_EQ(Ids(members), (std::vector<std::string>{"b", "c", "d", "a"}));
  // A column out of range sorts by rank.
  OrderMembers(members, static_cast<PlayersSortColumn>(40));
  // The previous call left b first, so c in front shows that this call really sorted again.
  EXPECT_EQ(Ids(members), (std::vector<std::string>{"c", "b", "d", "a"}));
}

}  // namespace
}  // namespace orvik::model
