// The live battles of the realm: a siege starts when an attacking party reaches a castle, parties that
// arrive later join its queues, and every step is fought and stored when the first request after its
// time brings the realm up to the clock. A finished siege changes the castle's owner, frees or
// dismisses the parties and is written into the history.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::game {
class GameRoutes;
}

namespace orvik::local_server::game::realm {

// Seconds between two steps of a siege, and the rounds a unit fights before it makes room.
inline constexpr std::int64_t kStepSeconds = 10;
inline constexpr std::int32_t kUnitRounds = 3;
// The places of each side on a realm battle's field; the game's realm fields show as many.
inline constexpr std::int32_t kFieldSlots = 8;
// A party's march to a castle, and the wait before a captured throne's claim settles.
inline const generic::TimeSpan kMarch = generic::TimeSpan::FromSeconds(60);
inline const generic::TimeSpan kClaim = generic::TimeSpan::FromHours(12);
// The most steps one battle log reply carries.
inline constexpr std::int64_t kMostStepsAReply = 41;

void AddRealmBattleSchemas(GameRoutes& routes);

// Brings the whole realm up to the clock: arrivals, steps, finished sieges and a settled claim.
void BringUp(RouteContext& context);
// Brings the realm up when a clan mine has closed unpaid or a throne's claim has run out, so that each is
// closed before the request acts and by whatever route comes next; otherwise a look at each.
void BringUpDueCloses(RouteContext& context);

// A battle's state as the client reads it ("id", "steps", "state", "next_step_at", "updated_at");
// none for an unknown battle.
std::optional<generic::Json> BattleStateJson(RouteContext& context, const std::string& battleId);
// The entity a battle is fought at; none for an unknown battle.
std::optional<std::string> BattleEntityId(RouteContext& context, const std::string& battleId);
// The stored steps numbered [from, to] (from 1), oldest first.
std::vector<generic::Json> BattleSteps(RouteContext& context, const std::string& battleId, std::int64_t from,
                                       std::int64_t to);
// Calls a party's units back from the entity's running battle, if they are in it; gives the counts
// of each unit still standing by unit id.
std::vector<std::pair<std::int32_t, std::int64_t>> RecallFromBattle(RouteContext& context,
                                                                    const std::string& battleId,
                                                                    const std::vector<std::int32_t>& units);
// Calls every party of the player home as he leaves his clan or is sent away from it, since a party
// fights for the clan it was sent for: its units come out of a running battle, what still stands of
// them returns by letter, its heroes come home, and the entity's chat hears that it left.
void SendPartiesHome(RouteContext& context, const std::string& account);
// Gives back what a clan that has ended holds, in every realm: its castles, outposts and mines go to the
// NPC clan that first held them (a main castle to its realm's ruling clan), its lairs likewise, their
// running sieges ending with the change of hands, and a throne it held or claimed falls back to the
// realm's NPC clan.
void ReleaseHoldings(RouteContext& context, const std::string& clanId);

}  // namespace orvik::local_server::game::realm
