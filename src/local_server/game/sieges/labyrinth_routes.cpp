#include "local_server/game/sieges/labyrinth_routes.h"

#include <algorithm>

#include "config/loot/loot_config.h"
#include "config/sieges/labyrinth_config.h"
#include "generic/time/clock.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/game/player_store.h"
#include "local_server/game/ratings/week_rewards.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/siege_routes.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "local_server/world/standings.h"
#include "local_server/world/world_random.h"

namespace orvik::local_server::game::sieges {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

namespace {

// The states the client draws; the boss states are Boss and Demons to Sorrow.
enum class State : std::int32_t {
  Inited = 0,
  Choice = 1,
  Boss = 2,
  Chest = 3,
  Demons = 4,
  Sorrow = 10,
  Finished = 42,
  Saved = 100
};

constexpr std::int32_t kDeepestFloor = 30;
constexpr std::int32_t kPaths = 3;
constexpr std::int32_t kChestChance = 40;
constexpr std::int32_t kSpecialBossChance = 20;
const TimeSpan kBossLife = TimeSpan::FromHours(24);
constexpr std::uint64_t kPathDraw = 0x4c41'4259'5041'5448ull;

bool IsBoss(State state) {
  const auto value = static_cast<std::int32_t>(state);
  return value == 2 || (value >= 4 && value <= 10);
}

struct Run {
  std::int32_t period = 0;
  std::int32_t configId = 0;
  std::int32_t level = 0;
  std::int32_t savedLevel = 0;
  std::int64_t score = 0;
  std::int32_t bossId = 0;
  State state = State::Inited;
  DateTime createdAt;
  std::string siegeId;
};

std::optional<Run> LoadRun(RouteContext& context, const std::string& player) {
  Statement query = context.db.Prepare(
      "SELECT period, config_id, level, saved_level, score, boss_id, state, created_at, siege_id FROM"
      " labyrinth_runs WHERE player = ?");
  query.Bind(1, player);
  if (!query.Step()) return std::nullopt;
  return Run{static_cast<std::int32_t>(query.Int(0)),
             static_cast<std::int32_t>(query.Int(1)),
             static_cast<std::int32_t>(query.Int(2)),
             static_cast<std::int32_t>(query.Int(3)),
             query.Int(4),
             static_cast<std::int32_t>(query.Int(5)),
             static_cast<State>(query.Int(6)),
             DateTime(query.Int(7)),
             query.Text(8)};
}

void SaveRun(RouteContext& context, const std::string& player, const Run& run) {
  context.db
      .Prepare(
          "INSERT OR REPLACE INTO labyrinth_runs (player, period, config_id, level, saved_level, score, "
          "boss_id,"
          " state, created_at, siege_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, player)
      .Bind(2, run.period)
      .Bind(3, run.configId)
      .Bind(4, run.level)
      .Bind(5, run.savedLevel)
      .Bind(6, run.score)
      .Bind(7, run.bossId)
      .Bind(8, static_cast<std::int64_t>(run.state))
      .Bind(9, run.createdAt.Ticks())
      .Bind(10, run.siegeId)
      .Run();
}

std::vector<std::int32_t> BossIds(const config::ILabyrinthConfig& config) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= 64; ++id)
    if (config.GetBossEntry(id)) ids.push_back(id);
  return ids;
}

std::uint64_t PlayerKey(const std::string& player) {
  std::uint64_t key = 0;
  for (unsigned char c : player) key = world::Mix(key ^ c);
  return key;
}

Run NewWeekRun(RouteContext& context, const std::string& player, const std::optional<Run>& held);

// The week's labyrinth of the player, made when the week has none yet and brought up to its siege:
// a boss beaten opens the next floor, a boss whose time ran out waits to be called again.
Run BringUp(RouteContext& context, const std::string& player) {
  const GameData& data = GameData::Of(context);
  const std::int32_t period = world::Calendar::Period(context);
  const std::int32_t config = data.Labyrinths().GetSiegeId(period, 0);
  const auto entry = config ? data.Labyrinths().GetSiegeEntry(config) : nullptr;
  if (!entry) Conflict("No labyrinth runs this week");
  if (entry->UnlockHeroes && !entry->UnlockHeroes->empty() &&
      std::ranges::none_of(*entry->UnlockHeroes, [&](std::int32_t hero) {
        std::optional<model::HeroData> owned = LoadHero(context, player, hero);
        return owned && !owned->Inactive();
      }))
    Conflict("The labyrinth is not open to the player");
  std::optional<Run> held = LoadRun(context, player);
  if (held && !held->siegeId.empty()) {
    Run& run = *held;
    std::optional<Siege> siege = LoadSiege(context, run.siegeId);
    if (siege) mail::PostSiegeEndLetters(context, *siege);
    if (siege && siege->hp <= 0) {
      // The standing took the floor's points as the boss fell (CountFloor).
      if (auto boss = data.Labyrinths().GetBossEntry(siege->bossId)) run.score += boss->Points;
      run.siegeId.clear();
      ++run.level;
      run.state = run.level > kDeepestFloor ? State::Finished : State::Choice;
      SaveRun(context, player, run);
    } else if (!siege || !siege->Alive(context.clock.UtcNow())) {
      run.siegeId.clear();
      SaveRun(context, player, run);
    }
  }
  // A run of an earlier week gives way to this week's once no boss of it stands: a boss called before
  // the week's end (a summoning item paid for it) may be fought out first, the game showing that run
  // as last week's, until the player starts the new week (StartRoute).
  if (!held || (held->period != period && held->siegeId.empty())) return NewWeekRun(context, player, held);
  return *held;
}

// The week's labyrinth begun afresh from the floor the player saved.
Run NewWeekRun(RouteContext& context, const std::string& player, const std::optional<Run>& held) {
  const std::int32_t period = world::Calendar::Period(context);
  const std::int32_t saved = held ? held->savedLevel : 0;
  Run run{period,
          GameData::Of(context).Labyrinths().GetSiegeId(period, 0),
          saved,
          saved,
          0,
          0,
          saved > 0 ? State::Saved : State::Inited,
          context.clock.UtcNow(),
          ""};
  SaveRun(context, player, run);
  return run;
}

Json RunJson(RouteContext& context, const std::string& player, const Run& run) {
  Json json = Json::MakeObject();
  json.Set("config_id", run.configId);
  json.Set("level", run.level);
  json.Set("saved_level", run.savedLevel);
  json.Set("points", run.score);
  json.Set("boss_id", run.bossId);
  json.Set("state", static_cast<std::int32_t>(run.state));
  json.Set("created_at", run.createdAt.ToString());
  if (!run.siegeId.empty())
    if (std::optional<Siege> siege = LoadSiege(context, run.siegeId))
      json.Set("current_boss", SiegeJson(context, *siege, false));
  Json reply = Json::MakeObject();
  reply.Set("labyrinth", std::move(json));
  reply.Set("refill", RefillJson(LoadRefill(context, player, SiegeKind::Labyrinth)));
  return reply;
}

void Require(bool condition, const std::string& message) {
  if (!condition) Conflict(message);
}

// A new siege of the run's boss, the player's own.
void CallBoss(RouteContext& context, const std::string& player, Run& run) {
  Siege siege =
      RaiseSiege(context, SiegeKind::Labyrinth, run.bossId, run.configId, kBossLife, true, player, "");
  AddMember(context, siege.id, player);
  run.siegeId = siege.id;
}

// The closed week's boss that still stands is given up for the new week's run: its siege ends now,
// so that no later blow or fall counts for a run that is gone, and its attackers get the end letter.
// The summoning item that may have called it stays spent, as for a boss whose time ran out.
Run GiveUpHeldBoss(RouteContext& context, const std::string& player, const Run& held) {
  if (std::optional<Siege> siege = LoadSiege(context, held.siegeId)) {
    const DateTime now = context.clock.UtcNow();
    if (siege->Alive(now)) {
      siege->expiresAt = now;
      siege->updatedAt = std::max(now, siege->updatedAt);
      SaveSiege(context, *siege);
    }
    mail::PostSiegeEndLetters(context, *siege);
  }
  return NewWeekRun(context, player, held);
}

Json StartRoute(RouteContext& context, const GameCall& call) {
  Run run = BringUp(context, call.accountUid);
  if (run.period != world::Calendar::Period(context)) {
    // A start while the closed week's boss stands begins the new week at once, where the player
    // waited out that boss's day; a run that begins on a saved floor opens with its chest.
    run = GiveUpHeldBoss(context, call.accountUid, run);
    if (run.state == State::Saved) return RunJson(context, call.accountUid, run);
  }
  Require(run.state == State::Inited, "The labyrinth has begun");
  run.state = State::Choice;
  run.level = 1;
  SaveRun(context, call.accountUid, run);
  return RunJson(context, call.accountUid, run);
}

Json SelectRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const auto index = static_cast<std::int32_t>(ReadCount(ObjectBody(request), "index", 0, kPaths - 1));
  Run run = BringUp(context, call.accountUid);
  Require(run.state == State::Choice, "No path to choose");
  // What lies down a path is drawn from the player, the week, the floor and the path.
  world::WorldRandom draws(
      world::KeyOf(context.settings.worldSeed,
                   {kPathDraw, PlayerKey(call.accountUid), static_cast<std::uint64_t>(run.period),
                    static_cast<std::uint64_t>(run.level), static_cast<std::uint64_t>(index)}));
  const std::vector<std::int32_t> bosses = BossIds(GameData::Of(context).Labyrinths());
  if (draws.Chance(kChestChance) || bosses.empty()) {
    run.state = State::Chest;
  } else {
    run.state = draws.Chance(kSpecialBossChance) ? static_cast<State>(draws.Range(4, 10)) : State::Boss;
    // Deeper floors hold the later bosses.
    const auto tier = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(bosses.size()) - 1,
                               (run.level - 1) * static_cast<std::int64_t>(bosses.size()) / kDeepestFloor));
    run.bossId = bosses[tier];
  }
  SaveRun(context, call.accountUid, run);
  return RunJson(context, call.accountUid, run);
}

