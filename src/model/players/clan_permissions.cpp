/*
 * Answers rank questions by looking the rank up in a fixed set, either listed in place or taken
 * from the header's arrays. Titles also need a crown date, and managing a player compares two
 * records instead of one rank. The functions keep no state and change nothing.
 */
#include "model/players/clan_permissions.h"

#include <algorithm>
#include <initializer_list>

namespace orvik::model {

namespace {

// A braced list cannot be deduced as a std::array, so in-place lists land here and the named
// arrays take the template below.
bool In(ClanRank rank, std::initializer_list<ClanRank> ranks) {
  for (ClanRank r : ranks) {
    if (r == rank) return true;
  }
  return false;
}

template <std::size_t N>
bool In(ClanRank rank, const std::array<ClanRank, N>& ranks) {
  return std::find(ranks.begin(), ranks.end(), rank) != ranks.end();
}

}  // namespace

namespace clan_ranks {
bool IsPlayableRank(ClanRank rank) {
  return In(rank, {ClanRank::Leader, ClanRank::Admin, ClanRank::Warrior, ClanRank::Elder, ClanRank::Member});
}
bool IsSharingAvailable(ClanRank rank) {
  return In(rank, {ClanRank::Leader, ClanRank::Admin, ClanRank::Warrior, ClanRank::Elder});
}
bool IsClanChangableRank(ClanRank rank) {
  return In(rank, {ClanRank::Admin, ClanRank::Warrior, ClanRank::Elder, ClanRank::Member});
}
bool IsRoyalHuntSummonerRank(ClanRank rank) { return In(rank, {ClanRank::Leader, ClanRank::Admin}); }
bool IsRoyalHuntDestroyerRank(ClanRank rank) { return In(rank, {ClanRank::Leader, ClanRank::Admin}); }
}  // namespace clan_ranks

namespace user_permissions {
bool CanSendClanLetter(ClanRank rank) { return In(rank, WhoCanSendClanLetters); }
bool CanManageClan(ClanRank rank) { return In(rank, WhoCanManageClan); }
bool CanShowTitles(ClanRank rank, const std::optional<generic::DateTime>& kingsSince) {
  return kingsSince.has_value() && In(rank, WhoCanSeeTitles);
}
bool CanSetupTitles(ClanRank rank, const std::optional<generic::DateTime>& kingsSince) {
  return kingsSince.has_value() && In(rank, WhoCanSetTitles);
}

bool CanManagePlayer(const Player& manager, const Player* target) {
  if (target == nullptr || manager.ID == target->ID) return false;
  // Two blank clan ids would compare equal, so a blank id is refused first.
  if (!manager.Clan || !target->Clan || manager.Clan->ID.empty() || manager.Clan->ID != target->Clan->ID) {
    return false;
  }
  // A leader passes before the target's rank is looked at, so even an Unknown rank can be managed.
  // An admin goes on to the checks below: true for an Elder, false for another Admin.
  if (manager.Rank == ClanRank::Leader) return true;
  if (target->Rank == ClanRank::Unknown) return false;
  return manager.Rank == ClanRank::Admin && target->Rank != ClanRank::Leader &&
         target->Rank != ClanRank::Admin;
}
}  // namespace user_permissions

}  // namespace orvik::model
