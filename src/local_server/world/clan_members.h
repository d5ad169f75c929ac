// Which clan each player belongs to, and with what rank: the one record of membership that the
// session reply, profiles and the clan routes read. Bots' memberships are drawn, not kept here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/time/date_time.h"
#include "model/players/player_records.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::world {

struct ClanMembership {
  std::string clanId;
  model::ClanRank rank = model::ClanRank::Member;
  generic::DateTime since;
  bool newbie = false;  // a newcomer the clan has not yet confirmed
};

// How long a player who founded or joined a clan stays its newcomer: he shares no siege, joins or
// attacks none of the clan's summoned bosses, hunts no lair and lends nothing to the camp until the
// server's clock has passed this since he came in. A change of rank keeps the time he came in.
inline constexpr std::int64_t kNewcomerHours = 24;
// Whether a member who came in at `since`, stored as a newcomer, still is one at `now`.
bool StillNewcomer(bool storedNewbie, generic::DateTime since, generic::DateTime now);

void AddClanMemberSchemas(RouteTable& routes);

// The player's membership, its newcomer flag read on the server's clock (`StillNewcomer`).
std::optional<ClanMembership> MembershipOf(RouteContext& context, const std::string& playerId);
// Puts the player in the clan (out of any other), from now unless `since` says otherwise.
void SetMembership(RouteContext& context, const std::string& playerId, const ClanMembership& membership);
void LeaveClan(RouteContext& context, const std::string& playerId);
// The clan identity of a membership as profiles carry it under "clan_info", with "clan_role",
// "member_since" and "newbie"; null when the clan is neither an NPC clan of the world nor a stored
// clan (clan_store.h).
generic::Json MembershipJson(RouteContext& context, const ClanMembership& membership);

}  // namespace orvik::local_server::world
