/*
 * Works out hits, dodges, stack counts and percentages in whole numbers, with no state between
 * calls. Products are formed in 128 bits, and Clamp narrows large results to the 64-bit limits.
 * Divisions drop the fraction, except for the stack count, which rounds up.
 */
#include "local_server/battle/battle_rules.h"

#include <algorithm>
#include <limits>

namespace orvik::local_server::battle::rules {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t Clamp(__int128 value) {
  return value > kMax ? kMax : value < kMin ? kMin : static_cast<std::int64_t>(value);
}

}  // namespace

std::int64_t PhysicalDamage(std::int64_t stat, std::int64_t units, std::int64_t defence) {
  // Stat 30, 4 units and defence 50 give 120 x 100 / 150 = 80.
  const __int128 top =
      static_cast<__int128>(std::max<std::int64_t>(stat, 0)) * std::max<std::int64_t>(units, 0);
  const __int128 damage = top * 100 / (100 + static_cast<__int128>(std::max<std::int64_t>(defence, 0)));
  return std::max<std::int64_t>(1, Clamp(damage));
}

std::int32_t DodgeChance(std::int64_t sourceAgility, std::int64_t targetAgility) {
  const __int128 source = std::max<std::int64_t>(sourceAgility, 0);
  const __int128 target = std::max<std::int64_t>(targetAgility, 0);
  // Also keeps a zero sum out of the division below. Agility 100 against 150 gives 50 x 50 / 250 =
  // 10 percent.
  if (target <= source) return 0;
  const __int128 chance = (target - source) * 50 / (target + source);
  return static_cast<std::int32_t>(std::min<__int128>(chance, kMaxDodge));
}

std::int64_t WithBonuses(std::int64_t damage, std::int64_t attackBonus, std::int64_t defenceBonus) {
  __int128 hit = std::max<std::int64_t>(damage, 0);
  // Both bonuses are kept to 32-bit figures, so the products stay within 128 bits.
  constexpr std::int64_t kMostBonus = std::numeric_limits<std::int32_t>::max();
  // A hit of 200 with bonuses 50 and 20 becomes 300, then 240. A negative defence bonus raises the
  // hit.
  hit += hit * std::clamp<std::int64_t>(attackBonus, -100, kMostBonus) / 100;
  hit -= hit * std::clamp<std::int64_t>(defenceBonus, -kMostBonus, 100) / 100;
  return std::max<std::int64_t>(1, Clamp(hit));
}

std::int32_t WithDodgeBonus(std::int32_t chance, std::int64_t dodgeBonus) {
  const std::int64_t total =
      static_cast<std::int64_t>(chance) + std::clamp<std::int64_t>(dodgeBonus, -100, 100);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, kMaxDodge));
}

std::int64_t CountAfter(std::int64_t hitPoints, std::int64_t unitHitPoints) {
  if (hitPoints <= 0) return 0;
  if (unitHitPoints <= 0) return 1;
  // 250 hit points at 100 a card leave 3 standing; testing the remainder avoids the overflow that
  // adding before dividing could bring.
  return hitPoints / unitHitPoints + (hitPoints % unitHitPoints != 0 ? 1 : 0);
}

std::int64_t Share(std::int64_t value, std::int64_t percent) {
  // Rounds toward zero: 50 percent of 7 is 3, of -7 is -3.
  return Clamp(static_cast<__int128>(value) * percent / 100);
}

}  // namespace orvik::local_server::battle::rules
