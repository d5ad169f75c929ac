#include "local_server/game/daily_boss/daily_boss_routes.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "config/constants/global_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/daily_boss_entry.h"
#include "config/levels/daily_bosses_config.h"
#include "generic/time/clock.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "local_server/world/world_random.h"
#include "model/formulas/hero_prices.h"

namespace orvik::local_server::game::daily_boss {

using generic::Json;

namespace {

constexpr std::uint64_t kBossDraw = 0x4442'4f53'0001ULL;
// The bosses a player may meet, by config id: the table's rows are 10, 20, ... up to this.
constexpr std::int32_t kLastBoss = 100;
// Hours a lost hero stays out of play when the revive table names none.

enum class State : std::int32_t { Created = 0, Purchased = 1, Started = 2 };

struct Record {
  bool stored = false;  // read from the store; a player's first look has none
  std::int64_t day = 0;
  std::int32_t configId = 0;
  State state = State::Created;
  std::int64_t createdAt = 0;
  std::int32_t killedToday = 0;
  bool freeUsed = false;
  // Bosses drawn today, the first included; 0 while a boss of an earlier day is still open (a fight
  // begun or a boss bought before the day's turn), whose end draws the day's first.
  std::int32_t draws = 0;
};

std::uint64_t TextKey(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

// The ids of the bosses the data has, in order.
std::vector<std::int32_t> Bosses(const RouteContext& context) {
  const config::IDailyBossesConfig& bosses = GameData::Of(context).DailyBosses();
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 10; id <= kLastBoss; id += 10)
    if (bosses.GetEntry(id) != nullptr) ids.push_back(id);
  return ids;
}

// The day's n-th boss of a player: a draw keyed by the player, the day and n, never the one before;
// 0 when the data has no boss.
std::int32_t DrawBoss(const RouteContext& context, const std::string& account, std::int64_t day,
                      std::int32_t n, std::int32_t previous) {
  std::vector<std::int32_t> ids = Bosses(context);
  if (ids.size() > 1) std::erase(ids, previous);
  if (ids.empty()) return 0;
  world::WorldRandom random(world::KeyOf(
      context.settings.worldSeed,
      {kBossDraw, TextKey(account), static_cast<std::uint64_t>(day), static_cast<std::uint64_t>(n)}));
  return random.Pick(std::span<const std::int32_t>(ids));
}

Record Load(RouteContext& context, const std::string& account) {
  Statement read = context.db.Prepare(
      "SELECT day, config_id, state, created_at, killed_today, free_used, draws FROM daily_bosses "
      "WHERE account_uid = ?");
  read.Bind(1, account);
  Record record;
  if (read.Step()) {
    record.stored = true;
    record.day = read.Int(0);
    record.configId = static_cast<std::int32_t>(read.Int(1));
    record.state = static_cast<State>(read.Int(2));
    record.createdAt = read.Int(3);
    record.killedToday = static_cast<std::int32_t>(read.Int(4));
    record.freeUsed = read.Int(5) != 0;
    record.draws = static_cast<std::int32_t>(read.Int(6));
  }
  return record;
}

void Save(RouteContext& context, const std::string& account, const Record& record) {
  context.db
      .Prepare(
          "INSERT INTO daily_bosses (account_uid, day, config_id, state, created_at, killed_today, "
          "free_used, "
          "draws) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(account_uid) DO UPDATE SET day = excluded.day, "
          "config_id = excluded.config_id, state = excluded.state, created_at = excluded.created_at, "
          "killed_today = excluded.killed_today, free_used = excluded.free_used, draws = excluded.draws")
      .Bind(1, account)
      .Bind(2, record.day)
      .Bind(3, record.configId)
      .Bind(4, static_cast<std::int32_t>(record.state))
      .Bind(5, record.createdAt)
      .Bind(6, record.killedToday)
      .Bind(7, record.freeUsed ? 1 : 0)
      .Bind(8, record.draws)
      .Run();
}

// The start of the realm day now running.
std::int64_t DayBegan(RouteContext& context) {
  return (world::Calendar::DailyReset(context) - generic::TimeSpan::FromDays(1)).Ticks();
}

// The day's first boss, drawn now.
void DrawFirst(RouteContext& context, const std::string& account, Record& record) {
  record.configId = DrawBoss(context, account, record.day, 0, 0);
  record.state = State::Created;
  record.createdAt = context.clock.UtcNow().Ticks();
  record.draws = 1;
}

// Today's record: a new realm day brings a new boss and a new free fight. A fight begun before the
// day's turn, or a boss bought then, stays open into the new day (its price was paid, its fight may
// still be won), as today's; once it ends, the day's first boss is drawn and its free fight waits.
Record Today(RouteContext& context, const std::string& account) {
  Record record = Load(context, account);
  const std::int64_t day = world::Calendar::Day(context);
  if (record.stored && record.day == day) return record;
  Record fresh;
  fresh.day = day;
  if (record.stored && (record.state == State::Started || record.state == State::Purchased)) {
    fresh.configId = record.configId;
    fresh.state = record.state;
    fresh.createdAt = DayBegan(context);
  } else {
    DrawFirst(context, account, fresh);
  }
  Save(context, account, fresh);
  return fresh;
}

// A fight has ended: a boss carried over the day's turn makes way for the day's first.
void Ended(RouteContext& context, const std::string& account, Record& record) {
  record.state = State::Created;
  if (record.draws == 0) DrawFirst(context, account, record);
}

Json ToJson(const Record& record) {
  Json boss = Json::MakeObject();
  boss.Set("config_id", record.configId);
  // Nothing is for sale while the day's free fight is left.
  boss.Set("cost", record.freeUsed && record.state == State::Created ? kPurchaseCost : 0);
  boss.Set("created_at", generic::DateTime(record.createdAt).ToString());
  boss.Set("state", static_cast<std::int32_t>(record.state));
  boss.Set("killed_today", record.killedToday);
  return boss;
}

Json Reply(const Record& record) {
  Json reply = Json::MakeObject();
  reply.Set("daily_boss", ToJson(record));
  return reply;
}

// The record of the boss the request names; a boss of another day or draw is refused.
Record Named(RouteContext& context, const GameCall& call, const Json& body) {
  const auto configId = static_cast<std::int32_t>(ReadCount(body, "config_id", 1, 1'000'000'000));
  Record record = Today(context, call.accountUid);
  if (record.configId == 0 || record.configId != configId) Refuse(409, "That is not today's boss");
  return record;
}

Json Track(const ServerRequest&, RouteContext& context, const GameCall& call) {
  return Reply(Today(context, call.accountUid));
}

Json Start(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  if (player.maxReachedLevel < GameData::Of(context).Global().MinDailyBossLevel())
    Refuse(403, "The daily boss opens at a higher level");
  Record record = Named(context, call, body);
  // A fight that was begun and never reported was left, by a quit or a lost connection: it is begun
  // again, as the game offers it to be, and stays the one fight it was.
  if (record.state == State::Started) {
    // Its clock keeps its first start; a fight begun before the server kept clocks gets one now, and
    // one left past its clock is fought again on a new one, as the game sets it at every start.
    if (!fights::StartOf(context, call.accountUid, fights::FightKind::DailyBoss) ||
        fights::RanOut(context, call.accountUid, fights::FightKind::DailyBoss))
      fights::Begin(context, call.accountUid, fights::FightKind::DailyBoss);
    return Reply(record);
  }
  if (record.state == State::Created && record.freeUsed) Refuse(409, "Today's free fight is spent");
  // A bought boss's fight is paid; only the day's own boss takes the free fight.
  if (record.state == State::Created) record.freeUsed = true;
  record.state = State::Started;
  Save(context, call.accountUid, record);
  fights::Begin(context, call.accountUid, fights::FightKind::DailyBoss);
  return Reply(record);
}

Json Win(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  Record record = Named(context, call, body);
  if (record.state != State::Started) Refuse(409, "No fight is running");
  // A win told after the fight's clock and the requests' way is the defeat the game's clock made it:
  // the fight ends with nothing won, and no hero lost, since the client named none.
  if (fights::RanOut(context, call.accountUid, fights::FightKind::DailyBoss)) {
    fights::End(context, call.accountUid, fights::FightKind::DailyBoss);
    Ended(context, call.accountUid, record);
    Save(context, call.accountUid, record);
    return Reply(record);
  }
  // The boss has the table's hit points, which the player's damage must have had the time to take.
  const auto entry = GameData::Of(context).DailyBosses().GetEntry(record.configId);
  fights::RequireWinnable(context, call.accountUid, fights::FightKind::DailyBoss,
                          fights::LeastDailyBoss(GameData::Of(context).Global(),
                                                 entry != nullptr ? entry->BossHP : generic::Quad::Zero));
  fights::End(context, call.accountUid, fights::FightKind::DailyBoss);
  Ended(context, call.accountUid, record);
  ++record.killedToday;
  Save(context, call.accountUid, record);
  GrantItem(context, call.accountUid, UniqueLootId(context, config::LootType::RarityPointHidden), 1);
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::KillDailyBoss, 1, 0);
  return Reply(record);
}

// The hours the game itself takes the hero out of play for, which it shows and counts down.
std::int32_t DeathHours(const RouteContext& context) {
  return model::hero_prices::DeathHours(GameData::Of(context).Heroes().ReviveData());
}

// The heroes the client chose to lose: only the player's own active ones, at most the boss's power.
Json Lose(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  Record record = Named(context, call, body);
  if (record.state != State::Started) Refuse(409, "No fight is running");
  const auto entry = GameData::Of(context).DailyBosses().GetEntry(record.configId);
  const std::size_t power = entry != nullptr ? static_cast<std::size_t>(std::max(0, entry->BossPower)) : 0;
  const std::vector<std::int64_t> named = ReadCounts(body, "heroes_loss", 1, 1'000'000'000, 64);
  std::set<std::int64_t> chosen(named.begin(), named.end());
  std::size_t lost = 0;
  for (model::HeroData hero : LoadHeroes(context, call.accountUid)) {
    if (lost >= power) break;
    if (!chosen.contains(hero.ConfigId) || !hero.IsActiveAndNotShared()) continue;
    hero.State = model::HeroState::Dead;
    hero.DeadUntil = context.clock.UtcNow() + generic::TimeSpan::FromHours(DeathHours(context));
    SaveHero(context, call.accountUid, hero);
    ++lost;
  }
  Ended(context, call.accountUid, record);
  Save(context, call.accountUid, record);
  fights::End(context, call.accountUid, fights::FightKind::DailyBoss);
  return Reply(record);
}

Json Purchase(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  Record record = Named(context, call, body);
  if (record.state != State::Created || !record.freeUsed) Refuse(409, "Nothing is for sale now");
  SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::Bottle), kPurchaseCost);
  record.configId = DrawBoss(context, call.accountUid, record.day, record.draws, record.configId);
  ++record.draws;
  record.state = State::Purchased;
  record.createdAt = context.clock.UtcNow().Ticks();
  Save(context, call.accountUid, record);
  // The reply names the price the client spends its copy of the bottles by.
  Json reply = Reply(record);
  reply["daily_boss"].Set("cost", kPurchaseCost);
  return reply;
}

}  // namespace

Json DailyBossJson(RouteContext& context, const std::string& account) {
  return ToJson(Today(context, account));
}

void InstallDailyBossRoutes(GameRoutes& routes) {
  fights::AddFightSchemas(routes);
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS daily_bosses (account_uid TEXT PRIMARY KEY, day INTEGER NOT NULL, "
          "config_id INTEGER NOT NULL, state INTEGER NOT NULL, created_at INTEGER NOT NULL, "
          "killed_today INTEGER NOT NULL, free_used INTEGER NOT NULL, draws INTEGER NOT NULL)")
      .Add("POST", "/api/daily_boss/track", Access::Session, &Track)
      .Add("POST", "/api/daily_boss/start", Access::Session, &Start)
      .Add("POST", "/api/daily_boss/win", Access::Session, &Win)
      .Add("POST", "/api/daily_boss/lose", Access::Session, &Lose)
      .Add("POST", "/api/daily_boss/purchase", Access::Session, &Purchase);
}

}  // namespace orvik::local_server::game::daily_boss
