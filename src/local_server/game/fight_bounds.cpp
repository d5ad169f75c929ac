#include "local_server/game/fight_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "generic/text/parsing.h"
#include "generic/time/clock.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/pvp/pvp_items.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/clan_members.h"
#include "model/artifacts/artifact_data.h"
#include "model/formulas/core_math.h"
#include "model/formulas/hero_stats.h"

namespace orvik::local_server::game::fights {

using generic::Json;
using generic::Quad;

std::optional<generic::DateTime> AbilityRunEnd(RouteContext& context, const std::string& account,
                                               config::AbilityType type) {
  const GameData& data = GameData::Of(context);
  const auto entry = data.Abilities().GetEntry(type);
  const auto activated = AbilityActivatedAt(context, account, static_cast<std::int32_t>(type));
  if (entry == nullptr || !entry->IsEnabled || !activated) return std::nullopt;
  double seconds = std::max(0.0, static_cast<double>(entry->Duration));
  for (const model::ArtifactData& artifact : OwnedArtifacts(context, account)) {
    const auto owned = data.Artifacts().GetArtifactEntry(artifact.ID);
    if (owned != nullptr && owned->EffectType == config::ArtifactEffectType::AbilityDurationIncrease &&
        owned->AbilityType == type && std::isfinite(owned->EffectValue))
      seconds += std::clamp(owned->EffectValue * artifact.Level, 0.0, 1e9);
  }
  return *activated + generic::TimeSpan::FromSeconds(seconds);
}

namespace {

struct Clock {
  std::int64_t startedAt = 0;
  double bombShare = 0;
  double tapFactor = 1;
  // The seconds the add-time expendables used in the fight gave its clock.
  double addedSeconds = 0;
};

std::optional<Clock> Load(RouteContext& context, const std::string& account, FightKind kind) {
  Statement read = context.db.Prepare(
      "SELECT started_at, bomb_share, tap_factor, added_seconds FROM fight_clocks WHERE account_uid = ? AND"
      " kind = ?");
  read.Bind(1, account).Bind(2, static_cast<std::int64_t>(kind));
  if (!read.Step()) return std::nullopt;
  Clock clock;
  clock.startedAt = read.Int(0);
  clock.bombShare = generic::try_parse::ToDouble(read.Text(1)).value_or(0);
  clock.tapFactor = generic::try_parse::ToDouble(read.Text(2)).value_or(1);
  clock.addedSeconds = generic::try_parse::ToDouble(read.Text(3)).value_or(0);
  return clock;
}

void Save(RouteContext& context, const std::string& account, FightKind kind, const Clock& clock) {
  context.db
      .Prepare(
          "INSERT INTO fight_clocks (account_uid, kind, started_at, bomb_share, tap_factor, added_seconds)"
          " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account_uid, kind) DO UPDATE SET"
          " started_at = excluded.started_at, bomb_share = excluded.bomb_share,"
          " tap_factor = excluded.tap_factor, added_seconds = excluded.added_seconds")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(kind))
      .Bind(3, clock.startedAt)
      .BindDouble(4, clock.bombShare)
      .BindDouble(5, clock.tapFactor)
      .BindDouble(6, clock.addedSeconds)
      .Run();
}

// A store from before the fights' clocks kept the seconds the add-time expendables gave them: its
// running fights were given none.
void AddFightClockSeconds(Database& db, const generic::DateTime&) {
  {
    Statement column =
        db.Prepare("SELECT 1 FROM pragma_table_info('fight_clocks') WHERE name = 'added_seconds'");
    if (column.Step()) return;
  }
  db.Exec("ALTER TABLE fight_clocks ADD COLUMN added_seconds REAL NOT NULL DEFAULT 0");
}

// A factor of the tables or the store, never below one, nor past a figure that keeps the products finite.
double Factor(double value) { return std::isfinite(value) ? std::clamp(value, 1.0, 1e12) : 1; }

double AbilityFactor(const config::IActiveAbilitiesConfig& abilities, config::AbilityType type) {
  const auto entry = abilities.GetEntry(type);
  return entry != nullptr && entry->IsEnabled ? Factor(entry->EffectValue) : 1;
}

bool Doubles(const config::IActiveAbilitiesConfig& abilities) {
  const auto doubler = abilities.GetEntry(config::AbilityType::DoubleEffect);
  return doubler != nullptr && doubler->IsEnabled;
}

// The abilities that raise a tap beyond the clean stats: the click damage ability, and the damage
// ability, whose damage the conversions turn into taps.
constexpr config::AbilityType kTapAbilities[] = {config::AbilityType::ClickDamageIncrease,
                                                 config::AbilityType::DPSIncrease};

// T when every one of them runs, one doubled: what the autocast expendable may start at once.
double EveryAbilityTap(const config::IActiveAbilitiesConfig& abilities) {
  double tap = Doubles(abilities) ? 2 : 1;
  for (config::AbilityType type : kTapAbilities) tap *= AbilityFactor(abilities, type);
  return tap;
}

// T of one fight: those of them that the player activated by hand late enough to run into it, as the
// server recorded the activations (the default queue brings them before the fight's finish), each for
// its table's duration, the stored artifacts' extra seconds and `kReportSeconds` for the requests'
// way; doubled when the doubling ability was ever used, whose doubling waits for the next activation.
double FightAbilitiesTap(RouteContext& context, const std::string& account, generic::DateTime fightStart) {
  const GameData& data = GameData::Of(context);
  double tap = 1;
  bool any = false;
  for (config::AbilityType type : kTapAbilities) {
    const auto end = AbilityRunEnd(context, account, type);
    if (!end || *end + generic::TimeSpan::FromSeconds(kReportSeconds) < fightStart) continue;
    tap *= AbilityFactor(data.Abilities(), type);
    any = true;
  }
  const auto doubled =
      AbilityActivatedAt(context, account, static_cast<std::int32_t>(config::AbilityType::DoubleEffect));
  if (any && doubled && Doubles(data.Abilities())) tap *= 2;
  return tap;
}

// Calls `take` with the value of every enabled ability of `type` that the player's stored heroes have
// unlocked at their levels.
template <class Take>
void ForEachUnlockedAbility(RouteContext& context, const std::string& account, config::HeroAbilityType type,
                            Take take) {
  const GameData& data = GameData::Of(context);
  for (const model::HeroData& hero : LoadHeroes(context, account)) {
    const auto entry = data.Heroes().GetHeroEntry(hero.ConfigId);
    if (entry == nullptr || hero.Level < 1) continue;
    for (const auto& [unlock, abilities] : entry->Abilities) {
      if (unlock > hero.Level) continue;
      for (const auto& ability : abilities)
        if (ability != nullptr && ability->IsEnabled && ability->AbilityType == type)
          take(ability->EffectValue);
    }
  }
}

// The effects of the player's stored artifacts, PvP items and heroes' abilities, and of its clan's
// sciences, on its damage, at the game's formulas (an artifact's multiplier is one and its value times
// its level, the exclusive damage one its value times its level alone).
struct StoredEffects {
  double crit = 1;        // M, the crit multiplier
  double pvp = 1;         // P, the PvP multiplier
  double idle = 1;        // the idle artifacts' damage multiplier, at the top of its diminishing sum
  double tap = 1;         // the click damage multipliers
  double tapAdded = 0;    // the click damage added
  double conversion = 0;  // the share of the second that the conversions add to a tap
  double second = 1;      // the second's multipliers
};

StoredEffects Effects(RouteContext& context, const std::string& account) {
  const GameData& data = GameData::Of(context);
  StoredEffects effects;
  double critAdded = 1;
  ForEachUnlockedAbility(context, account, config::HeroAbilityType::CritMultiplierIncrease,
                         [&](double value) {
                           if (std::isfinite(value) && value > 0)
                             critAdded = std::min(1e12, critAdded + value);
                         });
  using Effect = config::ArtifactEffectType;
  for (const model::ArtifactData& artifact : OwnedArtifacts(context, account)) {
    const auto entry = data.Artifacts().GetArtifactEntry(artifact.ID);
    if (entry == nullptr || artifact.Level < 1 || !std::isfinite(entry->EffectValue)) continue;
    const double times = entry->EffectValue * artifact.Level;
    switch (entry->EffectType) {
      case Effect::CritMultiplierIncrease:
        effects.crit *= Factor(times + 1);
        break;
      case Effect::PVPDamageMultiplierIncrease:
        effects.pvp *= Factor(times + 1);
        break;
      case Effect::DPSBonusWhileIdle:
        effects.idle *= Factor(times + 1);
        break;
      case Effect::ClickDamageMultiplier:
        effects.tap *= Factor(times + 1);
        break;
      case Effect::ClickDamageAdditive:
        effects.tapAdded += std::clamp(std::trunc(entry->EffectValue) * artifact.Level, 0.0, 1e12);
        break;
      case Effect::DPSToDPCConversion:
        effects.conversion += std::clamp(times, 0.0, 1e12);
        break;
      case Effect::ExclusiveDPSMultiplier:
        effects.second *= Factor(times);
        break;
      default:
        break;
    }
  }
  const Json items = pvp::ItemLevelsJson(context, account);
  for (const auto& item : data.PVPItems().Items()) {
    if (item == nullptr || item->IsHidden || !item->IsEnabled) continue;
    const std::int64_t* level = items[std::to_string(item->ID)].IfInt();
    if (level == nullptr || *level < 1) continue;
    const double grown = Factor(1 + static_cast<double>(*level) * item->BonusValue);
    if (item->BonusType == config::PVPItemBonusType::PVPMultiplier) effects.pvp *= grown;
    if (item->BonusType == config::PVPItemBonusType::ClickDamageMultiplier) effects.tap *= grown;
    for (const auto& [unlock, ability] : item->Abilities) {
      if (ability == nullptr || *level < unlock) continue;
      if (ability->BonusType == config::PVPItemAbilityBonusType::PVPMultiplier)
        effects.pvp *= Factor(ability->BonusValue);
      if (ability->BonusType == config::PVPItemAbilityBonusType::ClickDamageMultiplier)
        effects.tap *= Factor(ability->BonusValue);
    }
  }
  if (const auto membership = world::MembershipOf(context, account)) {
    const Json science = clans::ScienceModifiersJson(context, membership->clanId);
    if (const double* damage = science["mod_pvpd"].IfDouble()) effects.pvp *= Factor(*damage);
    if (const std::int64_t* percent = science["mod_crit_damage"].IfInt())
      effects.crit *= Factor(1 + static_cast<double>(*percent) / 100);
  }
  effects.crit = std::min(1e12, effects.crit * critAdded);
  for (double* factor : {&effects.pvp, &effects.idle, &effects.tap, &effects.second})
    *factor = std::min(1e12, *factor);
  return effects;
}

}  // namespace

