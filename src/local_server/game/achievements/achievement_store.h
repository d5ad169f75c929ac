// The player's achievement statistics as the server keeps them: counted from what the game reports,
// monotone and never past the statistic's last threshold, with the tier the player has seen, and the
// reward modifiers of every achievement reached.
#pragma once

#include <cstdint>
#include <string>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
enum class AchievementType : std::int32_t;
}

namespace orvik::local_server {
struct RouteContext;
class RouteTable;
}  // namespace orvik::local_server

namespace orvik::local_server::game::achievements {

void AddAchievementSchemas(RouteTable& routes);

// Adds to a statistic that counts (gold earned, kills, levels bought): to every statistic of the type
// when its achievements are kept in chains of their own (the boss sieges joined).
void AddToStat(RouteContext& context, const std::string& account, config::AchievementType type,
               generic::Quad amount);
// Gold that reached the purse, whatever paid it (kills and touches, the time away and its doubling, a
// warp, a pack, a cave, a letter's or a chest's loot): both gold statistics count it.
void CountGoldEarned(RouteContext& context, const std::string& account, generic::Quad gold);
// Raises a statistic that holds a best value (the highest level, the best rate), never lowers it.
void RaiseStat(RouteContext& context, const std::string& account, std::int32_t statId, generic::Quad value);
// The player has seen the statistic's newest achievement.
void WatchStat(RouteContext& context, const std::string& account, std::int32_t statId);
// Whether some statistic has an achievement the player has not seen.
bool AnyPending(RouteContext& context, const std::string& account);

// The "achievements" list of replies: every statistic with progress, its progress and pending flag.
generic::Json AchievementsJson(RouteContext& context, const std::string& account);
// The "badges" of a player's profile: the ids of the enabled badges whose achievements the player has
// reached, in the order of the statistics and their chains.
generic::Json BadgesJson(RouteContext& context, const std::string& account);
// The "modifiers" of replies: the damage multiplier and click damage of the achievements reached, with
// the ascension bonus beside them.
generic::Json ModifiersJson(RouteContext& context, const std::string& account, double antientBonus);

}  // namespace orvik::local_server::game::achievements
