#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/players/player_records.h"

namespace orvik::model {

// A member's points of one rating week, one counter an activity.
struct PlayerWeekPoints {
  std::int64_t Events = 0;
  std::int64_t Sieges = 0;
  std::int64_t RoyalHunt = 0;
  std::int64_t ChessScore = 0;
  std::int64_t LabyrinthScore = 0;

  // All zero for a value that is not an object.
  static PlayerWeekPoints Parse(const generic::Json* dict);
  bool IsDefault() const { return *this == PlayerWeekPoints{}; }
  friend bool operator==(const PlayerWeekPoints&, const PlayerWeekPoints&) = default;
};

// A member of a clan list: the player with the clan rank.
struct ClanMember {
  std::string ID;
  std::string Name;
  std::string Avatar;
  PlayerFlag PlayerType = PlayerFlag::None;
  ClanRank Rank = ClanRank::Unknown;
  generic::DateTime LastOnlineTime;
  bool ClanNewbie = false;

  // The player nested under "user", with the rank beside it, or a flat object with "clan_role".
  static ClanMember Parse(const generic::Json& dict);
  // Non-objects are skipped; non-newbies first, then by rank weight, then by id.
  static std::vector<ClanMember> ParseList(const generic::Json& list);
};

// A clan member with the clan points it brought in.
struct ClanMemberExtended : ClanMember {
  std::int64_t SciencePoints = 0;
  std::int64_t InfluencePoints = 0;
  PlayerWeekPoints CurrentRatings;
  PlayerWeekPoints PreviousRatings;

  static ClanMemberExtended Parse(const generic::Json& dict);
};

// The members of a clan screen, in the server's order, with the rating period of their current points.
struct ClanMembersExtendedList {
  std::vector<ClanMemberExtended> List;
  std::int32_t CurrentPeriod = 0;

  static ClanMembersExtendedList Parse(const generic::Json& list, std::int32_t currentPeriod);
};

// How many members of the list hold the rank.
template <class Member>
std::int32_t Count(const std::vector<Member>& members, ClanRank rank) {
  std::int32_t count = 0;
  for (const Member& member : members) count += member.Rank == rank ? 1 : 0;
  return count;
}

// The sort weight of a rank: an elder sorts above a warrior.
std::int32_t RankStrong(ClanRank rank);

}  // namespace orvik::model