Json ConsumeRoute(RouteContext& context, const GameCall& call) {
  Run run = BringUp(context, call.accountUid);
  Require(run.state == State::Chest || run.state == State::Saved, "No chest to open");
  Json loot = Json::MakeObject();
  if (run.state == State::Chest) {
    // A chest holds void shards, more on deeper floors.
    const std::int32_t shards = UniqueLootId(context, config::LootType::VoidShard);
    world::WorldRandom draws(
        world::KeyOf(context.settings.worldSeed,
                     {kPathDraw, PlayerKey(call.accountUid), static_cast<std::uint64_t>(run.period),
                      static_cast<std::uint64_t>(run.level), 99}));
    const std::int64_t amount = draws.Range(1, 3) + run.level / 5;
    GrantItem(context, call.accountUid, shards, amount);
    loot.Set(std::to_string(shards), amount);
    ++run.level;
  }
  run.state = run.level > kDeepestFloor ? State::Finished : State::Choice;
  SaveRun(context, call.accountUid, run);
  Json reply = RunJson(context, call.accountUid, run);
  reply.Set("loot", std::move(loot));
  return reply;
}

Json SummonRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto lootId = static_cast<std::int32_t>(ReadCount(body, "loot_id", 0, 1'000'000'000, 0));
  Run run = BringUp(context, call.accountUid);
  const GameData& data = GameData::Of(context);
  if (lootId == 0) {
    // The floor's own boss, called again when its siege is over or never began.
    Require(IsBoss(run.state) && run.siegeId.empty() && run.bossId != 0, "No boss to call");
  } else {
    Require(run.state == State::Choice || run.state == State::Finished, "A boss is already here");
    const auto& items = data.Loot().LabyrinthSummonItems();
    if (std::ranges::find(items, lootId) == items.end())
      Refuse(400, "Loot " + std::to_string(lootId) + " calls no boss");
    SpendItem(context, call.accountUid, lootId, 1);
    const std::vector<std::int32_t> bosses = BossIds(data.Labyrinths());
    Require(!bosses.empty(), "The labyrinth has no bosses");
    run.bossId = bosses.back();
    run.state = State::Boss;
  }
  CallBoss(context, call.accountUid, run);
  SaveRun(context, call.accountUid, run);
  return RunJson(context, call.accountUid, run);
}

Json SaveRoute(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto level = static_cast<std::int32_t>(ReadCount(body, "level", 1, kDeepestFloor + 1));
  const std::int64_t cost = ReadCount(body, "cost", 0, 1'000'000'000);
  Run run = BringUp(context, call.accountUid);
  Require(run.period == world::Calendar::Period(context), "The last week's labyrinth saves no floor");
  Require(run.state != State::Inited && run.state != State::Saved, "Nothing to save yet");
  const config::LabyrinthSaveData save =
      GameData::Of(context).Labyrinths().CalculateSaveData(run.level, run.savedLevel);
  // The floor and the price are the server's own.
  if (save.SaveLevel <= 0 || save.SaveLevel > run.level || level != save.SaveLevel || cost != save.PriceToPay)
    Refuse(400,
           "The floor " + std::to_string(save.SaveLevel) + " saves for " + std::to_string(save.PriceToPay));
  if (cost > 0) SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::VoidShard), cost);
  run.savedLevel = level;
  SaveRun(context, call.accountUid, run);
  return RunJson(context, call.accountUid, run);
}

}  // namespace

