// The gameplay parameters that artifacts, clan science and the current map contribute, as the rules
// that read them on every hero price, gild and ability see them.
#pragma once

#include <cstdint>
#include <string>

#include "config/abilities/ability_entries.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

class IGameplayParams {
 public:
  virtual ~IGameplayParams() = default;
  // 0.5 plus the gild contributions.
  virtual float GildMultiplier() const = 0;
  // 1 minus the hero price reductions, never below 0.
  virtual double HeroesPriceMultiplier() const = 0;
  // 1 minus the reductions of the time a lost hero stays disabled.
  virtual double HeroesDisableTimersMultiplier() const = 0;
  // The product of the positive cooldown factors; 1 when there are none.
  virtual float AbilitiesCooldownModifier() const = 0;
  // The seconds added to the duration of one kind of active ability.
  virtual float GetAbilityDurationModifiers(config::AbilityType type) const = 0;
  virtual void SetAbilityDurationModifier(const std::string& key, config::AbilityType type,
                                          float modifier) = 0;

  // Each contributor writes under its own key, replacing its earlier value, and stops by writing the
  // neutral value: 1 for the boss hit points, 0 for everything else.
  virtual void SetAbilitiesCooldownsMultiplier(const std::string& key, float modifier) = 0;
  virtual void SetBossHPReductionModifier(const std::string& key, double value,
                                          bool artifactOrScience = true) = 0;
  virtual void SetHeroesPriceReductionModifier(const std::string& key, double value) = 0;
  virtual void SetGoldCritChanceModifier(const std::string& key, float value) = 0;
  virtual void SetLevelMobCountModifier(const std::string& key, std::int32_t value) = 0;
  virtual void SetPrimalMobProbabilityModifier(const std::string& key, double value) = 0;
  virtual void SetTreasureChestHPModifier(const std::string& key, double value) = 0;
  virtual void SetTreasureChestProbabilityModifier(const std::string& key, float value) = 0;
  virtual void SetBossTimerModifier(const std::string& key, std::int32_t value) = 0;
  virtual void SetGildMultiplierModifier(const std::string& key, float modifier) = 0;
  virtual void SetStartingLevelModifier(const std::string& key, std::int32_t level) = 0;
};

}  // namespace orvik::model
