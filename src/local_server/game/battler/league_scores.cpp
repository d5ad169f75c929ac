#include "local_server/game/battler/league_scores.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/battler/battler_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/text/parsing.h"
#include "generic/time/clock.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/server/shared_answers.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "model/formulas/card_stats.h"
#include "model/formulas/league_attacks.h"

namespace orvik::local_server::game::battler {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

namespace {

std::shared_ptr<const config::BattlerLeagueEntry> League(RouteContext& context, std::int32_t id) {
  return GameData::Of(context).Battler().GetLeagueEntry(id);
}

std::int32_t FirstLeague(RouteContext& context) {
  const auto leagues = GameData::Of(context).Battler().GetAllLeagues();
  return leagues.empty() ? 0 : leagues.front()->ID;
}

std::optional<std::int32_t> QueryInt(const ServerRequest& request, std::string_view key) {
  for (const auto& [name, value] : request.query) {
    if (name != key) continue;
    std::optional<std::int64_t> read = WholeNumber(value);
    if (!read || *read < 0 || *read > INT32_MAX) Refuse(400, std::string(key) + " is a whole number");
    return static_cast<std::int32_t>(*read);
  }
  return std::nullopt;
}

// The summed scaled power of a deck's cards, as the bots' is reckoned.
std::int64_t DefencePower(RouteContext& context, const model::BattlerDeckParties& parties) {
  const GameData& data = GameData::Of(context);
  std::int64_t power = 0;
  for (const model::BattlerDeckParty& party : parties)
    for (const std::optional<model::BattlerCardData>& card : party.Cards) {
      if (!card) continue;
      const auto entry = data.Battler().GetHeroEntry(card->Id);
      if (!entry) continue;
      auto scale = model::card_stats::ScaleOf(data.BattlerUI(), card->Rarity, card->Stars, card->GuildRank,
                                              card->Valor, card->Count);
      power += model::card_stats::Scale(
                   *entry, scale,
                   model::card_stats::GrowthOf(data.Battles().Growth(), *entry, card->Talents, card->Cap))
                   .power;
    }
  return power;
}

// One row of a rating list, in the keys the client reads a score with.
Json ScoreRow(RouteContext& context, const world::BotPopulation& population, std::int32_t period,
              const world::Standing& standing, std::int64_t safePoints) {
  Json row = Json::MakeObject();
  row.Set("user_id", standing.playerId);
  row.Set("points", standing.points);
  row.Set("safe_points", safePoints);
  row.Set("rank", standing.place);
  Json info = Json::MakeObject();
  Json deck = Json::MakeObject();
  if (std::optional<world::Bot> bot = population.Find(standing.playerId)) {
    const Json profile = population.ProfileJson(*bot, period);
    info.Set("name", bot->name);
    info.Set("country", bot->country);
    info.Set("avatar_url", bot->avatar);
    if (const Json* clan = profile.Find("clan_info")) info.Set("clan_info", *clan);
    deck.Set("defence_power", bot->defensePower);
  } else {
    Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
    known.Bind(1, standing.playerId);
    SetShownName(info, context, standing.playerId, known.Step() ? known.Text(0) : std::string());
    info.Set("country", LoadCountry(context, standing.playerId));
    info.Set("avatar_url", LoadAvatar(context, standing.playerId));
    if (auto membership = world::MembershipOf(context, standing.playerId)) {
      Json clan = world::MembershipJson(context, *membership);
      if (!clan.IsNull()) info.Set("clan_info", std::move(clan));
    }
    if (std::optional<StoredDeck> stored = LoadDeck(context, standing.playerId)) {
      deck.Set("defence_power", DefencePower(context, Cards(context, standing.playerId, stored->defence)));
      if (stored->shieldUntil) deck.Set("shield_until", stored->shieldUntil->ToString());
    }
  }
  row.Set("user_info", std::move(info));
  if (deck.Size() > 0) row.Set("deck", std::move(deck));
  return row;
}

// GET: one league of a week, the caller's own league when none is named (else the first league).
Json ScoresRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t current = world::Calendar::Period(context);
  std::int32_t period = QueryInt(request, "period").value_or(0);
  if (period <= 0) period = current;
  if (period > current) NotFound("That week has not begun");
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const world::Rivals rivals = population.LeagueRivals(period);
  std::int32_t league = QueryInt(request, "league_id").value_or(0);
  if (league <= 0) {
    auto own = world::StandingOf(context, world::kLeagueBoard, period, call.accountUid, rivals);
    league = own ? own->group : FirstLeague(context);
  }
  const auto entry = League(context, league);
  if (!entry) NotFound("No such league");

