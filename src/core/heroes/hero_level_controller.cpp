/*
 * Prices hero upgrades, finds the level an upgrade step leads to, and keeps hero stats current.
 * HeroesUpgradeHelper turns a step into a target level held within the hero's cap, asking
 * HeroLevelController for ability targets and for what the gold can buy. It then pairs the number
 * of levels gained with the cost, main stat or DPS share at that target. The cost includes the
 * current price multiplier, so it can change between calls at the same level.
 */
#include "core/heroes/hero_level_controller.h"

#include <algorithm>
#include <vector>

#include "config/heroes/heroes_config.h"
#include "model/events/artifacts_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/formulas/hero_prices.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"

namespace orvik::core {

using config::HeroType;
using model::HeroUpgradeStep;
namespace hero_prices = model::hero_prices;

// Click damage heroes ignore rarity, and an unknown rarity also falls back to the absolute cap.
std::int32_t HeroLevelCap(const config::IHeroesConfig& heroes, const config::HeroConfigEntry& entry,
                          std::int32_t rarity) {
  if (entry.Type == HeroType::ClickDamage) return hero_prices::AbsoluteLevelCap;
  auto rarityEntry = heroes.GetRarityEntry(rarity);
  if (!rarityEntry) return hero_prices::AbsoluteLevelCap;
  return rarityEntry->MaxHeroLevel;
}

// One flag goes to both events, so the two handlers are attached and detached together.
void HeroLevelController::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(
      subscribe, this, &HeroLevelController::RecalculateHeroStats);
  ArtifactsNotifier->Please<model::ArtifactsEvents::HeroesStatsChanged>(
      subscribe, this, &HeroLevelController::RecalculateHeroStats);
}

Quad HeroLevelController::CostForUpgrade(std::int32_t heroId, std::int32_t currentLevel,
                                         std::int32_t targetLevel) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  return hero_prices::CostForUpgrade(entry.get(), currentLevel, targetLevel,
                                     Quad(GameplayParams->HeroesPriceMultiplier()));
}

// Finds the next ability level and its cost. A cost of -1 means there is no such level or the hero
// is missing or disabled, so check for it before comparing with the player's gold.
Quad HeroLevelController::CostForNextAbility(std::int32_t heroId, std::int32_t currentLevel,
                                             std::int32_t& targetLevel) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  auto memo = _abilLevelCash.find(heroId);
  // The memo holds for one level and one config entry; a level up or a replaced entry makes it
  // recompute.
  if (memo != _abilLevelCash.end() && memo->second.level == currentLevel && memo->second.entry == entry) {
    targetLevel = memo->second.target;
    // The target alone is remembered. The cost is worked out again because the price multiplier
    // may have changed since.
    return targetLevel < 0 ? Quad(-1) : CostForUpgrade(heroId, currentLevel, targetLevel);
  }
  if (!entry || !entry->IsEnabled) {
    targetLevel = -1;
    return Quad(-1);
  }
  const std::int32_t target = hero_prices::NextAbilityLevel(*entry, currentLevel);
  _abilLevelCash[heroId] = {entry, currentLevel, target};
  targetLevel = target;
  return target > 0 ? CostForUpgrade(heroId, currentLevel, target) : Quad(-1);
}

// Returns the highest level the coins can pay for, up to maxLevel, and fills both costs; an
// unknown hero gives 0 and zero costs.
std::int32_t HeroLevelController::HeroMaxUpgradeCost(std::int32_t heroId, Quad currentCoins,
                                                     std::int32_t currentLevel, std::int32_t maxLevel,
                                                     Quad& levelCost, Quad& nextLevelCost) {
  if (!HeroesConfig->GetHeroEntry(heroId)) {
    levelCost = nextLevelCost = Quad::Zero;
    return 0;
  }
  // The search prices each candidate through CostForUpgrade, so it sees the same multiplier as the
  // displayed cost.
  return hero_prices::HighestAffordableLevel(
      [&](std::int32_t target) { return CostForUpgrade(heroId, currentLevel, target); }, currentCoins,
      currentLevel, maxLevel, levelCost, nextLevelCost);
}

// Returns false and changes nothing unless the hero is enabled, hidden and present.
bool HeroLevelController::RemoveHiddenHero(std::int32_t heroId) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry || !entry->IsEnabled || !entry->IsHidden || !HeroesProfile->IsHeroPresent(heroId)) return false;
  HeroesProfile->RemoveHero(heroId);
  // Stats are refreshed after the removal and before the notification, so listeners do not read
  // figures that still count the hero.
  HeroStatsController->Refresh(heroId);
  HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(std::vector<std::int32_t>{heroId});
  return true;
}

void HeroLevelController::RecalculateHeroStats() {
  // Old figures are cleared first, so heroes no longer in the profile leave none behind.
  HeroStatsController->Reset();
  HeroStatsController->Refresh(HeroesProfile->IDs());
}