TapBurst MostTapBurst(RouteContext& context, const std::string& account, generic::DateTime fightStart) {
  const StoredEffects effects = Effects(context, account);
  TapBurst burst;
  burst.perTap =
      FightAbilitiesTap(context, account, fightStart) * std::max(effects.crit, effects.pvp) * kTapBurstMargin;
  burst.firstTap = effects.idle;
  return burst;
}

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
  // The stored effects raise both, the tap as if each one crit (the crit chance artifacts make it sure)
  // and as a versus tap, in the PvP multiplier; the heroes' second as when idle.
  const StoredEffects effects = Effects(context, account);
  damage.perSecond = damage.perSecond * Quad(effects.second * effects.idle);
  damage.perTap = (damage.perTap + Quad(effects.tapAdded) + damage.perSecond * Quad(effects.conversion)) *
                  Quad(effects.tap * effects.crit * effects.pvp);
  const double ascension = AntientBonus(context, account);
  if (std::isfinite(ascension) && ascension > 1) {
    damage.perSecond = damage.perSecond * Quad(ascension);
    damage.perTap = damage.perTap * Quad(ascension);
  }
  return damage;
}

double KnownGoldBonus(RouteContext& context, const std::string& account) {
  const GameData& data = GameData::Of(context);
  double bonus = 1;
  ForEachUnlockedAbility(context, account, config::HeroAbilityType::GoldIncrease,
                         [&](double value) { bonus = std::min(1e30, bonus * Factor(value)); });
  using Effect = config::ArtifactEffectType;
  for (const model::ArtifactData& artifact : OwnedArtifacts(context, account)) {
    const auto entry = data.Artifacts().GetArtifactEntry(artifact.ID);
    if (entry == nullptr || artifact.Level < 1 || !std::isfinite(entry->EffectValue)) continue;
    if (entry->EffectType == Effect::GoldIncomeIncrease || entry->EffectType == Effect::GoldBonusWhileIdle)
      bonus = std::min(1e30, bonus * Factor(entry->EffectValue * artifact.Level + 1));
  }
  if (const auto membership = world::MembershipOf(context, account)) {
    const Json science = clans::ScienceModifiersJson(context, membership->clanId);
    if (const double* gold = science["mod_gold"].IfDouble()) bonus = std::min(1e30, bonus * Factor(*gold));
  }
  return bonus;
}

