/*
 * Checks how per-source contributions combine into the values the game reads. Each setter stores a
 * number under a source key, and each getter folds the stored numbers into a product, a clamped
 * reduction or a sum on top of a base. Writing a key again replaces its earlier number, so the
 * steps within a test build on each other. Clear returns the boss timer and the starting level to
 * their bases.
 */
#include "core/gameplay/gameplay_modifiers.h"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(GameplayModifiersTest, ProductsSkipValuesOfZeroOrBelow) {
  GameplayModifiers modifiers;
  EXPECT_FLOAT_EQ(modifiers.AbilitiesCooldownModifier(), 1.0F);
  modifiers.SetAbilitiesCooldownsMultiplier("a", 0.5F);
  modifiers.SetAbilitiesCooldownsMultiplier("b", 0.0F);
  modifiers.SetAbilitiesCooldownsMultiplier("c", 2.0F);
  // The zero under "b" is left out, so the product is 0.5 * 2.0 = 1.0 and not 0.
  EXPECT_FLOAT_EQ(modifiers.AbilitiesCooldownModifier(), 1.0F);
  modifiers.SetAbilitiesCooldownsMultiplier("c", 0.5F);
  // The second write to "c" replaces 2.0, giving 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(modifiers.AbilitiesCooldownModifier(), 0.25F);

  modifiers.SetBossHPReductionModifier("artifact", 0.5);
  modifiers.SetBossHPReductionModifier("science", 0.8, false);
  EXPECT_EQ(modifiers.BossHPMultiplier(), generic::Quad(0.5) * generic::Quad(0.8));
}

TEST(GameplayModifiersTest, ReductionsStayWithinZeroAndOne) {
  GameplayModifiers modifiers;
  modifiers.SetHeroesDisableTimersModifier("a", -0.5);
  EXPECT_DOUBLE_EQ(modifiers.HeroesDisableTimersMultiplier(), 1.0);
  modifiers.SetHeroesDisableTimersModifier("a", 0.25);
  EXPECT_DOUBLE_EQ(modifiers.HeroesDisableTimersMultiplier(), 0.75);
  modifiers.SetHeroesDisableTimersModifier("b", 1.5);
  // The reductions add up to 0.25 + 1.5 = 1.75, and 1 - 1.75 is held at zero.
  EXPECT_DOUBLE_EQ(modifiers.HeroesDisableTimersMultiplier(), 0.0);

  modifiers.SetHeroesPriceReductionModifier("a", 1.2);
  EXPECT_DOUBLE_EQ(modifiers.HeroesPriceMultiplier(), 0.0);
}

TEST(GameplayModifiersTest, SumsAddToTheirBasesAndLimits) {
  GameplayModifiers modifiers;
  EXPECT_EQ(modifiers.StartingLevel(), 1);
  EXPECT_FLOAT_EQ(modifiers.GildMultiplier(), 0.5F);
  modifiers.SetBossTimerModifier("science", -40);
  // 30 - 40 would be -10, and the timer stops at zero.
  EXPECT_EQ(modifiers.BossTimer(30), 0);
  modifiers.SetBossTimerModifier("science", 5);
  EXPECT_EQ(modifiers.BossTimer(30), 35);
  // The largest timer a science may write is held at the top of the range, not wrapped below zero.
  modifiers.SetBossTimerModifier("science", 2147483647);
  EXPECT_EQ(modifiers.BossTimer(30), 2147483647);
  modifiers.SetBossTimerModifier("science", 5);
  modifiers.SetStartingLevelModifier("a", 200000);
  // The base level 1 plus 200000 is cut to the cap of 100000.
  EXPECT_EQ(modifiers.StartingLevel(), 100000);
  modifiers.SetPrimalMobProbabilityModifier("a", 0.1);
  EXPECT_DOUBLE_EQ(modifiers.PrimalMobProbability(0.05), 0.15);
  modifiers.SetTreasureChestHPModifier("a", 0.5);
  EXPECT_EQ(modifiers.TreasureChestHPMultiplier(), generic::Quad(1.5));
  modifiers.Clear();
  EXPECT_EQ(modifiers.BossTimer(30), 30);
  EXPECT_EQ(modifiers.StartingLevel(), 1);
}

}  // namespace
}  // namespace orvik::core
