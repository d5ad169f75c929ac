#include "local_server/game/ratings/weekly_rating_routes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/ratings/weekly_ratings_config.h"
#include "generic/text/parsing.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"

namespace orvik::local_server::game::ratings {

using generic::Json;

namespace {

// The rows a reply lists from the top; the caller's own row comes beside them when it is lower.
constexpr std::size_t kListedRows = 200;

std::int32_t RatingOf(RouteContext& context, std::int32_t period) {
  return GameData::Of(context).WeeklyRatings().GetRatingId(period);
}

std::optional<std::int32_t> QueryPeriod(const ServerRequest& request) {
  for (const auto& [name, value] : request.query) {
    if (name != "period") continue;
    std::optional<std::int64_t> read = generic::try_parse::ToLong(value);
    if (!read || *read < 0 || *read > INT32_MAX) Refuse(400, "period is a whole number");
    return static_cast<std::int32_t>(*read);
  }
  return std::nullopt;
}

// The clan a standing counts for: a bot's NPC clan, or a player's stored membership.
std::string ClanOf(RouteContext& context, const world::BotPopulation& population, const std::string& id) {
  if (std::optional<world::Bot> bot = population.Find(id)) return bot->clanId;
  if (auto membership = world::MembershipOf(context, id)) return membership->clanId;
  return {};
}

Json PlayerRow(RouteContext& context, const world::BotPopulation& population, std::int32_t period,
               const world::Standing& standing) {
  Json row = Json::MakeObject();
  row.Set("user_id", standing.playerId);
  row.Set("rank", standing.place);
  row.Set("points", standing.points);
  Json info = Json::MakeObject();
  if (std::optional<world::Bot> bot = population.Find(standing.playerId)) {
    const Json profile = population.ProfileJson(*bot, period);
    info.Set("name", bot->name);
    info.Set("country", bot->country);
    info.Set("avatar_url", bot->avatar);
    if (const Json* clan = profile.Find("clan_info")) info.Set("clan_info", *clan);
  } else {
    Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
    known.Bind(1, standing.playerId);
    info.Set("name", known.Step() ? known.Text(0) : std::string());
    info.Set("country", LoadCountry(context, standing.playerId));
    info.Set("avatar_url", LoadAvatar(context, standing.playerId));
    if (auto membership = world::MembershipOf(context, standing.playerId)) {
      Json clan = world::MembershipJson(context, *membership);
      if (!clan.IsNull()) info.Set("clan_info", std::move(clan));
    }
  }
  row.Set("user_info", std::move(info));
  return row;
}

struct ClanStanding {
  std::string clanId;
  std::int64_t points = 0;
  std::int32_t place = 0;
};

// The clans in order of place: each with the summed points of its members who stand in the rating.
std::vector<ClanStanding> ClanRanking(RouteContext& context, const world::BotPopulation& population,
                                      const std::vector<world::Standing>& players) {
  std::map<std::string, std::int64_t> points;
  for (const world::NpcClan& clan : population.Clans()) points[clan.id] = 0;
  for (const world::Standing& standing : players) {
    std::string clan = ClanOf(context, population, standing.playerId);
    if (!clan.empty()) points[clan] += standing.points;
  }
  std::vector<ClanStanding> clans;
  for (const auto& [id, sum] : points) clans.push_back(ClanStanding{id, sum, 0});
  std::stable_sort(clans.begin(), clans.end(), [](const ClanStanding& a, const ClanStanding& b) {
    return a.points != b.points ? a.points > b.points : a.clanId < b.clanId;
  });
  for (std::size_t i = 0; i < clans.size(); ++i) clans[i].place = static_cast<std::int32_t>(i + 1);
  return clans;
}

Json ClanRow(RouteContext& context, const world::BotPopulation& population, const ClanStanding& standing) {
  Json row = Json::MakeObject();
  if (std::optional<world::NpcClan> npc = population.Clan(standing.clanId)) {
    row = population.ClanJson(*npc, false);
    row.Set("country", npc->country);
  } else if (std::optional<world::ClanRecord> clan = world::FindClan(context, standing.clanId)) {
    row = world::ClanRecordJson(context, *clan, false);
  }
  row.Set("clan_id", standing.clanId);
  row.Set("rank", standing.place);
  row.Set("points", standing.points);
  return row;
}

// GET: the standings of one week, the current one when none is named; none of a week to come.
Json ScoresRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t current = world::Calendar::Period(context);
  std::int32_t period = QueryPeriod(request).value_or(0);
  if (period <= 0) period = current;
  if (period > current) NotFound("That week has not begun");
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const std::int32_t rating = RatingOf(context, period);