double KnownSoulBonus(RouteContext& context, const std::string& account) {
  const GameData& data = GameData::Of(context);
  const auto added = [](double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1e12) : 0.0; };
  double bonus = 1;
  ForEachUnlockedAbility(context, account, config::HeroAbilityType::SoulsIncrease,
                         [&](double value) { bonus += added(value); });
  for (const model::ArtifactData& artifact : OwnedArtifacts(context, account)) {
    const auto entry = data.Artifacts().GetArtifactEntry(artifact.ID);
    if (entry != nullptr && artifact.Level >= 1 &&
        entry->EffectType == config::ArtifactEffectType::HeroSoulsDropIncrease)
      bonus += added(entry->EffectValue * artifact.Level);
  }
  if (const auto membership = world::MembershipOf(context, account)) {
    const Json science = clans::ScienceModifiersJson(context, membership->clanId);
    if (const double* souls = science["mod_souls"].IfDouble()) bonus += added(*souls / 100);
  }
  return std::min(bonus, 1e12);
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
  const double hold = std::isfinite(delay) ? std::max(delay, kVersusBannerSeconds) : kVersusBannerSeconds;
  least.leadSeconds = hold * kStartingDelayShare;
  return least;
}

double LeastWinSeconds(const KnownDamage& damage, const LeastOpponent& opponent, double bombShare,
                       double tapFactor) {
  // The fight's damage, bombs' included, comes after the lead: an expendable is used only once the
  // hold is over.
  const double lead = std::isfinite(opponent.leadSeconds) ? std::max(0.0, opponent.leadSeconds) : 0;
  const double left = std::isfinite(bombShare) ? std::clamp(1.0 - bombShare, 0.0, 1.0) : 1.0;
  if (left <= 0) return lead;
  const double taps = std::max(1.0, tapFactor);
  // At most this much of the opponent goes in a second; the bombs have taken their share of it.
  const Quad second = MostDamagePerSecond(damage, taps, opponent.heroesHurt);
  double seconds = std::numeric_limits<double>::infinity();
  if (second > Quad::Zero) seconds = static_cast<double>(opponent.hitPoints * Quad(left) / second);
  if (opponent.ownTaps > 0) {
    // The taps that deal what is left of the opponent's expected taps: the first at once, and then one
    // each 1/kTapsPerSecond.
    const double perTap = std::max(1.0, damage.burst.perTap) * taps;
    const double first = std::max(1.0, damage.burst.firstTap);
    seconds = std::min(seconds, std::max(0.0, opponent.ownTaps * left / perTap - first) / kTapsPerSecond);
  }
  if (!std::isfinite(seconds)) return std::numeric_limits<double>::max();
  return lead + std::max(0.0, seconds);
}

