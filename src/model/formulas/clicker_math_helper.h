// Smaller balance formulas beside the core ones: artifact prices, a hero's base main stat, coin
// particles of a gold drop, gold bounds, and the two weighted random choices.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

using generic::Quad;

namespace clicker_math {

// 1 to 120 coin particles for a drop at a level (levels above 150 count as 150).
std::int32_t CoinsParticlesCountByGold(std::int32_t level, Quad drop);
// baseDPS * level.
Quad HeroLevelToBaseMainStat(Quad baseDPS, std::int32_t level);
// (baseCost / q) * (target^q - current^q) * 1.02 with q = costPower + 1, rounded half to even and
// saturated to the 64-bit range.
std::int64_t GetArtifactPrice(std::int32_t baseCost, double costPower, std::int32_t currentLevel,
                              std::int32_t targetLevel);
// `times` raises of `delta` levels each, priced one after the other.
std::int64_t GetArtifactPrice(std::int32_t baseCost, double costPower, std::int32_t currentLevel,
                              std::int32_t delta, std::int32_t times);
// The game's ceiling of the gold that one drop at a level can be worth, made of these margins:
// h = Level2ObstacleHP(level + GoldCeilingLevelsAhead); g = ObstacleHP2Gold(h * GoldCeilingBossFactor *
// GoldCeilingChestFactor + GoldCeilingHitPointsFloor); the ceiling is (g * GoldCeilingDrops *
// GoldCeilingDropsMargin + GoldCeilingFloor) * (MaxPossibleGoldBonus() * GoldCeilingCritFactor). Almost
// all of its size is the levels ahead (1.6^300, about 10^61) and the drops (3.6 * 10^5) on top of the
// gold bonus, which is why a bound on what one report of play carries keeps only the gold bonus, the
// boss, the chest and the critical hit of them (`progress_bounds::MaxReportGold`).
// Levels above the drop's own whose monster's hit points the gold is figured from.
inline constexpr std::int32_t GoldCeilingLevelsAhead = 300;
// A boss's hit points over its level's monster (`core_math::BossHPMult`).
inline constexpr std::int32_t GoldCeilingBossFactor = 10;
// A chest or a special monster doubles them.
inline constexpr std::int32_t GoldCeilingChestFactor = 2;
// Hit points added so that the lowest levels' gold is not near nothing.
inline constexpr std::int32_t GoldCeilingHitPointsFloor = 100000;
// Drops the ceiling allows for: twenty hours of one a second.
inline constexpr std::int32_t GoldCeilingDrops = 72000;
// The margin over those drops.
inline constexpr std::int32_t GoldCeilingDropsMargin = 5;
// Gold added to the drops' sum.
inline constexpr std::int32_t GoldCeilingFloor = 1000;
// A gold drop's critical hit multiplies it by ten.
inline constexpr std::int32_t GoldCeilingCritFactor = 10;
Quad MaxPossibleGoldForLevel(std::int32_t level);
// 10^30: the ceiling of every gold multiplier together.
Quad MaxPossibleGoldBonus();
// The same as core_math::LevelToSouls.
std::int32_t LevelToSoulsReward(std::int32_t level);

template <typename T>
using Weighted = std::pair<T, std::int32_t>;

// Draws r = randomFunc(0, total) and takes the first entry whose weight span holds r, the last when
// none does. Fewer than two entries need no draw: the first value, or an empty one.
template <typename T, typename RandomFunc>
T GetSingleRandomWeightedValue(const std::vector<Weighted<T>>& values, RandomFunc&& randomFunc) {
  if (values.empty()) return T{};
  if (values.size() < 2) return values.front().first;
  std::uint32_t total = 0;
  for (const auto& [value, weight] : values) total += static_cast<std::uint32_t>(weight);
  const std::int64_t r = randomFunc(std::int32_t{0}, static_cast<std::int32_t>(total));
  std::int64_t sum = 0;
  for (const auto& [value, weight] : values) {
    if (sum <= r && r < sum + weight) return value;
    sum += weight;
  }
  return values.back().first;
}

// Exponential keys: one draw u per entry in list order, key u^(sumWeight / weight); the greatest key
// wins, the earliest among equals. Throws InvalidOperationError for an empty list.
template <typename T, typename RandomFunc>
T GetMultipleRandomWeightedValue(const std::vector<Weighted<T>>& values, RandomFunc&& randomFunc) {
  if (values.empty()) throw generic::InvalidOperationError("Sequence contains no elements");
  std::uint32_t sumWeight = 0;
  for (const auto& [value, weight] : values) sumWeight += static_cast<std::uint32_t>(weight);
  const auto sum = static_cast<float>(static_cast<std::int32_t>(sumWeight));
  std::size_t best = 0;
  double bestKey = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float u = randomFunc();
    const float share = static_cast<float>(values[i].second) / sum;
    const float e = 1.0f / share;
    const double key = values[i].second == 0 ? 0.0 : std::pow(static_cast<double>(u), static_cast<double>(e));
    if (i == 0 || key > bestKey) {
      best = i;
      bestKey = key;
    }
  }
  return values[best].first;
}

}  // namespace clicker_math
}  // namespace orvik::model
