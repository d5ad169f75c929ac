/*
 * Plays a single fight of the auto-advancing simulation, against a normal obstacle or a boss. Both
 * steps compare the kill time with the time left, pay out, spend the time and move the level on.
 * They return whether any seconds remain, which tells the calculator to go on.
 */
#include "core/idle/idle_steps.h"

#include "generic/numbers/quad_math.h"

namespace orvik::core::idle {

namespace {

std::int64_t WholeSeconds(Quad hp, Quad dps) { return generic::ClampToLong(hp / dps); }

void UseUp(Progress& progress, const CParams& cprms) { progress.Reduce(progress.seconds, cprms.isTimeWarp); }

void Earn(Progress& progress, const SimObstacle& obstacle) {
  progress.gold = progress.gold + obstacle.gold * Quad(progress.goldBonus);
  progress.souls += obstacle.souls;
}

}  // namespace

bool CalculateNormalLevel(const SimObstacle& obstacle, Quad dps, Progress& progress, const CParams& cprms) {
  const auto kill = static_cast<double>(WholeSeconds(obstacle.hp, dps));
  // A kill that takes exactly the time left still counts.
  if (progress.seconds < kill) {
    UseUp(progress, cprms);
    return false;
  }
  if (obstacle.type == model::ObstacleType::Chest) {
    progress.chests = progress.chests + Quad(1);
  } else {
    progress.mobs = progress.mobs + Quad(1);
  }
  // Gold must be added before the time is spent, since spending it can end the gold bonus.
  Earn(progress, obstacle);
  progress.Reduce(kill, cprms.isTimeWarp);
  // mobNumber + 1 mobs were killed before this one: the level is done once this kill reaches its count.
  if (progress.mobNumber + 2 < cprms.mobsBaseCount - cprms.mobsCountReduction) {
    progress.mobNumber += 1;
    progress.Reduce(cprms.transitionTime, cprms.isTimeWarp);
  } else {
    // With 10 mobs on the level, a kill at mobNumber 7 moves it to 8, and the next one, the tenth,
    // ends the level.
    progress.mobNumber = -1;
    progress.maxLevel += 1;
    progress.level = progress.maxLevel;
    progress.Reduce(cprms.levelTime, cprms.isTimeWarp);
  }
  return progress.seconds > 0;
}

bool CalculateBossLevel(const SimObstacle& obstacle, Quad dps, Progress& progress, const CParams& cprms) {
  const double s = progress.seconds;
  const double t = cprms.bossTimer;
  auto k = static_cast<double>(WholeSeconds(obstacle.hp, dps));
  // No tie may remain between the kill, the timer and the time left.
  while (k == t || k == s) {
    // One step may land on the other limit, hence the loop. A kill that ties with the timer comes
    // out later and is lost.
    k += 0.01;
  }
  if (k < t && k < s) {
    progress.bosses = progress.bosses + Quad(1);
    progress.gold = progress.gold + obstacle.gold * Quad(progress.goldBonus);
    progress.Reduce(k, cprms.isTimeWarp);
    progress.mobNumber = -1;
    progress.maxLevel += 1;
    progress.level = progress.maxLevel;
    progress.Reduce(cprms.levelTime, cprms.isTimeWarp);
    progress.souls += obstacle.souls;
    return progress.seconds > 0;
  }
  if (t < k && t < s) {
    // The timer ran out first: maxLevel stays at the boss, while farming goes on one level below.
    progress.Reduce(t, cprms.isTimeWarp);
    progress.autoAdvance = false;
    progress.level = progress.maxLevel - 1;
    progress.Reduce(cprms.levelTime, cprms.isTimeWarp);
    return progress.seconds > 0;
  }
  // The span ended before the fight was decided, so auto-advance stays on. A timer equal to the
  // time left also ends here.
  UseUp(progress, cprms);
  return false;
}

}  // namespace orvik::core::idle
