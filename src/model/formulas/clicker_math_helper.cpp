/*
 * Evaluates stateless balance formulas, with ordinary doubles for artifact prices and Quad for
 * gold, whose size needs the wider range. The gold formulas build on core_math, going from a level
 * to hit points and from those to gold.
 */
#include "model/formulas/clicker_math_helper.h"

#include <algorithm>

#include "model/formulas/core_math.h"

namespace orvik::model::clicker_math {
namespace {

// Computed on first use and then kept, so both gold ceilings share the same value.
const Quad& Pow10To30() {
  static const Quad value = Quad::Pow(Quad(10), 30, 1000);
  return value;
}

std::int64_t RoundHalfEvenSaturated(double x) {
  // NaN fails both range checks below, and casting it to an integer would be undefined.
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);  // the default rounding mode sends halves to the even neighbour
  // The literal rounds up to 2^63, one past the largest value, so equality must saturate too.
  if (r >= 9223372036854775807.0) return INT64_MAX;
  if (r <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(r);
}

}  // namespace

std::int32_t CoinsParticlesCountByGold(std::int32_t level, Quad drop) {
  const std::int32_t capped = std::min(level, 150);
  const Quad g = core_math::ObstacleHP2Gold(core_math::Level2ObstacleHP(capped));
  // A drop or a reference gold below 1 gets a single particle, which also keeps the division away
  // from a zero divisor.
  if (g < Quad::One || drop < Quad::One) return 1;
  const Quad r = drop / g;
  // The ratio is capped before the cast because a Quad can exceed the integer range. At level 70,
  // a drop worth twice the reference gives 10 + 5 + 2.5, so 17 particles.
  const std::int32_t whole = r > Quad(120) ? 120 : static_cast<std::int32_t>(static_cast<std::int64_t>(r));
  const double count = std::floor(capped / 7.0 + whole * 2.5 + 2.5);
  return static_cast<std::int32_t>(std::min(count, 120.0));
}

Quad HeroLevelToBaseMainStat(Quad baseDPS, std::int32_t level) { return baseDPS * Quad(level); }

// With baseCost 100 and costPower 1, going from level 3 to 5 costs 50 x (25 - 9) x 1.02 = 816.
std::int64_t GetArtifactPrice(std::int32_t baseCost, double costPower, std::int32_t currentLevel,
                              std::int32_t targetLevel) {
  const double q = costPower + 1.0;
  const double x =
      (baseCost / q) *
      (std::pow(static_cast<double>(targetLevel), q) - std::pow(static_cast<double>(currentLevel), q)) * 1.02;
  return RoundHalfEvenSaturated(x);
}

// Each raise is rounded by itself, so the sum can differ from one jump. With baseCost 1 and
// costPower 1, two single levels from 0 cost 1 + 2 = 3, while the jump to 2 costs 2.
std::int64_t GetArtifactPrice(std::int32_t baseCost, double costPower, std::int32_t currentLevel,
                              std::int32_t delta, std::int32_t times) {
  std::int64_t total = 0;
  std::int64_t level = currentLevel;
  for (std::int32_t i = 0; i < times; ++i) {
    const auto from = static_cast<std::int32_t>(level);
    const auto to = static_cast<std::int32_t>(level + delta);
    const std::int64_t price = GetArtifactPrice(baseCost, costPower, from, to);
    total = __builtin_add_overflow(total, price, &total) ? (price > 0 ? INT64_MAX : INT64_MIN) : total;
    level += delta;
  }
  return total;
}

Quad MaxPossibleGoldForLevel(std::int32_t level) {
  // The levels ahead are added in 32 bits, so level must stay at least that far below the type's
  // maximum.
  const Quad h = core_math::Level2ObstacleHP(level + GoldCeilingLevelsAhead);
  const Quad g = core_math::ObstacleHP2Gold(h * Quad(GoldCeilingBossFactor) * Quad(GoldCeilingChestFactor) +
                                            Quad(GoldCeilingHitPointsFloor));
  return (g * Quad(GoldCeilingDrops) * Quad(GoldCeilingDropsMargin) + Quad(GoldCeilingFloor)) *
         (Pow10To30() * Quad(GoldCeilingCritFactor));
}

Quad MaxPossibleGoldBonus() { return Pow10To30(); }

std::int32_t LevelToSoulsReward(std::int32_t level) { return core_math::LevelToSouls(level); }

}  // namespace orvik::model::clicker_math
