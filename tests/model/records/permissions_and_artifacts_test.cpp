/*
 * Checks who may act on whom inside a clan, and how owned artifacts are read. The management rule
 * looks at both players' ids, clans and ranks together, while the title and letter rules take a
 * rank and, for titles, an optional time. The artifact part is independent and turns a JSON list
 * into records.
 */
#include <gtest/gtest.h>

#include "generic/json/json.h"
#include "model/artifacts/artifact_data.h"
#include "model/players/clan_permissions.h"

namespace orvik::model {
namespace {

// An empty clan text leaves Clan unset, which is how the table makes a player without a clan.
Player Member(std::string id, std::string clan, ClanRank rank) {
  Player player;
  player.ID = std::move(id);
  if (!clan.empty()) player.Clan = ClanBaseData{std::move(clan), "", "", ClanPrivacy::Any};
  player.Rank = rank;
  return player;
}

TEST(UserPermissions, ManagersReachOnlyLowerMembersOfTheirOwnClan) {
  struct Case {
    Player manager;
    Player target;
    bool allowed;
  };
  // Rank alone does not decide. The same id is refused even with a lower rank, and two players
  // without a clan do not count as clanmates. An admin cannot manage an equal or a member of
  // unknown rank, and an elder cannot manage even a novice.
  const Case cases[] = {
      {Member("a", "c", ClanRank::Leader), Member("b", "c", ClanRank::Admin), true},
      {Member("a", "c", ClanRank::Leader), Member("a", "c", ClanRank::Member), false},
      {Member("a", "c", ClanRank::Leader), Member("b", "d", ClanRank::Member), false},
      {Member("a", "", ClanRank::Leader), Member("b", "", ClanRank::Member), false},
      {Member("a", "c", ClanRank::Admin), Member("b", "c", ClanRank::Elder), true},
      {Member("a", "c", ClanRank::Admin), Member("b", "c", ClanRank::Admin), false},
      {Member("a", "c", ClanRank::Admin), Member("b", "c", ClanRank::Unknown), false},
      {Member("a", "c", ClanRank::Elder), Member("b", "c", ClanRank::Novice), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(user_permissions::CanManagePlayer(c.manager, &c.target), c.allowed)
        << c.manager.ID << " " << static_cast<int>(c.manager.Rank) << " -> " << c.target.ID;
  }
  EXPECT_FALSE(user_permissions::CanManagePlayer(Member("a", "c", ClanRank::Leader), nullptr));
  // The rank is the same in both calls; the missing time is what hides the titles.
  EXPECT_FALSE(user_permissions::CanShowTitles(ClanRank::Warrior, std::nullopt));
  EXPECT_TRUE(user_permissions::CanShowTitles(ClanRank::Warrior, generic::DateTime(2024, 1, 1, 0, 0)));
  EXPECT_FALSE(user_permissions::CanSetupTitles(ClanRank::Elder, generic::DateTime(2024, 1, 1, 0, 0)));
  EXPECT_TRUE(user_permissions::CanSendClanLetter(ClanRank::Elder));
  EXPECT_FALSE(clan_ranks::IsClanChangableRank(ClanRank::Leader));
}

TEST(ArtifactData, ReadsOwnedArtifacts) {
  auto list = ArtifactData::ParseList(
      generic::ParseJson(R"([{"config_id": 3, "level": "2", "currency_spent": 5000000000}, 4])"));
  // The level may come as text, and 5000000000 does not fit in 32 bits, so the spent amount needs
  // a 64-bit field.
  EXPECT_EQ(list, (std::vector<ArtifactData>{{3, 2, 5000000000}}));
  EXPECT_TRUE(ArtifactData::ParseList(generic::Json()).empty());
}

}  // namespace
}  // namespace orvik::model
