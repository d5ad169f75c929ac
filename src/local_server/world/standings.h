// Standings: the points of players on a board (a league, a weekly rating, a siege) in one period,
// kept by group (a league's id, a rating's id), with places fixed when the period is frozen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::world {

// The card battler's weekly league standings: groups are league ids, rivals the league's bots.
inline constexpr const char* kLeagueBoard = "league";

struct Standing {
  std::string playerId;
  std::int32_t group = 0;
  std::int64_t points = 0;
  std::int32_t place = 0;  // from 1; 0 while the period is open and no place was asked for
};

// Competitors that are not stored on the board, the bots of a group: their ids and points.
using Rivals = std::function<std::vector<std::pair<std::string, std::int64_t>>(std::int32_t group)>;

void AddStandingSchemas(RouteTable& routes);

// Adds points (negative takes; the sum never goes below zero) to the player's row of the period,
// in the group given; a player stands in one group of a board each period. Gives the new points. A
// frozen period changes no more: the call gives the points it closed with.
std::int64_t AddPoints(RouteContext& context, const std::string& board, std::int32_t period,
                       std::int32_t group, const std::string& playerId, std::int64_t delta);
// Adds points as `AddPoints` does, and records them as scored for the clan given (none when empty), so
// that a clan stands by what its members scored for it, whichever clan each is in when it is read.
std::int64_t AddPointsFor(RouteContext& context, const std::string& board, std::int32_t period,
                          std::int32_t group, const std::string& playerId, const std::string& clanId,
                          std::int64_t delta);
// The points each player of the period scored for each clan: player, clan, points.
struct ClanShare {
  std::string playerId;
  std::string clanId;
  std::int64_t points = 0;
};
std::vector<ClanShare> ClanShares(RouteContext& context, const std::string& board, std::int32_t period);
// The player's row, its place counted now among the group's rows and rivals; none when it has none.
std::optional<Standing> StandingOf(RouteContext& context, const std::string& board, std::int32_t period,
                                   const std::string& playerId, const Rivals& rivals = {});
// The group's rows and rivals in order of place: more points first, equal points by id.
std::vector<Standing> Ranking(RouteContext& context, const std::string& board, std::int32_t period,
                              std::int32_t group, const Rivals& rivals = {});
// Fixes the places of every stored row of the period, group by group, and gives the stored rows in
// order of group and place. A period frozen once keeps its places: freezing it again changes nothing
// and gives the same rows.
std::vector<Standing> Freeze(RouteContext& context, const std::string& board, std::int32_t period,
                             const Rivals& rivals = {});
bool IsFrozen(RouteContext& context, const std::string& board, std::int32_t period);
// Takes the player's row out of the period while it is open, as for a player who is no more: he
// stands in its ranking no more, his clans count none of his points and its close rewards him
// nothing. A frozen period keeps its rows.
void Withdraw(RouteContext& context, const std::string& board, std::int32_t period,
              const std::string& playerId);

}  // namespace orvik::local_server::world