  // The league's table is read once for every reader of the store as it stands.
  const auto leagueJson = SharedAnswer<Json>(
      context, "league_scores/" + std::to_string(period) + "/" + std::to_string(league), [&] {
        Json scores = Json::MakeArray();
        const std::vector<world::Standing> ranking =
            world::Ranking(context, world::kLeagueBoard, period, league, rivals);
        for (const world::Standing& standing : ranking)
          scores.Push(ScoreRow(context, population, period, standing, entry->SafePoints));
        Json table = Json::MakeObject();
        table.Set("scores", std::move(scores));
        table.Set("total_users", static_cast<std::int64_t>(ranking.size()));
        return table;
      });
  Json leagues = Json::MakeObject();
  leagues.Set(std::to_string(league), *leagueJson);

  // The caller's own shield, which only it is told of beside its deck.
  Json shields = Json::MakeArray();
  if (std::optional<StoredDeck> deck = LoadDeck(context, call.accountUid);
      deck && deck->shieldUntil && *deck->shieldUntil > context.clock.UtcNow()) {
    Json shield = Json::MakeObject();
    shield.Set("user_id", call.accountUid);
    shield.Set("expires_at", deck->shieldUntil->ToString());
    shields.Push(std::move(shield));
  }
  Json reply = Json::MakeObject();
  reply.Set("period", period);
  reply.Set("leagues", std::move(leagues));
  reply.Set("private_shields", std::move(shields));
  return reply;
}

// POST: enters the player into this week's lowest league at its floor; 409 when it is in already.
Json RegisterRoute(const ServerRequest&, RouteContext& context, const GameCall& call) {
  // The game opens the league to a player who has reached its level, as its deck locks are: below it an
  // account takes no seat of the league's table, where a stranger's new accounts took every bot's and
  // left a newcomer no one to fight.
  if (LoadOrCreatePlayer(context, call.accountUid).maxReachedLevel < model::league_attacks::kLeagueLevel)
    Forbidden("The league opens at a higher level");
  const std::int32_t period = world::Calendar::Period(context);
  if (world::StandingOf(context, world::kLeagueBoard, period, call.accountUid))
    Conflict("The player is in the league already");
  const std::int32_t league = FirstLeague(context);
  if (league == 0) NotFound("No league is open");
  const std::int64_t points = world::AddPoints(context, world::kLeagueBoard, period, league, call.accountUid,
                                               LeagueFloor(context, league));
  Json info = Json::MakeObject();
  info.Set("league_id", league);
  info.Set("points", points);
  Json reply = Json::MakeObject();
  reply.Set("battler_score_info", std::move(info));
  return reply;
}

// POST: raises the deck's shield for four hours; the next one comes a day after it ends.
Json ShieldRoute(const ServerRequest&, RouteContext& context, const GameCall& call) {
  std::optional<StoredDeck> deck = LoadDeck(context, call.accountUid);
  if (!deck) NotFound("The player has no deck to shield");
  const DateTime now = context.clock.UtcNow();
  if (deck->nextShieldAt && *deck->nextShieldAt > now) Conflict("The next shield is not ready");
  deck->shieldUntil = now + TimeSpan::FromHours(kShieldHours);
  deck->nextShieldAt = *deck->shieldUntil + TimeSpan::FromHours(kShieldCooldownHours);
  SaveDeck(context, call.accountUid, *deck);
  Json reply = Json::MakeObject();
  reply.Set("shield_until", deck->shieldUntil->ToString());
  reply.Set("next_shield_at", deck->nextShieldAt->ToString());
  return reply;
}

// The place rewards of a league in a week, as a letter's attachments.
std::vector<std::pair<std::int32_t, std::int64_t>> PlaceLoot(RouteContext& context, std::int32_t period,
                                                             std::int32_t league, std::int32_t place) {
  std::map<std::int32_t, std::int64_t> loot;
  const GameData& data = GameData::Of(context);
  const auto rewards = data.Battler().GetRewards(period, league);
  if (!rewards) return {};
  for (const auto& reward : *rewards) {
    if (place < reward->Place.first || place > reward->Place.second) continue;
    for (const auto& element : config::LootConfigExtensions::UnpackLoot(data.Loot(), reward->Packs))
      if (element.LootFormat.Count > 0) loot[element.LootFormat.ID] += element.LootFormat.Count;
  }
  return {loot.begin(), loot.end()};
}

// The week's end: the closed week's places are fixed among the bots, each place of a reward band whose
// player fought in the week gets its letter, the top places move up and the bottom ones down, and every
// player starts the new week at its league's floor.
void CloseWeek(RouteContext& context, const world::Boundary& boundary) {
  const auto ended = static_cast<std::int32_t>(boundary.ended);
  const auto current = static_cast<std::int32_t>(boundary.current);
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const world::Rivals rivals = population.LeagueRivals(ended);
  const std::vector<world::Standing> rows = world::Freeze(context, world::kLeagueBoard, ended, rivals);

  std::map<std::int32_t, std::int32_t> leagueSizes;
  for (const world::Standing& row : rows)
    if (!leagueSizes.contains(row.group))
      leagueSizes[row.group] =
          static_cast<std::int32_t>(rivals(row.group).size()) +
          static_cast<std::int32_t>(std::ranges::count(rows, row.group, &world::Standing::group));

  // Only a player who fought in the week is rewarded: one who stood in it without an attack of his own
  // takes his place among the others and moves with it, but earns nothing by it.
  std::set<std::string> fought;
  {
    auto attackers = context.db.Prepare(
        "SELECT DISTINCT attacker FROM battler_attacks WHERE training = 0 AND created_at >= ? AND created_at "
        "< ?");
    attackers.Bind(1, boundary.endedStart.Ticks()).Bind(2, boundary.endedEnd.Ticks());
    while (attackers.Step()) fought.insert(attackers.Text(0));
  }

  std::vector<std::pair<std::string, world::Letter>> letters;
  for (const world::Standing& row : rows) {
    auto items = fought.contains(row.playerId) ? PlaceLoot(context, ended, row.group, row.place)
                                               : std::vector<std::pair<std::int32_t, std::int64_t>>();
    if (!items.empty()) {
      world::Letter letter;
      letter.type = "battler_ratings";
      letter.body.Set("place", static_cast<std::int64_t>(row.place));
      letter.body.Set("league_id", std::to_string(row.group));
      letter.body.Set("period", static_cast<std::int64_t>(ended));
      letter.items = std::move(items);
      letters.emplace_back(row.playerId, std::move(letter));
    }
    std::int32_t next = row.group;
    if (const auto league = League(context, row.group)) {
      const std::int32_t size = leagueSizes[row.group];
      if (league->NextLeague > 0 && row.place <= league->ToNext && League(context, league->NextLeague))
        next = league->NextLeague;
      else if (league->PreviousLeague > 0 && row.place > size - league->ToPrevious &&
               League(context, league->PreviousLeague))
        next = league->PreviousLeague;
    }
    if (!world::StandingOf(context, world::kLeagueBoard, current, row.playerId))
      world::AddPoints(context, world::kLeagueBoard, current, next, row.playerId, LeagueFloor(context, next));
  }
  world::PostLetters(context, letters);
}

}  // namespace

std::int64_t LeagueFloor(RouteContext& context, std::int32_t leagueId) {
  const auto league = League(context, leagueId);
  return league ? std::max(league->SafePoints, 0) : 0;
}

void InstallLeagueScoreRoutes(GameRoutes& routes) {
  routes.Add("GET", "/api/battler/scores", Access::Session, &ScoresRoute)
      .Add("POST", "/api/battler/scores", Access::Session, &RegisterRoute)
      .Add("POST", "/api/battler/deck/activate_shield", Access::Session, &ShieldRoute);
  routes.Calendar().AddRollover("league", world::Cadence::Weekly, &CloseWeek);
}

}  // namespace orvik::local_server::game::battler
