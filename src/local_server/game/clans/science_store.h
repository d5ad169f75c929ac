// The clans' science: each clan's points in each science, and each member's own science state (points,
// cooldown, skips and the seed that draws the upgrade offers); the effect of a clan's completed sciences
// as the modifiers its members' game applies.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::game::clans {

// A member's own science state in his clan: left with the clan when he leaves it or is sent away, as
// his game forgets it then, so that he starts afresh in the next.
struct MemberScience {
  std::int64_t points = 0;
  generic::DateTime timerTill;
  bool locked = false;
  std::int32_t skipped = 0;
  generic::DateTime skippedAt;
  std::int32_t seed = 1;
  std::int64_t draws = 0;  // seeds drawn so far: the next seed is drawn from the count
};

// What a science's souls price is multiplied by; the member's game prices its offers with the same.
inline constexpr std::int64_t kSoulsMultiplier = 1;

void AddScienceSchemas(RouteTable& routes);

// The clan's points by science id; sciences without points are left out.
std::map<std::int32_t, std::int64_t> ClanSciences(RouteContext& context, const std::string& clanId);
void SetClanSciencePoints(RouteContext& context, const std::string& clanId, std::int32_t scienceId,
                          std::int64_t points);

// The member's state with a lock whose time has come lifted and the skips of an earlier realm day
// forgotten.
MemberScience LoadMemberScience(RouteContext& context, const std::string& playerId);
void SaveMemberScience(RouteContext& context, const std::string& playerId, const MemberScience& science);
// The state of a player who leaves his clan or is sent away from it: a newcomer's, with a new seed. The
// count of seeds drawn is kept, so that leaving never draws the same offers again.
void ForgetMemberScience(RouteContext& context, const std::string& playerId);
// Draws the member's next seed, in 1 to 1000000, from the world's seed, the player and the count.
void DrawSeed(RouteContext& context, const std::string& playerId, MemberScience& science);

// The state in the form the client's science reader takes ("points", "timer_till", "locked",
// "skipped_at", "skipped").
generic::Json MemberScienceJson(const MemberScience& science);
// The modifiers of the clan's completed sciences, in the keys the client's modifiers reader takes; an
// empty object when none is complete.
generic::Json ScienceModifiersJson(RouteContext& context, const std::string& clanId);

}  // namespace orvik::local_server::game::clans
