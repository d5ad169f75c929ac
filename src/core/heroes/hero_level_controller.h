// Hero level prices for the player's purse: the price of a run of levels, the next ability level, the
// highest affordable level; the target and gain of each upgrade step; and the full stats rebuild.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
struct HeroConfigEntry;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesProfile;
class IGameplayParams;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::core {

using generic::Quad;

class HeroLevelController final : public model::IHeroLevelController,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  Quad CostForUpgrade(std::int32_t heroId, std::int32_t currentLevel, std::int32_t targetLevel) override;
  Quad CostForNextAbility(std::int32_t heroId, std::int32_t currentLevel, std::int32_t& targetLevel) override;
  std::int32_t HeroMaxUpgradeCost(std::int32_t heroId, Quad currentCoins, std::int32_t currentLevel,
                                  std::int32_t maxLevel, Quad& levelCost, Quad& nextLevelCost) override;
  bool RemoveHiddenHero(std::int32_t heroId) override;
  void RecalculateHeroStats() override;

 private:
  struct NextAbility {
    // The entry the search read: configs that reload bring new entries, and the memo is taken anew.
    std::shared_ptr<const config::HeroConfigEntry> entry;
    std::int32_t level = 0;
    std::int32_t target = -1;
  };

  void Please(bool subscribe);

  std::map<std::int32_t, NextAbility> _abilLevelCash;
};

class HeroesUpgradeHelper final : public model::IHeroesUpgradeHelper, public framework::IDependent {
 public:
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::ILootHelper, LootHelper);

  std::int32_t GetCappedLevel(std::int32_t heroId, std::int32_t currentLevel,
                              model::HeroUpgradeStep step) override;
  std::pair<std::int32_t, Quad> GetCappedCostForUpgrade(std::int32_t heroId, model::HeroUpgradeStep step,
                                                        std::int32_t cappedLevel) override;
  std::pair<std::int32_t, Quad> GetCappedMainStatForUpgrade(std::int32_t heroId, model::HeroUpgradeStep step,
                                                            std::int32_t cappedLevel) override;
  std::pair<std::int32_t, Quad> GetCappedDPSPercentageInfo(std::int32_t heroId, model::HeroUpgradeStep step,
                                                           std::int32_t cappedLevel) override;

 private:
  std::int32_t Capped(std::int32_t heroId, model::HeroUpgradeStep step, std::int32_t cappedLevel);
};

// The level cap of a hero's current rarity, 15000 for the clicking hero or without a rarity entry.
std::int32_t HeroLevelCap(const config::IHeroesConfig& heroes, const config::HeroConfigEntry& entry,
                          std::int32_t rarity);

}  // namespace orvik::core
