/*
 * Computes limits for a progress report from its levels, kills, known bonuses and config. Gold,
 * souls, drops and pack loot get upper bounds, so uncertain input is rounded or raised upward; hit
 * points get lower bounds, so there it goes downward. Kill and touch gold share one monster price,
 * and the map variants feed an event's offset and modifiers into the same curves as the main
 * clicker. Claimed kills are clamped before they are multiplied or looped over, which keeps both
 * the arithmetic and the work finite.
 */
#include "model/formulas/progress_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/pack_formats.h"
#include "generic/random/random_sequence.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/core_math.h"
#include "model/gameplay/gameplay_params.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::model::progress_bounds {

namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

// a * b, stopping at the int64 ceiling; both are never negative here.
std::int64_t Times(std::int64_t a, std::int64_t b) {
  // The early return also keeps the division below from seeing b = 0. Dividing the ceiling tests
  // for overflow before the product is formed.
  if (a <= 0 || b <= 0) return 0;
  return a > kMost / b ? kMost : a * b;
}

// Needs b to be zero or more, since subtracting a negative b from the ceiling would itself
// overflow.
std::int64_t Plus(std::int64_t a, std::int64_t b) { return a > kMost - b ? kMost : a + b; }

// What one element gives at most, by loot id.
std::map<std::int32_t, std::int64_t> MaxOfElement(const config::ILootConfig& loot,
                                                  const config::LootFormat& format) {
  std::map<std::int32_t, std::int64_t> most;
  // A limit below 1 sets no limit, so the count stands alone: limit 5 with count 3 gives 5, limit
  // 0 with count 3 gives 3.
  const std::int64_t times = format.Limit >= 1 ? std::max(format.Limit, format.Count) : format.Count;
  if (times < 1) return most;
  if (!format.IsPack) {
    most[format.ID] = times;
    return most;
  }
  auto pack = loot[config::EntryIdentifier<config::LootPackEntry>(format.ID)];
  if (!pack) return most;
  // Each draw gives one content; the best content of each loot id bounds every draw.
  std::map<std::int32_t, std::int64_t> perDraw;
  for (const auto& [contentId, weight] : pack->Contents()) {
    if (weight <= 0) continue;
    auto content = loot[contentId];
    if (!content || content->MaxCount <= 0) continue;
    // A loot id seen for the first time starts at 0, so the maximum below works without a separate
    // insert.
    std::int64_t& best = perDraw[content->LootID];
    best = std::max<std::int64_t>(best, content->MaxCount);
  }
  // Contents of one id worth 5 and 8, drawn 3 times, give 24 and not 39, because a draw yields one
  // of them. Different ids are bounded separately, each as if it won every draw, so the map's
  // amounts need not be reachable together.
  for (const auto& [id, amount] : perDraw) most[id] = Times(amount, times);
  return most;
}

}  // namespace

// No kills still allow 2 levels, 5 kills allow 12, and from 202 kills on the result stays at 406.
std::int64_t MaxLevelsInReport(std::int64_t kills) {
  return Margin * (std::clamp<std::int64_t>(kills, 0, MaxKillsInReport) + 1);
}

LevelMap MapOf(const WorldMapEventFields& event) {
  // NaN and infinity fall back to the neutral value, so a broken modifier cannot spread into the
  // gold bound.
  const auto atLeast = [](double value, double least) {
    return std::isfinite(value) ? std::max(value, least) : least;
  };
  LevelMap map;
  // An offset of 1 adds nothing and an offset of 5 adds 4 levels; zero or negative offsets count
  // as none.
  map.levelsAdded = event.LevelOffset >= 1 ? event.LevelOffset - 1 : 0;
  map.hitPointsFactor = atLeast(event.BossHPMultiplier, 1) * atLeast(event.MobsHPModMultiplicative, 1);
  map.hitPointsAdded = atLeast(event.MobsHPModAdditive, 0);
  map.goldFactor = atLeast(event.MobsGoldRewardMultiplicative, 1);
  map.goldAdded = atLeast(event.MobsGoldRewardAdditive, 0);
  return map;
}

