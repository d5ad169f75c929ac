/*
 * Keeps the clans' science points and the members' own science state in two tables, and turns both
 * into the JSON the game reads. A member's state goes in a round: LoadMemberScience reads it, the
 * caller changes it, and SaveMemberScience writes the whole of it back; what a load corrects or
 * draws stays in memory until then. DrawSeed runs when a player has no row yet and when
 * ForgetMemberScience resets him. ScienceModifiersJson weighs the points that ClanSciences reads
 * against the science config.
 */
#include "local_server/game/clans/science_store.h"

#include <algorithm>

#include "config/science/sciences_config.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/world_random.h"
#include "model/formulas/periods.h"

namespace orvik::local_server::game::clans {

using config::ScienceEffectType;
using generic::DateTime;
using generic::Json;

namespace {

// Times are kept as ticks and the lock as 0 or 1. The primary keys are what the upserts below rely
// on to replace a row instead of adding a second.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS clan_sciences (clan_id TEXT NOT NULL, science_id INTEGER NOT NULL,
  points INTEGER NOT NULL, PRIMARY KEY (clan_id, science_id));
CREATE TABLE IF NOT EXISTS member_sciences (player_id TEXT PRIMARY KEY, points INTEGER NOT NULL,
  timer_till INTEGER NOT NULL, locked INTEGER NOT NULL, skipped INTEGER NOT NULL, skipped_at INTEGER NOT NULL,
  seed INTEGER NOT NULL, draws INTEGER NOT NULL);
)SQL";

