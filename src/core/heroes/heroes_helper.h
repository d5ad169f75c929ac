// The one place where a hero's main stat is computed, with every multiplier it earns, and where heroes
// are picked for rarity rewards and for losses after a defeat.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "config/constants/global_config.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/formulas/hero_stats.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
class IHeroAbilitiesConfig;
struct HeroConfigEntry;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IHeroesProfile;
class IGameplayParams;
class IRandomGenerator;
class ILoginSources;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::core {

using generic::Quad;

// The ceiling of every hero stat: 1e+10000.
Quad DPSThreshold();

class HeroesHelper final : public model::IHeroesHelper,
                           public framework::IDependent,
                           public generic::Tracked {
 public:
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);
  DEPENDENCY(model::IHeroTimedAbilitiesController, TimedAbilitiesController);
  DEPENDENCY(model::IInfinityGemController, InfinityGemController);
  DEPENDENCY(model::ILoginSources, LoginSources);
  DEPENDENCY(model::IUserProfile, UserProfile);

  // The hero given for a linked and joined Discord account.
  static constexpr std::int32_t DiscordHeroId = 35;

  float GetGildBasedMultiplier(std::int32_t gildPointsCount) const override;
  double GetStarsMultiplier(std::int32_t stars) const override;
  double GetRarityDPSBonus(std::int32_t heroId) const override;
  std::int32_t GetRarityLevelCap(std::int32_t heroId) const override;
  Quad GetHeroDPS(std::int32_t heroId, bool npc) override;
  Quad GetHeroDPSWithAllBonuses(std::int32_t heroId) override;
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override;
  Quad GetPVPCharacterHP(std::int32_t heroLevel) const override;
  Quad GetTotalMainStatForLevel(std::int32_t heroId, std::int32_t level) override;
  bool AnyDPSHeroes() const override;
  Quad GetTotalStatWithAllBonuses(std::int32_t heroId, std::int32_t level) override;
  std::set<std::int32_t> SelectLostHeroes(std::int32_t topHeroesToSkip, std::int32_t count, bool allowDead,
                                          const std::vector<std::int32_t>& except) override;
  // Without the account links or the user's profile, the hero is not offered at all.
  model::DiscordHeroState GetDiscordHeroState() const override;
  bool HasAbilities(const std::vector<std::int32_t>& ids, const std::set<config::HeroAbilityType>& abils,
                    bool levelCheck, bool comboCheck) const override;

 private:
  // The milestone products, taken anew when the configs bring other rows.
  model::LevelMilestones& Milestones();
  double GetAbilityBasedMultiplier(const config::HeroConfigEntry& entry, std::int32_t level) const;

  model::LevelMilestones _milestones;
  std::vector<config::HeroDPSMultiplier> _milestoneRows;
  bool _milestonesRead = false;
};

}  // namespace orvik::core
