/*
 * Exercises the craft pot's rules on plain data, with no view or mediator. Pots and recipes built
 * by two small helpers go through matching, chances, room and trimming. The submission tests then
 * follow a sent craft: Begin keeps a copy of the pot and catalyst, Finish hands that copy back,
 * and ApplyCraft settles it against the loot. FakeLoot stands for both the stock that is read and
 * the place where loot is spent and issued.
 */
#include "features/craft/craft_pot.h"

#include <gtest/gtest.h>

#include "craft_fakes.h"
#include "features/craft/craft_submission.h"

namespace orvik::features::craft {
namespace {

using config::CraftLootItem;
using config::RecipeData;
using testing::FakeLoot;

RecipeData Recipe(std::int32_t id, std::vector<std::pair<std::int32_t, std::int64_t>> ingredients) {
  RecipeData recipe;
  recipe.Id = id;
  for (auto [lootId, count] : ingredients)
    recipe.Ingredients.push_back(CraftLootItem{lootId, generic::Quad(count)});
  return recipe;
}

// The answer of Add is dropped here, so a list of more than six kinds would quietly give a pot
// without the later ones.
CraftPot Pot(std::vector<std::pair<std::int32_t, std::int64_t>> entries) {
  CraftPot pot;
  for (auto [id, count] : entries) pot.Add(id, count);
  return pot;
}

// A pot matches when it holds exactly the recipe's kinds and each amount is a whole multiple of
// what one craft takes. With 2 of loot 10 and 1 of loot 20 per craft, a pot of 6 and 5 gives
// multiples 3 and 5, so three crafts.
TEST(CraftPotMatch, MatchesWholeMultiplesOfEveryIngredientAndNothingElse) {
  const std::vector<RecipeData> recipes = {Recipe(1, {{10, 2}, {20, 1}})};
  struct Case {
    std::vector<std::pair<std::int32_t, std::int64_t>> pot;
    std::optional<std::int32_t> recipe;
    std::int32_t multiple;
    bool somethingHappens;
  };
  // The unmatched rows differ in whether the pot still covers one craft. Amounts 3 and 1 cover the
  // needed 2 and 1 but 3 is no multiple of 2, and a foreign third kind spoils an otherwise full
  // recipe, so both report that something happens. A pot with too little of an ingredient, or
  // without it, reports nothing.
  const Case cases[] = {
      {{{10, 4}, {20, 2}}, 1, 2, false},
      // Unequal multiples still match; the smaller one is the number of crafts.
      {{{10, 4}, {20, 1}}, 1, 1, false},
      {{{10, 6}, {20, 5}}, 1, 3, false},
      {{{10, 3}, {20, 1}}, std::nullopt, 0, true},
      {{{10, 2}, {20, 1}, {30, 1}}, std::nullopt, 0, true},
      {{{10, 1}, {20, 1}}, std::nullopt, 0, false},
      {{{10, 2}}, std::nullopt, 0, false},
  };
  for (const Case& c : cases) {
    PotMatch match = MatchPot(Pot(c.pot), recipes);
    EXPECT_EQ(match.RecipeId, c.recipe) << c.pot.size() << " kinds, first " << c.pot[0].second;
    EXPECT_EQ(match.Multiple, c.multiple);
    EXPECT_EQ(match.SomethingHappens, c.somethingHappens);
  }
}

TEST(CraftPotMatch, LowerIdWinsAndUnknownOrEmptyRecipesNeverMatch) {
  RecipeData unknown = Recipe(1, {{10, 1}});
  // Apart from this empty ingredient, recipe 1 would match the pot and win by its lower id.
  unknown.Ingredients.push_back(std::nullopt);
  std::vector<RecipeData> recipes = {unknown, Recipe(2, {}), Recipe(3, {{10, 1}}), Recipe(4, {{10, 2}})};
  // Recipes 3 and 4 both fit a pot of two, at multiples 2 and 1. The id decides between them, and
  // the multiple returned belongs to the winner.
  PotMatch match = MatchPot(Pot({{10, 2}}), recipes);
  EXPECT_EQ(match.RecipeId, 3);
  EXPECT_EQ(match.Multiple, 2);
}

TEST(CraftPotChances, CatalystShowsOnlyWhatItAddsBelowTheCap) {
  struct Case {
    std::optional<std::pair<float, float>> chances;
    CatalystChoice catalyst;
    float base, catalystShare, total;
  };
  // Ten catalysts at 0.05 would add 0.5, but from 0.3 up to the cap of 0.6 there is room for only
  // 0.3, and that is the share shown. Two add their full 0.1. Without chances the base and total
  // are -1, even with a catalyst chosen.
  const Case cases[] = {
      {std::pair{0.3F, 0.6F}, {7, 10, 0.05F}, 0.3F, 0.3F, 0.6F},
      {std::pair{0.3F, 0.6F}, {7, 2, 0.05F}, 0.3F, 0.1F, 0.4F},
      {std::pair{0.3F, 0.6F}, {}, 0.3F, 0.0F, 0.3F},
      {std::nullopt, {7, 3, 0.1F}, -1.0F, 0.0F, -1.0F},
  };
  for (const Case& c : cases) {
    PotChances chances = ComputeChances(c.chances, c.catalyst);
    EXPECT_FLOAT_EQ(chances.Base, c.base);
    EXPECT_FLOAT_EQ(chances.Catalyst, c.catalystShare);
    EXPECT_FLOAT_EQ(chances.Total, c.total);
  }
}

TEST(CraftPotContents, SlotsRoomAndTrimFollowWhatIsOwned) {
  CraftPot pot = Pot({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
  EXPECT_FALSE(pot.Add(7, 1)) << "a seventh kind has no slot";
  EXPECT_EQ(pot.Room(7, 50, {}), 0);
  EXPECT_TRUE(pot.Add(6, 4));
  EXPECT_EQ(pot.AmountOf(6), 5);
  // Beside the pot and the chosen catalyst, only one more unit is free.
  EXPECT_EQ(pot.Room(6, 8, {6, 2, 0.1F}), 1);
  // With plenty in stock the limit is 100 of one kind: 5 are in the pot, so 95 still fit.
  EXPECT_EQ(pot.Room(6, 500, {}), 95);

  FakeLoot loot;
  // Kind 2 is no longer held and loses its slot, while kind 6 drops from 5 to the 3 held. The
  // second trim changes nothing and so returns false.
  loot.held = {{1, 1}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 3}};
  EXPECT_TRUE(pot.TrimToOwned(loot.Owned()));
  ASSERT_EQ(pot.Entries().size(), 5U);
  EXPECT_FALSE(pot.Contains(2));
  EXPECT_EQ(pot.AmountOf(6), 3);
  EXPECT_FALSE(pot.TrimToOwned(loot.Owned()));

  // The pot has first claim on the stock. Of 5 held, 3 are in the pot, which cuts the catalyst
  // from 5 to 2; with 3 held none are left and the choice is cleared.
  CatalystChoice catalyst{6, 5, 0.1F};
  loot.held[6] = 5;
  CheckCatalyst(catalyst, pot, loot.Owned());
  EXPECT_EQ(catalyst.Count, 2);
  loot.held[6] = 3;
  CheckCatalyst(catalyst, pot, loot.Owned());
  EXPECT_FALSE(catalyst.Chosen());
}

TEST(CraftSubmissionTest, SecondPressWaitsAndTheAnswerSpendsThePotThatWasSent) {
  FakeLoot loot;
  loot.held = {{10, 10}, {20, 10}, {7, 5}};
  CraftPot pot = Pot({{10, 4}, {20, 1}});
  CatalystChoice catalyst{7, 2, 0.05F};
  CraftSubmission submission;
  EXPECT_FALSE(submission.Begin(CraftPot{}, catalyst)) << "an empty pot sends nothing";
  ASSERT_TRUE(submission.Begin(pot, catalyst));
  EXPECT_FALSE(submission.Begin(pot, catalyst)) << "a second press while one is pending";

  // The player changes the pot and the catalyst before the answer arrives.
  pot.Add(10, 6);
  pot.Add(20, 9);
  catalyst.Count = 5;

  config::CraftData reply;
  reply.Result = {config::LootData(30, generic::Quad(1))};
  // Finish both returns what was sent and ends the wait, so a new Begin is accepted afterwards.
  std::optional<SentCraft> sent = submission.Finish();
  ASSERT_TRUE(sent);
  EXPECT_FALSE(submission.Pending());
  auto issued = ApplyCraft(*sent, reply, loot, loot);
  EXPECT_TRUE(issued.has_value());
  // The whole sent pot goes, not only what one craft of it needs.
  EXPECT_EQ(loot.held[10], 6);
  EXPECT_EQ(loot.held[20], 9);
  EXPECT_EQ(loot.held[7], 3);
  ASSERT_EQ(loot.issued.size(), 1U);
  EXPECT_EQ(loot.issued[0].Id(), 30);
  EXPECT_TRUE(submission.Begin(pot, catalyst)) << "the next craft may go once the answer is in";
}

TEST(CraftSubmissionTest, SpendSumsACatalystThatIsAlsoInThePotAndSpendsTheRestWhenOneIsShort) {
  // Loot 7 is in the pot twice and chosen four times as catalyst, so a single entry of 6 must come
  // out, not two entries for the same id.
  model::LootAmounts spend = SpendOf({{10, generic::Quad(3)}, {7, generic::Quad(2)}}, {7, 4, 0.1F});
  EXPECT_EQ(spend, (model::LootAmounts{{10, 3}, {7, 6}}));

  FakeLoot loot;
  loot.held = {{10, 3}, {7, 1}};
  // Four catalysts are to be spent with one held. That shortage must not stop the pot's own loot
  // from being taken, and the empty reply issues nothing.
  ApplyCraft({{{10, generic::Quad(3)}}, {7, 4, 0.1F}}, {}, loot, loot);
  EXPECT_EQ(loot.held[10], 0) << "the server took the pot even though the mirror lacks catalysts";
  EXPECT_TRUE(loot.issued.empty());
}

}  // namespace
}  // namespace orvik::features::craft
