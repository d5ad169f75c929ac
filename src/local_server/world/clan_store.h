// The clans that players found, kept beside the world's NPC clans: one lookup serves both, so the clan
// routes, memberships and profiles read any clan the same way. NPC clans are drawn, never stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/players/player_records.h"

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::world {

struct ClanRecord {
  std::string id;
  std::string name;
  std::string prefix;
  std::string description;
  std::string country = "WOR";
  std::string emblem;  // the emblem's text form, "3_2_5_7"
  model::ClanPrivacy privacy = model::ClanPrivacy::Any;
  std::int32_t minLevel = 0;
  std::int64_t minInfluence = 0;
  std::int64_t minScience = 0;
  std::int32_t maxMembers = 40;
  std::int64_t sciencePoints = 0;
  std::int64_t influencePoints = 0;
  generic::DateTime createdAt;
  bool npc = false;  // one of the world's NPC clans
  // The realm a players' clan belongs to, its founder's; 0 for the home realm, which a clan kept before
  // clans had realms belongs to. The world's NPC clans are every realm's.
  std::int32_t realm = 0;
};

// The realm a clan belongs to: a players' clan's own; an NPC clan, which holds castles and rules in
// every realm, is the caller's realm's, so that every realm's players see it, and join it, as their own.
std::int32_t RealmOfClan(const RouteContext& context, const ClanRecord& clan);

// One member of a clan: a bot of an NPC clan or a player with a stored membership.
struct ClanMemberEntry {
  std::string id;
  bool bot = false;
  model::ClanRank rank = model::ClanRank::Member;
  generic::DateTime since;
  bool newbie = false;
};

// The filter, order and limit of a clan search, as the search screen sends them.
struct ClanSearch {
  std::optional<std::string> name;  // a part of the name, matched without regard to case
  std::optional<std::string> country;
  std::optional<std::int64_t> minMembers, maxMembers, minInfluence, minScience;
  bool availableToJoin = false;  // open to all and not full
  // The realm whose players' clans are found; the NPC clans are every realm's. None finds every realm's.
  std::optional<std::int32_t> realm;
  std::int64_t limit = 50;
  std::string sortColumn = "name";  // "name", "nb_users", "max_users", "science_points", "influence_points"
  bool descending = false;
};

void AddClanStoreSchemas(RouteTable& routes);

// Any clan by its id: an NPC clan of the world or a stored one; none for an unknown id.
std::optional<ClanRecord> FindClan(RouteContext& context, std::string_view clanId);
// Writes a stored clan (never an NPC clan), adding it when new.
void SaveClan(RouteContext& context, const ClanRecord& clan);
// When the clan's lead last passed to another member; none while its founder leads it.
std::optional<generic::DateTime> OwnershipChangedAt(RouteContext& context, std::string_view clanId);
void MarkOwnershipChanged(RouteContext& context, std::string_view clanId, generic::DateTime at);
// Whether another clan than `exceptId` already carries that name or tag, compared without regard to case.
bool NameTaken(RouteContext& context, std::string_view name, std::string_view exceptId);
bool PrefixTaken(RouteContext& context, std::string_view prefix, std::string_view exceptId);

// The members, an NPC clan's bots first (leader first), then the players by the time they joined.
std::vector<ClanMemberEntry> ClanMembersOf(RouteContext& context, std::string_view clanId);
std::int32_t MembersCount(RouteContext& context, const ClanRecord& clan);

// The clans that the search finds, sorted and cut to its limit; dead clans are never listed.
std::vector<ClanRecord> SearchClans(RouteContext& context, const ClanSearch& search);

// The clan's identity ("id", "name", "prefix", "emblem", "privacy") and, with `details`, the rest of its
// record as the client's clan reader takes it.
generic::Json ClanRecordJson(RouteContext& context, const ClanRecord& clan, bool details);

// The time until which a player who left or was sent away may not join a clan; none when free.
std::optional<generic::DateTime> JoinLockedUntil(RouteContext& context, const std::string& playerId);
void LockJoining(RouteContext& context, const std::string& playerId, generic::DateTime until);

}  // namespace orvik::local_server::world
