#include "model/formulas/idle_farming.h"

#include <algorithm>
#include <cmath>

#include "model/formulas/core_math.h"

namespace orvik::model::idle_farming {

namespace {

// Every fifth level is a boss level in the idle simulation.
constexpr std::int32_t kLevelsPerBoss = 5;
// The shortest fight there is: one frame at 60 frames a second.
constexpr double kOneFrame = 1.0 / 60.0;

}  // namespace

Quad Kills(Quad hp, Quad dps, double seconds, double transitionTime, double bossTimer, bool bossLevel) {
  if (!(seconds > 0) || dps <= Quad::One || dps * Quad(seconds) < hp) return Quad::Zero;
  Quad killTime = hp / dps;
  if (bossLevel && Quad(bossTimer) < killTime) return Quad::Zero;
  Quad cycle = killTime + Quad(transitionTime);
  if (cycle <= Quad::Zero) return Quad::Zero;
  return Quad::Truncate(Quad(seconds) / cycle);
}

Quad LevelGold(std::int32_t level, Quad dps, double seconds, double transitionTime, double bossTimer,
               double goldBonus) {
  if (level < 1) return Quad::Zero;
  bool boss = level % kLevelsPerBoss == 0;
  Quad hp = core_math::Level2ObstacleHP(level);
  if (boss) hp = Quad::Truncate(hp * core_math::BossHPMult);
  if (hp < Quad::One) hp = Quad::One;
  Quad gold = core_math::ObstacleHP2Gold(hp);
  if (gold < Quad::One) gold = Quad::One;
  Quad kills = Kills(hp, dps, seconds, transitionTime, bossTimer, boss);
  return gold * kills * Quad(goldBonus);
}

Quad DpsOfKillRate(Quad hp, double secondsPerKill, double transitionTime) {
  if (!(secondsPerKill > 0) || !std::isfinite(secondsPerKill)) return Quad::Zero;
  // Kills that come as fast as the transitions allow say the damage fells each obstacle at once: it
  // is taken as one frame of fighting, never as no damage at all, which would pay the strongest
  // players nothing for their time away.
  double fighting = std::max(secondsPerKill - transitionTime, kOneFrame);
  return hp / Quad(fighting);
}

}  // namespace orvik::model::idle_farming