// FNV-1a over the id's bytes: a key that stays the same on every build, unlike std::hash.
std::uint64_t TextKey(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  // The unsigned char keeps a byte above 127 from being sign-extended before the XOR, and the
  // product wraps modulo 2^64.
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

void AddScienceSchemas(RouteTable& routes) { routes.AddSchema(kSchema); }

std::map<std::int32_t, std::int64_t> ClanSciences(RouteContext& context, const std::string& clanId) {
  std::map<std::int32_t, std::int64_t> points;
  auto rows = context.db.Prepare("SELECT science_id, points FROM clan_sciences WHERE clan_id = ?");
  rows.Bind(1, clanId);
  while (rows.Step()) points[static_cast<std::int32_t>(rows.Int(0))] = rows.Int(1);
  return points;
}

// Replaces the stored total: with 40 stored, passing 10 leaves 10, so a caller who adds points
// must read the total first and pass the sum.
void SetClanSciencePoints(RouteContext& context, const std::string& clanId, std::int32_t scienceId,
                          std::int64_t points) {
  context.db
      .Prepare(
          "INSERT INTO clan_sciences (clan_id, science_id, points) VALUES (?, ?, ?)"
          " ON CONFLICT (clan_id, science_id) DO UPDATE SET points = excluded.points")
      .Bind(1, clanId)
      .Bind(2, scienceId)
      .Bind(3, points)
      .Run();
}

MemberScience LoadMemberScience(RouteContext& context, const std::string& playerId) {
  MemberScience science;
  auto row = context.db.Prepare(
      "SELECT points, timer_till, locked, skipped, skipped_at, seed, draws FROM member_sciences"
      " WHERE player_id = ?");
  row.Bind(1, playerId);
  if (row.Step()) {
    science.points = row.Int(0);
    science.timerTill = DateTime(row.Int(1));
    science.locked = row.Int(2) != 0;
    science.skipped = static_cast<std::int32_t>(row.Int(3));
    science.skippedAt = DateTime(row.Int(4));
    science.seed = static_cast<std::int32_t>(row.Int(5));
    science.draws = row.Int(6);
  } else {
    // The first seed is drawn from count 0, and the count becomes 1. Nothing is saved here, yet
    // another load before a save gives the same seed, since it starts from the same count.
    DrawSeed(context, playerId, science);
  }
  const DateTime now = context.clock.UtcNow();
  // A lock that ends exactly now is lifted too. timerTill keeps its past time, so
  // MemberScienceJson still sends it.
  if (science.locked && science.timerTill <= now) science.locked = false;
  const std::int32_t offset = realm::ServedRealms(context).home.offset;
  // Skips count by the home realm's day, not by 24 hours: one made minutes before the day turns is
  // forgotten minutes later.
  if (science.skippedAt > DateTime::MinValue() &&
      model::periods::DayOf(science.skippedAt, offset) < model::periods::DayOf(now, offset)) {
    science.skipped = 0;
    science.skippedAt = DateTime::MinValue();
  }
  return science;
}

// Overwrites every column, so the state passed in should start from LoadMemberScience; a default
// one would set the count of draws back to 0 and repeat old seeds.
void SaveMemberScience(RouteContext& context, const std::string& playerId, const MemberScience& science) {
  context.db
      .Prepare(
          "INSERT INTO member_sciences (player_id, points, timer_till, locked, skipped, skipped_at, seed, "
          "draws)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id) DO UPDATE SET points = excluded.points,"
          " timer_till = excluded.timer_till, locked = excluded.locked, skipped = excluded.skipped,"
          " skipped_at = excluded.skipped_at, seed = excluded.seed, draws = excluded.draws")
      .Bind(1, playerId)
      .Bind(2, science.points)
      .Bind(3, science.timerTill.Ticks())
      .Bind(4, science.locked ? 1 : 0)
      .Bind(5, science.skipped)
      .Bind(6, science.skippedAt.Ticks())
      .Bind(7, science.seed)
      .Bind(8, science.draws)
      .Run();
}

void ForgetMemberScience(RouteContext& context, const std::string& playerId) {
  MemberScience fresh;
  // The count is copied before the draw, which reads it. With 5 stored, the new seed comes from
  // count 5 and 6 is saved; for a player without a row, the load uses count 0 and this draw count
  // 1.
  fresh.draws = LoadMemberScience(context, playerId).draws;
  DrawSeed(context, playerId, fresh);
  SaveMemberScience(context, playerId, fresh);
}

void DrawSeed(RouteContext& context, const std::string& playerId, MemberScience& science) {
  world::WorldRandom random(
      world::KeyOf(context.settings.worldSeed,
                   {TextKey("science_seed"), TextKey(playerId), static_cast<std::uint64_t>(science.draws)}));
  science.seed = static_cast<std::int32_t>(random.Range(1, 1'000'000));
  // Moves on only after the key was made from the old count; without a save by the caller, the
  // next draw repeats this seed.
  ++science.draws;
}

Json MemberScienceJson(const MemberScience& science) {
  Json json = Json::MakeObject();
  json.Set("points", science.points);
  if (science.timerTill > DateTime::MinValue()) json.Set("timer_till", backend::TimeText(science.timerTill));
  json.Set("locked", science.locked);
  if (science.skippedAt > DateTime::MinValue()) json.Set("skipped_at", backend::TimeText(science.skippedAt));
  json.Set("skipped", science.skipped);
  return json;
}

Json ScienceModifiersJson(RouteContext& context, const std::string& clanId) {
  const config::ISciencesConfig& sciences = GameData::Of(context).Sciences();
  const auto points = ClanSciences(context, clanId);
  // Percentages add up; multipliers of gold, boss health and the duel's stats compound.
  double dps = 0, souls = 0, soulBoss = 0, bossTime = 0, survive = 0, revive = 0;
  std::int64_t critChance = 0, critDamage = 0, sciencePoints = 0, units = 0;
  double gold = 1, bossHp = 1, pvpHealth = 1, pvpDamage = 1;
  std::int32_t maxTree = 0;
  bool any = false, royalHunt = false;
  for (const auto& [id, held] : points) {
    auto entry = sciences.GetEntry(id);
    // A science has no partial effect: it counts once its points reach MaxProgress, and one that
    // the config doesn't know is passed over.
    if (!entry || held < entry->MaxProgress) continue;
    any = true;
    const double v = entry->EffectValue;
    // Two sciences of 10 give 20 for DPS, but 1.1 * 1.1 = 1.21 for gold and 0.9 * 0.9 = 0.81 for
    // boss health. The sums are sent as they are, the products as factors.
    switch (entry->EffectType) {
      case ScienceEffectType::DPSMultiplier:
        dps += v;
        break;
      case ScienceEffectType::UnlockScienceTree:
        maxTree = std::max(maxTree, static_cast<std::int32_t>(v));
        break;
      case ScienceEffectType::CritChanceMultiplier:
        // The fraction is cut off for each science before adding: two of 2.5 give 4, not 5.
        critChance += static_cast<std::int64_t>(v);
        break;
      case ScienceEffectType::CritDamageMultiplier:
        critDamage += static_cast<std::int64_t>(v);
        break;
      case ScienceEffectType::BossHPDecreaseMultiplier:
        bossHp *= 1 - v / 100;
        break;
      case ScienceEffectType::BossTimeIncrease:
        bossTime += v;
        break;
      case ScienceEffectType::SoulsIncomeMultiplier:
        souls += v;
        break;
      case ScienceEffectType::SoulBossChanceMultiplier:
        soulBoss += v;
        break;
      case ScienceEffectType::GoldIncomeMultiplier:
        gold *= 1 + v / 100;
        break;
      case ScienceEffectType::PVPHealthMultiplier:
        pvpHealth *= 1 + v / 100;
        break;
      case ScienceEffectType::PVPClickDamageMultiplier:
        pvpDamage *= 1 + v / 100;
        break;
      case ScienceEffectType::SciencePointsIncomeMultiplier:
        sciencePoints += static_cast<std::int64_t>(v);
        break;
      case ScienceEffectType::PVPHeroSurviveChance:
        survive += v;
        break;
      case ScienceEffectType::HeroReviveTimeDecrease:
        revive += v;
        break;
      case ScienceEffectType::RoyalHuntUnlock:
        royalHunt = true;
        break;
      case ScienceEffectType::UnitsCountBonus:
        units += static_cast<std::int64_t>(v);
        break;
      default:
        break;
    }
  }
  Json json = Json::MakeObject();
  // The arena is open to every clan's members, as its own routes are; no science unlocks it.
  json.Set("unlock_arena", 1);
  // With no completed science the reply holds unlock_arena alone; otherwise all the modifiers are
  // sent, those that no science touches at their neutral 0 or 1.
  if (!any) return json;
  json.Set("mod_dps", dps);
  json.Set("mod_crit_chance", critChance);
  json.Set("mod_crit_damage", critDamage);
  json.Set("mod_bosshp", bossHp);
  json.Set("mod_bosstime", bossTime);
  json.Set("mod_souls", souls);
  json.Set("mod_sboss_chance", soulBoss);
  json.Set("mod_gold", gold);
  json.Set("mod_pvph", pvpHealth);
  json.Set("mod_pvpd", pvpDamage);
  json.Set("mod_science_points", sciencePoints);
  json.Set("mod_pvp_surv", survive);
  json.Set("mod_hero_rev", revive);
  json.Set("mod_units", units);
  json.Set("unlock_royal_hunt", royalHunt ? 1 : 0);
  json.Set("max_tree_id", maxTree);
  return json;
}

}  // namespace orvik::local_server::game::clans
