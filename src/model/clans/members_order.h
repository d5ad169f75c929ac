// The order of a clan's member list: by the column the player chose, largest first, clan newbies last,
// ties by player id.
#pragma once

#include <cstdint>
#include <vector>

#include "generic/enums/enums.h"
#include "model/clans/clan_members.h"

namespace orvik::model {

ORVIK_ENUM(PlayersSortColumn, std::int32_t, Undefined = 0, Science = 1, Influence = 2, Rating = 3, Siege = 4,
           PrevWeekRating = 5, PrevWeekSiege = 6, Chess = 7, RoyalHunt = 8, PrevRoyalHunt = 9, Labyrinth = 10,
           PrevLabyrinth = 11, PrevChess = 12)

// The member's value in the column: its rank's weight for none (and for a column out of range).
std::int64_t SortKey(const ClanMemberExtended& member, PlayersSortColumn column);
// Members that are not clan newbies first, then by the column's value, largest first, then by id.
void OrderMembers(std::vector<ClanMemberExtended>& members, PlayersSortColumn column);

}  // namespace orvik::model
