// The caves entered from the world map. A timed cave's price is taken when it starts, and a finished
// cave's reward is the server's own: a currency cave pays for the level it was offered at, computed
// here, and an evented cave pays its row's loot once. What the client says it was given is never read.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/constants/global_config.h"
#include "config/loot/loot_format.h"
#include "generic/time/clock.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/caves/cave_events.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "model/formulas/core_math.h"

namespace orvik::local_server::game {

using config::WorldMapEventType;
using generic::Json;

namespace {

bool IsCurrencyCave(WorldMapEventType type) {
  return type == WorldMapEventType::Gold || type == WorldMapEventType::Bottles;
}

std::shared_ptr<const config::CaveEntry> RequireCave(RouteContext& context, std::int32_t caveId) {
  auto cave = GameData::Of(context).Caves().GetEntry(caveId);
  if (!cave) NotFound("No cave " + std::to_string(caveId));
  return cave;
}

// The map's event that leads into the cave; none for a currency cave, which the map makes itself.
const model::WorldMapEventEntry* EventOf(RouteContext& context, std::int32_t caveId) {
  for (const model::WorldMapEventEntry& event : GameData::Of(context).WorldMapEvents())
    if (event.ConfigID() == caveId) return &event;
  return nullptr;
}

std::optional<std::int32_t> RewardedLevel(RouteContext& context, const std::string& account,
                                          std::int32_t caveId) {
  auto row = context.db.Prepare("SELECT level FROM game_caves WHERE account_uid = ? AND cave_id = ?");
  row.Bind(1, account).Bind(2, caveId);
  if (!row.Step()) return std::nullopt;
  return static_cast<std::int32_t>(row.Int(0));
}

}  // namespace

// The event's unlock conditions as the map checks them: the highest level ever reached is past the
// level, and the other event's cave has been rewarded.
bool EventUnlocked(RouteContext& context, const std::string& account,
                   const model::WorldMapEventEntry& event) {
  const std::int64_t reached = LoadOrCreatePlayer(context, account).maxReachedLevel;
  for (const model::WorldMapCondition& condition : event.Fields().UnlockConditions) {
    const auto value = static_cast<std::int32_t>(condition.Value);
    if (condition.ConditionType == model::WorldMapConditionType::LevelCompleted && reached <= value)
      return false;
    if (condition.ConditionType == model::WorldMapConditionType::OtherEventFinished) {
      const model::WorldMapEventEntry* before = WorldMapEvent(context, value);
      if (before == nullptr || before->ConfigID() <= 0 ||
          !RewardedLevel(context, account, before->ConfigID()))
        return false;
    }
  }
  return true;
}

const model::WorldMapEventEntry* WorldMapEvent(RouteContext& context, std::int64_t eventId) {
  for (const model::WorldMapEventEntry& event : GameData::Of(context).WorldMapEvents())
    if (event.ID() == eventId) return &event;
  return nullptr;
}

namespace {

void SaveRewarded(RouteContext& context, const std::string& account, std::int32_t caveId,
                  std::int32_t level) {
  context.db
      .Prepare(
          "INSERT INTO game_caves (account_uid, cave_id, level) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid, cave_id) DO UPDATE SET level = excluded.level")
      .Bind(1, account)
      .Bind(2, caveId)
      .Bind(3, level)
      .Run();
}

void RequireUnlocked(RouteContext& context, const std::string& account,
                     const model::WorldMapEventEntry& event) {
  if (!EventUnlocked(context, account, event)) Forbidden("The cave is not open yet");
}

void GrantRowLoot(RouteContext& context, const std::string& account, const config::CaveEntry& cave) {
  // A pack in the cave's cell gives nothing, as the game reads it.
  if (!cave.Loot.IsPack && cave.Loot.ID > 0 && cave.Loot.Count > 0)
    GrantItem(context, account, cave.Loot.ID, cave.Loot.Count);
}

Json StartCave(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t caveId = PathId(request, 0, 1, INT32_MAX);
  ObjectBody(request);
  auto cave = RequireCave(context, caveId);
  const model::WorldMapEventEntry* event = EventOf(context, caveId);
  if (event == nullptr || IsCurrencyCave(cave->Type)) NotFound("No timed cave " + std::to_string(caveId));
  if (RewardedLevel(context, call.accountUid, caveId)) Conflict("The cave is finished");
  RequireUnlocked(context, call.accountUid, *event);
  if (event->Timer() > 0 && event->Fields().GoldTimer > 0)
    SpendGold(context, call.accountUid, generic::Quad(event->Fields().GoldTimer));
  context.db
      .Prepare(
          "INSERT INTO game_cave_starts (account_uid, cave_id, started_at) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid, cave_id) DO UPDATE SET started_at = excluded.started_at")
      .Bind(1, call.accountUid)
      .Bind(2, caveId)
      .Bind(3, context.clock.UtcNow().Ticks())
      .Run();
  return Json::MakeObject();
}

void CompleteCurrencyCave(RouteContext& context, const std::string& account, const config::CaveEntry& cave,
                          std::int32_t level) {
  if (!config::CavesConfigExtensions::CanBeSpawned(cave, level))
    Refuse(400, "The cave is not offered at level " + std::to_string(level));
  if (LoadRunLevels(context, account).currentMaxLevel < level)
    Forbidden("The cave's level is not reached yet");
  if (auto rewarded = RewardedLevel(context, account, cave.ID); rewarded && *rewarded >= level)
    Conflict("The cave is finished at this level");
  if (cave.Type == WorldMapEventType::Bottles) {
    GrantRowLoot(context, account, cave);
  } else {
    using namespace model::core_math;
    const generic::Quad gold = ObstacleHP2Gold(Level2ObstacleHP(level) * BossHPMult) *
                               generic::Quad(GameData::Of(context).Global().GoldCaveCoeffitient());
    PlayerRecord player = LoadOrCreatePlayer(context, account);
    player.gold = player.gold + gold;
    SavePlayer(context, player);
    achievements::CountGoldEarned(context, account, gold);
  }
  SaveRewarded(context, account, cave.ID, level);
}

void CompleteEventedCave(RouteContext& context, const std::string& account, const config::CaveEntry& cave) {
  if (RewardedLevel(context, account, cave.ID)) Conflict("The cave is finished");
  const model::WorldMapEventEntry* event = EventOf(context, cave.ID);
  if (event == nullptr) NotFound("No event leads into the cave " + std::to_string(cave.ID));
  RequireUnlocked(context, account, *event);
  if (event->Timer() > 0) {
    // The price was taken at the start; a timed cave that was never started was never paid for.
    auto started = context.db.Prepare("DELETE FROM game_cave_starts WHERE account_uid = ? AND cave_id = ?");
    started.Bind(1, account).Bind(2, cave.ID).Run();
    if (context.db.Changes() == 0) Conflict("The timed cave was not started");
  }
  GrantRowLoot(context, account, cave);
  // Evented caves are kept at level 0.
  SaveRewarded(context, account, cave.ID, 0);
}

Json CompleteCave(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t caveId = PathId(request, 0, 1, INT32_MAX);
  Json body = ObjectBody(request);
  const auto level = static_cast<std::int32_t>(ReadCount(body, "level", 0, INT32_MAX, 0));
  // Read only to refuse malformed requests: the reward is computed here.
  ReadGold(body, "gold", false);
  auto cave = RequireCave(context, caveId);
  if (IsCurrencyCave(cave->Type))
    CompleteCurrencyCave(context, call.accountUid, *cave, level);
  else
    CompleteEventedCave(context, call.accountUid, *cave);
  // The caves' quests count the completions the server takes, not the client's own count.
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::CompleteCave, 1, caveId);
  return Json::MakeObject();
}

// The cave of level 190 was the map's event 16 until the first level pack's cave past level 35 took
// that number, and is event 30 since. A save kept before holds its unfinished progress in that cave
// (level, best level, progress; "cst_l" of "usr_data") under 16, where the game would now read it as
// the new cave's, opening that one half played and the cave the player was in afresh: it is moved, once,
// whole to the cave it was made in, which is what the player left. Whether a cave is finished is kept
// by the cave's own number, which did not change.
//
// A store may also hold saves written since the new cave took 16, by a server of that content that did
// not move saves yet. What a save records tells most of them apart: a player who never passed level
// 189 could not enter the level-190 cave, and the save keeps only unfinished caves, so progress under
// 16 is the new cave's where the level-190 cave is finished, and a save naming 30 was written since;
// those keep their 16. What is left (a player past level 189, neither cave finished, no 30) the save
// cannot tell: it is taken as kept before, which every store whose saves were made before the new cave
// holds, while a store of that content without the move was only ever a build's between the two.
constexpr std::int64_t kCaveEventBefore = 16;
constexpr std::int64_t kCaveEventNow = 30;
constexpr std::int64_t kLevel190CaveConfig = 9;
constexpr std::int64_t kLevel190CaveOpensPast = 189;
constexpr const char* kCaveEventMove = "level_190_cave_to_event_30";

// Whether a save whose "cst_l" holds progress under 16 and none under 30 can have it from the
// level-190 cave: it reached past the cave's opening and has not finished it.
bool CouldBeInTheLevel190Cave(Database& db, const std::string& account) {
  auto reached = db.Prepare("SELECT max_reached_level FROM game_progress WHERE account_uid = ?");
  reached.Bind(1, account);
  if (reached.Step() && reached.Int(0) <= kLevel190CaveOpensPast) return false;
  auto finished = db.Prepare("SELECT 1 FROM game_caves WHERE account_uid = ? AND cave_id = ?");
  finished.Bind(1, account).Bind(2, kLevel190CaveConfig);
  return !finished.Step();
}

void MoveTheLevel190CavesProgress(Database& db, const generic::DateTime&) {
  {
    auto done = db.Prepare("SELECT 1 FROM game_save_moves WHERE name = ?");
    done.Bind(1, kCaveEventMove);
    if (done.Step()) return;
  }
  std::vector<std::pair<std::string, std::string>> moved;
  {
    auto rows = db.Prepare("SELECT account_uid, snapshot FROM game_players WHERE snapshot IS NOT NULL");
    while (rows.Step()) {
      Json snapshot;
      try {
        snapshot = generic::ParseJson(rows.Text(1));
      } catch (const generic::JsonError&) {
        continue;  // a save the game cannot read either; it is left as it is
      }
      Json* user = snapshot.IsObject() ? snapshot.Find("usr_data") : nullptr;
      Json* caves = user != nullptr && user->IsObject() ? user->Find("cst_l") : nullptr;
      if (caves == nullptr || !caves->IsArray()) continue;
      Json* before = nullptr;
      bool now = false;
      for (Json& cave : caves->AsArray()) {
        const Json* id = cave.IsObject() ? cave.Find("id") : nullptr;
        if (id == nullptr || !id->IsInteger()) continue;
        if (id->AsInt() == kCaveEventBefore) before = &cave;
        if (id->AsInt() == kCaveEventNow) now = true;
      }
      // A save that already names the new number was written since.
      if (before == nullptr || now || !CouldBeInTheLevel190Cave(db, rows.Text(0))) continue;
      before->Set("id", kCaveEventNow);
      moved.emplace_back(rows.Text(0), generic::WriteJson(snapshot));
    }
  }
  for (const auto& [account, snapshot] : moved)
    db.Prepare("UPDATE game_players SET snapshot = ? WHERE account_uid = ?")
        .Bind(1, snapshot)
        .Bind(2, account)
        .Run();
  db.Prepare("INSERT INTO game_save_moves (name) VALUES (?)").Bind(1, kCaveEventMove).Run();
}

}  // namespace

