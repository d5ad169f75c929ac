// The royal hunt's lairs as the server keeps them: one lair of each configured kind in the realm, the
// clan that holds it, the experience it was fed, its portal, the boss it offers next and the siege of
// that boss, and the timeline of what was done to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/game/game_routes.h"

namespace orvik::local_server::world {
struct ClanMembership;
}

namespace orvik::local_server::game::sieges {

struct Lair {
  std::string id;  // a world id, hyphenated and in lower case
  std::int32_t realmId = 0;
  std::int32_t configId = 0;
  std::string owner;  // a clan id: an NPC clan's until a players' clan takes it
  std::int32_t exp = 0;
  std::optional<generic::DateTime> fedAt;  // the last upgrade
  bool portal = false;
  std::int32_t currentBoss = 0;  // the boss row summoned next; 0 once the chain is done
  std::string siegeId;           // the running siege of that boss; empty when none runs
};

// What the timeline records, by the names the client reads.
enum class LairEvent : std::uint8_t { Fed, Levelled, Captured, Recaptured, Ruined, PortalBuilt };

struct LairLogEntry {
  LairEvent event = LairEvent::Fed;
  std::string clan;
  std::string user;
  std::int32_t exp = 0;
  std::int32_t level = 0;
  generic::DateTime at;
};

void AddLairSchemas(GameRoutes& routes);

// The realm's lairs, ascending by config id, made the first time they are asked for; each siege that
// has ended since the last look is settled first (a beaten boss makes way for the next in its chain).
std::vector<Lair> Lairs(RouteContext& context);
std::optional<Lair> FindLair(RouteContext& context, const std::string& id);
void SaveLair(RouteContext& context, const Lair& lair);
// Hands the lair to a clan, as a won lair battle does, and writes it into the timeline.
void CaptureLair(RouteContext& context, Lair& lair, const std::string& clan);

void AddLairLog(RouteContext& context, const std::string& lairId, const LairLogEntry& entry);
// The lair's timeline, oldest first.
std::vector<LairLogEntry> LairLogs(RouteContext& context, const std::string& lairId);

// Refuses (403) a member for whom the hunt is not on: before the realm's hunt has begun, while the
// clan's science has not unlocked it, for a newcomer, or below the ranks that hunt (leader, admin,
// warrior and elder).
void RequireHunter(RouteContext& context, const world::ClanMembership& member);
// The hunt's week holds its lairs for their holders, who feed them and summon their bosses, until its
// last day, the war, when any hunter may march on any lair: the lairs' timeline carries a shield up to
// the war's beginning, and none while it is on.
inline const generic::TimeSpan kLairWar = generic::TimeSpan::FromDays(1);
generic::DateTime LairWarBegins(RouteContext& context);
// Refuses (403) a party of a clan that does not hold the lair while the lair's shield runs, or that
// would arrive (at `arrival`) once the week's war is over and the shield is up again.
void RequireLairOpen(RouteContext& context, const Lair& lair, const std::string& clan,
                     generic::DateTime arrival);
// How long a party walks to the lair: not at all within the player's own realm, the hunt's send time
// from another.
generic::TimeSpan LairMarch(RouteContext& context, const Lair& lair, const std::string& player);

// The level that the lair's experience gives.
std::int32_t LairLevel(RouteContext& context, const Lair& lair);
// The name the client reads for an event ("exp_up", "level_up", ...).
const char* LairEventName(LairEvent event);

}  // namespace orvik::local_server::game::sieges
