/*
 * Level prices come from the geometric series in core_math, and ability costs are added from the
 * hero's own level map before the multiplier and the truncation apply to the sum. The search for
 * the highest affordable level knows nothing of heroes: it calls the price function it is given
 * and relies on that price not falling as the target rises.
 */
#include "model/formulas/hero_prices.h"

#include "config/heroes/hero_entries.h"
#include "model/formulas/core_math.h"

namespace orvik::model {
namespace hero_upgrade_step {

std::string MakeString(HeroUpgradeStep step) {
  switch (step) {
    case HeroUpgradeStep::One:
      return "x1";
    case HeroUpgradeStep::Ten:
      return "x10";
    case HeroUpgradeStep::TwentyFive:
      return "x25";
    case HeroUpgradeStep::Hundred:
      return "x100";
    case HeroUpgradeStep::Automax:
      return "Auto";
    case HeroUpgradeStep::Maximum:
      return "MAX";
    case HeroUpgradeStep::NextAbility:
      return "Next";
    default:
      return "";
  }
}

HeroUpgradeStep Next(HeroUpgradeStep step) {
  switch (step) {
    case HeroUpgradeStep::One:
      return HeroUpgradeStep::Ten;
    case HeroUpgradeStep::Ten:
      return HeroUpgradeStep::TwentyFive;
    case HeroUpgradeStep::TwentyFive:
      return HeroUpgradeStep::Hundred;
    case HeroUpgradeStep::Hundred:
      return HeroUpgradeStep::Maximum;
    // The cycle never leads into Automax; a step already there leaves it as MAX does.
    case HeroUpgradeStep::Automax:
    case HeroUpgradeStep::Maximum:
      return HeroUpgradeStep::NextAbility;
    default:
      return HeroUpgradeStep::One;
  }
}

}  // namespace hero_upgrade_step

namespace hero_prices {

double PriceMultiplier(double reductions) {
  const double value = 1.0 - reductions;
  return value < 0 ? 0 : value;
}

bool Covers(Quad offered, Quad price) {
  // The slack is truncated to whole coins: a price below a billion must be met in full, and one of
  // 5.5 billion may be missed by 5.
  return !(offered < price - Quad::Truncate(price * Quad(PriceDrift)));
}

Quad CostForUpgrade(const config::HeroConfigEntry* entry, std::int32_t currentLevel, std::int32_t targetLevel,
                    Quad priceMultiplier) {
  if (entry == nullptr || !entry->IsEnabled) return Quad::Zero;
  // Going down buys nothing; the level series alone no longer tells it apart from a zero total.
  if (currentLevel >= 1 && targetLevel < currentLevel) return Quad::Zero;
  const Quad levels = core_math::HeroUpgradeCost(entry->Cost, currentLevel, targetLevel);
  Quad abilities = Quad::Zero;
  // upper_bound leaves out abilities at the current level, while the loop includes those at the
  // target level.
  for (auto it = entry->Abilities.upper_bound(currentLevel);
       it != entry->Abilities.end() && it->first <= targetLevel; ++it) {
    for (const auto& ability : it->second) {
      if (ability) abilities = abilities + ability->Cost;
    }
  }
  const Quad total = levels + abilities;
  if (total < Quad::Zero) return Quad::Zero;
  const Quad price = Quad::Truncate(total * priceMultiplier);
  // Even a multiplier of 0 leaves a price of one coin.
  return price < Quad::One ? Quad::One : price;
}

std::int32_t NextAbilityLevel(const config::HeroConfigEntry& entry, std::int32_t currentLevel) {
  for (auto it = entry.Abilities.upper_bound(currentLevel); it != entry.Abilities.end(); ++it) {
    for (const auto& ability : it->second) {
      if (ability && ability->IsEnabled && !ability->IsHidden) return it->first == 999 ? 1000 : it->first;
    }
  }
  return -1;
}

std::int32_t HighestAffordableLevel(const std::function<Quad(std::int32_t)>& price, Quad coins,
                                    std::int32_t currentLevel, std::int32_t maxLevel, Quad& levelCost,
                                    Quad& nextLevelCost) {
  std::int32_t low = currentLevel + 1;
  const Quad first = price(low);
  if (coins < first) {
    levelCost = nextLevelCost = first;
    return -1;
  }
  // From here on low is affordable, and a level above high is either too dear or past maxLevel. At
  // level 10 with a cap of 20 and coins for level 14, 20 fails, 15 fails and sets high to 14, and
  // 14 is returned.
  std::int32_t high = maxLevel;
  while (true) {
    const Quad top = price(high);
    if (top <= coins) {
      levelCost = top;
      // Both costs are totals from the current level, not the price of a single level; at the cap
      // the next cost repeats the same total.
      nextLevelCost = high < maxLevel ? price(high + 1) : top;
      return high;
    }
    const std::int32_t mid = low + (high - low) / 2;
    const Quad c = price(mid);
    if (coins < c) {
      high = mid - 1;
    } else if (low < mid) {
      low = mid;
    } else {
      levelCost = c;
      nextLevelCost = low < maxLevel ? price(low + 1) : c;
      return low;
    }
  }
}

std::int32_t DeathHours(std::span<const config::ReviveEntry> rows) {
  std::int32_t hours = 12;
  // The last positive row wins: hours of 8, 4 and 0 give 4.
  for (const config::ReviveEntry& row : rows)
    if (row.Hours > 0) hours = row.Hours;
  return hours;
}

}  // namespace hero_prices
}  // namespace orvik::model
