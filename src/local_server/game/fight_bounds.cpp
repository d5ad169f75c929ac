#include "local_server/game/fight_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_item_entries.h"
#include "generic/text/parsing.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/formulas/core_math.h"
#include "model/formulas/hero_stats.h"

namespace orvik::local_server::game::fights {

using generic::Quad;

namespace {

struct Clock {
  std::int64_t startedAt = 0;
  double bombShare = 0;
  double tapFactor = 1;
};

std::optional<Clock> Load(RouteContext& context, const std::string& account, FightKind kind) {
  Statement read = context.db.Prepare(
      "SELECT started_at, bomb_share, tap_factor FROM fight_clocks WHERE account_uid = ? AND kind = ?");
  read.Bind(1, account).Bind(2, static_cast<std::int64_t>(kind));
  if (!read.Step()) return std::nullopt;
  Clock clock;
  clock.startedAt = read.Int(0);
  clock.bombShare = generic::try_parse::ToDouble(read.Text(1)).value_or(0);
  clock.tapFactor = generic::try_parse::ToDouble(read.Text(2)).value_or(1);
  return clock;
}

void Save(RouteContext& context, const std::string& account, FightKind kind, const Clock& clock) {
  context.db
      .Prepare(
          "INSERT INTO fight_clocks (account_uid, kind, started_at, bomb_share, tap_factor) VALUES (?, ?, ?, "
          "?, ?)"
          " ON CONFLICT (account_uid, kind) DO UPDATE SET started_at = excluded.started_at,"
          " bomb_share = excluded.bomb_share, tap_factor = excluded.tap_factor")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(kind))
      .Bind(3, clock.startedAt)
      .BindDouble(4, clock.bombShare)
      .BindDouble(5, clock.tapFactor)
      .Run();
}

}  // namespace

KnownDamage ServerKnownDamage(RouteContext& context, const std::string& account) {
  const GameData& data = GameData::Of(context);
  const config::IHeroesConfig& heroes = data.Heroes();
  model::LevelMilestones milestones(data.Global().HeroDPSMultipliers());
  KnownDamage damage{Quad::Zero, Quad(std::max(1, data.Global().DefaultClickDamage()))};
  for (const model::HeroData& hero : LoadHeroes(context, account)) {
    // Every hero counts, those out of play too: one may come back during the fight.
    if (hero.Level < 1) continue;
    const auto entry = heroes.GetHeroEntry(hero.ConfigId);
    if (entry == nullptr) continue;
    // The clicking heroes' main stat is their tap's damage, the damage heroes' their second's.
    const Quad stat = model::hero_stats::ProfileDps(heroes, *entry, milestones, hero.Level, hero.Gild,
                                                    hero.Stars, hero.Rarity);
    if (entry->Type == config::HeroType::DPS) damage.perSecond = damage.perSecond + stat;
    if (entry->Type == config::HeroType::ClickDamage) damage.perTap = damage.perTap + stat;
  }
  const double ascension = AntientBonus(context, account);
  if (std::isfinite(ascension) && ascension > 1) {
    damage.perSecond = damage.perSecond * Quad(ascension);
    damage.perTap = damage.perTap * Quad(ascension);
  }
  return damage;
}

Quad MostDamagePerSecond(const KnownDamage& damage, double tapFactor, bool heroesHurt) {
  Quad second = damage.perTap * Quad(kTapsPerSecond * std::max(1.0, tapFactor));
  if (heroesHurt) second = second + damage.perSecond;
  return second * Quad(kDamageMargin);
}

LeastOpponent LeastPvpOpponent(const config::IPVPConfig& pvp, std::int32_t level, bool inArena,
                               double hitPointsFactor) {
  const double factor = std::max(0.0, hitPointsFactor);
  LeastOpponent least;
  least.heroesHurt = false;
  // Drawn by level: the level's obstacle as a boss, by the table's factor.
  least.hitPoints = Quad(static_cast<double>(pvp.HPByLevelFactor()) * kLeastHitPointsDraw * factor) *
                    model::core_math::Level2ObstacleHP(std::max(level, 1)) * model::core_math::BossHPMult;
  // Drawn by damage, when the weights let the draw fall there: seconds of the player's expected taps.
  const auto byDamage = inArena ? pvp.ArenaHPByDamageWeight() : pvp.HPByDamageWeight();
  const auto byLevel = inArena ? pvp.ArenaHPByLevelWeight() : pvp.HPByLevelWeight();
  if (byDamage > 0 || byLevel <= 0)
    least.ownTaps = std::max(0.0, static_cast<double>(pvp.HPByDamageFactorMin())) * kDamageSeconds *
                    kLeastHitPointsDraw * factor;
  const double delay = static_cast<double>(pvp.StartingDelay());
  if (!inArena && std::isfinite(delay)) least.leadSeconds = std::max(0.0, delay) * kStartingDelayShare;
  return least;
}

