// Which clan each player belongs to, and with what rank: the one record of membership that the
// session reply, profiles and the clan routes read. Bots' memberships are drawn, not kept here.
#pragma once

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

void AddClanMemberSchemas(RouteTable& routes);

std::optional<ClanMembership> MembershipOf(RouteContext& context, const std::string& playerId);
// Puts the player in the clan (out of any other), from now unless `since` says otherwise.
void SetMembership(RouteContext& context, const std::string& playerId, const ClanMembership& membership);
void LeaveClan(RouteContext& context, const std::string& playerId);
// The clan identity of a membership as profiles carry it under "clan_info", with "clan_role",
// "member_since" and "newbie"; null when the clan is neither an NPC clan of the world nor a stored
// clan (clan_store.h).
generic::Json MembershipJson(RouteContext& context, const ClanMembership& membership);

}  // namespace orvik::local_server::world
