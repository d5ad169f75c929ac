// The idle-progress calculator: plays kills, level advances and boss fights over a span of seconds,
// jumping over whole fights and closed-form farming intervals, and keeps a statistics row a level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/idle/idle_obstacles.h"
#include "core/idle/idle_progress.h"
#include "generic/json/json.h"

namespace orvik::core::idle {

// One statistics row: the level, the seconds left then, and what was earned by then.
struct Stat {
  std::int32_t level = 0;
  double time = 0;
  Quad gold;
  Quad monsters;
  Quad bosses;
};

// A row per level reached, at most 1000, and the snapshot of a failed boss.
class Stats {
 public:
  static constexpr std::size_t Capacity = 1000;

  std::size_t Count() const { return _count; }
  const Stat& operator[](std::size_t row) const { return _inner[row]; }
  const Stat* begin() const { return _inner.data(); }
  const Stat* end() const { return _inner.data() + _count; }
  const Stat& Last() const { return _last; }
  const Stat& StuckedBoss() const { return _stuckedBoss; }

  // The last snapshot becomes a row once the progress has moved to another level.
  void Record(const Progress& progress);
  void StuckOnBoss(const Progress& progress);
  void Clear();

 private:
  std::array<Stat, Capacity> _inner{};
  std::size_t _count = 0;
  Stat _last;
  Stat _stuckedBoss;
};

class Calculator {
 public:
  // Every draw of the simulation passes this chance floor: chests appear only above it.
  static constexpr double MinChestProbability = 0.9;

  explicit Calculator(IdleObstacleFactory& factory) : _factory(factory) {}

  // Spends the progress's seconds; stats may be none.
  void Calculate(Progress& progress, const OParams& oprms, const CParams& cprms, Stats* stats);

  bool CalculateWithAutoAdvance(Progress& progress, const OParams& oprms, const CParams& cprms);
  void CalculateWithoutAutoAdvance(Progress& progress, const OParams& oprms, const CParams& cprms);
  // One farming interval of `seconds` against the same obstacle, counted in closed form.
  void CalculateWithoutAutoAdvance(Progress& progress, const OParams& oprms, const SimObstacle& obstacle,
                                   const CParams& cprms, double seconds, bool possibleChests);

 private:
  IdleObstacleFactory& _factory;
};

// Every value equal.
bool Equals(const Progress& a, const Progress& b);
// One line per differing value, "Gold {this} != {other}" and so on.
std::string Difference(const Progress& a, const Progress* b);
// "gold", "mobs", "bosses", "chests" as big-number dictionaries, then the flags and levels; with
// verbose also the text forms of the four amounts.
generic::Json ToDictionary(const Progress& progress, bool verbose);

}  // namespace orvik::core::idle
