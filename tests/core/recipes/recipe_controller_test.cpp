/*
 * Checks how the recipe controller files recipes and plans crafts from the loot in stock. The
 * fixture wires it to an in-memory config, a table of holdings and live notifiers, signs a player
 * in and counts the load announcements. The tests push recipes in through SetRecipes and read them
 * back as lists or as a craft plan. A plan reflects the recipes set last and the holdings at the
 * moment of the call, so tests change either one and ask again.
 */
#include "core/recipes/recipe_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/craft/craft_config.h"
#include "model/events/craft_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"

namespace orvik::core {
namespace {

using config::CraftLootItem;
using config::LootFormat;
using config::RecipeData;
using generic::Quad;

// Only the set of known ids matters here: HasRecipeEntry answers from it, and the other lookups
// return null, empty or zero.
struct FakeCraft : config::ICraftConfig {
  std::set<std::int32_t> recipes;
  std::shared_ptr<const config::ICraftRecipeEntry> GetRecipeEntry(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::CraftCatalystEntry> GetCatalystEntry(std::int32_t) const override {
    return nullptr;
  }
  std::vector<std::shared_ptr<const config::CraftCatalystEntry>> GetAllCatalystEntries() const override {
    return {};
  }
  bool HasRecipeEntry(std::int32_t id) const override { return recipes.contains(id); }
  bool Filter(std::int32_t, config::RecipeFilter, std::span<const std::string>,
              const std::function<std::string(const std::string&)>&) const override {
    return false;
  }
  std::pair<float, float> GetChances(std::int32_t) const override { return {0, 0}; }
};

// Holdings by loot id.
struct Stock : model::ILootHelper {
  std::map<std::int32_t, Quad> held;
  // Spending and moving always fail or yield zero, so no call through this helper can change the
  // holdings a test has set.
  bool Spend(config::LootType, Quad, std::int32_t) override { return false; }
  // The loot type and the storage are ignored, so holdings depend on the id alone. An id that was
  // never set counts as zero.
  Quad Count(config::LootType, std::int32_t id, model::LootStorageType) const override {
    auto found = held.find(id);
    return found == held.end() ? Quad::Zero : found->second;
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
};

struct Loaded : generic::Tracked {
  int count = 0;
  void On() { ++count; }
};

// A recipe of ingredient (id, count) pairs giving `count` of `result`; id 0 marks an undiscovered slot.
RecipeData Recipe(std::int32_t id, std::vector<std::pair<std::int32_t, std::int64_t>> ingredients,
                  std::int32_t result, std::int64_t count = 1, bool pack = false) {
  RecipeData recipe;
  recipe.Id = id;
  for (auto [loot, amount] : ingredients) {
    if (loot == 0) {
      // The slot stays in the list as an empty optional instead of being skipped: {{40, 1}, {0,
      // 0}} gives two slots, the second one empty. Its amount is dropped.
      recipe.Ingredients.push_back(std::nullopt);
    } else {
      recipe.Ingredients.push_back(CraftLootItem{loot, Quad(amount)});
    }
  }
  recipe.Result = LootFormat(pack, result, count, 0);
  return recipe;
}

class RecipeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ids outside this set, such as 99 below, are unknown to the tables even when SetRecipes is
    // given them.
    craft.recipes = {1, 2, 3, 4, 5, 6, 7, 8};
    user.NetworkingNotifier = &net;
    // The profile is wired to the networking notifier before SignIn, because the player's data
    // travels over that notifier.
    user.OnInjected();
    SignIn("a");
    controller.UserProfile = &user;
    controller.CraftConfig = &craft;
    controller.LootHelper = &stock;
    controller.NetNotifier = &net;
    controller.CraftNotifier = &craftEvents;
    controller.OnInjected();
    // Subscribed after the controller is wired, so the count covers announcements made from here
    // on.
    craftEvents.Subscribe<model::CraftEvents::RecipesLoaded>(&loaded, &Loaded::On);
  }
  void TearDown() override {
    // The controller goes first because it still points at the profile, the reverse of the order
    // in SetUp.
    controller.OnDispose();
    user.OnDispose();
  }
  // Publishes a player in which only the id is filled in. Calling it again with another id stands
  // for a change of account.
  void SignIn(const std::string& id) {
    model::Player player;
    player.ID = id;
    net.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }

  FakeCraft craft;
  Stock stock;
  framework::Notifier<model::INetworkingEvent> net;
  model::UserProfile user;
  framework::Notifier<model::ICraftEvent> craftEvents;
  Loaded loaded;
  // Declared last, so it is destroyed first, while everything it points to still exists.
  RecipeController controller;
};

TEST_F(RecipeControllerTest, KeepsKnownRecipesAndWhatEachProduces) {
  // Recipes 3 and 1 both make loot 50, 99 is not in the tables, and 2 gives pack 7. They arrive
  // out of order so that sorting can be told from arrival order.
  controller.SetRecipes({Recipe(3, {{40, 1}}, 50), Recipe(1, {{41, 1}}, 50), Recipe(99, {{40, 1}}, 50),
                         Recipe(2, {{40, 1}}, 7, 1, true)});
  EXPECT_TRUE(controller.RecipesReceivedOnce);
  EXPECT_EQ(loaded.count, 1);
  std::vector<std::int32_t> ids;
  for (const auto& recipe : controller.GetRecipes()) ids.push_back(recipe.Id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3})) << "ascending, without the one the tables lack";
  // Producers keep the order in which they were set, 3 before 1, unlike the ascending list from
  // GetRecipes.
  EXPECT_EQ(*controller.RecipesOf(50), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(controller.RecipesOf(7), nullptr) << "packs are not listed as producers";
  // The update swaps the ingredient but keeps the result, so recipe 3 must hold its place among
  // the producers and not be listed twice.
  controller.UpdateRecipe(Recipe(3, {{42, 2}}, 50));
  EXPECT_EQ(*controller.RecipesOf(50), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(controller.GetRecipe(3)->Ingredients[0]->ConfigId, 42);
  EXPECT_EQ(loaded.count, 1) << "a single update announces nothing";
}

TEST_F(RecipeControllerTest, AnotherPlayerStartsWithoutRecipes) {
  net.Notify<model::NetworkingEvents::Authenticated>();
  controller.SetRecipes({Recipe(1, {{41, 1}}, 50)});
  // A second authentication of the same player, as after a reconnect, must leave the recipes
  // alone. They are dropped only once player b has signed in and authenticated.
  net.Notify<model::NetworkingEvents::Authenticated>();
  EXPECT_TRUE(controller.RecipesReceivedOnce);
  EXPECT_NE(controller.GetRecipe(1), nullptr);
  SignIn("b");
  net.Notify<model::NetworkingEvents::Authenticated>();
  EXPECT_FALSE(controller.RecipesReceivedOnce);
  EXPECT_EQ(controller.GetRecipe(1), nullptr);
  EXPECT_EQ(controller.RecipesOf(50), nullptr);
}

TEST_F(RecipeControllerTest, APlanFromStockOrMissingSome) {
  controller.SetRecipes({Recipe(1, {{40, 3}}, 50), Recipe(2, {{40, 1}, {0, 0}}, 51)});
  // One craft needs 3 of the 5 held. Two crafts need 6, which leaves a lack of 1.
  stock.held[40] = Quad(5);
  auto once = controller.GetCraftStateLinear(1, 1);
  EXPECT_TRUE(once->CanCraft());
  auto twice = controller.GetCraftStateLinear(1, 2);
  ASSERT_TRUE(twice->LackIngredients);
  ASSERT_EQ(twice->LackIngredients->size(), 1u);
  EXPECT_EQ((*twice->LackIngredients)[0].Lack, 1);
  EXPECT_FALSE((*twice->LackIngredients)[0].Candidates) << "nothing produces loot 40";
  EXPECT_FALSE(twice->CanCraft());

  // Recipe 2 has an undiscovered slot and 9 was never set. For both the list of lacks is unset,
  // which differs from the present but empty list of a plan whose lacks are all covered.
  for (std::int32_t unusable : {2, 9}) {
    auto plan = controller.GetCraftStateLinear(unusable, 1);
    EXPECT_FALSE(plan->LackIngredients) << "an unknown or undiscovered recipe is never visited";
    EXPECT_FALSE(plan->CanCraft() || plan->CanCraftAfterPrepare());
  }
}

TEST_F(RecipeControllerTest, PreparationCraftsCoverWhatIsMissing) {
  // 7 of loot 50 are needed; recipe 2 makes 3 at a time from loot 41, which is in stock.
  controller.SetRecipes({Recipe(1, {{50, 7}}, 60), Recipe(2, {{41, 1}}, 50, 3)});
  stock.held[41] = Quad(10);
  auto plan = controller.GetCraftStateLinear(1, 1);
  ASSERT_TRUE(plan->ChildRecipes);
  ASSERT_EQ(plan->ChildRecipes->size(), 1u);
  EXPECT_EQ((*plan->ChildRecipes)[0]->RecipeId, 2);
  // 7 needed at 3 per craft rounds up to 3 crafts, which make 9 and use 3 of the 10 held of loot
  // 41.
  EXPECT_EQ((*plan->ChildRecipes)[0]->NeededCount, 3);
  // A lack that preparation covers leaves the list. CanCraft still stays false, since loot 50 is
  // not in stock until the preparation is done.
  EXPECT_TRUE(plan->LackIngredients->empty());
  EXPECT_TRUE(plan->CanCraftAfterPrepare());
  EXPECT_FALSE(plan->CanCraft());
}

TEST_F(RecipeControllerTest, PreparationNeedsACandidateForEveryLack) {
  // Loot 52 has no producer, so the producible 50 is not prepared either.
  controller.SetRecipes({Recipe(1, {{52, 1}, {50, 1}}, 60), Recipe(2, {{41, 1}}, 50)});
  stock.held[41] = Quad(1);
  auto plan = controller.GetCraftStateLinear(1, 1);
  EXPECT_EQ(plan->LackIngredients->size(), 2u);
  EXPECT_FALSE(plan->ChildRecipes);

  // Loot 51's producer lacks loot 53, which nothing makes: 50 is prepared, 51 stays without candidates.
  controller.SetRecipes(
      {Recipe(1, {{51, 1}, {50, 1}}, 60), Recipe(2, {{41, 1}}, 50), Recipe(3, {{53, 1}}, 51)});
  // Now both lacks have a producer, so preparation is attempted, and the single loot 41 in stock
  // covers loot 50. One lack that stays open is enough to keep both answers false.
  plan = controller.GetCraftStateLinear(1, 1);
  ASSERT_TRUE(plan->ChildRecipes);
  EXPECT_EQ((*plan->ChildRecipes)[0]->RecipeId, 2);
  ASSERT_EQ(plan->LackIngredients->size(), 1u);
  EXPECT_EQ((*plan->LackIngredients)[0].LootId, 51);
  EXPECT_FALSE((*plan->LackIngredients)[0].Candidates);
  EXPECT_FALSE(plan->CanCraft() || plan->CanCraftAfterPrepare());
}

TEST_F(RecipeControllerTest, RecipesOfOnePlanShareTheStock) {
  // The root takes 2 of the 3 of loot 40; the preparation of loot 41 needs 2 more of it.
  controller.SetRecipes({Recipe(1, {{40, 2}, {41, 1}}, 60), Recipe(2, {{40, 2}}, 41)});
  // After the root takes 2, only 1 is left for a preparation that needs 2. With 4 held, exactly 2
  // remain and the plan works.
  stock.held[40] = Quad(3);
  EXPECT_FALSE(controller.GetCraftStateLinear(1, 1)->CanCraftAfterPrepare());
  stock.held[40] = Quad(4);
  EXPECT_TRUE(controller.GetCraftStateLinear(1, 1)->CanCraftAfterPrepare());
}

TEST_F(RecipeControllerTest, NoDivisionByAnEmptyResultAndNoWrapOfLargeTotals) {
  // Recipe 2 yields 0 of loot 50, so working out the number of crafts would divide 1 by 0. Its
  // ingredient is in stock, which leaves the empty result as the only reason to reject it.
  controller.SetRecipes({Recipe(1, {{50, 1}}, 60), Recipe(2, {{41, 1}}, 50, 0)});
  stock.held[41] = Quad(5);
  auto plan = controller.GetCraftStateLinear(1, 1);
  EXPECT_FALSE(plan->ChildRecipes) << "a recipe that yields nothing cannot cover a lack";

  // 3 x 1,500,000,000 passes 32 bits: it must still read as far more than the 5 held.
  controller.SetRecipes({Recipe(1, {{40, 1500000000}}, 60)});
  stock.held[40] = Quad(5);
  auto big = controller.GetCraftStateLinear(1, 3);
  ASSERT_EQ(big->LackIngredients->size(), 1u);
  // 4,500,000,000 needed less 5 held. A total wrapped to 32 bits would be 205,032,704 and give a
  // lack of 205,032,699, so the exact figure is what exposes a wrap.
  EXPECT_EQ((*big->LackIngredients)[0].Lack, 4499999995);
}

}  // namespace
}  // namespace orvik::core