LeastOpponent LeastRatingBoss(const config::IGlobalConfig& global, const Quad& tableHitPoints) {
  LeastOpponent least{tableHitPoints, 0, true};
  const double delay = global.BossLevelInteractionDelay();
  if (std::isfinite(delay)) least.leadSeconds = std::max(0.0, delay) * kStartingDelayShare;
  return least;
}

LeastOpponent LeastDailyBoss(const config::IGlobalConfig& global, const Quad& tableHitPoints) {
  return LeastRatingBoss(global, tableHitPoints);
}

std::int32_t OpponentLevel(std::int32_t tableLevel, std::int64_t maxReachedLevel) {
  if (tableLevel >= 1) return tableLevel;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(maxReachedLevel, 1, 1'000'000'000));
}

void AddFightSchemas(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS fight_clocks (account_uid TEXT NOT NULL, kind INTEGER NOT NULL,"
      " started_at INTEGER NOT NULL, bomb_share REAL NOT NULL, tap_factor REAL NOT NULL,"
      " added_seconds REAL NOT NULL DEFAULT 0, PRIMARY KEY (account_uid, kind))");
  routes.Table().AddMigration(AddFightClockSeconds);
  // The uses of each expendable in the fight of that kind begun at `started_at`: a later fight's first use
  // starts its count afresh.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS fight_expendable_uses (account_uid TEXT NOT NULL, kind INTEGER NOT NULL,"
      " loot_id INTEGER NOT NULL, started_at INTEGER NOT NULL, uses INTEGER NOT NULL,"
      " PRIMARY KEY (account_uid, kind, loot_id))");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS fight_opponents (account_uid TEXT NOT NULL, kind INTEGER NOT NULL,"
      " name TEXT NOT NULL, level INTEGER NOT NULL, PRIMARY KEY (account_uid, kind))");
}

