/*
 * Serves the weekly standings, adds points to the running week and closes a week that has ended.
 * The calendar's period number picks the rating, and that rating's id is the group under which
 * points are added, ranked and rewarded on the weekly board. Reads share one prepared table per
 * week and rating, to which ScoresRoute adds the caller's own rows. At the rollover CloseWeek
 * freezes the ended period first, then ranks each of its groups and hands it to PostWeekRewards.
 */
#include "local_server/game/ratings/weekly_rating_routes.h"

#include <algorithm>
#include <optional>
#include <set>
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
#include "local_server/game/ratings/week_rewards.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/server/shared_answers.h"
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

// Callers take a result of zero or less to mean that no rating runs in the period.
std::int32_t RatingOf(RouteContext& context, std::int32_t period) {
  return GameData::Of(context).WeeklyRatings().GetRatingId(period);
}

std::optional<std::int32_t> QueryPeriod(const ServerRequest& request) {
  // The first "period" in the query decides; later ones are not looked at.
  for (const auto& [name, value] : request.query) {
    if (name != "period") continue;
    std::optional<std::int64_t> read = WholeNumber(value);
    // The bounds keep the narrowing cast below exact. The code relies on Refuse not returning,
    // since the next line reads the optional without another check.
    if (!read || *read < 0 || *read > INT32_MAX) Refuse(400, "period is a whole number");
    return static_cast<std::int32_t>(*read);
  }
  return std::nullopt;
}

Json PlayerRow(RouteContext& context, const world::BotPopulation& population, std::int32_t period,
               const world::Standing& standing) {
  Json row = Json::MakeObject();
  row.Set("user_id", standing.playerId);
  row.Set("rank", standing.place);
  row.Set("points", standing.points);
  Json info = Json::MakeObject();
  if (std::optional<world::Bot> bot = population.Find(standing.playerId)) {
    // The profile is built for its "clan_info" alone; the name, country and avatar come from the
    // bot itself.
    const Json profile = population.ProfileJson(*bot, period);
    info.Set("name", bot->name);
    info.Set("country", bot->country);
    info.Set("avatar_url", bot->avatar);
    if (const Json* clan = profile.Find("clan_info")) info.Set("clan_info", *clan);
  } else {
    Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
    known.Bind(1, standing.playerId);
    // An account without a stored row passes an empty name on, so that SetShownName decides what
    // is shown.
    SetShownName(info, context, standing.playerId, known.Step() ? known.Text(0) : std::string());
    info.Set("country", LoadCountry(context, standing.playerId));
    info.Set("avatar_url", LoadAvatar(context, standing.playerId));
    if (auto membership = world::MembershipOf(context, standing.playerId)) {
      Json clan = world::MembershipJson(context, *membership);
      // A membership whose JSON is null leaves "clan_info" out, as for a player with no clan.
      if (!clan.IsNull()) info.Set("clan_info", std::move(clan));
    }
  }
  row.Set("user_info", std::move(info));
  return row;
}

// A week's standings as every reader is given them: the players and clans in order of place, and the
// rows of those listed from the top.
struct WeekTable {
  // The full lists stay beside the prepared rows because the totals and the search for a caller
  // below the listed rows need them.
  std::vector<world::Standing> players;
  std::vector<ClanStanding> clans;
  Json scores = Json::MakeArray();
  Json clanScores = Json::MakeArray();
};

WeekTable ReadWeekTable(RouteContext& context, const world::BotPopulation& population, std::int32_t period,
                        std::int32_t rating) {
  WeekTable table;
  // Nothing that depends on the caller may enter this table, as one reading of it answers many
  // readers.
  table.players = world::Ranking(context, kWeeklyBoard, period, rating, population.RatingRivals(period));
  for (std::size_t i = 0; i < table.players.size() && i < kListedRows; ++i)
    table.scores.Push(PlayerRow(context, population, period, table.players[i]));
  table.clans = ClanRanking(context, population, {kWeeklyBoard, period}, table.players, true);
  for (std::size_t i = 0; i < table.clans.size() && i < kListedRows; ++i)
    table.clanScores.Push(ClanRowJson(context, population, table.clans[i]));
  return table;
}

