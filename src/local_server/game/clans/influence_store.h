// Each player's influence: the points its clan-arena fights have earned and the battles behind them,
// kept with the player whatever clan it is in, and what the marketplace's creation gate reads.
#pragma once

#include <cstdint>
#include <string>

#include "generic/json/json.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::game::clans {

struct MemberInfluence {
  std::int64_t points = 0;
  std::int32_t battlesFought = 0;
  std::int32_t battlesWon = 0;
};

void AddInfluenceSchemas(RouteTable& routes);

// A player that never fought has none.
MemberInfluence LoadMemberInfluence(RouteContext& context, const std::string& playerId);
void SaveMemberInfluence(RouteContext& context, const std::string& playerId,
                         const MemberInfluence& influence);

// The state in the form the client's influence reader takes ("points", "battles_fought", "battles_won").
generic::Json MemberInfluenceJson(const MemberInfluence& influence);

}  // namespace orvik::local_server::game::clans
