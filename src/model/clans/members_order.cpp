/*
 * Sorts clan members by one chosen column. Each column, rank included, is reduced to a single
 * integer per member, so one comparison serves them all.
 */
#include "model/clans/members_order.h"

#include <algorithm>
#include <tuple>

namespace orvik::model {

std::int64_t SortKey(const ClanMemberExtended& member, PlayersSortColumn column) {
  const PlayerWeekPoints& now = member.CurrentRatings;
  const PlayerWeekPoints& before = member.PreviousRatings;
  // The Prev columns read last week's counters and their counterparts the current ones; science
  // and influence are totals on the member itself. A new column without a case here would sort by
  // rank.
  switch (column) {
    case PlayersSortColumn::Science:
      return member.SciencePoints;
    case PlayersSortColumn::Influence:
      return member.InfluencePoints;
    case PlayersSortColumn::Rating:
      return now.Events;
    case PlayersSortColumn::Siege:
      return now.Sieges;
    case PlayersSortColumn::PrevWeekRating:
      return before.Events;
    case PlayersSortColumn::PrevWeekSiege:
      return before.Sieges;
    case PlayersSortColumn::Chess:
      return now.ChessScore;
    case PlayersSortColumn::RoyalHunt:
      return now.RoyalHunt;
    case PlayersSortColumn::PrevRoyalHunt:
      return before.RoyalHunt;
    case PlayersSortColumn::Labyrinth:
      return now.LabyrinthScore;
    case PlayersSortColumn::PrevLabyrinth:
      return before.LabyrinthScore;
    case PlayersSortColumn::PrevChess:
      return before.ChessScore;
    default:
      return RankStrong(member.Rank);
  }
}

void OrderMembers(std::vector<ClanMemberExtended>& members, PlayersSortColumn column) {
  std::ranges::stable_sort(members, [column](const ClanMemberExtended& a, const ClanMemberExtended& b) {
    // The keys need names because std::tie binds only to lvalues.
    const std::int64_t ka = SortKey(a, column), kb = SortKey(b, column);
    // Swapping kb and ka reverses the order of the value alone; the newbie flag and the id stay
    // ascending. With a at 50 and b at 80, the test is 80 < 50, which is false, so b goes first.
    // False sorts before true, which puts newbies last.
    return std::tie(a.ClanNewbie, kb, a.ID) < std::tie(b.ClanNewbie, ka, b.ID);
  });
}

}  // namespace orvik::model
