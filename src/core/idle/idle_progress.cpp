/*
 * Looks up damage by element and keeps the simulation's clock, on which the bonuses run out
 * together with the seconds.
 */
#include "core/idle/idle_progress.h"

#include <algorithm>

namespace orvik::core::idle {

namespace {

// A bonus about to end is not worth an interval of its own.
constexpr double kShortestBonus = 1;

// Returns the bonus to 1, the neutral multiplier, once its time is gone.
void RunDown(double& timeLeft, double& bonus, double sec) {
  timeLeft = std::max(0.0, timeLeft - sec);
  if (timeLeft <= 0) {
    bonus = 1;
  }
}

}  // namespace

Quad CParams::GetDps(config::Element element) const {
  const auto it = dps.find(element);
  return it == dps.end() ? Quad(0) : it->second;
}

double Progress::GetInterval(bool isTimeWarp) const {
  // Warped time leaves the bonuses running, so nothing splits the span.
  if (isTimeWarp) {
    return seconds;
  }
  double interval = seconds;
  if (dpsTimeLeft > kShortestBonus) {
    interval = std::min(interval, dpsTimeLeft);
  }
  if (goldTimeLeft > kShortestBonus) {
    interval = std::min(interval, goldTimeLeft);
  }
  return interval;
}

void Progress::Reduce(double sec, bool isTimeWarp) {
  // Callers may ask for more than is left; the clock stops at 0.
  seconds = std::max(0.0, seconds - sec);
  if (!isTimeWarp) {
    RunDown(dpsTimeLeft, dpsBonus, sec);
    RunDown(goldTimeLeft, goldBonus, sec);
  }
}

}  // namespace orvik::core::idle
