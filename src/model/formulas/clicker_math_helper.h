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
Quad MaxPossibleGoldForLevel(std::int32_t level);
// 10^30.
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
