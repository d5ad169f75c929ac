// The rewards of a closed week's standing, by letter, for every weekly rating of the world (the
// weekly ratings and the boss sieges): each player's by its own place and points, each clan's by the
// place and points that its members' points sum to, the clan's own to its leader and the members'
// to each member who stands in the week.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/loot/pack_formats.h"
#include "config/ratings/weekly_rating_entries.h"
#include "generic/json/json.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"

namespace orvik::local_server {
struct RouteContext;
}

namespace orvik::local_server::world {
class BotPopulation;
}

namespace orvik::local_server::game::ratings {

using PlaceRewards = std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>>;
using ScoreRewards = std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>>;

// A rating's reward rows: the players' (neither flag), the clans' (`clan`) or the clan members'
// (`clan` and `member`), as the rating's config gives them.
struct RewardTable {
  std::function<PlaceRewards(bool clan, bool member)> places;
  std::function<ScoreRewards(bool clan, bool member)> scores;
};

// One reward's letter: its type and body but for the loot, from the subtype ("place", "score",
// "clan_place", "clan_score", "member_place", "member_score") and the figure it reports: the place
// for a place reward, the score reached for a score reward.
using LetterOf = std::function<world::Letter(std::string_view subtype, std::int64_t figure)>;

struct ClanStanding {
  std::string clanId;
  std::int64_t points = 0;
  std::int32_t place = 0;
};

// The clan a player is in now: a bot's NPC clan, or a player's stored membership; empty for none.
std::string ClanOf(RouteContext& context, const world::BotPopulation& population, const std::string& id);

// The board and period a group's standing is of, where its points for each clan are kept.
struct StandingKey {
  std::string board;
  std::int32_t period = 0;
};
// Adds a player's points to the board's period as scored for his clan of now, which keeps them
// whatever clan he goes to after.
std::int64_t AddClanPoints(RouteContext& context, const StandingKey& standing, std::int32_t group,
                           const std::string& player, std::int64_t delta);

// The clans in order of place, each with the points that `players` scored for it (a bot's all for
// his NPC clan); with `everyNpcClan` the world's NPC clans stand even with no points.
std::vector<ClanStanding> ClanRanking(RouteContext& context, const world::BotPopulation& population,
                                      const StandingKey& standing,
                                      const std::vector<world::Standing>& players, bool everyNpcClan);

// The loot of a reward's packs, summed by loot id.
std::vector<std::pair<std::int32_t, std::int64_t>> LootOf(RouteContext& context,
                                                          const config::PackFormats& packs);

// A clan's row of a standings reply: its identity, "clan_id", "rank" and "points".
generic::Json ClanRowJson(RouteContext& context, const world::BotPopulation& population,
                          const ClanStanding& standing);

// Posts the rewards of one group's closed standing: `players` is the group in order of place, its
// places fixed. A clan's own rewards go to its leader at the close, its members' to each of its members
// at the close who scored for it. A reward whose loot is empty sends nothing; bots read no mail.
void PostWeekRewards(RouteContext& context, const world::BotPopulation& population,
                     const StandingKey& standing, const std::vector<world::Standing>& players,
                     const RewardTable& table, const LetterOf& letterOf);

}  // namespace orvik::local_server::game::ratings
