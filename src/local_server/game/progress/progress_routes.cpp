// The clicker's progress reports: the gold, souls, levels, level packs and gild points farmed
// since the last report. The server owns these, so a report adds to what it holds, and only as much of
// it as the game's rules let one report carry (`model/formulas/progress_bounds.h`): a report beyond
// them is refused whole with 409, which the client answers as it answers every refused sync, by
// starting the game again from the server's save.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/constants/global_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/loot/loot_config.h"
#include "generic/numbers/quad.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/caves/cave_events.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/progress/play_clock.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/formulas/progress_bounds.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::local_server::game {

using generic::Json;
using generic::Quad;
namespace bounds = model::progress_bounds;

namespace {

// More than the client ever puts in one report (it sends after 100 kills or 12 levels).
constexpr std::int64_t kMaxLevel = 1'000'000;
constexpr std::size_t kMaxPackNumbers = 512;
// The most kills the client stores for the maximum level, minus one.
constexpr std::int64_t kMaxStoredMob = 9;
// Reports further apart than this tell nothing of the pace: the player was away or idle between them.
constexpr double kPaceWindowSeconds = 120;

std::int64_t Count(const Json& body, std::string_view key, bool required, std::int64_t limit) {
  const Json* value = body.Find(key);
  if (value == nullptr) {
    if (required) throw RouteError{400, "The report has no " + std::string(key), "bad_request"};
    return 0;
  }
  const std::int64_t* number = value->IfInt();
  std::uint64_t unsignedValue = value->IfUInt() ? *value->IfUInt() : 0;
  if (number == nullptr &&
      (value->IfUInt() == nullptr || unsignedValue > static_cast<std::uint64_t>(limit))) {
    throw RouteError{400, "The report's " + std::string(key) + " is not a count", "bad_request"};
  }
  std::int64_t count = number ? *number : static_cast<std::int64_t>(unsignedValue);
  // -1 is the client's "no level yet"; anything lower, or beyond reason, is not a report it makes.
  if (count < -1 || count > limit) {
    throw RouteError{400, "The report's " + std::string(key) + " is out of range", "bad_request"};
  }
  return count;
}

Quad Gold(const Json& body, std::string_view key) {
  const Json* value = body.Find(key);
  if (value == nullptr) return Quad::Zero;
  if (!value->IsObject())
    throw RouteError{400, "The report's " + std::string(key) + " is not gold", "bad_request"};
  Quad gold = Quad::NaN;
  try {
    gold = RequestQuad(*value);
  } catch (const std::exception&) {
    throw RouteError{400, "The report's " + std::string(key) + " is not gold", "bad_request"};
  }
  // Zero is none of the finite values: a batch of no gold (a new level, or only touches) sends it.
  if (gold == Quad::Zero) return gold;
  if (!gold.IsFinite() || gold.IsNegativeFinite()) {
    throw RouteError{400, "The report's " + std::string(key) + " is not gold", "bad_request"};
  }
  return gold;
}

// Moves the run on to where the report leaves it: the level of its last kill is the one being played;
// a later level than the run's maximum becomes the maximum, with no kills stored yet; the kills on the
// maximum level are counted from the kill index of the report's first kill when the report stays on one
// level, and from the level's start otherwise (the client sends its batch before every level switch).
// A report that reaches further than the highest level reached plus its own levels is no play the
// client makes: its levels are ignored, and the rest of it is kept as before.
void AdvanceRun(RouteContext& context, const std::string& account, std::int64_t reachedBefore,
                std::int64_t begin, std::int64_t startMob, std::int64_t end, std::int64_t endKills) {
  if (begin < 1 || end < 1) return;
  RunLevels run = LoadRunLevels(context, account);
  if (end > std::max(reachedBefore, run.currentMaxLevel) + (end - begin) + 1) return;
  if (end > run.currentMaxLevel) {
    run.currentMaxLevel = end;
    run.currentProgress = -1;
  }
  if (end == run.currentMaxLevel && endKills > 0) {
    std::int64_t last = (begin == end ? startMob : 0) + endKills - 1;
    run.currentProgress = std::clamp(std::max(run.currentProgress, last), std::int64_t{-1}, kMaxStoredMob);
  }
  run.currentLevel = end;
  SaveRunLevels(context, account, run);
}

[[noreturn]] void Beyond(const std::string& what) {
  throw RouteError{409, "The report claims " + what + " beyond what its play could give", "beyond_rules"};
}

// A loot type that is bought for money, which no play ever gives.
bool Paid(config::LootType type) {
  return type == config::LootType::Doubloon || type == config::LootType::InappTicket;
}

// The most of each loot id that the rewards of the levels from `from` (exclusive) to `to` can give: a new
// highest level L brings the reward of level L - 1.
std::map<std::int32_t, std::int64_t> RewardsOfNewLevels(const RouteContext& context, std::int64_t from,
                                                        std::int64_t to) {
  std::map<std::int32_t, std::int64_t> most;
  const GameData& data = GameData::Of(context);
  for (std::int64_t level = from + 1; level <= to; ++level) {
    auto reward = data.LevelRewards().GetLevelReward(static_cast<std::int32_t>(level - 1));
    if (!reward) continue;
    for (const auto& [id, amount] : bounds::MaxPackLoot(data.Loot(), reward->PackFormats())) {
      std::int64_t& total = most[id];
      total = amount > std::numeric_limits<std::int64_t>::max() - total
                  ? std::numeric_limits<std::int64_t>::max()
                  : total + amount;
    }
  }
  return most;
}

bool NewLevelsGiveGildPoint(const RouteContext& context, std::int64_t from, std::int64_t to) {
  const auto& global = GameData::Of(context).Global();
  for (std::int64_t level = from + 1; level <= to; ++level) {
    if (global.LevelHasGildPointReward(static_cast<std::int32_t>(level - 1))) return true;
  }
  return false;
}

// What one report may carry, checked against the server's own highest level before anything is kept:
// kills, levels, gold, souls, loot drops, the gild point and the level packs (see `progress_bounds`).
struct Claim {
  bool mainClicker = true;
  std::int64_t entry = 0;  // a custom game's world-map event
  std::int64_t begin = 0;
  std::int64_t end = 0;
  std::int64_t mobs = 0;
  std::int64_t bosses = 0;
  std::int64_t looted = 0;
  std::int64_t souls = 0;
  bool gild = false;
  Quad gold = Quad::Zero;       // of kills
  Quad touchGold = Quad::Zero;  // of the gold-per-click ability's touches
  const std::vector<std::pair<std::int64_t, std::int64_t>>* packs = nullptr;
};

// What the player holds that a report's gold and souls are paid by.
struct Bonuses {
  double gold = 1;
  double souls = 1;
};

// The level whose kills a main clicker's report is paid at: its end, but no further than the levels the
// player could reach from its stored highest level.
std::int32_t PaidLevel(std::int64_t end, std::int64_t storedMax, std::int64_t kills) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(end, 1, storedMax + bounds::MaxLevelsInReport(kills)));
}

