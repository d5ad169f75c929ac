/*
 * Covers what a hero upgrade costs, how far a purse reaches and how the upgrade step button
 * cycles. One sample hero feeds the price tests. HighestAffordableLevel knows nothing of heroes:
 * it gets a price callable, here built on CostForUpgrade, and returns the level along with two
 * costs through output parameters.
 */
#include "model/formulas/hero_prices.h"

#include <gtest/gtest.h>

#include "config/heroes/hero_entries.h"
#include "model/formulas/core_math.h"

namespace orvik::model {
namespace {

using config::HeroAbilityEntry;
using config::HeroConfigEntry;

std::shared_ptr<const HeroAbilityEntry> Ability(std::int64_t cost, bool enabled = true, bool hidden = false) {
  auto ability = std::make_shared<HeroAbilityEntry>();
  ability->Cost = Quad(cost);
  ability->IsEnabled = enabled;
  ability->IsHidden = hidden;
  return ability;
}

// Level 10 has a plain ability, level 25 only a disabled and a hidden one, and level 999 one near
// the top. Passing 10 and 25 adds 1000 + 7 + 3 = 1010 to a price.
HeroConfigEntry Hero() {
  HeroConfigEntry hero;
  hero.IsEnabled = true;
  hero.Cost = Quad(50);
  hero.Abilities[10] = {Ability(1000)};
  hero.Abilities[25] = {Ability(7, false), Ability(3, true, true)};
  hero.Abilities[999] = {Ability(5)};
  return hero;
}

TEST(HeroPrices, LevelsPlusUnlockedAbilitiesTimesTheMultiplier) {
  const HeroConfigEntry hero = Hero();
  const Quad one(1);
  EXPECT_EQ(hero_prices::CostForUpgrade(&hero, 0, 5, one), Quad(50)) << "hiring costs the base price";
  const Quad series = core_math::HeroUpgradeCost(hero.Cost, 5, 30);
  // Every ability unlocked on the way is paid, enabled or not, hidden or not.
  EXPECT_EQ(hero_prices::CostForUpgrade(&hero, 5, 30, one), Quad::Truncate(series + Quad(1010)));
  // The ability at the starting level 10 is already paid for and 25 is not reached, so only the
  // levels cost.
  EXPECT_EQ(hero_prices::CostForUpgrade(&hero, 10, 24, one),
            Quad::Truncate(core_math::HeroUpgradeCost(hero.Cost, 10, 24)));
  // The multiplier covers levels and abilities together, and truncation comes last.
  EXPECT_EQ(hero_prices::CostForUpgrade(&hero, 5, 30, Quad(0.5)),
            Quad::Truncate((series + Quad(1010)) * Quad(0.5)));
  EXPECT_EQ(hero_prices::CostForUpgrade(&hero, 5, 5, one), Quad(1)) << "a zero total still costs 1";
  EXPECT_EQ(hero_prices::CostForUpgrade(&hero, 30, 5, one), Quad(0)) << "going down buys nothing";
  EXPECT_EQ(hero_prices::CostForUpgrade(nullptr, 1, 5, one), Quad(0));
  HeroConfigEntry disabled = hero;
  disabled.IsEnabled = false;
  EXPECT_EQ(hero_prices::CostForUpgrade(&disabled, 1, 5, one), Quad(0));
}

TEST(HeroPrices, NextAbilitySkipsHiddenAndDisabledLevels) {
  const HeroConfigEntry hero = Hero();
  EXPECT_EQ(hero_prices::NextAbilityLevel(hero, 1), 10);
  EXPECT_EQ(hero_prices::NextAbilityLevel(hero, 10), 1000);  // 25 holds nothing visible; 999 reads as 1000
  EXPECT_EQ(hero_prices::NextAbilityLevel(hero, 999), -1);
}

TEST(HeroPrices, HighestAffordableLevel) {
  const HeroConfigEntry hero = Hero();
  auto price = [&](std::int32_t target) { return hero_prices::CostForUpgrade(&hero, 3, target, Quad(1)); };
  Quad cost, next;
  // One coin cannot buy level 4, so the result is -1 and both outputs hold the price of that first
  // step.
  EXPECT_EQ(hero_prices::HighestAffordableLevel(price, Quad(1), 3, 500, cost, next), -1);
  EXPECT_EQ(cost, price(4));
  EXPECT_EQ(next, price(4));
  // The level is right when its cost fits the purse and the next one does not. With 100 coins
  // level 4 costs 61 and level 5 costs 126, so the answer is 4.
  for (std::int64_t coins : {100, 5000, 123456789}) {
    const std::int32_t level = hero_prices::HighestAffordableLevel(price, Quad(coins), 3, 500, cost, next);
    ASSERT_GE(level, 4) << coins;
    EXPECT_EQ(cost, price(level));
    EXPECT_LE(cost, Quad(coins));
    EXPECT_EQ(next, price(level + 1));
    EXPECT_GT(next, Quad(coins));
  }
  EXPECT_EQ(hero_prices::HighestAffordableLevel(price, Quad(1e300), 3, 500, cost, next), 500);
  EXPECT_EQ(next, cost) << "at the cap there is no next level";
}

TEST(HeroUpgradeStep, LabelsAndCycle) {
  std::vector<std::string> labels;
  HeroUpgradeStep step = HeroUpgradeStep::One;
  // Seven rounds over six steps, so the last label shows the wrap back to the start.
  for (int i = 0; i < 7; ++i, step = hero_upgrade_step::Next(step))
    labels.push_back(hero_upgrade_step::MakeString(step));
  EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x10", "x25", "x100", "MAX", "Next", "x1"}));
  EXPECT_EQ(hero_upgrade_step::MakeString(HeroUpgradeStep::Automax), "Auto");
  // Automax is not on the cycle but still leads into it, and Undefined starts it afresh.
  EXPECT_EQ(hero_upgrade_step::Next(HeroUpgradeStep::Automax), HeroUpgradeStep::NextAbility);
  EXPECT_EQ(hero_upgrade_step::Next(HeroUpgradeStep::Undefined), HeroUpgradeStep::One);
}

}  // namespace
}  // namespace orvik::model
