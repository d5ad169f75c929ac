/*
 * Draws the real craft view with invented records and captures its pages and popups at several
 * screen sizes. Opening the view makes the fixture ask for its mediator, and the stub fills the
 * pot page from Initialize. The test then calls the view directly, moving it from page to page and
 * capturing after each change. Beyond the pictures it checks the catalyst texts, the captions
 * beside the figures and the height of the chain's frame. Without a GL context the tests are
 * skipped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "features/craft/craft_ui_view.h"
#include "features/craft/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::craft {
namespace {

// The colour repeats after five ids, so id 5 would look like id 0. The id indexes the table
// directly and must not be negative.
std::shared_ptr<model::LootRarityEntry> Rarity(int id) {
  static const generic::Color colours[] = {{0.78F, 0.77F, 0.8F, 1},
                                           {0.42F, 0.82F, 0.35F, 1},
                                           {0.29F, 0.63F, 0.94F, 1},
                                           {0.69F, 0.42F, 0.94F, 1},
                                           {0.96F, 0.69F, 0.25F, 1}};
  auto rarity = std::make_shared<model::LootRarityEntry>();
  rarity->Id = id;
  rarity->Color = colours[id % 5];
  rarity->Intensity = 0.25F;
  return rarity;
}

std::shared_ptr<model::LootUIItemData> Item(std::int32_t id, std::string icon, std::int64_t count,
                                            int rarity) {
  auto item = std::make_shared<model::LootUIItemData>();
  item->Id = id;
  item->Icon = std::move(icon);
  item->Count = generic::Quad(count);
  item->Text = std::to_string(count);
  item->Title = "Fine Ember";
  item->Rarity = Rarity(rarity);
  return item;
}

// Fills the real craft view with made-up records, so that it can be looked at without the rules.
class StubMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    // The cast gives null for a view of another type. Initialize then returns early, and the check
    // at the end of SetUp reports the missing view.
    view = dynamic_cast<CraftUIView*>(ui::MediatorCore::ViewOf(initParams));
    if (!view) return;
    // Init comes before any data is handed to the view.
    view->Init();
    std::vector<std::shared_ptr<const model::LootUIItemData>> items;
    // Fourteen items with counts from 3 to 55 go through the five rarities in turn, so the grid
    // shows one- and two-digit counts and each frame colour.
    for (int i = 0; i < 14; ++i)
      items.push_back(Item(100 + i, "loot_mat_" + std::to_string(i), 3 + i * 4, i % 5));
    view->SetLootItems(items);
    CraftWidgetData data;
    data.Items = {Item(1, "loot_mat_10", 4, 2), Item(2, "loot_mat_5", 2, 1)};
    auto recipe = std::make_shared<RecipeUIItemData>();
    recipe->Id = 1;
    recipe->Name = "Ember Draught";
    recipe->Icon = "loot_15";
    recipe->Min = recipe->Max = 1;
    data.RecipeIcon = "loot_15";
    data.RecipeCount = 2;
    data.CurrentRecipe = recipe;
    // No rules run here, so the figures have to agree by hand: a base of 0.3 and a catalyst share
    // of 0.3 make the total of 0.6.
    data.BaseChance = 0.3F;
    data.CatalystIcon = "loot_mat_rand_1";
    data.CatalystCount = generic::Quad(6);
    data.CatalystChance = 0.3F;
    data.TotalChance = 0.6F;
    view->ToCraftView();
    view->RefreshCraftItems(data);
  }
  // Dropping the pointer keeps the stub from holding on to a view after its removal.
  void Remove() override { view = nullptr; }
  CraftUIView* view = nullptr;
};

// The parameter is the screen size, which goes to the UI fixture and into the names of the
// captured pictures.
class CraftRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  CraftRenderTest() : ui(GetParam()) {
    // The craft components and the theme are set up here, before SetUp starts the UI and opens the
    // view that is built from them.
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    // The factory hands out the fixture's own mediator rather than a new one, which is how a test
    // reaches the opened view through mediator.view.
    ui.map.Add(model::ViewType::CraftView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    // The skip leaves SetUp at once and the test body does not run, so nothing below is reached
    // without a window.
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    ui.Open(model::ViewType::CraftView);
    ui.Frames(3);
    ASSERT_NE(mediator.view, nullptr);
  }
  void Check(const std::string& what) {
    // The screen's name is part of the picture's name, so runs at different sizes do not overwrite
    // one another.
    ui::testing::CaptureWithoutClipping(ui, what + "_" + ui::testing::ScreenName(GetParam()));
  }

  // Members are built in this order, so the English texts are in place before the UI fixture is
  // constructed.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  StubMediator mediator;
};

// The steps depend on one another: a popup is hidden again before the next capture, since it would
// otherwise still be in the picture.
TEST_P(CraftRenderTest, ThePotTheRecipesAndTheResults) {
  Check("craft");
  CraftUIView& view = *mediator.view;
  std::vector<std::shared_ptr<const RecipeUIItemData>> recipes;
  // The four recipes differ on purpose to show different row states: the second is a favourite,
  // the third has its count restricted, and the fourth is undiscovered. The result ranges grow
  // from 1-1 to 1-4, and the longer name tests the width of the row.
  for (int i = 0; i < 4; ++i) {
    auto recipe = std::make_shared<RecipeUIItemData>();
    recipe->Id = i + 1;
    recipe->Name = i == 0 ? "Ember Draught" : "Draught of the Long Night";
    recipe->Icon = "loot_1" + std::to_string(i + 1);
    recipe->IsDiscovered = i != 3;
    recipe->Rarity = Rarity(i);
    recipe->Min = 1;
    recipe->Max = i + 1;
    recipe->Favourite = i == 1;
    recipe->CountRestricted = i == 2 ? std::pair{3, 2} : std::pair{0, -1};
    for (int j = 0; j < 3; ++j) {
      RecipeIngredientUIItemData ingredient;
      ingredient.Id = 10 + j;
      ingredient.Count = 2 + j;
      ingredient.Icon = "loot_mat_" + std::to_string(j * 5);
      // The third ingredient is disabled, so enabled and disabled icons stand side by side in a
      // row.
      ingredient.IsEnabled = j != 2;
      ingredient.Rarity = Rarity(j);
      recipe->Ingredients.emplace_back(ingredient);
    }
    // The undiscovered recipe also gets a fourth ingredient without a value, which the row has to
    // draw without any data for it.
    if (i == 3) recipe->Ingredients.emplace_back();
    recipes.push_back(recipe);
  }
  view.ToRecipeView();
  view.ReloadRecipes(recipes, 2, false);
  Check("craft_recipes");
  view.ToCraftView();
  view.ShowSingleResultPopup({Item(30, "loot_15", 1, 3)}, {recipes[0]}, "Crafted!",
                             "The mixture took. Here is what came out of the pot.", nullptr, nullptr);
  Check("craft_result");
  view.HideSingleResultPopup();
  view.ShowCounter(12, 1, 3, nullptr, "loot_mat_10", "Fine Ember", Rarity(2), 4);
  Check("craft_counter");
  view.Counter()->Hide();
  view.ShowMultiplePopup({Item(30, "loot_15", 3, 3), Item(31, "loot_mat_rand_2", 2, 4)},
                         {recipes[0], recipes[1]}, 3, 2);
  Check("craft_results_many");
  view.MultipleResult()->Hide();
  std::vector<CatalystUIItemData> catalysts;
  catalysts.push_back({7, "Gloom Ember", "loot_mat_rand_1", generic::Quad(12), 0.05F});
  catalysts.push_back({8, "Hollow Pearl", "loot_mat_rand_2", generic::Quad(3), 0.15F});
  view.ToCatalystView(true, false);
  // The last figures match the list above: six of catalyst 7 at 0.05 each add 0.3.
  view.RefreshCatalysts(catalysts, 7, generic::Quad(6), 0.3F);
  Check("craft_catalysts");
  // Each catalyst's bonus reads as the whole percent it adds, where 0.15 came out as
  // "15.0000009536743%" from the float's product.
  std::vector<std::string> shown;
  // Pages opened earlier still have their labels in the tree. Counting only the active ones keeps
  // a hidden text from meeting or breaking the checks below.
  for (auto* label : view.OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy()) shown.emplace_back(label->Text());
  EXPECT_THAT(shown, ::testing::Contains("15%"));
  EXPECT_THAT(shown, ::testing::Contains("5%"));
  for (const std::string& text : shown) EXPECT_EQ(text.find("0000"), std::string::npos) << text;
  // Each figure of a catalyst's row follows the caption that says what it counts, the chosen amount and
  // the chance it adds together as the held amount and the chance of one, where "6 pcs" and "30%"
  // stood alone under them.
  int figures = 0;
  std::vector<platform::Node*> next{&view.OwnerNode()};
  // A breadth-first walk over the whole view. The list grows while it is read, so it is indexed
  // rather than iterated: push_back may move the storage and would invalidate iterators.
  for (std::size_t at = 0; at < next.size(); ++at) {
    platform::Node* node = next[at];
    // Children are queued before the name check, so the walk goes on below nodes that are not
    // figures themselves.
    for (std::size_t i = 0; i < node->ChildCount(); ++i) next.push_back(&node->Child(i));
    const std::string& name = node->Name();
    if (!node->ActiveInHierarchy() ||
        (name != "_count" && name != "_bonusValue" && name != "_chosen" && name != "_totalBonus"))
      continue;
    platform::Node* row = node->Parent();
    ASSERT_NE(row, nullptr);
    std::size_t index = 0;
    while (index < row->ChildCount() && &row->Child(index) != node) ++index;
    // This has to stop the test, because index is unsigned and index - 1 would wrap around for a
    // figure that stands first.
    ASSERT_GT(index, 0U) << name << " stands first in its row, with no caption before it";
    auto* caption = row->Child(index - 1).GetComponent<platform::Label>();
    ASSERT_NE(caption, nullptr) << name;
    EXPECT_FALSE(caption->Text().empty()) << name << " has an empty caption";
    ++figures;
  }
  // The count also guards the loop itself: if the nodes were renamed, it would skip them and pass
  // without checking anything.
  EXPECT_EQ(figures, 8) << "four figures on each of the two rows";
  view.ToChainRecipeView();
  ui.Frames(1);
  view.ReloadChainRecipes({recipes[0], recipes[1]}, {{1, 4}}, false, false);
  Check("craft_chain");
  // A chain of two recipes ends its frame under them, where the two stood at the top of a frame reaching
  // the page's foot; the pot's cauldron stands in the height they leave.
  ASSERT_NE(view.ChainRecipeView(), nullptr);
  platform::Node& chain = view.ChainRecipeView()->OwnerNode();
  platform::Node* frame = chain.Find("_list");
  ASSERT_NE(frame, nullptr);
  // Two rows of 176 and another 38 beside them make 390, so the frame must stay under 410.
  const float rows = 2 * 176 + 6 + 8 + 16 + 8;
  EXPECT_LT(platform::RectTransform::Of(*frame).Size().y, rows + 20)
      << "the chain's frame ends under its rows";
  // This second bound is relative to the page: a frame that stretched to its foot would have
  // nearly the page's full height.
  EXPECT_LT(platform::RectTransform::Of(*frame).Size().y, platform::RectTransform::Of(chain).Size().y * 0.7F);
}

INSTANTIATE_TEST_SUITE_P(Screens, CraftRenderTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::craft
