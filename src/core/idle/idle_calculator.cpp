/*
 * Turns a span of idle seconds into kills, gold and levels by changing a Progress in place. While
 * auto-advance is on, each pass of the main loop draws one obstacle and hands it to the normal or
 * boss step, which spends time and may raise the level. A lost boss fight switches auto-advance
 * off, and the next pass farms the current level for the rest of the span, counting kills by
 * formula. Optional statistics are taken after each pass. The end of the code compares and exports
 * the resulting state.
 */
#include "core/idle/idle_calculator.h"

#include <algorithm>

#include <fmt/core.h>

#include "generic/numbers/double_text.h"
#include "generic/numbers/quad_math.h"

namespace orvik::core::idle {

namespace {

// Seconds are a double worn down by subtraction, so a tiny remainder counts as no time left and
// does not start another fight.
constexpr double kTimeLeftEpsilon = 0.001;
// Caps p in the mixed farming formula, so that some mobs remain between chests: at 0.9 there are 1
// / 0.9 - 1, about 0.11, mobs for each chest.
constexpr double kMaxChestProbability = 0.9;
// Below this chance a chest is too rare to count in a farming interval.
constexpr double kMixedChestProbability = 0.2;

// Chests are added to the mobs, so a row's monsters cover both, while bosses stay apart.
Stat Snapshot(const Progress& progress) {
  return Stat{progress.level, progress.seconds, progress.gold, progress.mobs + progress.chests,
              progress.bosses};
}

Quad Times(const Quad& value, std::int64_t n) { return value * Quad(n); }

}  // namespace

// A row holds the last snapshot taken on a level and is written only when a later call brings a
// different level. After calls on levels 3, 3 and 4 there is one row, with the values of the
// second call, and level 4 is still only in Last(). The level > 0 test keeps the blank initial
// snapshot out. Once the table is full, further rows are dropped but Last() goes on changing.
void Stats::Record(const Progress& progress) {
  if (_last.level > 0 && _last.level != progress.level && _count < Capacity) {
    _inner[_count++] = _last;
  }
  _last = Snapshot(progress);
}

// Takes maxLevel, not level: by the time this is called the lost fight has already moved level one
// below the boss.
void Stats::StuckOnBoss(const Progress& progress) {
  _stuckedBoss = Stat{progress.maxLevel, progress.seconds, progress.gold, progress.mobs + progress.chests,
                      progress.bosses};
}

void Stats::Clear() {
  _inner.fill(Stat{});
  _count = 0;
  _last = Stat{};
  _stuckedBoss = Stat{};
}

void Calculator::Calculate(Progress& progress, const OParams& oprms, const CParams& cprms, Stats* stats) {
  const std::int32_t count = cprms.mobsBaseCount - cprms.mobsCountReduction;
  // The incoming state may already have its full count of mobs. With 10 mobs to kill and mobNumber
  // 9, the level is finished here and only the level change is paid for, with no further kill.
  if (progress.autoAdvance && !IsBossLevel(progress.maxLevel) && progress.seconds > kTimeLeftEpsilon &&
      progress.mobNumber + 1 >= count) {
    progress.maxLevel += 1;
    progress.level = progress.maxLevel;
    progress.mobNumber = -1;
    progress.Reduce(cprms.levelTime, cprms.isTimeWarp);
  }
  while (progress.seconds > kTimeLeftEpsilon) {
    // One call farms all the seconds that are left, so there is nothing to loop for afterwards.
    if (!progress.autoAdvance) {
      CalculateWithoutAutoAdvance(progress, oprms, cprms);
      if (stats != nullptr) stats->Record(progress);
      return;
    }
    const bool goOn = CalculateWithAutoAdvance(progress, oprms, cprms);
    if (stats != nullptr) {
      stats->Record(progress);
      // Auto-advance was on when this pass began, so finding it off means that the boss was lost
      // just now. The next pass takes the farming branch and returns, so this happens at most once
      // a call.
      if (!progress.autoAdvance) stats->StuckOnBoss(progress);
    }
    if (!goOn) {
      return;
    }
  }
}

// Plays one obstacle of maxLevel and returns whether time is left to go on. A negative mobNumber
// marks the first obstacle of the level, the one that may be primal or a boss.
bool Calculator::CalculateWithAutoAdvance(Progress& progress, const OParams& oprms, const CParams& cprms) {
  const auto obstacle =
      _factory.GetObstacle(progress.maxLevel, progress.mobNumber < 0, oprms, MinChestProbability);
  // With no obstacle, or one that has armour, idle play cannot get further, so the remaining time
  // is spent without earnings.
  if (!obstacle.has_value() || obstacle->armor >= 1) {
    progress.Reduce(progress.seconds, cprms.isTimeWarp);
    return false;
  }
  const Quad dps = cprms.GetDps(obstacle->element) * Quad(progress.dpsBonus);
  if (dps <= Quad(1)) {
    // Idle damage this small never kills anything.
    progress.Reduce(progress.seconds, cprms.isTimeWarp);
    return false;
  }
  return IsBossLevel(progress.maxLevel) ? CalculateBossLevel(*obstacle, dps, progress, cprms)
                                        : CalculateNormalLevel(*obstacle, dps, progress, cprms);
}

// Farms progress.level, not maxLevel. A single obstacle is drawn and stands for all kills of the
// span; passing false for startMob rules out a primal one.
void Calculator::CalculateWithoutAutoAdvance(Progress& progress, const OParams& oprms, const CParams& cprms) {
  if (progress.seconds <= 0) {
    return;
  }
  const IdleLevelEntry* entry = _factory.Config().GetLevel(progress.level);
  const auto obstacle =
      entry != nullptr ? _factory.GetObstacle(*entry, false, oprms, MinChestProbability) : std::nullopt;
  if (!obstacle.has_value() || obstacle->armor > 0) {
    progress.Reduce(progress.seconds, cprms.isTimeWarp);
    return;
  }
  const bool possibleChests = entry->chests.has_value() && !entry->chests->empty();
  // The span is cut where a bonus ends, since the formula needs constant damage and gold. With 100
  // seconds left and a damage bonus of 30, it farms 30 seconds with the bonus and then 70 without.
  // The interval must be spent after it is counted, because spending it can reset the bonuses.
  for (double interval = progress.GetInterval(cprms.isTimeWarp); interval > 0;
       interval = progress.GetInterval(cprms.isTimeWarp)) {
    CalculateWithoutAutoAdvance(progress, oprms, *obstacle, cprms, interval, possibleChests);
    progress.Reduce(interval, cprms.isTimeWarp);
  }
}

void Calculator::CalculateWithoutAutoAdvance(Progress& progress, const OParams& oprms,
                                             const SimObstacle& obstacle, const CParams& cprms,
                                             double seconds, bool possibleChests) {
  const Quad dps = cprms.GetDps(obstacle.element) * Quad(progress.dpsBonus);
  const Quad time(seconds);
  // Too little total damage for one kill earns nothing, and the caller still spends the interval.
  if (dps * time < obstacle.hp || dps <= Quad(1)) {
    return;
  }
  // A boss that outlasts its timer can never be killed, however long the interval is.
  if (IsBossLevel(progress.level) && Quad(cprms.bossTimer) < obstacle.hp / dps) {
    return;
  }
  const Quad goldBonus(progress.goldBonus);
  // A cycle is one kill and the pause after it: 100 hit points at 10 damage a second with a 1.2
  // second pause take 11.2 seconds.
  const Quad cycle = obstacle.hp / dps + Quad(cprms.transitionTime);
  const std::int64_t n = generic::ClampToLong(time / cycle);
  // Bosses and chests are farmed as drawn. A mob is mixed with chests only if the level lists some
  // and their chance is at least 0.2.
  const bool mixed = obstacle.type != model::ObstacleType::Boss &&
                     obstacle.type != model::ObstacleType::Chest &&
                     !(obstacle.type == model::ObstacleType::Mob &&
                       (oprms.chestProbability < kMixedChestProbability || !possibleChests));
  if (!mixed) {
    const Quad gold = Times(obstacle.gold, n) * goldBonus;
    if (obstacle.type == model::ObstacleType::Boss) {
      progress.bosses = progress.bosses + Quad(n);
    } else if (obstacle.type == model::ObstacleType::Chest) {
      progress.chests = progress.chests + Quad(n);
    } else {
      progress.mobs = progress.mobs + Quad(n);
    }
    progress.gold = progress.gold + gold;
    return;
  }
  // The player kills 1 / p - 1 mobs for every chest.
  const SimObstacle chest = _factory.GetChest(oprms, progress.level, obstacle.element);
  const Quad chestCycle = chest.hp / dps + Quad(cprms.transitionTime);
  const Quad p(std::clamp(oprms.chestProbability, 0.0, kMaxChestProbability));
  // A round is 1 / p - 1 mob cycles and one chest cycle. With p 0.25, a mob cycle of 10 seconds
  // and a chest cycle of 30, it lasts 40 + 30 - 10 = 60 seconds, so 600 seconds give 10 rounds: 30
  // mobs and 10 chests. Rounds stay fractional here, and the two counts are made whole separately.
  const Quad rounds = time / (cycle / p + chestCycle - cycle);
  const std::int64_t m = generic::ClampToLong(rounds * (Quad(1) / p - Quad(1)));
  progress.mobs = progress.mobs + Quad(m);
  progress.gold = progress.gold + Times(obstacle.gold, m) * goldBonus;
  const std::int64_t c = generic::ClampToLong(rounds);
  progress.chests = progress.chests + Quad(c);
  progress.gold = progress.gold + Times(chest.gold, c) * goldBonus;
}

bool Equals(const Progress& a, const Progress& b) { return a == b; }

std::string Difference(const Progress& a, const Progress* b) {
  if (b == nullptr) {
    return "Another instance is null";
  }
  std::string lines;
  // Compares the printed forms, so values that print alike give no line. The result is empty when
  // no line was added.
  const auto line = [&lines](const char* name, const std::string& x, const std::string& y) {
    if (x != y) lines += fmt::format("{} {} != {}\n", name, x, y);
  };
  const auto d = [](double v) { return generic::FormatDouble(v); };
  const auto i = [](std::int64_t v) { return std::to_string(v); };
  line("Seconds", d(a.seconds), d(b->seconds));
  line("Gold", a.gold.ToString(), b->gold.ToString());
  line("Mobs", a.mobs.ToString(), b->mobs.ToString());
  line("Chests", a.chests.ToString(), b->chests.ToString());
  line("AutoAdvance", a.autoAdvance ? "True" : "False", b->autoAdvance ? "True" : "False");
  line("DpsBonus", d(a.dpsBonus), d(b->dpsBonus));
  line("DpsTimeLeft", d(a.dpsTimeLeft), d(b->dpsTimeLeft));
  line("GoldBonus", d(a.goldBonus), d(b->goldBonus));
  line("GoldTimeLeft", d(a.goldTimeLeft), d(b->goldTimeLeft));
  line("Level", i(a.level), i(b->level));
  line("MaxLevel", i(a.maxLevel), i(b->maxLevel));
  line("MobNumber", i(a.mobNumber), i(b->mobNumber));
  line("Souls", i(a.souls), i(b->souls));
  return lines;
}

// The seconds left and the bonuses are not written, so the dictionary alone cannot restore a
// Progress.
generic::Json ToDictionary(const Progress& progress, bool verbose) {
  generic::Json dict;
  dict.Set("gold", progress.gold.ToDict());
  dict.Set("mobs", progress.mobs.ToDict());
  dict.Set("bosses", progress.bosses.ToDict());
  dict.Set("chests", progress.chests.ToDict());
  dict.Set("auto", progress.autoAdvance ? 1 : 0);
  dict.Set("level", progress.level);
  dict.Set("maxlev", progress.maxLevel);
  dict.Set("mobnum", progress.mobNumber);
  dict.Set("souls", progress.souls);
  if (verbose) {
    dict.Set("gold_v", progress.gold.ToString());
    dict.Set("mobs_v", progress.mobs.ToString());
    dict.Set("bosses_v", progress.bosses.ToString());
    dict.Set("chests_v", progress.chests.ToString());
  }
  return dict;
}

}  // namespace orvik::core::idle
