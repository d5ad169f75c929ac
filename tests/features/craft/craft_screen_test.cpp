/*
 * Runs the craft mediator, its actions and the recipe controller against the real craft view, with
 * requests and loot replaced by fakes. A test calls the handlers that clicks would reach, confirms
 * the amount picker and reads the pot, the widget data and the page. A started craft lands in
 * requests.sent; the test answers or fails it there, then Run moves the manual clock so that the
 * waiting routines can finish. Settled crafts show up in loot.held, which the mediator, the
 * actions and the recipe controller all share.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../core/artifacts/artifact_world.h"
#include "../loot/loot_fakes.h"
#include "config/craft/craft_config.h"
#include "core/recipes/recipe_controller.h"
#include "features/craft/craft_actions.h"
#include "features/craft/craft_ui_mediator.h"
#include "features/craft/install.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/slider.h"
#include "ui/models/ui_helper.h"
#include "ui/ui_components.h"

namespace orvik::features::craft {
namespace {

using config::LootType;
using core::fakes::FakeRequests;

// Loot ids. One craft of recipe 1 takes two kA and one kB and gives one kResult. The JSON replies
// below spell the result ids out as text, so a change here has to be made there too.
constexpr std::int32_t kA = 10, kB = 11, kCatalyst = 7, kResult = 30;

// Knows recipe 1 and one catalyst from the start. Each catalyst adds 0.05 to a base chance of 0.3,
// up to a cap of 0.6.
struct Config final : config::ICraftConfig {
  Config() {
    recipe->ID = 1;
    recipe->NameID = "Ember Draught";
    recipe->IconID = "art_3";
    recipe->BaseChance = 0.3F;
    recipe->MaxChance = 0.6F;
    catalyst->ID = kCatalyst;
    catalyst->BonusValue = 0.05F;
  }
  std::shared_ptr<config::CraftRecipeEntry> recipe = std::make_shared<config::CraftRecipeEntry>();
  std::shared_ptr<config::CraftCatalystEntry> catalyst = std::make_shared<config::CraftCatalystEntry>();
  // Null until a test fills it. Until then id 2 has no entry, and HasRecipeEntry denies it.
  std::shared_ptr<config::CraftRecipeEntry> recipe2;
  std::shared_ptr<const config::ICraftRecipeEntry> GetRecipeEntry(int32_t id) const override {
    if (id == 2) return recipe2;
    return id == 1 ? recipe : nullptr;
  }
  std::shared_ptr<const config::CraftCatalystEntry> GetCatalystEntry(int32_t id) const override {
    return id == kCatalyst ? catalyst : nullptr;
  }
  std::vector<std::shared_ptr<const config::CraftCatalystEntry>> GetAllCatalystEntries() const override {
    return {catalyst};
  }
  bool HasRecipeEntry(int32_t id) const override { return id == 1 || (id == 2 && recipe2); }
  // No recipe is ever filtered out, so the lists in these tests depend only on the recipes that
  // were set.
  bool Filter(int32_t, config::RecipeFilter, std::span<const std::string>,
              const std::function<std::string(const std::string&)>&) const override {
    return true;
  }
  // The pair is the base chance and the cap. It is fixed here, so changing BaseChance or MaxChance
  // on an entry does not change it.
  std::pair<float, float> GetChances(int32_t id) const override {
    return id == 1 || id == 2 ? std::pair{0.3F, 0.6F} : std::pair{0.0F, 0.0F};
  }
};

// The held loot as the inventory lists it.
struct Former final : model::ILootListUIFormer {
  // Must be set before GetLootUIData is called, which dereferences it without a check; SetUp does
  // so before the mediator starts.
  loot::testing::HeldLoot* loot = nullptr;
  std::vector<LootType> defaults{LootType::Trash};
  const std::vector<LootType>& DefaultCraftFilters() const override { return defaults; }
  const std::vector<LootType>& DefaultLootFilters() const override { return defaults; }
  const std::vector<LootType>& FullLootFilters() const override { return defaults; }
  std::vector<std::shared_ptr<const model::LootUIItemData>> GetLootUIData(
      const std::vector<LootType>&) const override {
    std::vector<std::shared_ptr<const model::LootUIItemData>> list;
    for (const auto& [id, count] : loot->held) {
      // Spent loot stays in the map with a count of zero, and it must not appear as an item in the
      // grid.
      if (count <= 0) continue;
      auto data = std::make_shared<model::LootUIItemData>();
      data->Id = id;
      data->Count = generic::Quad(count);
      data->Type = LootType::Trash;
      list.push_back(data);
    }
    return list;
  }
  // Sorting does nothing, so items keep the order in which the held loot is walked.
  void Sort(std::vector<std::shared_ptr<const model::LootUIItemData>>&) const override {}
  std::int32_t GetOrder(std::int32_t, LootType) const override { return 0; }
};

class CraftScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The routine clock is global. It points at this fixture's manual clock, so time passes only
    // when Run advances it.
    generic::SetRoutineClock(&clock);
    // Components are registered before the view is instantiated, because GetComponent below has to
    // find a CraftUIView on the new node.
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library.LoadTheme();
    platform::Node& root = world.CreateScene("UI").CreateRoot("Root");
    view = library.Instantiate("views/craft_view", &root).GetComponent<CraftUIView>();
    ASSERT_NE(view, nullptr);
    former.loot = &loot;
    recipes.CraftConfig = &config;
    // The same HeldLoot object is given to every collaborator that reads or changes loot, so what
    // a craft spends is at once what the screen sees as held.
    recipes.LootHelper = &loot;
    config::RecipeData recipe;
    recipe.Id = 1;
    recipe.Ingredients = {config::CraftLootItem{kA, generic::Quad(2)},
                          config::CraftLootItem{kB, generic::Quad(1)}};
    recipe.Result = config::LootFormat(false, kResult, 1, 1);
    recipes.SetRecipes({recipe});
    helper.CraftConfig = &config;
    helper.LootHelper = &loot;
    helper.LootDescriber = &describer;
    actions.RequestController = &requests;
    actions.Recipes = &recipes;
    actions.LootHelper = &loot;
    actions.LootController = &loot;
    actions.RoutineExecutor = &executor;
    mediator.CraftConfig = &config;
    mediator.Recipes = &recipes;
    mediator.LootHelper = &loot;
    mediator.LootListUIFormer = &former;
    mediator.RoutineExecutor = &executor;
    mediator.LootDescriber = &describer;
    mediator.CraftUIHelper = &helper;
    mediator.Actions = &actions;
    // Enough for exactly two crafts of recipe 1: 4 of kA at two each and 2 of kB at one each.
    loot.held = {{kA, 4}, {kB, 2}, {kCatalyst, 10}};
    // A std::any remembers the exact pointer type it was given, so the view goes in as a BaseView
    // pointer rather than as a CraftUIView pointer.
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
  }
  void TearDown() override {
    // The mediator goes first, then the routines still running are stopped. The global clock is
    // reset last, as it would otherwise point into a destroyed fixture.
    mediator.Remove();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  // Confirms the open picker at an amount.
  void Pick(float amount) {
    // The slider is searched for among inactive nodes too. A failed assertion here leaves only
    // Pick, and the test that called it goes on.
    auto* slider = view->Counter()->OwnerNode().GetComponentInChildren<platform::Slider>(
        platform::Search::IncludeInactive);
    ASSERT_NE(slider, nullptr);
    slider->SetValue(amount, true);
    view->Counter()->OnOkClick();
  }
  void Run(double seconds) {
    // Time moves in steps of 0.1 with one pass of the routines after each. The small margin
    // absorbs rounding: ten additions of 0.1 end just below 1, which would otherwise cause an
    // eleventh step.
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      clock.Advance(0.1);
      executor.Step();
    }
  }
  static std::filesystem::path Content() {
    // Without the variable the content is looked for below the working directory.
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
  }

  // The names config and loot are also namespaces. In front of :: the lookup passes over
  // variables, so loot::testing still means the namespace after the member is declared.
  Config config;
  loot::testing::HeldLoot loot;
  loot::testing::EveryLootDescriber describer;
  Former former;
  core::RecipeController recipes;
  CraftUIHelper helper;
  FakeRequests requests;
  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  CraftActions actions;
  CraftUIMediator mediator;
  platform::World world;
  // The library takes the world in its initializer, so world has to be declared above it.
  platform::TemplateLibrary library{world, Content()};
  CraftUIView* view = nullptr;
};

TEST_F(CraftScreenTest, AChosenRecipeFillsThePotInWholeMultiplesAndACatalystAddsOnlyUpToTheCap) {
  mediator.ShowRecipesView();
  mediator.OnSelectRecipe(1, 1);
  // Two crafts put 4 of kA and 2 of kB into the pot.
  Pick(2);
  ASSERT_EQ(mediator.State(), CraftUIMediator::ViewState::Craft);
  EXPECT_EQ(mediator.Pot().AmountOf(kA), 4);
  EXPECT_EQ(mediator.Pot().AmountOf(kB), 2);
  EXPECT_EQ(mediator.LastWidgetData().RecipeCount, 2);
  EXPECT_FLOAT_EQ(mediator.LastWidgetData().BaseChance, 0.3F);
  EXPECT_EQ(view->CraftPage()->FilledSlots(), 2U);
  EXPECT_TRUE(view->CraftPage()->CraftInteractable());

  mediator.ShowCatalystsView(true);
  mediator.OnCatalystSelectClick(kCatalyst, false);
  // Ten catalysts would add 0.5, but only 0.3 lies between the base and the cap. The choice itself
  // stays at 10; only the chance is cut.
  Pick(10);
  EXPECT_EQ(mediator.State(), CraftUIMediator::ViewState::Craft) << "choosing goes back to the pot";
  EXPECT_EQ(mediator.Catalyst().Count, 10);
  EXPECT_FLOAT_EQ(mediator.LastWidgetData().TotalChance, 0.6F);
  EXPECT_NEAR(mediator.LastWidgetData().CatalystChance, 0.3F, 1e-6);
  EXPECT_EQ(view->CraftPage()->CraftCaption(), ui::UIHelper::CutPercent(0.6F, 0.99F));
}

TEST_F(CraftScreenTest, APotOfUnequalKindsMatchesNothingButShowsThatSomethingMightHappen) {
  mediator.OnLootItemClick(kA, LootType::Trash);
  // Three of kA is no multiple of two, yet 3 and 1 cover one craft. So no recipe is shown, and the
  // caption hints that something may happen.
  Pick(3);
  mediator.OnLootItemClick(kB, LootType::Trash);
  Pick(1);
  EXPECT_EQ(mediator.Pot().AmountOf(kA), 3);
  EXPECT_FALSE(mediator.LastWidgetData().RecipeIcon);
  EXPECT_TRUE(mediator.LastWidgetData().SmthHappen);
  EXPECT_EQ(view->CraftPage()->BaseChanceText(), "-");
  EXPECT_EQ(view->CraftPage()->CraftCaption(), "???");
  // Clicking an item of the pot takes its whole amount out. The grid then lists kA, the one kB not
  // in the pot, and the catalyst.
  mediator.OnCraftItemClick(kA);
  EXPECT_FALSE(mediator.Pot().Contains(kA));
  ASSERT_EQ(view->Datas().size(), 3U) << "the grid shows what is not in the pot";
}

TEST_F(CraftScreenTest, OneCraftAtATimeAndItsAnswerSpendsWhatWasSent) {
  mediator.ShowRecipesView();
  mediator.OnSelectRecipe(1, 1);
  // One craft sends 2 of kA and 1 of kB, which leaves 2 and 1 of the 4 and 2 held.
  Pick(1);
  mediator.OnStartCraftButtonClick();
  mediator.OnStartCraftButtonClick();
  ASSERT_EQ(requests.sent.size(), 1U) << "a second press while the craft waits sends nothing";
  FakeRequests::Answer(
      requests.sent[0],
      R"({"crafting_result":{"items":{"30":1},"successful_attempts":1,"total_attempts":1}})");
  // The answer is not settled at once: the routines need time to pass before the loot and the
  // result popup can be checked.
  Run(4);
  EXPECT_EQ(loot.held[kA], 2);
  EXPECT_EQ(loot.held[kB], 1);
  EXPECT_EQ(loot.held[kResult], 1);
  ASSERT_TRUE(view->SingleResult()->OwnerNode().ActiveSelf());
  EXPECT_TRUE(view->SingleResult()->CraftedShown());
  EXPECT_EQ(mediator.Pot().AmountOf(kA), 2) << "the pot keeps what is still held";
}

TEST_F(CraftScreenTest, ThePickerShowsAHintWhenNothingFitsAndStartsWithinItsLimit) {
  // Six kinds fill the six slots. With a single unit held the click puts it straight into the pot,
  // so no picker has to be confirmed here.
  for (std::int32_t id = 100; id < 106; ++id) {
    loot.held[id] = 1;
    mediator.OnLootItemClick(id, LootType::Trash);
  }
  ASSERT_TRUE(mediator.Pot().Full());
  mediator.OnLootItemClick(kA, LootType::Trash);
  EXPECT_TRUE(view->Counter()->HintShown());
  // Confirming the picker while it shows the hint must not add anything to the full pot.
  view->Counter()->OnOkClick();
  EXPECT_FALSE(mediator.Pot().Contains(kA));
  // The picker is asked to start at 8 with a limit of 5 and has to come down to 5.
  view->Counter()->Show(5, 0, 0, nullptr, "", "", nullptr, 8);
  EXPECT_EQ(view->Counter()->Value(), 5);
}

TEST_F(CraftScreenTest, ARefusedFavouriteMarkComesBackOffTheList) {
  mediator.ShowRecipesView();
  EXPECT_TRUE(requests.sent.empty()) << "recipes known once are not asked for again";
  auto* list = view->RecipeView();
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->Rows().empty());
  // The signal is dispatched directly, as the row's button would do. The mark is set before the
  // server has answered, which is why a refusal has to undo it.
  view->RecipeView()->AddToFavourite.Dispatch(1);
  EXPECT_TRUE(list->Rows()[0]->Favourite) << "the mark shows at once";
  ASSERT_EQ(requests.sent.size(), 1U);
  requests.sent[0]->Fail(requests.sent[0]->MakeException("refused"));
  Run(0.2);
  EXPECT_FALSE(list->Rows()[0]->Favourite) << "the server kept the old mark";
  // Both the row on screen and the controller's own record have to return to the old mark.
  EXPECT_FALSE(recipes.GetRecipe(1)->Favorite);
}

// Recipe 2 needs one kResult, which is not held, so recipe 1 has to be crafted first. The test
// selects the target, works through both steps of the chain and ends on the recipe list.
TEST_F(CraftScreenTest, AChainIsPreparedStepByStepAndCraftingItsTargetReturnsToTheList) {
  constexpr std::int32_t kTarget = 40;
  config::RecipeData first = *recipes.GetRecipe(1);
  config::RecipeData target;
  target.Id = 2;
  target.Ingredients = {config::CraftLootItem{kResult, generic::Quad(1)},
                        config::CraftLootItem{kB, generic::Quad(1)}};
  target.Result = config::LootFormat(false, kTarget, 1, 1);
  config.recipe2 = std::make_shared<config::CraftRecipeEntry>(*config.recipe);
  config.recipe2->ID = 2;
  recipes.SetRecipes({first, target});
  // Two targets take 4 of kB in all: two for the two preparing crafts and two for the targets. The
  // 4 of kA also allow two preparing crafts, so the picker offers 2.
  loot.held[kB] = 4;
  mediator.ShowRecipesView();

  mediator.OnSelectRecipe(2, 1);
  ASSERT_TRUE(view->Counter()->OwnerNode().ActiveSelf()) << "two of the target can be made after preparing";
  EXPECT_EQ(view->Counter()->Value(), 2);
  view->Counter()->OnOkClick();
  ASSERT_EQ(mediator.State(), CraftUIMediator::ViewState::ChainRecipes);
  auto* chain = view->ChainRecipeView();
  ASSERT_EQ(chain->Rows().size(), 2U);
  EXPECT_EQ(chain->Rows()[0]->Id, 1) << "the prerequisite comes before the recipe that needs it";

  mediator.OnSelectRecipe(1, 2);
  view->Counter()->OnOkClick();
  ASSERT_EQ(mediator.State(), CraftUIMediator::ViewState::CraftPopup);
  EXPECT_EQ(mediator.Pot().AmountOf(kA), 4);
  mediator.OnStartCraftButtonClick();
  ASSERT_EQ(requests.sent.size(), 1U);
  FakeRequests::Answer(
      requests.sent[0],
      R"({"crafting_result":{"items":{"30":2},"successful_attempts":2,"total_attempts":2}})");
  // Besides issuing two kResult, the answer takes the screen from the craft popup back to the
  // chain, where the target is now ready to be made.
  Run(4);
  EXPECT_EQ(loot.held[kResult], 2);
  ASSERT_EQ(mediator.State(), CraftUIMediator::ViewState::ChainRecipes) << "the prepared step is done";

  mediator.OnSelectRecipe(2, 2);
  // The picker may or may not open for the last step. The test accepts both and checks only that
  // the craft popup follows.
  if (view->Counter()->OwnerNode().ActiveSelf()) view->Counter()->OnOkClick();
  ASSERT_EQ(mediator.State(), CraftUIMediator::ViewState::CraftPopup);
  mediator.OnStartCraftButtonClick();
  ASSERT_EQ(requests.sent.size(), 2U);
  FakeRequests::Answer(
      requests.sent[1],
      R"({"crafting_result":{"items":{"40":2},"successful_attempts":2,"total_attempts":2}})");
  Run(4);
  EXPECT_EQ(loot.held[kTarget], 2);
  EXPECT_EQ(mediator.State(), CraftUIMediator::ViewState::Recipes) << "back on the list the chain began from";
  EXPECT_TRUE(mediator.Pot().Empty());
  EXPECT_FALSE(mediator.Catalyst().Chosen());
}

// The arguments are the number of crafts, then the least and greatest result of one craft. Equal
// ends collapse to one number, a single craft drops the multiplier, and a range is put in brackets
// only when a multiplier follows. A result of nothing gives an empty text however many crafts
// there are.
TEST(CraftDisplay, ResultCountersReadAsRangesAndMultiples) {
  EXPECT_EQ(RecipeUIItemData::ResultCounter(1, 3, 3), "~3");
  EXPECT_EQ(RecipeUIItemData::ResultCounter(1, 2, 5), "~2-5");
  EXPECT_EQ(RecipeUIItemData::ResultCounter(4, 2, 5), "~(2-5)x4");
  EXPECT_EQ(RecipeUIItemData::ResultCounter(4, 3, 3), "~3x4");
  EXPECT_EQ(RecipeUIItemData::ResultCounter(7, 0, 0), "");
}

}  // namespace
}  // namespace orvik::features::craft