// Where a report's kills and touches were paid: the level and its map.
struct PaidAt {
  std::int32_t level = 1;
  bounds::LevelMap map;
  bool killGold = true;   // whether a kill there pays gold
  bool touchGold = true;  // whether the gold-per-click ability pays there
};

// A custom game is played on a world-map event of the server's content, open to the player, within its
// levels, and pays as its map makes its monsters: a currency cave (gold, bottles) as a boss of the level
// it is offered at, at most the run's highest level and so the highest reached, and no gold of kills,
// which its reward pays instead; an infinity cave no gold at all; and none of them souls. The main
// clicker pays at `PaidLevel`.
PaidAt PaidPlace(RouteContext& context, const std::string& account, const Claim& claim,
                 std::int64_t storedMax) {
  const std::int64_t kills = claim.mobs + claim.bosses;
  if (claim.mainClicker) return PaidAt{.level = PaidLevel(claim.end, storedMax, kills)};
  const model::WorldMapEventEntry* event = WorldMapEvent(context, claim.entry);
  if (event == nullptr) Beyond("a custom game of no event " + std::to_string(claim.entry));
  if (!EventUnlocked(context, account, *event))
    Beyond("a custom game of the closed event " + std::to_string(claim.entry));
  if (claim.souls > 0) Beyond(std::to_string(claim.souls) + " souls of a custom game");
  using config::WorldMapEventType;
  const WorldMapEventType type = event->Type();
  if (type == WorldMapEventType::Gold || type == WorldMapEventType::Bottles) {
    if (claim.end > 1) Beyond("level " + std::to_string(claim.end) + " of a currency cave");
    return PaidAt{.level = static_cast<std::int32_t>(std::clamp<std::int64_t>(storedMax, 1, kMaxLevel)),
                  .killGold = false};
  }
  const std::int64_t levels = event->MaxLevels();
  if (levels >= 1 && claim.end > levels)
    Beyond("level " + std::to_string(claim.end) + " of a custom game of " + std::to_string(levels));
  return PaidAt{.level = static_cast<std::int32_t>(std::clamp<std::int64_t>(claim.end, 1, kMaxLevel)),
                .map = bounds::MapOf(event->Fields()),
                .killGold = type != WorldMapEventType::Infinity,
                .touchGold = type != WorldMapEventType::Infinity};
}