Json RewardedCavesJson(RouteContext& context, const std::string& account) {
  Json caves = Json::MakeObject();
  auto rows =
      context.db.Prepare("SELECT cave_id, level FROM game_caves WHERE account_uid = ? ORDER BY cave_id");
  rows.Bind(1, account);
  while (rows.Step()) caves.Set(std::to_string(rows.Int(0)), rows.Int(1));
  return caves;
}

void InstallCaveRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_caves (account_uid TEXT NOT NULL, cave_id INTEGER NOT NULL,"
          " level INTEGER NOT NULL, PRIMARY KEY (account_uid, cave_id))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_cave_starts (account_uid TEXT NOT NULL, cave_id INTEGER NOT NULL,"
          " started_at INTEGER NOT NULL, PRIMARY KEY (account_uid, cave_id))")
      // The moves of saved progress that a change of the content's numbers needed, each done once.
      .AddSchema("CREATE TABLE IF NOT EXISTS game_save_moves (name TEXT PRIMARY KEY)")
      .Add("POST", "/api/profile/caves/(\\d+)/start", Access::Session, StartCave)
      .Add("POST", "/api/profile/caves/(\\d+)/complete", Access::Session, CompleteCave);
  routes.Table().AddMigration(MoveTheLevel190CavesProgress);
}

}  // namespace orvik::local_server::game
