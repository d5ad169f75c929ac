/*
 * Obstacle gold is taken from hit points that are already truncated; the hero price is left
 * untruncated for its caller, while the PvP price truncates level by level. The cache fills both
 * values of a level in one step, so the pair in a slot belongs to the same level.
 */
#include "model/formulas/core_math.h"

#include <cmath>

namespace orvik::model::core_math {
namespace {

// The ratio less one, which divides the closed geometric sum; it has to change together with
// Ratio.
const Quad& LogValue() {
  static const Quad value(0.07);
  return value;
}

const Quad& Ratio() {
  static const Quad value(1.07);
  return value;
}

}  // namespace

Quad Level2ObstacleHP(std::int32_t level) {
  static const Quad growth(1.6);
  const Quad a(10);
  const Quad p = Quad::Pow(growth, static_cast<double>(level) - 1.0, 1000);
  const Quad s = p + Quad(static_cast<std::int64_t>(level) - 1);
  return Quad::Truncate(a * s);
}

Quad ObstacleHP2Gold(Quad hp) { return Quad::Truncate(hp / Quad(10)); }

std::int32_t LevelToSouls(std::int32_t level) {
  if (level < 81) return 0;
  const double x = std::pow((static_cast<double>(level) - 80.0) / 25.0, 1.3);
  if (!(x < 2147483647.0)) return INT32_MAX;
  return static_cast<std::int32_t>(x);
}

Quad HeroUpgradeCost(Quad baseCost, std::int32_t currentLevel, std::int32_t targetLevel) {
  if (baseCost <= Quad::Zero) return Quad::Zero;
  if (currentLevel < 1) return baseCost;
  // A lower target would give a negative price; it buys nothing, so it costs nothing.
  if (targetLevel <= currentLevel) return Quad::Zero;
  const Quad high = Quad::Pow(Ratio(), targetLevel, 10000);
  const Quad low = Quad::Pow(Ratio(), currentLevel, 10000);
  // From level 1 to 3 at base 100 this is 107 + 114.49 = 221.49.
  return (baseCost * (high - low)) / LogValue();
}

Quad PVPAbilityUpgradeCost(Quad baseCost, std::int32_t currentLevel, std::int32_t targetLevel) {
  if (currentLevel == 0) return baseCost;
  Quad sum = Quad::Zero;
  Quad m = Quad::Pow(Ratio(), currentLevel);
  // The 64-bit counter can pass a target of INT32_MAX and so end the loop.
  for (std::int64_t k = static_cast<std::int64_t>(currentLevel) + 1; k <= targetLevel; ++k) {
    sum = sum + Quad::Truncate(baseCost * m);
    m = m * Ratio();
  }
  return sum;
}

}  // namespace orvik::model::core_math

namespace orvik::model {

const ObstacleHPCache::Slot& ObstacleHPCache::Find(std::int32_t level) {
  // The unsigned cast keeps the index in range for negative levels; levels 1 and 65 share slot 1
  // and evict each other.
  Slot& slot = _slots[static_cast<std::uint32_t>(level) % _slots.size()];
  // An empty slot also holds level 0, so the level alone would not show that it was never filled.
  if (!slot.filled || slot.level != level) {
    slot.level = level;
    slot.filled = true;
    slot.hp = core_math::Level2ObstacleHP(level);
    slot.gold = core_math::ObstacleHP2Gold(slot.hp);
  }
  return slot;
}

Quad ObstacleHPCache::HitPoints(std::int32_t level) { return Find(level).hp; }

Quad ObstacleHPCache::Gold(std::int32_t level) { return Find(level).gold; }

}  // namespace orvik::model
