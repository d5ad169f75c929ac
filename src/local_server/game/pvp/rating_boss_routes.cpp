#include "local_server/game/pvp/rating_boss_routes.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "generic/time/clock.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "model/formulas/hero_prices.h"

namespace orvik::local_server::game::pvp {

using generic::Json;

namespace {

// Hours a hero lost to the boss stays out of play when the revive table names none.

struct Climb {
  std::int32_t period = -1;
  std::int32_t killed = 0;
  std::int32_t configId = 0;
  std::int32_t minLevel = 0;
  bool open = false;
  // The open fight was begun in a week that has ended: its bottles are paid and it may still be won.
  bool carried = false;
};

Climb Load(RouteContext& context, const std::string& account) {
  Statement read = context.db.Prepare(
      "SELECT period, killed, config_id, min_level, open FROM rating_boss_climbs WHERE account_uid = ?");
  read.Bind(1, account);
  Climb climb;
  if (read.Step()) {
    climb.period = static_cast<std::int32_t>(read.Int(0));
    climb.killed = static_cast<std::int32_t>(read.Int(1));
    climb.configId = static_cast<std::int32_t>(read.Int(2));
    climb.minLevel = static_cast<std::int32_t>(read.Int(3));
    climb.open = read.Int(4) != 0;
  }
  // A new week starts the climb again. A fight begun before the week's turn stays open: its bottles
  // were taken, and the player finishes it in the week that runs now.
  if (climb.period != world::Calendar::Period(context)) {
    Climb fresh;
    fresh.period = world::Calendar::Period(context);
    if (climb.open) {
      fresh.configId = climb.configId;
      fresh.open = true;
      fresh.carried = true;
    }
    climb = fresh;
  }
  return climb;
}

void Save(RouteContext& context, const std::string& account, const Climb& climb) {
  context.db
      .Prepare(
          "INSERT INTO rating_boss_climbs (account_uid, period, killed, config_id, min_level, open) VALUES "
          "(?, ?, ?, ?, ?, ?) ON CONFLICT(account_uid) DO UPDATE SET period = excluded.period, killed = "
          "excluded.killed, config_id = excluded.config_id, min_level = excluded.min_level, open = "
          "excluded.open")
      .Bind(1, account)
      .Bind(2, climb.period)
      .Bind(3, climb.killed)
      .Bind(4, climb.configId)
      .Bind(5, climb.minLevel)
      .Bind(6, climb.open ? 1 : 0)
      .Run();
}

// The variant is named only while its fight runs: the client offers a named variant to resume.
Json ToJson(const Climb& climb) {
  Json boss = Json::MakeObject();
  boss.Set("config_id", climb.open ? climb.configId : 0);
  boss.Set("killed", climb.killed);
  return boss;
}

Json Reply(const Climb& climb) {
  Json reply = Json::MakeObject();
  reply.Set("rating_boss", ToJson(climb));
  return reply;
}

// The hours the game itself takes the hero out of play for, which it shows and counts down.
std::int32_t DeathHours(const RouteContext& context) {
  return model::hero_prices::DeathHours(GameData::Of(context).Heroes().ReviveData());
}

// Takes one of the player's own active heroes out of play; false when it has no such hero.
bool LoseHero(RouteContext& context, const std::string& account, std::int32_t heroId) {
  std::optional<model::HeroData> hero = LoadHero(context, account, heroId);
  if (!hero || !hero->IsActiveAndNotShared()) return false;
  hero->State = model::HeroState::Dead;
  hero->DeadUntil = context.clock.UtcNow() + generic::TimeSpan::FromHours(DeathHours(context));
  SaveHero(context, account, *hero);
  return true;
}

// The step's variants are those the player's climb and run offer now; only one of them may be fought.
Json Start(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto bossId = static_cast<std::int32_t>(ReadCount(body, "boss_id", 1, 1'000'000'000));
  Climb climb = Load(context, call.accountUid);
  // A repeat of the start of the fight that runs is answered as it was, and charges nothing again.
  if (climb.open && climb.configId == bossId) {
    // Its clock keeps its first start; a fight begun before the server kept clocks gets one now, and
    // one left past its clock is fought again on a new one, as the game sets it at every start.
    if (!fights::StartOf(context, call.accountUid, fights::FightKind::RatingBoss) ||
        fights::RanOut(context, call.accountUid, fights::FightKind::RatingBoss))
      fights::Begin(context, call.accountUid, fights::FightKind::RatingBoss);
    return Reply(climb);
  }
  const RunLevels run = LoadRunLevels(context, call.accountUid);
  const auto level =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(run.currentMaxLevel, 0, 1'000'000'000));
  const config::IRatingBossConfig& bosses = GameData::Of(context).RatingBosses();
  // The first step of a week is the first at or above the level the player's game starts at, which its
  // artifacts give: the server figures it from the artifacts it keeps. The client's "min_level" says
  // the same figure; one that would offer another step is refused, lest a low one open an easier step.
  if (climb.killed == 0) {
    climb.minLevel = ArtifactStartingLevel(context, call.accountUid);
    if (body.Contains("min_level")) {
      const auto claimed = static_cast<std::int32_t>(ReadCount(body, "min_level", 0, 1'000'000));
      if (bosses.SearchBosses(0, level, claimed) != bosses.SearchBosses(0, level, climb.minLevel))
        Refuse(409, "The starting level is not the one the player's artifacts give");
    }
  }
  const config::RatingBossTier* step = bosses.SearchBosses(climb.killed, level, climb.minLevel);
  if (step == nullptr) Refuse(409, "No step of the rating boss is open");
  const auto variant = std::find_if(step->begin(), step->end(), [&](const auto& entry) {
    return entry != nullptr && entry->ID == bossId && entry->IsEnabled;
  });
  if (variant == step->end()) Refuse(409, "That variant is not offered");
  if ((*variant)->BottlesCost > 0)
    SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::Bottle),
              (*variant)->BottlesCost);
  climb.configId = bossId;
  climb.open = true;
  Save(context, call.accountUid, climb);
  fights::Begin(context, call.accountUid, fights::FightKind::RatingBoss);
  return Reply(climb);
}

// A kill attack during the fight: the hero must be the player's own and in play.
Json Kill(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto heroId = static_cast<std::int32_t>(ReadCount(body, "hero_id", 1, 1'000'000'000));
  const Climb climb = Load(context, call.accountUid);
  if (!climb.open) Refuse(409, "No rating boss fight runs");
  if (!LoseHero(context, call.accountUid, heroId)) Refuse(409, "That hero cannot be lost");
  return Json::MakeObject();
}

Json Finish(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  std::int64_t result = ReadCount(body, "result", 0, 1);
  const std::vector<std::int64_t> named = ReadCounts(body, "heroes_loss", 1, 1'000'000'000, 64);
  Climb climb = Load(context, call.accountUid);
  if (!climb.open) Refuse(409, "No rating boss fight runs");
  // A win told after the fight's clock and the requests' way is the defeat the game's clock made it.
  if (result == 0 && fights::RanOut(context, call.accountUid, fights::FightKind::RatingBoss)) result = 1;
  climb.open = false;
  if (result == 0) {
    const auto entry = GameData::Of(context).RatingBosses().GetBossById(climb.configId);
    // The boss has at least the table's hit points, whatever the player's damage makes of the rest.
    fights::RequireWinnable(context, call.accountUid, fights::FightKind::RatingBoss,
                            fights::LeastRatingBoss(GameData::Of(context).Global(),
                                                    entry != nullptr ? entry->Health : generic::Quad::Zero));
    // A fight carried over the week's turn was a step of the closed week: its win climbs no step of
    // this one, but its points count in the rating that is open, the closed week's standing being fixed.
    if (!climb.carried) ++climb.killed;
    if (entry) ratings::AddWeekPoints(context, call.accountUid, entry->Points);
  }
  climb.carried = false;
  fights::End(context, call.accountUid, fights::FightKind::RatingBoss);
  Save(context, call.accountUid, climb);
  // The heroes the kill attacks took, as the server keeps them.
  Json pending = Json::MakeArray();
  for (std::int64_t id : std::set<std::int64_t>(named.begin(), named.end())) {
    std::optional<model::HeroData> hero = LoadHero(context, call.accountUid, static_cast<std::int32_t>(id));
    if (hero && hero->State == model::HeroState::Dead) pending.Push(hero->ToJson());
  }
  Json reply = Reply(climb);
  reply.Set("pending_heroes", std::move(pending));
  return reply;
}

}  // namespace

Json RatingBossJson(RouteContext& context, const std::string& account) {
  return ToJson(Load(context, account));
}

void InstallRatingBossRoutes(GameRoutes& routes) {
  fights::AddFightSchemas(routes);
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS rating_boss_climbs (account_uid TEXT PRIMARY KEY, period INTEGER NOT "
          "NULL, "
          "killed INTEGER NOT NULL, config_id INTEGER NOT NULL, min_level INTEGER NOT NULL, open INTEGER NOT "
          "NULL)")
      .Add("POST", "/api/pvp/rating/start", Access::Session, &Start)
      .Add("POST", "/api/pvp/rating/kill", Access::Session, &Kill)
      .Add("POST", "/api/pvp/rating/finish", Access::Session, &Finish);
}

}  // namespace orvik::local_server::game::pvp