  Json scores = Json::MakeArray();
  Json clanScores = Json::MakeArray();
  std::size_t totalUsers = 0;
  std::size_t totalClans = 0;
  if (rating > 0) {
    const std::vector<world::Standing> players =
        world::Ranking(context, kWeeklyBoard, period, rating, population.RatingRivals(period));
    totalUsers = players.size();
    for (std::size_t i = 0; i < players.size(); ++i)
      if (i < kListedRows || players[i].playerId == call.accountUid)
        scores.Push(PlayerRow(context, population, period, players[i]));
    const std::vector<ClanStanding> clans = ClanRanking(context, population, players);
    totalClans = clans.size();
    const std::string ownClan = ClanOf(context, population, call.accountUid);
    for (std::size_t i = 0; i < clans.size(); ++i)
      if (i < kListedRows || clans[i].clanId == ownClan)
        clanScores.Push(ClanRow(context, population, clans[i]));
  }
  Json reply = Json::MakeObject();
  reply.Set("period", period);
  reply.Set("rating_id", rating);
  reply.Set("total_users", static_cast<std::int64_t>(totalUsers));
  reply.Set("total_clans", static_cast<std::int64_t>(totalClans));
  reply.Set("scores", std::move(scores));
  reply.Set("clan_scores", std::move(clanScores));
  return reply;
}

std::vector<std::pair<std::int32_t, std::int64_t>> LootOf(RouteContext& context,
                                                          const config::PackFormats& packs) {
  std::map<std::int32_t, std::int64_t> loot;
  for (const auto& element : config::LootConfigExtensions::UnpackLoot(GameData::Of(context).Loot(), packs))
    if (element.LootFormat.Count > 0) loot[element.LootFormat.ID] += element.LootFormat.Count;
  return {loot.begin(), loot.end()};
}

world::Letter RatingLetter(std::int32_t rating, std::int32_t period, const char* subtype) {
  world::Letter letter;
  letter.type = "weekly_ratings";
  letter.body.Set("subtype", subtype);
  letter.body.Set("rating_id", std::to_string(rating));
  letter.body.Set("period", static_cast<std::int64_t>(period));
  return letter;
}

// The week's end: the places of the closed week are fixed among the world's clan members, and each
// player gets the letter of the place band it finished in and one for every score it reached.
void CloseWeek(RouteContext& context, const world::Boundary& boundary) {
  const auto ended = static_cast<std::int32_t>(boundary.ended);
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const std::vector<world::Standing> rows =
      world::Freeze(context, kWeeklyBoard, ended, population.RatingRivals(ended));
  const config::IWeeklyRatingsConfig& config = GameData::Of(context).WeeklyRatings();
  std::vector<std::pair<std::string, world::Letter>> letters;
  for (const world::Standing& row : rows) {
    for (const auto& reward : config.GetRatingPlaceRewards(row.group, false, false)) {
      if (row.place < reward->Place.first || row.place > reward->Place.second) continue;
      world::Letter letter = RatingLetter(row.group, ended, "place");
      letter.body.Set("place", static_cast<std::int64_t>(row.place));
      letter.items = LootOf(context, reward->Packs);
      if (!letter.items.empty()) letters.emplace_back(row.playerId, std::move(letter));
    }
    for (const auto& reward : config.GetRatingScoreRewards(row.group, false, false)) {
      if (static_cast<double>(row.points) < reward->Score) continue;
      world::Letter letter = RatingLetter(row.group, ended, "score");
      letter.body.Set("score", static_cast<std::int64_t>(reward->Score));
      letter.items = LootOf(context, reward->Packs);
      if (!letter.items.empty()) letters.emplace_back(row.playerId, std::move(letter));
    }
  }
  world::PostLetters(context, letters);
}

}  // namespace

void AddRatingPoints(RouteContext& context, const std::string& account, config::RatingStatType stat,
                     std::int64_t points) {
  if (stat == config::RatingStatType::Undefined) return;
  const std::int32_t rating = RatingOf(context, world::Calendar::Period(context));
  const auto entry = rating > 0 ? GameData::Of(context).WeeklyRatings().GetRatingEntry(rating) : nullptr;
  if (entry && entry->StatType == stat) AddWeekPoints(context, account, points);
}

void AddWeekPoints(RouteContext& context, const std::string& account, std::int64_t points) {
  if (points <= 0) return;
  const std::int32_t period = world::Calendar::Period(context);
  const std::int32_t rating = RatingOf(context, period);
  if (rating <= 0 || !GameData::Of(context).WeeklyRatings().GetRatingEntry(rating)) return;
  world::AddPoints(context, kWeeklyBoard, period, rating, account, points);
}

void InstallWeeklyRatingRoutes(GameRoutes& routes) {
  routes.Add("GET", "/api/profile/scores/?", Access::Session, &ScoresRoute);
  routes.Calendar().AddRollover("weekly_ratings", world::Cadence::Weekly, &CloseWeek);
}

}  // namespace orvik::local_server::game::ratings
