#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "config/abilities/ability_configs.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

// The tables of the abilities' timers and the ascension bonus, run at every start.
void AddAbilitySchemas(RouteTable& routes);

// The "clicker_abilities" list of the game state: each ability's activation and cooldown end.
generic::Json AbilitiesJson(RouteContext& context, const std::string& accountUid);
// When the account last activated the ability of that type by hand; none when it never has.
std::optional<generic::DateTime> AbilityActivatedAt(RouteContext& context, const std::string& accountUid,
                                                    std::int32_t type);
// Whether the ability is not this player's yet, as the game locks it: the hero the tables give it to is
// not his, not in play, shared away, or below the level that unlocks it. One no hero gives is his.
bool AbilityLocked(RouteContext& context, const std::string& accountUid, config::AbilityType type);
// The permanent damage multiplier kept until the next ascension; 1 before any.
double AntientBonus(RouteContext& context, const std::string& accountUid);
void SetAntientBonus(RouteContext& context, const std::string& accountUid, double bonus);
// A dark ritual: every timer is cleared, the bonus returns to 1, the ascension time is now and the
// ascensions count one more.
void ResetAbilities(RouteContext& context, const std::string& accountUid);
// A bought cooldowns reset: every ability may be used again at once.
void ResetAbilityCooldowns(RouteContext& context, const std::string& accountUid);
// When the account last ascended, as the game's date text; empty before the first.
std::string LastAscensionText(RouteContext& context, const std::string& accountUid);
// When the account last ascended; none before the first.
std::optional<generic::DateTime> LastAscensionAt(RouteContext& context, const std::string& accountUid);
// How many dark rituals the account has performed: the ascensions its profile shows.
std::int64_t AscensionCount(RouteContext& context, const std::string& accountUid);

}  // namespace orvik::local_server::game