double LeastWinSeconds(const KnownDamage& damage, const LeastOpponent& opponent, double bombShare,
                       double tapFactor) {
  const double left = std::clamp(1.0 - bombShare, 0.0, 1.0);
  if (left <= 0) return 0;
  const double taps = std::max(1.0, tapFactor);
  // At most this much of the opponent goes in a second.
  const Quad second = MostDamagePerSecond(damage, taps, opponent.heroesHurt);
  double seconds = std::numeric_limits<double>::infinity();
  if (second > Quad::Zero) seconds = static_cast<double>(opponent.hitPoints / second);
  if (opponent.ownTaps > 0)
    seconds = std::min(seconds, opponent.ownTaps / (kTapsPerSecond * kTapBurst * taps));
  if (!std::isfinite(seconds)) return std::numeric_limits<double>::max();
  // The taps come after the lead; what the bombs leave of the opponent still needs them.
  const double lead = std::isfinite(opponent.leadSeconds) ? std::max(0.0, opponent.leadSeconds) : 0;
  return lead + std::max(0.0, seconds) * left;
}

std::int32_t OpponentLevel(std::int32_t tableLevel, std::int64_t maxReachedLevel) {
  if (tableLevel >= 1) return tableLevel;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(maxReachedLevel, 1, 1'000'000'000));
}

void AddFightSchemas(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS fight_clocks (account_uid TEXT NOT NULL, kind INTEGER NOT NULL,"
      " started_at INTEGER NOT NULL, bomb_share REAL NOT NULL, tap_factor REAL NOT NULL,"
      " PRIMARY KEY (account_uid, kind))");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS fight_opponents (account_uid TEXT NOT NULL, kind INTEGER NOT NULL,"
      " name TEXT NOT NULL, level INTEGER NOT NULL, PRIMARY KEY (account_uid, kind))");
}

void Begin(RouteContext& context, const std::string& account, FightKind kind,
           const std::optional<FightOpponent>& opponent) {
  Clock clock;
  clock.startedAt = context.clock.UtcNow().Ticks();
  Save(context, account, kind, clock);
  if (!opponent) {
    context.db.Prepare("DELETE FROM fight_opponents WHERE account_uid = ? AND kind = ?")
        .Bind(1, account)
        .Bind(2, static_cast<std::int64_t>(kind))
        .Run();
    return;
  }
  context.db
      .Prepare(
          "INSERT INTO fight_opponents (account_uid, kind, name, level) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (account_uid, kind) DO UPDATE SET name = excluded.name, level = excluded.level")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(kind))
      .Bind(3, opponent->name)
      .Bind(4, static_cast<std::int64_t>(opponent->level))
      .Run();
}

std::optional<FightOpponent> OpponentOf(RouteContext& context, const std::string& account, FightKind kind) {
  Statement read = context.db.Prepare(
      "SELECT o.name, o.level FROM fight_opponents o JOIN fight_clocks c"
      " ON c.account_uid = o.account_uid AND c.kind = o.kind WHERE o.account_uid = ? AND o.kind = ?");
  read.Bind(1, account).Bind(2, static_cast<std::int64_t>(kind));
  if (!read.Step()) return std::nullopt;
  return FightOpponent{read.Text(0), static_cast<std::int32_t>(read.Int(1))};
}

std::optional<generic::DateTime> StartOf(RouteContext& context, const std::string& account, FightKind kind) {
  const std::optional<Clock> clock = Load(context, account, kind);
  if (!clock) return std::nullopt;
  return generic::DateTime(clock->startedAt);
}

void End(RouteContext& context, const std::string& account, FightKind kind) {
  for (const char* sql : {"DELETE FROM fight_clocks WHERE account_uid = ? AND kind = ?",
                          "DELETE FROM fight_opponents WHERE account_uid = ? AND kind = ?"})
    context.db.Prepare(sql).Bind(1, account).Bind(2, static_cast<std::int64_t>(kind)).Run();
}

void NoteExpendable(RouteContext& context, const std::string& account,
                    const config::PVPExpendableEntry& entry) {
  for (FightKind kind : {FightKind::PvpRun, FightKind::Arena, FightKind::RatingBoss}) {
    std::optional<Clock> clock = Load(context, account, kind);
    if (!clock) continue;
    const double value = std::isfinite(entry.EffectValue) ? std::max(0.0, entry.EffectValue) : 0;
    if (entry.EffectType == config::PVPExpendableType::Bomb)
      clock->bombShare = std::min(1.0, clock->bombShare + value);
    if (entry.EffectType == config::PVPExpendableType::DPCMultiplier)
      clock->tapFactor = std::min(1e300, clock->tapFactor * std::max(1.0, value));
    Save(context, account, kind, *clock);
  }
}

void RequireWinnable(RouteContext& context, const std::string& account, FightKind kind,
                     const LeastOpponent& opponent) {
  const std::optional<Clock> clock = Load(context, account, kind);
  if (!clock) Refuse(409, "No such fight runs");
  const double ran = (context.clock.UtcNow() - generic::DateTime(clock->startedAt)).TotalSeconds();
  const double least =
      LeastWinSeconds(ServerKnownDamage(context, account), opponent, clock->bombShare, clock->tapFactor);
  if (!(ran >= least)) Refuse(409, "The fight has not run long enough to be won");
}

}  // namespace orvik::local_server::game::fights