// When the touches of a report's batch began at the earliest: the client cuts its batch as it sends the
// one before, so they came after the last report the server took, less the way that report had
// (`fights::kReportSeconds`); in the first report of a session, after the session's start, as the client
// drops its batch when it starts the game again. None when the server knows neither.
std::optional<generic::DateTime> BatchBegunAfter(RouteContext& context, const GameCall& call,
                                                 const PlayerActivity& activity) {
  const auto way = generic::TimeSpan::FromSeconds(fights::kReportSeconds);
  if (activity.lastReport) return *activity.lastReport - way;
  auto read =
      context.db.Prepare("SELECT started_at FROM game_sessions WHERE session_id = ? AND account_uid = ?");
  read.Bind(1, call.sessionId).Bind(2, call.accountUid);
  if (!read.Step()) return std::nullopt;
  return generic::DateTime(read.Int(0)) - way;
}

// A touch pays gold only while the gold-per-click ability runs: the server must have taken its activation,
// and the ability must have run since the report's batch began, or the report come at most a batch's
// minute after the ability's end and the requests' way (`fights::kReportSeconds`) after that. A batch
// held by a paused or sleeping game arrives at any time after the touches it holds, but an activation
// pays at most that one report after its window: the next batch begins after the report it sent.
bool GoldPerClickRan(RouteContext& context, const std::string& account,
                     const std::optional<generic::DateTime>& batchBegun) {
  const auto end = fights::AbilityRunEnd(context, account, config::AbilityType::GoldPerClick);
  if (!end) return false;
  if (batchBegun && *end >= *batchBegun) return true;
  return context.clock.UtcNow() <=
         *end + generic::TimeSpan::FromSeconds(bounds::MaxBatchSeconds + fights::kReportSeconds);
}