std::int32_t HeroesUpgradeHelper::GetCappedLevel(std::int32_t heroId, std::int32_t currentLevel,
                                                 HeroUpgradeStep step) {
  // A hero not yet bought goes to level 1, whatever the step.
  if (currentLevel < 1) return 1;
  std::int32_t cap = hero_prices::AbsoluteLevelCap;
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (entry && entry->Type != HeroType::ClickDamage) {
    auto rarity = HeroesConfig->GetRarityEntry(HeroesProfile->HeroRarity(heroId));
    // Without a rarity entry the level stays put, so the upgrade offers no levels; HeroLevelCap
    // uses the absolute cap in that case.
    if (!rarity) return currentLevel;
    cap = std::min(rarity->MaxHeroLevel, hero_prices::AbsoluteLevelCap);
  }
  std::int32_t t = 0;
  switch (step) {
    case HeroUpgradeStep::NextAbility:
      HeroLevelController->CostForNextAbility(heroId, currentLevel, t);
      // With no ability ahead the target is the next multiple of 25: level 37 gives 50, and level
      // 50 gives 75.
      if (t < 0) t = (currentLevel / 25) * 25 + 25;
      break;
    case HeroUpgradeStep::Maximum: {
      Quad levelCost, nextLevelCost;
      t = HeroLevelController->HeroMaxUpgradeCost(
          heroId, model::loot_helper::Count(*LootHelper, config::LootType::Gold), currentLevel, cap,
          levelCost, nextLevelCost);
      // At least one level is offered even when the gold buys none, so the price of the next level
      // can be shown: at level 12 a result of 0 becomes 13. At the cap it stays at the cap.
      const std::int32_t one = std::min(currentLevel + 1, cap);
      t = t < 1 ? one : std::max(t, one);
      break;
    }
    default:
      // The increments add their levels; Undefined adds none and Automax reaches the cap.
      return static_cast<std::int32_t>(std::min<std::int64_t>(
          cap, static_cast<std::int64_t>(currentLevel) + static_cast<std::int32_t>(step)));
  }
  // The ability target has not met the cap yet, so it is held here.
  return std::min(cap, t);
}

std::int32_t HeroesUpgradeHelper::Capped(std::int32_t heroId, HeroUpgradeStep step,
                                         std::int32_t cappedLevel) {
  // A level of 1 or more from the caller is used as it stands, which spares the search but also
  // skips the cap; 0 or less asks for a fresh result.
  if (cappedLevel >= 1) return cappedLevel;
  return GetCappedLevel(heroId, HeroesProfile->HeroLevel(heroId), step);
}

// Returns the levels gained and their total price: level 12, a step of 10 and a cap of 20 give 8
// levels and the cost from 12 to 20.
std::pair<std::int32_t, Quad> HeroesUpgradeHelper::GetCappedCostForUpgrade(std::int32_t heroId,
                                                                           HeroUpgradeStep step,
                                                                           std::int32_t cappedLevel) {
  if (!HeroesConfig->GetHeroEntry(heroId)) return {0, Quad::Zero};
  const std::int32_t current = HeroesProfile->HeroLevel(heroId);
  // The first purchase is priced from level 0 to 1, and both the step and cappedLevel are ignored.
  if (current < 1) return {1, HeroLevelController->CostForUpgrade(heroId, 0, 1)};
  const std::int32_t capped = Capped(heroId, step, cappedLevel);
  return {capped - current, HeroLevelController->CostForUpgrade(heroId, current, capped)};
}

// The second value is the whole stat at the target level, not the gain over the current one.
std::pair<std::int32_t, Quad> HeroesUpgradeHelper::GetCappedMainStatForUpgrade(std::int32_t heroId,
                                                                               HeroUpgradeStep step,
                                                                               std::int32_t cappedLevel) {
  if (!HeroesConfig->GetHeroEntry(heroId)) return {0, Quad::Zero};
  const std::int32_t current = HeroesProfile->HeroLevel(heroId);
  const std::int32_t capped = Capped(heroId, step, cappedLevel);
  return {capped - current, HeroesHelper->GetTotalStatWithAllBonuses(heroId, capped)};
}

std::pair<std::int32_t, Quad> HeroesUpgradeHelper::GetCappedDPSPercentageInfo(std::int32_t heroId,
                                                                              HeroUpgradeStep step,
                                                                              std::int32_t cappedLevel) {
  if (!HeroesConfig->GetHeroEntry(heroId)) return {0, Quad::Zero};
  const std::int32_t current = HeroesProfile->HeroLevel(heroId);
  const std::int32_t capped = Capped(heroId, step, cappedLevel);
  double p = HeroStatsController->CalculateDPSPercentage(heroId, current, capped);
  // Tiny and negative shares are reported as exactly 0.
  if (p < 0.0001) p = 0;
  return {capped - current, Quad(p)};
}

}  // namespace orvik::core
