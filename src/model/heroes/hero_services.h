// The services of the hero rules as the screens, features and the other rules call them: stats and
// prices of heroes, the modifiers they write, the timed hero bonuses, the infinity gem, gilds and the roster
// kept in step with the server.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/heroes/battler_hero_entry.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_upgrade_step.h"

namespace orvik::model {

// The cost of each hero's next ability that the heroes screen last showed as affordable: a badge
// calls for the player only when a dearer one comes within reach.
class IHeroAbilityWatch {
 public:
  virtual ~IHeroAbilityWatch() = default;
  virtual std::map<std::int32_t, generic::Quad>& HeroAbilityWatchedGold() = 0;
};

ORVIK_ENUM(DiscordHeroState, std::int32_t, Disabled = 0, Unlinked = 1, Unjoined = 2, Unactivated = 3,
           Presented = 4)

// A hero's main stat and the questions about rarities and the hero set that the formulas answer.
class IHeroesHelper {
 public:
  virtual ~IHeroesHelper() = default;
  virtual float GetGildBasedMultiplier(std::int32_t gildPointsCount) const = 0;
  virtual double GetStarsMultiplier(std::int32_t stars) const = 0;
  virtual double GetRarityDPSBonus(std::int32_t heroId) const = 0;
  virtual std::int32_t GetRarityLevelCap(std::int32_t heroId) const = 0;
  virtual generic::Quad GetHeroDPS(std::int32_t heroId, bool npc) = 0;
  virtual generic::Quad GetHeroDPSWithAllBonuses(std::int32_t heroId) = 0;
  virtual std::vector<std::int32_t> GetHeroesToIncreaseRarity() = 0;
  virtual generic::Quad GetPVPCharacterHP(std::int32_t heroLevel) const = 0;
  virtual generic::Quad GetTotalMainStatForLevel(std::int32_t heroId, std::int32_t level) = 0;
  virtual bool AnyDPSHeroes() const = 0;
  virtual generic::Quad GetTotalStatWithAllBonuses(std::int32_t heroId, std::int32_t level) = 0;
  virtual std::set<std::int32_t> SelectLostHeroes(std::int32_t topHeroesToSkip, std::int32_t count,
                                                  bool allowDead,
                                                  const std::vector<std::int32_t>& except) = 0;
  // How far the player is from the hero given for a linked and joined Discord account.
  virtual DiscordHeroState GetDiscordHeroState() const = 0;
  virtual bool HasAbilities(const std::vector<std::int32_t>& ids,
                            const std::set<config::HeroAbilityType>& abils, bool levelCheck,
                            bool comboCheck) const = 0;
};

// Writes the owned heroes into the clicker stats as named modifiers.
class IHeroStatsController {
 public:
  virtual ~IHeroStatsController() = default;
  // The hero's share of its element's hero damage per second, now or after an upgrade.
  virtual double CalculateDPSPercentage(std::int32_t heroId, std::int32_t currentLevel,
                                        std::int32_t cappedTargetLevel) = 0;
  virtual void Refresh(std::int32_t heroId) = 0;
  // One recalculation for the whole list.
  virtual void Refresh(const std::vector<std::int32_t>& heroIds) = 0;
  virtual void Reset() = 0;
};

// The hero bonuses that grow while the player stays on a level.
class IHeroTimedAbilitiesController {
 public:
  virtual ~IHeroTimedAbilitiesController() = default;
  virtual void RegisterHeroAbility(std::int32_t heroId, std::int32_t abilityId) = 0;
  virtual double GetIndividualAccumulatedMultiplier(std::int32_t heroId) const = 0;
  virtual void RemoveIndividualAbilitiesForHero(std::int32_t heroId) = 0;
  // Forgets one ability of a hero with its bonus and modifier, so that it can be registered again.
  virtual void RemoveHeroAbility(std::int32_t heroId, std::int32_t abilityId) = 0;
  virtual void Clear() = 0;
  virtual void ResetTimer() = 0;
};

// The damage multiplier one hero carries, grown by the totems of collected heroes.
class IInfinityGemController {
 public:
  virtual ~IInfinityGemController() = default;
  virtual generic::Quad CurrentBonus() const = 0;
  virtual const std::map<std::int32_t, config::InfinityTotem>& Totems() const = 0;
  // The first owned hero in id order that carries the gem; null when none does.
  virtual const HeroData* FindCurrentHero() const = 0;
};

// Hero level prices for the player's purse and the two roster duties around them.
class IHeroLevelController {
 public:
  virtual ~IHeroLevelController() = default;
  virtual generic::Quad CostForUpgrade(std::int32_t heroId, std::int32_t currentLevel,
                                       std::int32_t targetLevel) = 0;
  // Writes the next ability level (or -1) and returns its price (or -1).
  virtual generic::Quad CostForNextAbility(std::int32_t heroId, std::int32_t currentLevel,
                                           std::int32_t& targetLevel) = 0;
  virtual std::int32_t HeroMaxUpgradeCost(std::int32_t heroId, generic::Quad currentCoins,
                                          std::int32_t currentLevel, std::int32_t maxLevel,
                                          generic::Quad& levelCost, generic::Quad& nextLevelCost) = 0;
  virtual bool RemoveHiddenHero(std::int32_t heroId) = 0;
  virtual void RecalculateHeroStats() = 0;
};

// The capped target of an upgrade step and what going there gains: levels and a value.
class IHeroesUpgradeHelper {
 public:
  virtual ~IHeroesUpgradeHelper() = default;
  virtual std::int32_t GetCappedLevel(std::int32_t heroId, std::int32_t currentLevel,
                                      HeroUpgradeStep step) = 0;
  virtual std::pair<std::int32_t, generic::Quad> GetCappedCostForUpgrade(std::int32_t heroId,
                                                                         HeroUpgradeStep step,
                                                                         std::int32_t cappedLevel) = 0;
  virtual std::pair<std::int32_t, generic::Quad> GetCappedMainStatForUpgrade(std::int32_t heroId,
                                                                             HeroUpgradeStep step,
                                                                             std::int32_t cappedLevel) = 0;
  virtual std::pair<std::int32_t, generic::Quad> GetCappedDPSPercentageInfo(std::int32_t heroId,
                                                                            HeroUpgradeStep step,
                                                                            std::int32_t cappedLevel) = 0;
};

// The roster kept in step with what the server sends outside the hero actions.
class IHeroesController {
 public:
  virtual ~IHeroesController() = default;
  virtual const std::vector<std::int32_t>& BaseHeroes() const = 0;
  virtual void DisableHero(std::int32_t heroId, double timer, bool useMultiplier) = 0;
};

// Gild prices as (gilds, souls), and the hidden gild points rewards hand out.
class IHeroGildController {
 public:
  virtual ~IHeroGildController() = default;
  virtual std::int32_t DegildCost() const = 0;
  virtual std::int32_t MaxGildCost(std::int32_t heroId,
                                   std::pair<std::int64_t, std::int64_t>& cost) const = 0;
  virtual std::int32_t OneGildCost(std::int32_t heroId,
                                   std::pair<std::int64_t, std::int64_t>& cost) const = 0;
  virtual void ProcessHiddenGildPoints(std::int32_t heroId, std::int32_t count) = 0;
};

}  // namespace orvik::model
