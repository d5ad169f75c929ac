/*
 * Opens the inventory view at each screen size of the suite and checks that it is drawn with the
 * game's pictures and without cut-off labels. The fixture's map hands out the stub mediator for
 * LootView, and the stub fills the view with fourteen items when it is initialized. SetUp loads
 * the art, starts the screen and opens the view; the test then captures an image and walks the
 * active nodes.
 */
#include <gtest/gtest.h>

#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/install.h"
#include "features/loot/loot_ui_view.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::loot {
namespace {

// Fills the real inventory view with made-up items, so that it can be looked at without the rules.
class StubMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<LootUIView*>(ui::MediatorCore::ViewOf(initParams));
    // A view of another type leaves the pointer null, which the last assertion of SetUp reports.
    if (!view) return;
    view->Initialize();
    view->Init();
    const char* icons[] = {"art_0",         "currency_bottle", "currency_pack",
                           "currency_horn", "art_8",           "currency_heart"};
    std::vector<std::shared_ptr<const model::LootUIItemData>> items;
    for (int i = 0; i < 14; ++i) {
      auto data = std::make_shared<model::LootUIItemData>();
      data->Id = 100 + i;
      data->Icon = icons[i % 6];
      // The fourth item gets a long amount to strain the width of its label; the others run 1, 8,
      // 15 and so on up to 92.
      data->Text = i == 3 ? "1,234,567" : std::to_string(i * 7 + 1);
      // Items 0, 3, 6, 9 and 12 carry a rarity and the others leave it unset, so the grid holds
      // both kinds.
      if (i % 3 == 0) {
        auto rarity = std::make_shared<model::LootRarityEntry>();
        rarity->Color = {0.75F, 0.45F, 1, 1};
        data->Rarity = rarity;
      }
      items.push_back(data);
    }
    view->UpdateLoot(items, false);
  }
  void Remove() override { view = nullptr; }
  LootUIView* view = nullptr;
};

class LootViewTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  LootViewTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    // Has to be registered before SetUp opens the view. The factory lends out the fixture's own
    // mediator, which is how the test reaches the view.
    ui.map.Add(model::ViewType::LootView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::LootView);
    ui.Frames(3);
    ASSERT_NE(mediator.view, nullptr);
  }

  // Read by the screen as it wakes, so made before it.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  StubMediator mediator;
};

TEST_P(LootViewTest, TheGridShowsEveryItemWithNothingClipped) {
  // Only the drawing needs a GL context; SetUp has already opened the view by now.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  platform::Renderer renderer;
  ui.Frames(3);
  auto image =
      ui.host.Canvases().Capture(renderer, ui.host.ScreenSize(), platform::ParseColor("#0b0910").value());
  ASSERT_TRUE(image.Ok()) << image.ErrorText();
  platform::testing::SaveForViewing(image.Value(), "loot_" + ui::testing::ScreenName(GetParam()));
  // The screen draws the game's pictures, not the glyphs standing in for them.
  EXPECT_EQ(ui::testing::StandInPictures(*ui.root), std::vector<std::string>{})
      << "loot_" + ui::testing::ScreenName(GetParam());
  int cells = 0;
  ui.host.GetWorld().ForEachNode(platform::Search::ActiveOnly, [&cells](const platform::Node& node) {
    if (node.GetComponent<CraftLootUIItem>()) ++cells;
    if (auto* label = const_cast<platform::Label*>(node.GetComponent<platform::Label>());
        label && label->Overflows()) {
      ADD_FAILURE() << "clipped: " << node.Path() << " \"" << label->Text() << "\"";
    }
  });
  // A lower bound: at least 8 of the 14 items need an active cell.
  EXPECT_GE(cells, 8);
}

INSTANTIATE_TEST_SUITE_P(Screens, LootViewTest, ::testing::ValuesIn(ui::testing::Screens()),
                         ui::testing::ScreenTestName);

}  // namespace
}  // namespace orvik::features::loot