// GET: the standings of one week, the current one when none is named; none of a week to come. The
// table is read once for every reader of the store as it stands; only the caller's own rows below
// those listed are his own reading.
Json ScoresRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t current = world::Calendar::Period(context);
  std::int32_t period = QueryPeriod(request).value_or(0);
  // Zero means the current week, the same as naming no period. This comes before the check for
  // future weeks, so the default always passes it.
  if (period <= 0) period = current;
  if (period > current) NotFound("That week has not begun");
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const std::int32_t rating = RatingOf(context, period);

  Json scores = Json::MakeArray();
  Json clanScores = Json::MakeArray();
  std::size_t totalUsers = 0;
  std::size_t totalClans = 0;
  // A week without a rating still gets a full reply, with empty lists and zero totals.
  if (rating > 0) {
    // The key names both values that the table varies by; another input to ReadWeekTable would
    // have to join it, or readers would be given each other's answers.
    const auto table = SharedAnswer<WeekTable>(
        context, "weekly_scores/" + std::to_string(period) + "/" + std::to_string(rating),
        [&] { return ReadWeekTable(context, population, period, rating); });
    totalUsers = table->players.size();
    scores = table->scores;
    // The search starts just past the listed rows, so a caller among them is not repeated: the one
    // at place 350 gets 201 rows, his own last.
    for (std::size_t i = kListedRows; i < table->players.size(); ++i)
      if (table->players[i].playerId == call.accountUid)
        scores.Push(PlayerRow(context, population, period, table->players[i]));
    totalClans = table->clans.size();
    clanScores = table->clanScores;
    // This is the clan the caller is in now, even when the reply is about an earlier week.
    const std::string ownClan = ClanOf(context, population, call.accountUid);
    for (std::size_t i = kListedRows; i < table->clans.size(); ++i)
      if (table->clans[i].clanId == ownClan)
        clanScores.Push(ClanRowJson(context, population, table->clans[i]));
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

// The week's end: the places of the closed week are fixed among the world's clan members, and the
// players and clans get the letters of the place bands they finished in and of the scores they reached.
void CloseWeek(RouteContext& context, const world::Boundary& boundary) {
  const auto ended = static_cast<std::int32_t>(boundary.ended);
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const world::Rivals rivals = population.RatingRivals(ended);
  std::set<std::int32_t> groups;
  // Freezing comes before any ranking below, so rewards follow the fixed places. Its rows also
  // tell which ratings had a standing, and the set names each once.
  for (const world::Standing& row : world::Freeze(context, kWeeklyBoard, ended, rivals))
    groups.insert(row.group);
  const config::IWeeklyRatingsConfig& config = GameData::Of(context).WeeklyRatings();
  for (const std::int32_t rating : groups) {
    // These functions hold `rating` and `config` by reference, so the table must not outlive this
    // turn of the loop.
    const RewardTable table{
        [&](bool clan, bool member) { return config.GetRatingPlaceRewards(rating, clan, member); },
        [&](bool clan, bool member) { return config.GetRatingScoreRewards(rating, clan, member); }};
    // The ranking uses the same rivals that were frozen, taken for the ended period and not for
    // the one now running.
    PostWeekRewards(context, population, {kWeeklyBoard, ended},
                    world::Ranking(context, kWeeklyBoard, ended, rating, rivals), table,
                    [&](std::string_view subtype, std::int64_t figure) {
                      world::Letter letter;
                      letter.type = "weekly_ratings";
                      letter.body.Set("subtype", std::string(subtype));
                      letter.body.Set("rating_id", std::to_string(rating));
                      letter.body.Set("period", static_cast<std::int64_t>(ended));
                      // The ending covers all six subtypes: "clan_place" reports under "place",
                      // "member_score" under "score".
                      letter.body.Set(subtype.ends_with("place") ? "place" : "score", figure);
                      return letter;
                    });
  }
}

}  // namespace

void AddRatingPoints(RouteContext& context, const std::string& account, config::RatingStatType stat,
                     std::int64_t points) {
  // Leaving early keeps an undefined stat from matching a rating entry whose own stat is
  // undefined.
  if (stat == config::RatingStatType::Undefined) return;
  const std::int32_t rating = RatingOf(context, world::Calendar::Period(context));
  const auto entry = rating > 0 ? GameData::Of(context).WeeklyRatings().GetRatingEntry(rating) : nullptr;
  // Points of a stat that this week's rating does not count are dropped, not kept for a later
  // week.
  if (entry && entry->StatType == stat) AddWeekPoints(context, account, points);
}

void AddWeekPoints(RouteContext& context, const std::string& account, std::int64_t points) {
  // Points only ever grow through here: zero and negative amounts are ignored.
  if (points <= 0) return;
  const std::int32_t period = world::Calendar::Period(context);
  const std::int32_t rating = RatingOf(context, period);
  // A rating needs both a positive id and an entry in the config before points are stored under
  // it.
  if (rating <= 0 || !GameData::Of(context).WeeklyRatings().GetRatingEntry(rating)) return;
  AddClanPoints(context, {kWeeklyBoard, period}, rating, account, points);
}

void InstallWeeklyRatingRoutes(GameRoutes& routes) {
  routes.Add("GET", "/api/profile/scores/?", Access::Session, &ScoresRoute);
  // CloseWeek runs from the calendar's weekly rollover, not from a request of a player.
  routes.Calendar().AddRollover("weekly_ratings", world::Cadence::Weekly, &CloseWeek);
}

}  // namespace orvik::local_server::game::ratings
