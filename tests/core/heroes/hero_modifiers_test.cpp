// The modifiers that leave with a hero or an ability and come back with it: combinations waiting for
// the heroes they name, and the bonuses that grow with time on a level.
#include <gtest/gtest.h>

#include "../support/fixture_heroes.h"
#include "../support/hero_world.h"

namespace orvik::core {
namespace {

using generic::Quad;

// Hero 10 grows the party's damage with time from level 1 and its own from level 5, and from level 10
// gives a gold bonus while hero 11 works beside it.
testing::FixtureHeroes& Roster() {
  static testing::FixtureHeroes roster(
      "10;1;H10;;h10;;bg;10;1;1:100,5:101,10:102;1;1;1;0;;0;0;1;0;0;0;1;0;1;0\n"
      "11;2;H11;;h11;;bg;10;1;1:110;1;1;1;0;;0;0;1;0;0;0;1;0;1;0\n",
      "100;A100;;a;0;12;0.5;;0;1\n"
      "101;A101;;a;0;11;0.1;;0;1\n"
      "102;A102;;a;0;6;2;11;0;1\n"
      "110;A110;;a;0;4;0.1;;0;1\n");
  return roster;
}

class HeroModifiersTest : public ::testing::Test {
 protected:
  HeroModifiersTest() : world(&Roster().heroes, &Roster().abilities) {}
  void Refresh(std::int32_t hero) { world.heroStats.Refresh(hero); }
  Quad Modifier(const std::string& key) const { return world.stats.GetModifierValue(key); }

  testing::HeroWorld world;
};

TEST_F(HeroModifiersTest, TimedBonusesGrowDuringPlayAndComeBackWithTheirHero) {
  world.profile.ActivateHero(10, 5);
  Refresh(10);
  EXPECT_EQ(Modifier("timed_global_ability_100"), Quad(0)) << "nothing is written before the first interval";
  world.gameplay.scrolling = true;
  world.Frame(6);
  EXPECT_DOUBLE_EQ(world.timed.CurrentBonus(100), 1) << "a level scroll does not count";
  world.gameplay.scrolling = false;
  world.Frame(4.9);
  world.Frame(0.4);  // 5.3 s: one interval, and the rest is dropped
  EXPECT_EQ(Modifier("timed_global_ability_100"), Quad(1.5));
  EXPECT_DOUBLE_EQ(world.timed.GetIndividualAccumulatedMultiplier(10), 1.1);
  world.Frame(4.8);
  EXPECT_DOUBLE_EQ(world.timed.CurrentBonus(100), 1.5);

  world.profile.SetHeroLevel(10, 1);
  Refresh(10);
  EXPECT_DOUBLE_EQ(world.timed.GetIndividualAccumulatedMultiplier(10), 1) << "its level-5 bonus is lost";
  world.profile.ShareHero(10);
  Refresh(10);
  EXPECT_EQ(Modifier("timed_global_ability_100"), Quad(0)) << "the party bonus leaves with its hero";

  world.profile.ReturnHero(10);
  world.profile.SetHeroLevel(10, 5);
  Refresh(10);
  world.Frame(5);
  EXPECT_EQ(Modifier("timed_global_ability_100"), Quad(1.5)) << "and grows again once it is back";
  EXPECT_DOUBLE_EQ(world.timed.GetIndividualAccumulatedMultiplier(10), 1.1);
  world.timed.ResetTimer();
  EXPECT_EQ(Modifier("timed_global_ability_100"), Quad(1)) << "a level switch starts the bonuses over";
}

TEST_F(HeroModifiersTest, ACombinationWaitsForItsHeroAndWaitsAgainWhenItLeaves) {
  const std::string combo = "hero-modifier_10_ability-modifier_102_stat_GoldMultiplier";
  world.profile.ActivateHero(10, 10);
  Refresh(10);
  Refresh(10);
  EXPECT_EQ(Modifier(combo), Quad(0));
  EXPECT_EQ(world.heroStats.WaitingCombos(), 1u) << "refreshing again does not queue it twice";

  world.profile.ActivateHero(11, 1);
  Refresh(11);
  EXPECT_EQ(Modifier(combo), Quad(2));
  EXPECT_EQ(world.heroStats.WaitingCombos(), 0u);

  world.profile.ShareHero(11);
  Refresh(11);
  EXPECT_EQ(Modifier(combo), Quad(0)) << "the hero it names has left";
  EXPECT_EQ(Modifier("hero-modifier_11_ability-modifier_110_stat_CritChance"), Quad(0));
  world.profile.ReturnHero(11);
  Refresh(11);
  EXPECT_EQ(Modifier(combo), Quad(2)) << "and it comes back with that hero";

  world.heroStats.Reset();
  EXPECT_EQ(Modifier(combo), Quad(0));
  EXPECT_EQ(Modifier("hero-modifier_10_"), Quad(0));
}

TEST_F(HeroModifiersTest, TheNextAbilityLevelIsLookedUpAgainWhenTheConfigsReload) {
  std::int32_t target = 0;
  world.levels.CostForNextAbility(10, 1, target);
  EXPECT_EQ(target, 5);
  // The same hero after a content update: its first ability now comes at level 3.
  testing::FixtureHeroes reloaded("10;1;H10;;h10;;bg;10;1;1:100,3:101;1;1;1;0;;0;0;1;0;0;0;1;0;1;0\n",
                                  "100;A100;;a;0;12;0.5;;0;1\n101;A101;;a;0;11;0.1;;0;1\n");
  world.levels.HeroesConfig = &reloaded.heroes;
  world.levels.CostForNextAbility(10, 1, target);
  EXPECT_EQ(target, 3);
}

}  // namespace
}  // namespace orvik::core
