/*
 * Combines keyed contributions into gameplay parameters when a getter asks, so a changed
 * contribution shows on the next read. Factors such as cooldowns and boss HP are multiplied by
 * Product; bonuses and reductions are added by Sum, then offset or clamped by the getter. Empty
 * tables therefore yield each formula's neutral or base result.
 */
#include "core/gameplay/gameplay_modifiers.h"

#include <algorithm>
#include <cmath>

#include "model/formulas/hero_prices.h"

namespace orvik::core {

namespace {

constexpr std::int32_t kMaxStartingLevel = 100000;

template <class Map>
auto Sum(const Map& table) {
  // The total has the table's own value type, so float tables add in float and the mob count adds
  // in 32-bit integers.
  typename Map::mapped_type total{};
  for (const auto& [key, value] : table) {
    total += value;
  }
  return total;
}

// Values of 0 or below drop out, so a contributor that stops applying writes a neutral 0 or 1.
template <class Map>
auto Product(const Map& table) {
  using V = typename Map::mapped_type;
  // Starting from 1 makes an empty table neutral: factors 0.8, 0 and 0.5 give 0.4, not 0.
  V total = V(1);
  for (const auto& [key, value] : table) {
    if (value > V(0)) {
      total *= value;
    }
  }
  return total;
}

}  // namespace

void GameplayModifiers::SetBossHPReductionModifier(const std::string& key, double value,
                                                   bool artifactOrScience) {
  (artifactOrScience ? _bossHpArtifacts : _bossHpScience)[key] = value;
}

float GameplayModifiers::AbilitiesCooldownModifier() const { return Product(_cooldown); }

// Artifacts and science have separate tables, so one key may hold a value in both and both count:
// 0.9 and 0.8 give 0.72.
generic::Quad GameplayModifiers::BossHPMultiplier() const {
  return generic::Quad(Product(_bossHpArtifacts)) * generic::Quad(Product(_bossHpScience));
}

double GameplayModifiers::HeroesPriceMultiplier() const {
  return model::hero_prices::PriceMultiplier(Sum(_heroesPrice));
}

double GameplayModifiers::HeroPVPSurviveChance() const { return Sum(_pvpSurvive); }

// A sum of 0.3 leaves 0.7 of the timer, 1.5 leaves 0 and -0.2 leaves 1.
double GameplayModifiers::HeroesDisableTimersMultiplier() const {
  const double sum = Sum(_disableTimers);
  if (sum < 0) {
    return 1;
  }
  // A reduction past the whole timer would make timers run backwards.
  return sum > 1 ? 0 : 1.0 - sum;
}

double GameplayModifiers::ScienceUpgradeMultiplier() const { return 1.0 + Sum(_scienceUpgrade); }

float GameplayModifiers::GoldCritChance() const { return Sum(_goldCrit); }

std::int32_t GameplayModifiers::MobCountReduction() const { return Sum(_mobCount); }

double GameplayModifiers::PrimalMobProbability(double base) const { return base + Sum(_primalChance); }

generic::Quad GameplayModifiers::TreasureChestHPMultiplier() const {
  return generic::Quad(1.0 + Sum(_chestHp));
}

double GameplayModifiers::TreasureChestProbability(double base) const {
  return base + static_cast<double>(Sum(_chestChance));
}

std::int32_t GameplayModifiers::BossTimer(std::int32_t base) const {
  // A clan's science may add the whole 32-bit range of seconds: the sum is held there, not wrapped.
  const double extra =
      std::clamp(std::trunc(static_cast<double>(Sum(_bossTimer))), -2147483648.0, 2147483647.0);
  // Adding in 64 bits keeps two large operands from overflowing before the clamp: base 30 with -40
  // gives -10, held at 0.
  const std::int64_t timer = static_cast<std::int64_t>(base) + static_cast<std::int64_t>(extra);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(timer, 0, 2147483647));
}

// With no contributors the result is 0.5, and a contribution of 0.25 makes it 0.75.
float GameplayModifiers::GildMultiplier() const { return 0.5F + Sum(_gild); }

std::int32_t GameplayModifiers::StartingLevel() const {
  const std::int32_t level = static_cast<std::int32_t>(Sum(_startingLevel)) + 1;
  return level > kMaxStartingLevel ? kMaxStartingLevel : level;
}

void GameplayModifiers::Clear() { *this = GameplayModifiers(); }

}  // namespace orvik::core