namespace {

// The most gold a monster of a level gives before any critical hit: its level's monster as a boss in a
// chest, the map's modifiers and the known bonus with its margin. The game's ceiling adds a floor of hit
// points so that its lowest levels are not near nothing; a bound on one kill keeps none: at level 1 that
// floor alone is ten thousand times the monster's hit points, and would let a kill that pays 1 carry 10^8.
Quad MaxMonsterGold(std::int32_t level, double knownGoldBonus, const LevelMap& map) {
  using namespace clicker_math;
  // The upper clamp keeps a finite but extreme modifier within the range of a double before it
  // becomes a Quad.
  const auto factor = [](double value, double least) {
    return Quad(std::isfinite(value) ? std::clamp(value, least, 1e300) : least);
  };
  // The sum is made in 64 bits and clamped before narrowing, so a level near the int32 top cannot
  // wrap round to a low one and shrink the bound.
  const auto mapLevel = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(std::max(level, 1)) + std::max<std::int64_t>(map.levelsAdded, 0), 1,
      std::numeric_limits<std::int32_t>::max()));
  const Quad hitPoints = core_math::Level2ObstacleHP(mapLevel) * Quad(GoldCeilingBossFactor) *
                             Quad(GoldCeilingChestFactor) * factor(map.hitPointsFactor, 1) +
                         factor(map.hitPointsAdded, 0);
  const double known = std::isfinite(knownGoldBonus) ? std::max(1.0, knownGoldBonus) : 1.0;
  // The margin is applied before the ceiling: a known bonus of 3 counts as 3000, and the ceiling
  // wins only when the raised bonus passes it.
  const Quad bonus = std::min(Quad(known) * Quad(GoldBonusMargin), MaxPossibleGoldBonus());
  const Quad gold =
      core_math::ObstacleHP2Gold(hitPoints) * factor(map.goldFactor, 1) + factor(map.goldAdded, 0);
  return gold * bonus;
}

}  // namespace

Quad MaxKillGold(std::int32_t level, double knownGoldBonus, const LevelMap& map) {
  return MaxMonsterGold(level, knownGoldBonus, map) * Quad(clicker_math::GoldCeilingCritFactor);
}

Quad MaxTouchGold(std::int32_t level, double knownGoldBonus, const LevelMap& map) {
  return MaxMonsterGold(level, knownGoldBonus, map) * Quad(TouchGoldFactor);
}

// The quotient is left unrounded: 25 gold where one touch pays at most 10 gives 2.5 touches. A
// quotient that is not finite counts as the maximum of 1e15, so it is charged heavily instead of
// passing as free.
double LeastTouches(const Quad& touchGold, std::int32_t level, double knownGoldBonus, const LevelMap& map) {
  if (!(touchGold > Quad::Zero)) return 0;
  const double touches = static_cast<double>(touchGold / MaxTouchGold(level, knownGoldBonus, map));
  return std::isfinite(touches) ? std::clamp(touches, 0.0, 1e15) : 1e15;
}

// Every kill and touch is priced at the one level given, on the main clicker's map, because no
// LevelMap is passed on.
Quad MaxReportGold(std::int32_t level, std::int64_t kills, double knownGoldBonus) {
  const double killed = static_cast<double>(std::clamp<std::int64_t>(kills, 0, MaxKillsInReport));
  return Quad(killed) * MaxKillGold(level, knownGoldBonus) +
         Quad(static_cast<double>(MaxTouchesInReport)) * MaxTouchGold(level, knownGoldBonus);
}

std::int64_t MaxReportSouls(std::int32_t level, std::int64_t kills, double knownSoulBonus) {
  // The clamp to 1e12 keeps the raised bonus near 1e13, well inside int64 for the cast below.
  // Rounding up keeps the bound from falling short: a known 1.25 becomes 12.5 and then 13.
  const double known = std::isfinite(knownSoulBonus) ? std::clamp(knownSoulBonus, 1.0, 1e12) : 1.0;
  const auto bonus = static_cast<std::int64_t>(std::ceil(known * SoulBonusMargin));
  const std::int64_t perKill = Times(core_math::LevelToSouls(std::max(level, 1)), bonus);
  return Times(perKill, std::clamp<std::int64_t>(kills, 0, MaxKillsInReport));
}

Quad LeastMapHitPoints(const WorldMapEventFields& event, std::int64_t begin, std::int64_t end,
                       std::int64_t kills) {
  kills = std::clamp<std::int64_t>(kills, 0, MaxKillsInReport);
  if (kills == 0) return Quad::Zero;
  const std::int64_t offset = event.LevelOffset >= 1 ? event.LevelOffset - 1 : 0;
  const std::int64_t top = std::numeric_limits<std::int32_t>::max();
  // The offset is added to both ends before clamping, and `last` is held at or above `first`, so a
  // reversed range shrinks to one level.
  const std::int64_t first = std::clamp<std::int64_t>(std::max<std::int64_t>(begin, 1) + offset, 1, top);
  const std::int64_t last = std::clamp<std::int64_t>(std::max<std::int64_t>(end, 1) + offset, first, top);
  Quad total = LeastReportHitPoints(first, last, kills);
  // Unlike MapOf, this keeps factors below 1 and negative additions, since raising them would
  // overstate a lower bound. With a total of 100 over 10 kills, factor 0.5 and addition 3 give 50
  // + 30 = 80. A factor that is not finite counts as 0.
  if (event.Type != config::WorldMapEventType::Infinity) {
    const double factor =
        std::isfinite(event.MobsHPModMultiplicative) ? std::max(0.0, event.MobsHPModMultiplicative) : 0;
    const double added = std::isfinite(event.MobsHPModAdditive) ? event.MobsHPModAdditive : 0;
    total = total * Quad(factor) + Quad(added) * Quad(static_cast<double>(kills));
  }
  // The floor of one hit point per kill applies to the whole sum, which also catches a negative
  // addition that outweighs the monsters.
  const Quad least = Quad(static_cast<double>(kills));
  return total > least ? total : least;
}

