#include "model/formulas/hero_stats.h"

#include <gtest/gtest.h>

#include "config/heroes/hero_entries.h"

namespace orvik::model {
namespace {

TEST(LevelMilestones, LargestApplicableRowPerLevel) {
  // From 10 every 25th level times 4; from 200 every 100th level times 10; level 5 once times 3.
  LevelMilestones milestones({{10, 25, 4}, {200, 100, 10}, {5, 0, 3}});
  EXPECT_EQ(milestones.Product(0), Quad(1));
  EXPECT_EQ(milestones.Product(4), Quad(1));
  EXPECT_EQ(milestones.Product(9), Quad(3));
  EXPECT_EQ(milestones.Product(10), Quad(12));  // the starting level applies
  EXPECT_EQ(milestones.Product(49), Quad(48));  // 25 multiplies, 49 does not
  EXPECT_EQ(milestones.Product(50), Quad(192));
  // At 200 both rows apply and only the larger one counts.
  const Quad before = milestones.Product(199);
  EXPECT_EQ(milestones.Product(200), before * Quad(10));
  // Asked out of order, far levels agree with the products built level by level.
  LevelMilestones fresh({{10, 25, 4}, {200, 100, 10}, {5, 0, 3}});
  EXPECT_EQ(fresh.Product(15000), milestones.Product(15000));
  milestones.Reset({{1, -1, 2}});
  EXPECT_EQ(milestones.Product(3), Quad(8)) << "a negative period counts as its size";
}

TEST(HeroStats, SmallFactors) {
  config::HeroConfigEntry hero;
  hero.SelfStatsBonuses = {{10, 2.0}, {50, 3.0}};
  hero.SelfStatsLevelledBonuses = {{20, 0.5}};
  EXPECT_EQ(hero_stats::AbilityBasedFactor(hero, 9), 1.0);
  EXPECT_EQ(hero_stats::AbilityBasedFactor(hero, 10), 2.0);
  EXPECT_EQ(hero_stats::AbilityBasedFactor(hero, 40), 40.0);  // 2 * (40 * 0.5)
  EXPECT_EQ(hero_stats::GildFactor(0.5f, 3), 2.5f);
  EXPECT_EQ(hero_stats::PVPCharacterHP(0, Quad(7)), Quad(450));
  EXPECT_EQ(hero_stats::PVPCharacterHP(2, Quad(7)), Quad(470));
  EXPECT_GT(hero_stats::PVPCharacterHP(101, Quad(7)), hero_stats::PVPCharacterHP(101, Quad(0)));
}

}  // namespace
}  // namespace orvik::model