void Begin(RouteContext& context, const std::string& account, FightKind kind,
           const std::optional<FightOpponent>& opponent) {
  // The game plays one fight at a time: one begun over a fight of another kind means the client left
  // that one. Its clock ends here, so a win told of it later is refused; its kind counts it as a fight
  // left unreported (a PvP run and an arena fight lost, a boss's fought again on a new clock). Its
  // opponent stays, for the defeat's letter.
  context.db.Prepare("DELETE FROM fight_clocks WHERE account_uid = ? AND kind <> ?")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(kind))
      .Run();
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
  // Kept from its start until the fight is reported or counted lost, or the next of its kind begins.
  Statement read =
      context.db.Prepare("SELECT name, level FROM fight_opponents WHERE account_uid = ? AND kind = ?");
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

namespace {

// Counts one more use of the expendable in the running fight of that kind, begun at `startedAt`; refuses
// (409) the use its cooldown could not have given. The game's button waits out the table's timer after
// each use, so by the fight's second t a player has used an expendable at most 1 + t / timer times, t
// counted from when his client began the fight, after the server did; one use more is let through for
// the requests' way (a use that reached the server late and the next on time).
void CountUse(RouteContext& context, const std::string& account, FightKind kind, std::int64_t startedAt,
              const config::PVPExpendableEntry& entry) {
  if (!(entry.Timer > 0) || !std::isfinite(entry.Timer)) return;
  Statement read = context.db.Prepare(
      "SELECT started_at, uses FROM fight_expendable_uses WHERE account_uid = ? AND kind = ? AND loot_id = "
      "?");
  read.Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(kind))
      .Bind(3, static_cast<std::int64_t>(entry.LootID));
  std::int64_t uses = 0;
  if (read.Step() && read.Int(0) == startedAt) uses = read.Int(1);
  const double ran = generic::TimeSpan(context.clock.UtcNow().Ticks() - startedAt).TotalSeconds();
  const double allowed = 2 + std::floor(std::max(0.0, ran) / entry.Timer);
  if (static_cast<double>(uses + 1) > allowed) Refuse(409, "The expendable is still cooling down");
  context.db
      .Prepare(
          "INSERT INTO fight_expendable_uses (account_uid, kind, loot_id, started_at, uses) VALUES (?, ?, ?, "
          "?, ?)"
          " ON CONFLICT (account_uid, kind, loot_id) DO UPDATE SET started_at = excluded.started_at,"
          " uses = excluded.uses")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(kind))
      .Bind(3, static_cast<std::int64_t>(entry.LootID))
      .Bind(4, startedAt)
      .Bind(5, uses + 1)
      .Run();
}

}  // namespace