std::int64_t MostDrops(std::int64_t seed, std::int64_t begin, std::int64_t end, const DropRules& rules) {
  if (seed == 0 || begin < 1 || rules.chance <= 0) return 0;
  // Clamping saturates an oversized seed at the int32 limits, where a plain cast would wrap it to
  // an unrelated one.
  const generic::RandomSequence rolls(static_cast<std::int32_t>(std::clamp<std::int64_t>(
      seed, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
  const std::int32_t mobs = std::max(rules.mobsPerLevel, 1);
  // Caps the walk at 407 levels however far `end` lies, and keeps each level within int32 for the
  // cast in the loop.
  const std::int64_t last = std::min<std::int64_t>(
      {end, begin + MaxLevelsInReport(MaxKillsInReport), std::numeric_limits<std::int32_t>::max()});
  std::int64_t drops = 0;
  for (std::int64_t level = begin; level <= last; ++level) {
    const auto at = static_cast<std::int32_t>(level);
    if (IsBossLevel(at, rules.levelsPerBoss)) continue;
    for (std::int32_t number = 0; number < mobs; ++number) {
      // Level 12, number 3 rolls at index 123. The unsigned arithmetic wraps at high levels, where
      // the signed product would be undefined behaviour.
      const auto roll = static_cast<std::int32_t>(static_cast<std::uint32_t>(at) * 10u +
                                                  static_cast<std::uint32_t>(number));
      if (rolls.Take(roll, 0, 100) < rules.chance) ++drops;
    }
  }
  return drops;
}

// From level 10 to 12 with 5 kills, three levels get one kill each and the two left over fall on
// level 10, which is therefore counted three times. With 2 kills only levels 10 and 11 count.
Quad LeastReportHitPoints(std::int64_t begin, std::int64_t end, std::int64_t kills) {
  kills = std::clamp<std::int64_t>(kills, 0, MaxKillsInReport);
  if (kills == 0) return Quad::Zero;
  const std::int64_t first = std::clamp<std::int64_t>(begin, 1, std::numeric_limits<std::int32_t>::max());
  const std::int64_t last = std::clamp<std::int64_t>(end, first, std::numeric_limits<std::int32_t>::max());
  // The lowest levels first: a kill on each level from `begin` while kills remain, the rest on `begin`.
  const std::int64_t levels = std::min(last - first + 1, kills);
  Quad total = Quad(static_cast<double>(kills - levels)) *
               core_math::Level2ObstacleHP(static_cast<std::int32_t>(first));
  // The counter is 64 bits wide so that it can step past the int32 maximum and end the loop.
  for (std::int64_t level = first; level < first + levels; ++level)
    total = total + core_math::Level2ObstacleHP(static_cast<std::int32_t>(level));
  return total;
}

std::map<std::int32_t, std::int64_t> MaxPackLoot(const config::ILootConfig& loot,
                                                 const config::PackFormats& pack) {
  std::map<std::int32_t, std::int64_t> most;
  for (const config::PackFormat& element : pack) {
    // An element of a weighted pack without a positive weight cannot be picked, so it must not
    // raise the bound. In a fixed pack the same value is a repeat count, and Times turns it into
    // 0.
    if (pack.IsRandom() && element.Value <= 0) continue;
    const std::int64_t repeats = pack.IsRandom() ? 1 : element.Value;
    for (const auto& [id, amount] : MaxOfElement(loot, element.LootFormat)) {
      std::int64_t& total = most[id];
      // Two elements giving 5 and 8 of one id, with values 2 and 3, bound a fixed pack at 10 + 24
      // = 34 and a weighted pack at 8.
      total = pack.IsRandom() ? std::max(total, amount) : Plus(total, Times(amount, repeats));
    }
  }
  return most;
}

}  // namespace orvik::model::progress_bounds
