// Turns the player's heroes into named modifiers of the clicker stats: each working hero's main stat,
// its unlocked passive abilities, the combinations that wait for the heroes they name, and the
// elements' conversions.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
class IHeroAbilitiesConfig;
class IElementsConfig;
struct HeroAbilityEntry;
struct HeroConfigEntry;
}  // namespace orvik::config
namespace orvik::model {
class IClickerStats;
class IHeroesProfile;
}  // namespace orvik::model

namespace orvik::core {

class HeroStatsController final : public model::IHeroStatsController,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(config::IElementsConfig, ElementsConfig);

  static constexpr const char* HeroKey = "hero-modifier";
  static constexpr const char* HeroAbilityKey = "ability-modifier";
  static constexpr const char* AbilityStatKey = "stat";
  static constexpr const char* PVPHeroKey = "pvp-hero_modifier";
  static constexpr const char* ElementKey = "base-element-modifier";

  static std::string GetHeroKey(std::int32_t heroId);
  static std::string GetAbilityKey(std::int32_t heroId, std::int32_t abilityId, config::StatType stat);
  static std::string GetPVPHeroKey(std::int32_t heroId);
  static std::string GetElementKey(config::Element element, config::StatType stat);

  double CalculateDPSPercentage(std::int32_t heroId, std::int32_t currentLevel,
                                std::int32_t cappedTargetLevel) override;
  void Refresh(std::int32_t heroId) override;
  void Refresh(const std::vector<std::int32_t>& heroIds) override;
  void Reset() override;

  // The combinations waiting for their heroes, for the screens and tests.
  std::size_t WaitingCombos() const { return _comboAbilities.size(); }

 private:
  struct Combo {
    std::int32_t owner = 0;
    config::Element element = config::Element::Neutral;
    std::shared_ptr<const config::HeroAbilityEntry> ability;
  };

  void ApplyHeroStats(const config::HeroConfigEntry& entry);
  void RemoveHeroStats(const config::HeroConfigEntry& entry);
  void ApplyAbility(std::int32_t heroId, config::Element heroElement,
                    const std::shared_ptr<const config::HeroAbilityEntry>& ability,
                    std::set<std::string>* written);
  void ApplyComboAbilities();
  bool CheckRequiredHeroes(const config::HeroAbilityEntry& ability) const;
  void Wait(std::int32_t owner, config::Element element,
            const std::shared_ptr<const config::HeroAbilityEntry>& ability);

  std::vector<Combo> _comboAbilities;
  // Combinations written since their heroes came, so that they wait again when one leaves.
  std::vector<Combo> _appliedCombos;
};

}  // namespace orvik::core