void NoteExpendable(RouteContext& context, const std::string& account,
                    const config::PVPExpendableEntry& entry) {
  for (FightKind kind : {FightKind::PvpRun, FightKind::Arena, FightKind::RatingBoss}) {
    std::optional<Clock> clock = Load(context, account, kind);
    if (!clock) continue;
    CountUse(context, account, kind, clock->startedAt, entry);
    const double value = std::isfinite(entry.EffectValue) ? std::max(0.0, entry.EffectValue) : 0;
    if (entry.EffectType == config::PVPExpendableType::Bomb)
      clock->bombShare = std::min(1.0, clock->bombShare + value);
    if (entry.EffectType == config::PVPExpendableType::AddTime)
      clock->addedSeconds = std::min(kMostFightSeconds, clock->addedSeconds + value);
    if (entry.EffectType == config::PVPExpendableType::DPCMultiplier)
      clock->tapFactor = std::min(1e300, clock->tapFactor * std::max(1.0, value));
    // The autocast starts the abilities at once, unrecorded, whatever their cooldowns.
    if (entry.EffectType == config::PVPExpendableType::Autocast)
      clock->tapFactor =
          std::min(1e300, clock->tapFactor * EveryAbilityTap(GameData::Of(context).Abilities()));
    Save(context, account, kind, *clock);
  }
}

double FightTimerSeconds(RouteContext& context, const std::string& account, FightKind kind) {
  const GameData& data = GameData::Of(context);
  double seconds = 0;
  if (kind == FightKind::PvpRun || kind == FightKind::Arena) {
    seconds = data.PVP().Timer();
  } else {
    seconds = data.Global().BossTimer();
    for (const model::ArtifactData& artifact : OwnedArtifacts(context, account)) {
      const auto entry = data.Artifacts().GetArtifactEntry(artifact.ID);
      if (entry != nullptr && entry->EffectType == config::ArtifactEffectType::BossTimerIncrease &&
          std::isfinite(entry->EffectValue) && entry->EffectValue > 0)
        seconds += entry->EffectValue * std::max(0, artifact.Level);
    }
    if (const auto membership = world::MembershipOf(context, account)) {
      const Json science = clans::ScienceModifiersJson(context, membership->clanId);
      if (const double* added = science["mod_bosstime"].IfDouble(); added && *added > 0) seconds += *added;
    }
  }
  if (const std::optional<Clock> clock = Load(context, account, kind)) seconds += clock->addedSeconds;
  return std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMostFightSeconds) : kMostFightSeconds;
}

bool RanOut(RouteContext& context, const std::string& account, FightKind kind) {
  const std::optional<Clock> clock = Load(context, account, kind);
  if (!clock) return false;
  const double ran = (context.clock.UtcNow() - generic::DateTime(clock->startedAt)).TotalSeconds();
  return ran > FightTimerSeconds(context, account, kind) + kReportSeconds;
}

void RequireWinnable(RouteContext& context, const std::string& account, FightKind kind,
                     const LeastOpponent& opponent) {
  const std::optional<Clock> clock = Load(context, account, kind);
  if (!clock) Refuse(409, "No such fight runs");
  const double ran = (context.clock.UtcNow() - generic::DateTime(clock->startedAt)).TotalSeconds();
  KnownDamage damage = ServerKnownDamage(context, account);
  damage.burst = MostTapBurst(context, account, generic::DateTime(clock->startedAt));
  const double least = LeastWinSeconds(damage, opponent, clock->bombShare, clock->tapFactor);
  if (!(ran >= least)) Refuse(409, "The fight has not run long enough to be won");
}

}  // namespace orvik::local_server::game::fights
