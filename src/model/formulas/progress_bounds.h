// The most that one progress report of the clicker can carry by the game's rules: the client's batch
// limits, the gold and souls its kills can pay, and the loot its new levels' rewards can open. The client
// batches by these limits; the server refuses a report beyond them with a margin for the honest player.
#pragma once

#include <cstdint>
#include <map>

#include "generic/numbers/quad.h"

namespace orvik::config {
class ILootConfig;
class PackFormats;
}  // namespace orvik::config

namespace orvik::model {
struct WorldMapEventFields;
}

namespace orvik::model::progress_bounds {

using generic::Quad;

// The client sends its batch before a kill that would make it hold more than 101 kills, before a gold-mob
// touch past 1800, and before a kill or touch once it spans more than 11 levels.
inline constexpr std::int32_t MaxKillsInBatch = 100;
inline constexpr std::int32_t MaxTouchesInBatch = 1799;
inline constexpr std::int32_t MaxLevelSpan = 11;
// And it sends its batch at most this many seconds after the batch's first kill or touch.
inline constexpr double MaxBatchSeconds = 60;

// The server's margin over every limit below: twice what the client's batching ever puts in a report, so
// that a report the client builds is never refused for a limit counted one off, while a report of many
// times the play (a level jump, a million kills) is.
inline constexpr std::int64_t Margin = 2;

// Kills one report may claim: the batch's 101, with the margin.
inline constexpr std::int64_t MaxKillsInReport = Margin * (MaxKillsInBatch + 1);
// Gold-mob touches one report may have paid for (their count is not sent, only their gold).
inline constexpr std::int64_t MaxTouchesInReport = Margin * (MaxTouchesInBatch + 1);
// Levels one report may span or raise the highest level by: each level takes at least one kill (a
// level's mob count never drops below one, and a boss level is one boss), and the batch's first new
// level may come with none (it was completed by the kills of an earlier report), with the margin.
std::int64_t MaxLevelsInReport(std::int64_t kills);

// How far the gold bonuses that the server does not keep can raise a kill's gold over those it does
// (the stored heroes' gold abilities, artifacts and clan science, `fights::KnownGoldBonus`): the timed
// gold ability (2, doubled 4), the shop's gold offers, the VIP rank and the achievements, which together
// stay below 20 in the shipped tables; a thousand leaves room for all of them at their tops at once.
inline constexpr double GoldBonusMargin = 1000;
// What a custom game's map (its world-map event) does to the monsters of its levels, as the obstacle
// factory makes them: the levels its offset adds to its own, and its factors and additions to their hit
// points (the boss's factor among them) and to their gold. The main clicker's map adds nothing.
struct LevelMap {
  std::int64_t levelsAdded = 0;
  double hitPointsFactor = 1;
  double hitPointsAdded = 0;
  double goldFactor = 1;
  double goldAdded = 0;
};
// The map of an event's levels: its offset less one, and its modifiers, none of them taken below what
// leaves a monster as the main clicker's (a smaller monster pays less).
LevelMap MapOf(const WorldMapEventFields& event);

// The most gold one kill of a level pays with that known gold bonus: its level's monster as a boss in a
// chest, its gold critical hit and the bonus raised by `GoldBonusMargin`, never past the game's ceiling of
// every gold bonus together (`clicker_math::MaxPossibleGoldBonus`, 10^30). These are the margins of the
// game's own ceiling (`clicker_math::MaxPossibleGoldForLevel`) less its 300 levels ahead, its 360,000
// drops and its floor of hit points; a new player's kill of level 1 pays at most 2 * 10^5. A custom
// game's level is its map's: its offset and modifiers raise the monster's hit points and gold as the
// game does.
Quad MaxKillGold(std::int32_t level, double knownGoldBonus, const LevelMap& map = {});
// What a touch of the gold-per-click ability pays over its monster's gold: the ability's factor (1 in the
// shipped tables), twice that when the doubling ability doubled it, with room for a table raising it.
inline constexpr std::int32_t TouchGoldFactor = 10;
// The most gold one touch of a level pays: `TouchGoldFactor` times `MaxKillGold` without its critical hit,
// since a touch pays its monster's gold reward times the ability's factor and the gold multiplier, and no
// gold critical hit ever falls on it. A report's touch gold
// ("tgold") is at most that of every touch a report may hold (their count is not sent), and its gold of
// kills ("gold") `MaxKillGold` of each kill it claims.
Quad MaxTouchGold(std::int32_t level, double knownGoldBonus, const LevelMap& map = {});
// The gold that kills and touches of a level at most pay together.
Quad MaxReportGold(std::int32_t level, std::int64_t kills, double knownGoldBonus);
// The fewest touches that pay a report's touch gold: what the play clock charges them, at the taps a
// second that land at most.
double LeastTouches(const Quad& touchGold, std::int32_t level, double knownGoldBonus,
                    const LevelMap& map = {});

// How far the soul bonuses that the server does not keep can raise a kill's souls over those it does
// (the stored heroes' soul abilities, artifacts and clan science, `fights::KnownSoulBonus`, each added to
// the one that a kill's souls are multiplied by): the VIP rank's, a quarter at its top in the shipped
// tables; ten times the known bonus, which is at least one, leaves room for nine more.
inline constexpr double SoulBonusMargin = 10;
// The souls that kills up to a level at most pay: only a primal monster pays souls, its level's
// (`core_math::LevelToSouls`) times the soul bonus known raised by `SoulBonusMargin`. A custom game pays
// none.
std::int64_t MaxReportSouls(std::int32_t level, std::int64_t kills, double knownSoulBonus);

// The least hit points that a report's kills took from the main clicker's monsters, which the player's
// damage must have dealt in the time the report covers. A level's monster has at least
// `core_math::Level2ObstacleHP` of its level (a boss or a chest more; the rules' reductions of a
// monster's hit points are left to the damage's margin), and the report's kills ran from level `begin`
// to `end`: a kill on each level passed, counted from `begin` up, and the others on `begin`.
Quad LeastReportHitPoints(std::int64_t begin, std::int64_t end, std::int64_t kills);
// The least hit points that a custom game's kills took, as its map makes its monsters: each level's
// monster at its level plus the map's offset less one, times the map's hit points factor and with its
// addition (on an infinity map neither), at least one; the kills laid out over the levels as for the
// main clicker, and none of the boss's or chest's factors, whose reductions are the damage's margin.
Quad LeastMapHitPoints(const WorldMapEventFields& event, std::int64_t begin, std::int64_t end,
                       std::int64_t kills);

// The rules of the main clicker's loot rolls: the percent chance of a drop ("monster_loot_probability"),
// the monsters of a level ("mobs_per_level") and the levels between bosses ("levels_per_boss").
struct DropRules {
  std::int32_t chance = 0;
  std::int32_t mobsPerLevel = 1;
  std::int32_t levelsPerBoss = 1;
};
// The most loot drops that main clicker kills from level `begin` to `end` roll with the session's seed:
// the game rolls a kill's drop only on a level not completed yet, by the seed, the level and the kill's
// number within the level (`RandomSequence(seed).Take(level × 10 + number, 0, 100)` below the chance),
// never on a boss level, nor with a seed of 0; so a level gives at most the numbers below its monsters
// whose roll drops.
std::int64_t MostDrops(std::int64_t seed, std::int64_t begin, std::int64_t end, const DropRules& rules);

// How long the time that a player lets pass without kills counts towards the kills of its next reports:
// a batch goes at most a minute after its first kill, and a report that fails is sent again while the
// game waits behind its connection popup, so an hour leaves room for any report held back, while the
// play of a longer absence, which no report can carry, is not kept in store. A new player's play counts
// from its first session, never from before it.
inline constexpr double PlayBankSeconds = 3600;

// The most kills a second of play can make, whatever the damage: the game kills at most the one
// obstacle it holds a frame, at its 60 frames a second, with a margin of twice that. It bounds the kills
// of every report, a custom game's too, whose levels' hit points are its map's.
inline constexpr double MaxKillsPerSecond = 120;

// The most of each loot id that opening `pack` once can give (`LootConfigExtensions::OpenPack`): a fixed
// pack gives every element its count of times, a weighted one the best of its elements; an element gives
// its loot up to its limit, or as many draws of a nested pack, each its content's top amount.
std::map<std::int32_t, std::int64_t> MaxPackLoot(const config::ILootConfig& loot,
                                                 const config::PackFormats& pack);

}  // namespace orvik::model::progress_bounds