PaidAt CheckClaim(RouteContext& context, const std::string& account, const Claim& claim,
                  std::int64_t storedMax, const Bonuses& bonuses,
                  const std::optional<generic::DateTime>& batchBegun) {
  const std::int64_t kills = claim.mobs + claim.bosses;
  if (kills > bounds::MaxKillsInReport) Beyond(std::to_string(kills) + " kills");
  // The client's batch begins at its first kill's level: kills of no level are no batch it sends.
  if (kills > 0 && claim.begin < 1) Beyond(std::to_string(kills) + " kills of no level");
  // Loot drops only from a monster's kill.
  if (claim.looted > claim.mobs) Beyond(std::to_string(claim.looted) + " loot drops");
  const std::int64_t levels = bounds::MaxLevelsInReport(kills);
  std::int64_t newLevelsTo = storedMax;
  if (claim.mainClicker && claim.end >= 1) {
    // Levels advance from the stored highest level, a kill a level at least.
    if (claim.end > storedMax && (claim.end - storedMax > levels || claim.begin > storedMax + 1))
      Beyond("level " + std::to_string(claim.end));
    if (claim.begin >= 1 && claim.end - claim.begin > levels)
      Beyond(std::to_string(claim.end - claim.begin) + " levels");
    newLevelsTo = std::max(storedMax, claim.end);
  }
  const PaidAt paid = PaidPlace(context, account, claim, storedMax);
  if (claim.gold > Quad::Zero && !paid.killGold) Beyond("gold of kills where kills pay none");
  if (claim.gold > Quad(static_cast<double>(kills)) * bounds::MaxKillGold(paid.level, bonuses.gold, paid.map))
    Beyond("gold");
  if (claim.touchGold > Quad::Zero && (!paid.touchGold || !GoldPerClickRan(context, account, batchBegun)))
    Beyond("touch gold of no gold-per-click ability running");
  if (claim.touchGold > Quad(static_cast<double>(bounds::MaxTouchesInReport)) *
                            bounds::MaxTouchGold(paid.level, bonuses.gold, paid.map))
    Beyond("touch gold");
  if (claim.souls > bounds::MaxReportSouls(paid.level, kills, bonuses.souls))
    Beyond(std::to_string(claim.souls) + " souls");
  if (claim.gild && !NewLevelsGiveGildPoint(context, storedMax, newLevelsTo)) Beyond("a gild point");
  if (claim.packs == nullptr || claim.packs->empty()) return paid;
  std::map<std::int32_t, std::int64_t> claimed;
  for (const auto& [id, amount] : *claim.packs) {
    if (id > std::numeric_limits<std::int32_t>::max()) Beyond("loot " + std::to_string(id));
    std::int64_t& total = claimed[static_cast<std::int32_t>(id)];
    total = amount > std::numeric_limits<std::int64_t>::max() - total
                ? std::numeric_limits<std::int64_t>::max()
                : total + amount;
  }
  const auto most = RewardsOfNewLevels(context, storedMax, newLevelsTo);
  const auto& loot = GameData::Of(context).Loot();
  for (const auto& [id, amount] : claimed) {
    auto entry = loot[id];
    auto allowed = most.find(id);
    if (!entry || Paid(entry->Type()) || allowed == most.end() || amount > allowed->second)
      Beyond(std::to_string(amount) + " of loot " + std::to_string(id));
  }
  return paid;
}