void CountFloor(RouteContext& context, const Siege& siege) {
  if (siege.kind != SiegeKind::Labyrinth || siege.hp > 0 || siege.owner.empty()) return;
  const GameData& data = GameData::Of(context);
  const auto boss = data.Labyrinths().GetBossEntry(siege.bossId);
  // The floor is the run's that called the boss, the run of the week the boss was raised in: its points
  // count in that week and that week's labyrinth, though the boss falls after the week's end, where the
  // new week's run shows none of them (a closed week's standing grows no more).
  if (!boss || boss->Points <= 0 || siege.period == 0 || siege.battleConfigId == 0) return;
  ratings::AddClanPoints(context, {std::string(RulesOf(SiegeKind::Labyrinth).board), siege.period},
                         siege.battleConfigId, siege.owner, boss->Points);
}

void InstallLabyrinthRoutes(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS labyrinth_runs (player TEXT PRIMARY KEY, period INTEGER NOT NULL, config_id"
      " INTEGER NOT NULL, level INTEGER NOT NULL, saved_level INTEGER NOT NULL, score INTEGER NOT NULL, "
      "boss_id"
      " INTEGER NOT NULL, state INTEGER NOT NULL, created_at INTEGER NOT NULL, siege_id TEXT NOT NULL)");
  routes
      .Add("GET", "/api/profile/labyrinth", Access::Session,
           [](const ServerRequest&, RouteContext& context, const GameCall& call) {
             return RunJson(context, call.accountUid, BringUp(context, call.accountUid));
           })
      .Add("POST", "/api/profile/labyrinth/start", Access::Session,
           [](const ServerRequest&, RouteContext& context, const GameCall& call) {
             return StartRoute(context, call);
           })
      .Add("POST", "/api/profile/labyrinth/select", Access::Session, &SelectRoute)
      .Add("POST", "/api/profile/labyrinth/consume", Access::Session,
           [](const ServerRequest&, RouteContext& context, const GameCall& call) {
             return ConsumeRoute(context, call);
           })
      .Add("POST", "/api/profile/labyrinth/summon", Access::Session, &SummonRoute)
      .Add("POST", "/api/profile/labyrinth/save", Access::Session, &SaveRoute);
}

}  // namespace orvik::local_server::game::sieges
