// The keyed contributions that artifacts and clan science make to the gameplay parameters, and
// how each parameter combines them.
#pragma once

#include <cstdint>
#include <string>

#include "generic/collections/ordered_map.h"
#include "generic/numbers/quad.h"

namespace orvik::core {

// One table a parameter: a contributor writes under its own key and replaces its earlier value.
class GameplayModifiers {
 public:
  void SetAbilitiesCooldownsMultiplier(const std::string& key, float modifier) { _cooldown[key] = modifier; }
  void SetBossHPReductionModifier(const std::string& key, double value, bool artifactOrScience = true);
  void SetHeroesPriceReductionModifier(const std::string& key, double value) { _heroesPrice[key] = value; }
  void SetHeroPVPSurviveChanceModifier(const std::string& key, double value) { _pvpSurvive[key] = value; }
  void SetHeroesDisableTimersModifier(const std::string& key, double value) { _disableTimers[key] = value; }
  void SetScienceUpgradeModifier(const std::string& key, double value) { _scienceUpgrade[key] = value; }
  void SetGoldCritChanceModifier(const std::string& key, float value) { _goldCrit[key] = value; }
  void SetLevelMobCountModifier(const std::string& key, std::int32_t value) { _mobCount[key] = value; }
  void SetPrimalMobProbabilityModifier(const std::string& key, double value) { _primalChance[key] = value; }
  void SetTreasureChestHPModifier(const std::string& key, double value) { _chestHp[key] = value; }
  void SetTreasureChestProbabilityModifier(const std::string& key, float value) { _chestChance[key] = value; }
  void SetBossTimerModifier(const std::string& key, std::int32_t value) {
    _bossTimer[key] = static_cast<float>(value);
  }
  void SetGildMultiplierModifier(const std::string& key, float modifier) { _gild[key] = modifier; }
  void SetStartingLevelModifier(const std::string& key, std::int32_t level) {
    _startingLevel[key] = static_cast<float>(level);
  }

  // Product of the positive cooldown factors; 1 when there are none.
  float AbilitiesCooldownModifier() const;
  generic::Quad BossHPMultiplier() const;
  // 1 - sum, never below 0.
  double HeroesPriceMultiplier() const;
  double HeroPVPSurviveChance() const;
  // 1 - sum: 1 when the sum is negative, and never below 0 when it passes 1.
  double HeroesDisableTimersMultiplier() const;
  double ScienceUpgradeMultiplier() const;
  float GoldCritChance() const;
  std::int32_t MobCountReduction() const;
  double PrimalMobProbability(double base) const;
  generic::Quad TreasureChestHPMultiplier() const;
  double TreasureChestProbability(double base) const;
  // The base timer plus the whole seconds added; 0 when negative.
  std::int32_t BossTimer(std::int32_t base) const;
  float GildMultiplier() const;
  // One past the levels skipped, at most 100000.
  std::int32_t StartingLevel() const;

  void Clear();

 private:
  template <class V>
  using Table = generic::OrderedMap<std::string, V>;

  Table<float> _cooldown;
  Table<double> _bossHpArtifacts;
  Table<double> _bossHpScience;
  Table<double> _heroesPrice;
  Table<double> _pvpSurvive;
  Table<double> _disableTimers;
  Table<double> _scienceUpgrade;
  Table<float> _goldCrit;
  Table<std::int32_t> _mobCount;
  Table<double> _primalChance;
  Table<double> _chestHp;
  Table<float> _chestChance;
  Table<float> _bossTimer;
  Table<float> _gild;
  Table<float> _startingLevel;
};

}  // namespace orvik::core
