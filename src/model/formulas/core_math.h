// The closed-form balance formulas of the clicker: obstacle hit points and gold by level, souls by
// level, and the price series of hero levels and PvP item abilities.
#pragma once

#include <array>
#include <cstdint>

#include "generic/numbers/quad.h"

namespace orvik::model {

using generic::Quad;

namespace core_math {

// A boss has ten times the hit points of its level, and so does a treasure chest.
inline const Quad BossHPMult = Quad(10);
inline const Quad ChestHPMult = Quad(10);

// trunc(10 * (1.6^(level - 1) + (level - 1))); the caller passes levels from 1.
Quad Level2ObstacleHP(std::int32_t level);
// trunc(hp / 10).
Quad ObstacleHP2Gold(Quad hp);
// trunc(((level - 80) / 25)^1.3), 0 below level 81, saturating at the 32-bit limit.
std::int32_t LevelToSouls(std::int32_t level);
// Gold to raise a hero from currentLevel to targetLevel: the base cost itself when hiring
// (currentLevel below 1), else the closed geometric sum with ratio 1.07. Never negative.
Quad HeroUpgradeCost(Quad baseCost, std::int32_t currentLevel, std::int32_t targetLevel);
// Price of raising a PvP item ability: each level's price truncated before it is added.
Quad PVPAbilityUpgradeCost(Quad baseCost, std::int32_t currentLevel, std::int32_t targetLevel);

}  // namespace core_math

// Obstacle hit points and gold of recent levels: a level is played for many kills, so its far-level
// power is taken once. Fixed slots, so that a lookup never allocates.
class ObstacleHPCache {
 public:
  Quad HitPoints(std::int32_t level);
  Quad Gold(std::int32_t level);

 private:
  struct Slot {
    std::int32_t level = 0;
    bool filled = false;
    Quad hp;
    Quad gold;
  };
  const Slot& Find(std::int32_t level);

  std::array<Slot, 64> _slots{};
};

}  // namespace orvik::model
