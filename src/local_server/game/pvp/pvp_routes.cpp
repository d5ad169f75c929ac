#include "local_server/game/pvp/pvp_routes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_items_config.h"
#include "generic/time/clock.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/counters.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/world_random.h"
#include "model/formulas/pvp_rewards.h"

namespace orvik::local_server::game::pvp {

using generic::Json;

namespace {

// Hours a hero lost in a run stays out of play when the revive table names none.
constexpr std::int32_t kDefaultDeathHours = 12;
// The longest name or flag a run keeps from the request.
constexpr std::size_t kMaxText = 64;

// What the draws of a player are keyed by besides the world's seed.
constexpr std::uint64_t kOpponentDraw = 0x5056'5030'0001ULL;
constexpr std::uint64_t kLostHeroDraw = 0x5056'5030'0002ULL;

std::uint64_t TextKey(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

struct Run {
  std::string opponent;
  std::string flag;
  std::int32_t level = 0;
  std::int64_t count = 0;  // runs started, this one included
  bool open = false;
};

Run LoadRun(RouteContext& context, const std::string& account) {
  Statement read =
      context.db.Prepare("SELECT opponent, flag, level, runs, open FROM pvp_runs WHERE account_uid = ?");
  read.Bind(1, account);
  Run run;
  if (read.Step()) {
    run.opponent = read.Text(0);
    run.flag = read.Text(1);
    run.level = static_cast<std::int32_t>(read.Int(2));
    run.count = read.Int(3);
    run.open = read.Int(4) != 0;
  }
  return run;
}

void SaveRun(RouteContext& context, const std::string& account, const Run& run) {
  Statement write = context.db.Prepare(
      "INSERT INTO pvp_runs (account_uid, opponent, flag, level, runs, open) VALUES (?, ?, ?, ?, ?, ?) "
      "ON CONFLICT(account_uid) DO UPDATE SET opponent = excluded.opponent, flag = excluded.flag, "
      "level = excluded.level, runs = excluded.runs, open = excluded.open");
  write.Bind(1, account).Bind(2, run.opponent).Bind(3, run.flag).Bind(4, run.level).Bind(5, run.count);
  write.Bind(6, run.open ? 1 : 0);
  write.Step();
}

std::optional<std::string> ShortText(const Json& body, const char* key) {
  const Json* value = body.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  if (!value->IsString() || value->AsString().empty() || value->AsString().size() > kMaxText)
    Refuse(400, std::string(key) + " is a short text");
  return value->AsString();
}

// The letters that challenge a player to a PvP run name their sender as the opponent: the one
// opponent a client may name at a run's start, each once.
constexpr std::string_view kChallengeLetter = "pvp_random";

// The challenge letter to the player from that opponent that no run has taken up yet; none when the
// server never offered the player that opponent, offered it to another, or its run has been fought.
std::optional<std::string> OpenChallenge(RouteContext& context, const std::string& account,
                                         const std::string& name) {
  for (const auto& [letter, sender] : world::LettersFromSenders(context, account, kChallengeLetter)) {
    if (sender.name != name) continue;
    Statement taken =
        context.db.Prepare("SELECT 1 FROM pvp_challenges_taken WHERE account_uid = ? AND letter_id = ?");
    taken.Bind(1, account).Bind(2, letter);
    if (!taken.Step()) return letter;
  }
  return std::nullopt;
}

// The opponent of a new run: the one the challenge named, else a draw over the opponents' table for
// this player and run.
Run DrawOpponent(const RouteContext& context, const std::string& account, std::int64_t runNumber,
                 const std::optional<std::string>& name, const std::optional<std::string>& flag) {
  const config::IPVPConfig& pvp = GameData::Of(context).PVP();
  const auto& names = pvp.Names();
  if (names.empty()) Refuse(409, "No opponents are configured");
  world::WorldRandom random(world::KeyOf(
      context.settings.worldSeed, {kOpponentDraw, TextKey(account), static_cast<std::uint64_t>(runNumber)}));
  Run run;
  auto chosen = name ? names.find(*name) : names.end();
  if (name && chosen == names.end()) Refuse(409, "The opponent is not in the tables");
  if (chosen == names.end()) {
    std::vector<std::string> all;
    for (const auto& [opponent, row] : names) all.push_back(opponent);
    chosen = names.find(random.Pick(std::span<const std::string>(all)));
  }
  run.opponent = chosen->first;
  run.level = chosen->second.second;
  const auto group = pvp.Flags().find(chosen->second.first);
  if (flag && name && pvp.AllFlags().contains(*flag)) {
    run.flag = *flag;
  } else if (group != pvp.Flags().end() && !group->second.empty()) {
    run.flag = random.Pick(std::span<const std::string>(group->second));
  } else {
    run.flag = config::PVPConfig::DefaultFlag;
  }
  return run;
}

std::optional<model::HeroData> LoseHero(RouteContext& context, const std::string& account,
                                        std::int64_t runNumber);

std::int64_t KillsSinceLastRun(RouteContext& context, const std::string& account) {
  Statement read = context.db.Prepare("SELECT kills FROM pvp_kills WHERE account_uid = ?");
  read.Bind(1, account);
  return read.Step() ? read.Int(0) : 0;
}

// A random opponent turns up as the game lets one: random runs enabled, the highest level reached at the
// table's least for PvP, a damage hero in play, and a kill since the last run (each kill draws the
// chance of an opponent; the client reports its kills before it starts the run). A run taken up from a
// challenge letter is the letter's.
void RequireEncounter(RouteContext& context, const std::string& account) {
  const config::IPVPConfig& pvp = GameData::Of(context).PVP();
  if (!pvp.RandomPvpEnabled()) Refuse(409, "Random runs are off");
  if (LoadOrCreatePlayer(context, account).maxReachedLevel < pvp.MinPVPLevel())
    Refuse(409, "PvP opens at level " + std::to_string(pvp.MinPVPLevel()));
  if (!HasActiveDamageHero(context, account)) Refuse(409, "No damage hero is in play");
  if (KillsSinceLastRun(context, account) < 1) Refuse(409, "No kill has turned up an opponent");
}

Json StartRun(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const std::optional<std::string> name = ShortText(body, "name");
  const std::optional<std::string> flag = ShortText(body, "flag");
  if (!name) RequireEncounter(context, call.accountUid);
  const Run previous = LoadRun(context, call.accountUid);
  // A run that was never reported was left, by a quit or a lost connection: it counts as lost, and the
  // hero it cost is named with the new run.
  Json pending = Json::MakeArray();
  if (previous.open) {
    if (std::optional<model::HeroData> lost = LoseHero(context, call.accountUid, previous.count))
      pending.Push(lost->ToJson());
  }
  // The server draws the opponent; a client names one only to take up a challenge the server sent it.
  if (name) {
    const std::optional<std::string> challenge = OpenChallenge(context, call.accountUid, *name);
    if (!challenge) Refuse(409, "That opponent was not offered");
    context.db.Prepare("INSERT INTO pvp_challenges_taken (account_uid, letter_id) VALUES (?, ?)")
        .Bind(1, call.accountUid)
        .Bind(2, *challenge)
        .Run();
  }
  Run run = DrawOpponent(context, call.accountUid, previous.count + 1, name, flag);
  run.count = previous.count + 1;
  run.open = true;
  SaveRun(context, call.accountUid, run);
  context.db.Prepare("DELETE FROM pvp_kills WHERE account_uid = ?").Bind(1, call.accountUid).Run();
  // The opponent's strength is kept with the start, at the player's level of now where the table
  // gives the opponent none.
  fights::Begin(
      context, call.accountUid, fights::FightKind::PvpRun,
      fights::FightOpponent{
          run.opponent,
          fights::OpponentLevel(run.level, LoadOrCreatePlayer(context, call.accountUid).maxReachedLevel)});
  world::AddCount(context, call.accountUid, kRunsCounter, world::Cadence::Weekly, 1);
  Json opponent = Json::MakeObject();
  opponent.Set("name", run.opponent);
  opponent.Set("flag", run.flag);
  opponent.Set("level", run.level);
  Json pvp = Json::MakeObject();
  pvp.Set("opponent", std::move(opponent));
  Json reply = Json::MakeObject();
  reply.Set("pvp", std::move(pvp));
  if (!pending.AsArray().empty()) reply.Set("pending_heroes", std::move(pending));
  return reply;
}

std::int32_t DeathHours(const RouteContext& context) {
  for (const config::ReviveEntry& row : GameData::Of(context).Heroes().ReviveData()) {
    if (row.Hours > 0) return row.Hours;
  }
  return kDefaultDeathHours;
}

// The hero a lost run takes out of play: one of the player's own active damage heroes, drawn for
// this run; none when there is no such hero.
std::optional<model::HeroData> LoseHero(RouteContext& context, const std::string& account,
                                        std::int64_t runNumber) {
  const config::IHeroesConfig& heroes = GameData::Of(context).Heroes();
  std::vector<model::HeroData> candidates;
  for (const model::HeroData& hero : LoadHeroes(context, account)) {
    const auto entry = heroes.GetHeroEntry(hero.ConfigId);
    if (entry != nullptr && entry->Type == config::HeroType::DPS && hero.IsActiveAndNotShared())
      candidates.push_back(hero);
  }
  if (candidates.empty()) return std::nullopt;
  world::WorldRandom random(world::KeyOf(
      context.settings.worldSeed, {kLostHeroDraw, TextKey(account), static_cast<std::uint64_t>(runNumber)}));
  model::HeroData lost = random.Pick(std::span<const model::HeroData>(candidates));
  lost.State = model::HeroState::Dead;
  lost.DeadUntil = context.clock.UtcNow() + generic::TimeSpan::FromHours(DeathHours(context));
  SaveHero(context, account, lost);
  return lost;
}

Json FinishRun(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  std::int64_t result = ReadCount(body, "result", 0, 1);
  Run run = LoadRun(context, call.accountUid);
  if (!run.open) Refuse(409, "No PvP run is open");
  // A win told after the run's clock and the requests' way is the defeat the game's clock made it.
  if (result == 0 && fights::RanOut(context, call.accountUid, fights::FightKind::PvpRun)) result = 1;
  // The opponent's level as kept with the start bounds the win and gives its hearts; a run begun before
  // the server kept it is figured as at its start.
  const std::optional<fights::FightOpponent> opponent =
      fights::OpponentOf(context, call.accountUid, fights::FightKind::PvpRun);
  const std::int32_t level =
      opponent
          ? opponent->level
          : fights::OpponentLevel(run.level, LoadOrCreatePlayer(context, call.accountUid).maxReachedLevel);
  if (result == 0)
    fights::RequireWinnable(context, call.accountUid, fights::FightKind::PvpRun,
                            fights::LeastPvpOpponent(GameData::Of(context).PVP(), level, false, 1.0));
  run.open = false;
  SaveRun(context, call.accountUid, run);
  fights::End(context, call.accountUid, fights::FightKind::PvpRun);
  Json reply = Json::MakeObject();
  Json pending = Json::MakeArray();
  std::int64_t hearts = 0;
  if (result == 0) {
    hearts = model::pvp_rewards::VictoryHearts(level);
    GrantItem(context, call.accountUid, UniqueLootId(context, config::LootType::Heart), hearts);
    world::AddCount(context, call.accountUid, kWinsCounter, world::Cadence::Weekly, 1);
    achievements::AddToStat(context, call.accountUid, config::AchievementType::PVPBattlesWon,
                            generic::Quad(1));
  } else if (std::optional<model::HeroData> lost = LoseHero(context, call.accountUid, run.count)) {
    pending.Push(lost->ToJson());
  }
  quests::AdvanceQuests(
      context, call.accountUid,
      {{config::QuestType::DoPvpBattle, 1}, {config::QuestType::WinPvpBattle, result == 0 ? 1 : 0}});
  reply.Set("hearts", hearts);
  reply.Set("pending_heroes", std::move(pending));
  return reply;
}

// One expendable used in a fight: it must be an expendable and held; the autocast list is the
// client's own affair.
Json ConsumeExpendable(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t lootId = PathId(request, 0, 1);
  const auto entry = GameData::Of(context).PVPItems().FindExpendable(lootId);
  if (entry == nullptr) Refuse(404, "No such expendable");
  SpendItem(context, call.accountUid, lootId, 1);
  // What it does to the fight that runs counts in the time its win needs; peace ends an arena fight,
  // which its client then leaves unreported.
  fights::NoteExpendable(context, call.accountUid, *entry);
  if (entry->EffectType == config::PVPExpendableType::Peace) arena::EndInPeace(context, call.accountUid);
  return Json::MakeObject();
}

}  // namespace

void NoteKills(RouteContext& context, const std::string& account, std::int64_t kills) {
  if (kills <= 0) return;
  context.db
      .Prepare(
          "INSERT INTO pvp_kills (account_uid, kills) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET kills = MIN(kills + excluded.kills, 1000000000)")
      .Bind(1, account)
      .Bind(2, std::min<std::int64_t>(kills, 1'000'000'000))
      .Run();
}

void InstallPvpRoutes(GameRoutes& routes) {
  fights::AddFightSchemas(routes);
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS pvp_runs (account_uid TEXT PRIMARY KEY, opponent TEXT NOT NULL, "
          "flag TEXT NOT NULL, level INTEGER NOT NULL, runs INTEGER NOT NULL, open INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS pvp_kills (account_uid TEXT PRIMARY KEY, kills INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS pvp_challenges_taken (account_uid TEXT NOT NULL,"
          " letter_id TEXT NOT NULL, PRIMARY KEY (account_uid, letter_id))")
      .Add("POST", "/api/pvp/random/start", Access::Session, &StartRun)
      .Add("POST", "/api/pvp/random/finish", Access::Session, &FinishRun)
      .Add("POST", "/api/pvp/expendables/(\\d+)/consume", Access::Session, &ConsumeExpendable);
}

}  // namespace orvik::local_server::game::pvp
