/*
 * ProfileDps gathers the factors into one Quad and applies it to the base stat at the hero's
 * level. The milestone factor comes from a LevelMilestones that the caller passes in and that
 * extends its table on demand, so the call can change that object. Cached products are not
 * recomputed, so new rows have to come in through Reset.
 */
#include "model/formulas/hero_stats.h"

#include <cmath>
#include <cstdlib>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "model/formulas/clicker_math_helper.h"

namespace orvik::model {
namespace hero_stats {

float GildFactor(float gildMultiplier, std::int32_t gildPoints) {
  const float scaled = gildMultiplier * static_cast<float>(gildPoints);
  return scaled + 1.0f;
}

double AbilityBasedFactor(const config::HeroConfigEntry& entry, std::int32_t level) {
  double a = 1.0;
  for (const auto& [unlock, factor] : entry.SelfStatsBonuses) {
    // Stopping here relies on entries ordered by rising unlock level.
    if (unlock > level) break;
    a = a * factor;
  }
  for (const auto& [unlock, factor] : entry.SelfStatsLevelledBonuses) {
    if (unlock > level) break;
    // The hero's full level counts, not the levels since the unlock: level 10 with factor 0.5
    // multiplies by 5.
    a = (level * factor) * a;
  }
  return a;
}

Quad PVPCharacterHP(std::int32_t heroLevel, Quad pvpHeroCost) {
  Quad hp(450);
  // Level 5 adds 20 * 4^2.5 = 640 and reaches 1090; below level 1 the power of a negative base
  // would be NaN.
  if (heroLevel >= 1) hp = hp + Quad(20.0 * std::pow(static_cast<double>(heroLevel) - 1.0, 2.5));
  if (heroLevel >= 101)
    hp = hp + pvpHeroCost * Quad::Pow(Quad(1.07), static_cast<double>(heroLevel) - 1.0, 10000);
  return hp;
}

}  // namespace hero_stats

void LevelMilestones::Reset(std::vector<config::HeroDPSMultiplier> rows) {
  _rows = std::move(rows);
  _products.assign(1, Quad::One);
}

Quad LevelMilestones::Product(std::int32_t level) {
  if (level < 1) return Quad::One;
  _products.reserve(static_cast<std::size_t>(level) + 1);
  while (_products.size() <= static_cast<std::size_t>(level)) {
    const auto i = static_cast<std::int32_t>(_products.size());
    bool applies = false;
    double largest = 0;
    for (const auto& row : _rows) {
      if (i < row.StartingLevel) continue;
      const std::int32_t period = row.LevelMult < 0 ? -row.LevelMult : row.LevelMult;
      // Past its start a row applies at multiples of the period itself: start 10 and period 25 hit
      // 10, 25 and 50. A period of 0 applies at the start alone, and testing it first avoids a
      // division by zero.
      if (i != row.StartingLevel && (period == 0 || i % period != 0)) continue;
      if (!applies || row.DPSMult > largest) largest = row.DPSMult;
      applies = true;
    }
    // Each level multiplies the product before it, in the order the levels are passed.
    _products.push_back(applies ? _products.back() * Quad(largest) : _products.back());
  }
  return _products[static_cast<std::size_t>(level)];
}

namespace hero_stats {

Quad ProfileDps(const config::IHeroesConfig& heroes, const config::HeroConfigEntry& entry,
                LevelMilestones& milestones, std::int32_t level, std::int32_t gild, std::int32_t stars,
                std::int32_t rarity) {
  if (level < 1) return Quad::Zero;
  // The same factors, in the same order, as the game's own reckoning of a hero's damage.
  Quad m = Quad::One;
  m = m * Quad(AbilityBasedFactor(entry, level));
  m = m * milestones.Product(level);
  // The gild factor at the game's base rate, before any bonus raises it.
  m = m * Quad(static_cast<double>(GildFactor(0.5F, gild)));
  auto star = heroes.GetStarEntry(stars);
  m = m * Quad(star ? star->DPSBonus : 1.0);
  auto rarityEntry = heroes.GetRarityEntry(rarity);
  m = m * Quad(rarityEntry ? rarityEntry->DPSBonus : 1.0);
  // A zero among the factors would wipe out the damage, so the plain base stat is used instead.
  if (m == Quad::Zero) m = Quad::One;
  return clicker_math::HeroLevelToBaseMainStat(entry.BaseMainStat, level) * m;
}

}  // namespace hero_stats

}  // namespace orvik::model