Json ReportProgress(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = request.JsonBody();
  if (!body.IsObject()) throw RouteError{400, "The report is not an object", "bad_request"};
  std::int64_t begin = Count(body, "begin", true, kMaxLevel);
  std::int64_t end = Count(body, "end", true, kMaxLevel);
  std::int64_t startMob = Count(body, "begp", true, kMaxLevel);
  std::int64_t endKills = Count(body, "endp", true, kMaxLevel);
  std::int64_t mobs = Count(body, "mobs", true, kMaxLevel);
  std::int64_t bosses = Count(body, "bosses", true, kMaxLevel);
  if (mobs < 0 || bosses < 0) throw RouteError{400, "The report's kills are out of range", "bad_request"};
  if (begin >= 0 && end < begin) throw RouteError{400, "The report ends before it begins", "bad_request"};
  const Quad killGold = Gold(body, "gold");
  const Quad touchGold = Gold(body, "tgold");
  Quad gold = killGold + touchGold;
  std::int64_t souls = Count(body, "souls", false, std::numeric_limits<std::int64_t>::max());
  if (souls < 0) throw RouteError{400, "The report's souls are out of range", "bad_request"};
  bool gild = Count(body, "gild", false, 1) == 1;
  std::int64_t looted = Count(body, "loot", false, kMaxLevel);
  // Only the main clicker's reports carry no entry or entry 0; the others are a custom game's levels.
  const Json* entry = body.Find("eid");
  // The client writes a custom game's entry as its number; anything else is no report it makes.
  if (entry != nullptr && entry->IfInt() == nullptr)
    throw RouteError{400, "The report's eid is not an entry", "bad_request"};
  bool mainClicker = entry == nullptr || *entry->IfInt() == 0;
  if (looted < 0) throw RouteError{400, "The report's loot is out of range", "bad_request"};

  std::vector<std::pair<std::int64_t, std::int64_t>> packs;
  if (const Json* list = body.Find("packs")) {
    if (!list->IsArray() || list->Size() % 2 != 0 || list->Size() > kMaxPackNumbers) {
      throw RouteError{400, "The report's packs are not pairs", "bad_request"};
    }
    for (std::size_t i = 0; i < list->Size(); i += 2) {
      const std::int64_t* id = (*list)[i].IfInt();
      const std::int64_t* amount = (*list)[i + 1].IfInt();
      if (id == nullptr || amount == nullptr || *id < 0 || *amount < 0) {
        throw RouteError{400, "The report's packs are not pairs", "bad_request"};
      }
      packs.emplace_back(*id, *amount);
    }
  }

  PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  // The game rolls a kill's drop only in the main clicker, and only where the session's seed makes it
  // drop: a custom game's kills drop nothing.
  if (looted > 0 && !mainClicker) Beyond(std::to_string(looted) + " loot drops of a custom game");
  if (looted > 0) {
    const config::IGlobalConfig& global = GameData::Of(context).Global();
    const bounds::DropRules rules{.chance = global.MonsterLootChance(),
                                  .mobsPerLevel = global.MobsForNextLevel(),
                                  .levelsPerBoss = global.LevelsPerBoss()};
    if (looted > bounds::MostDrops(player.seed, begin, end, rules))
      Beyond(std::to_string(looted) + " loot drops that the seed does not roll");
  }
  const Bonuses bonuses{.gold = fights::KnownGoldBonus(context, call.accountUid),
                        .souls = fights::KnownSoulBonus(context, call.accountUid)};
  const PaidAt paid = CheckClaim(context, call.accountUid,
                                 Claim{.mainClicker = mainClicker,
                                       .entry = entry == nullptr ? 0 : *entry->IfInt(),
                                       .begin = begin,
                                       .end = end,
                                       .mobs = mobs,
                                       .bosses = bosses,
                                       .looted = looted,
                                       .souls = souls,
                                       .gild = gild,
                                       .gold = killGold,
                                       .touchGold = touchGold,
                                       .packs = &packs},
                                 player.maxReachedLevel, bonuses,
                                 BatchBegunAfter(context, call, LoadActivity(context, call.accountUid)));
  // Every report's kills and touches take their time of the player's play: the main clicker's kills the
  // hit points of their levels as well, and a new highest level a kill at least, though the kill that
  // finished it may have come in an earlier report; a custom game's kills the hit points its map gives
  // their levels (a currency cave's, whose level the client sets at the cave's own, their count alone);
  // the touches as many as their gold takes at the most a touch pays.
  const std::int64_t kills = mobs + bosses;
  const std::int64_t charged =
      mainClicker ? std::max(kills, std::max<std::int64_t>(0, end - player.maxReachedLevel)) : kills;
  Quad hitPoints = Quad::Zero;
  if (mainClicker) {
    hitPoints = bounds::LeastReportHitPoints(begin, end, charged);
  } else if (const model::WorldMapEventEntry* event = WorldMapEvent(context, *entry->IfInt());
             event != nullptr && event->Type() != config::WorldMapEventType::Gold &&
             event->Type() != config::WorldMapEventType::Bottles) {
    hitPoints = bounds::LeastMapHitPoints(event->Fields(), begin, end, charged);
  }
  SpendPlayTime(context, player, hitPoints, charged,
                bounds::LeastTouches(touchGold, paid.level, bonuses.gold, paid.map));

  // The pace of kills between two reports close together says how fast the player farms, which is
  // what the gold of the time away is reckoned from.
  PlayerActivity activity = LoadActivity(context, call.accountUid);
  generic::DateTime now = context.clock.UtcNow();
  if (activity.lastReport && mobs + bosses > 0) {
    double elapsed = (now - *activity.lastReport).TotalSeconds();
    if (elapsed > 0 && elapsed <= kPaceWindowSeconds)
      activity.secondsPerKill = elapsed / static_cast<double>(mobs + bosses);
  }
  activity.lastReport = now;
  activity.lastSeen = now;
  SaveActivity(context, call.accountUid, activity);

  // The levels the report plays through count for a weekly rating of completed levels; a report that
  // begins beyond the next level after the highest reached is no play the client makes.
  if (mainClicker && begin >= 1 && end > begin && begin <= player.maxReachedLevel + 1)
    ratings::AddRatingPoints(context, call.accountUid, config::RatingStatType::CompletedLevels, end - begin);
  if (mainClicker)
    AdvanceRun(context, call.accountUid, player.maxReachedLevel, begin, startMob, end, endKills);
  player.gold = player.gold + gold;
  // Only the main clicker's levels are the player's highest: a custom game's are its map's own.
  if (mainClicker && end > player.maxReachedLevel) player.maxReachedLevel = end;
  SavePlayer(context, player);
  // Souls and gild points are kept under their loot ids, so that the session's items hand them back.
  if (souls > 0) GrantItem(context, call.accountUid, UniqueLootId(context, config::LootType::Soul), souls);
  if (gild) GrantItem(context, call.accountUid, UniqueLootId(context, config::LootType::GildPointHidden), 1);
  if (looted > 0) AddPendingDrops(context, call.accountUid, looted);
  for (const auto& [id, amount] : packs)
    GrantItem(context, call.accountUid, static_cast<std::int32_t>(id), amount);
  // The achievements' statistics follow the gold, the levels and the kills; their rewards come back
  // with every report, so that a tier reached here reaches the damage at once.
  using config::AchievementType;
  achievements::CountGoldEarned(context, call.accountUid, gold);
  achievements::RaiseStat(context, call.accountUid, static_cast<std::int32_t>(AchievementType::MaxLevel),
                          Quad(player.maxReachedLevel));
  achievements::AddToStat(context, call.accountUid, AchievementType::MobsKilled, Quad(mobs));
  achievements::AddToStat(context, call.accountUid, AchievementType::BossesKilled, Quad(bosses));
  Json reply = Json::MakeObject();
  reply.Set("modifiers",
            achievements::ModifiersJson(context, call.accountUid, AntientBonus(context, call.accountUid)));
  // The kills advance the quests that count them; the reply brings the quests that moved.
  pvp::NoteKills(context, call.accountUid, mobs + bosses);
  if (mobs + bosses > 0) {
    quests::AdvanceQuests(
        context, call.accountUid,
        {{config::QuestType::KillMonsters, mobs, 0}, {config::QuestType::KillBosses, bosses, 0}});
    reply.Set("quests", quests::QuestsJson(context, call.accountUid));
  }
  return reply;
}

}  // namespace

void InstallProgressRoutes(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS game_play_clock (account_uid TEXT PRIMARY KEY,"
      " played_until INTEGER NOT NULL, started_at INTEGER)");
  routes.Table().AddMigration(AddPlayClockStart);
  routes.Add("PUT", "/api/clicker/progress", Access::Session, ReportProgress);
}

}  // namespace orvik::local_server::game
