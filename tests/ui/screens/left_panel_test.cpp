/*
 * Opens and closes the left panel's frame through the shared UI fixture, in the wide and the tall
 * layout, and watches its clans button. The fixture hands its own mediator to the frame's view
 * type, so a test can see from the mediator's View whether the frame is attached. Views are added
 * before the UI starts; the frame is looked up afterwards and must exist before a test body runs.
 */
#include "ui/screens/left_panel.h"

#include <gtest/gtest.h>

#include "gui/widgets/action_button.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class LeftPanelTest : public ::testing::TestWithParam<bool> {
 protected:
  LeftPanelTest() : ui(GetParam()) {
    ui.AddView(ViewType::HeroesView);
    ui.AddView(ViewType::Quests);
    ui.AddView(ViewType::ClansMenuView);
  }
  void SetUp() override {
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.Start();
    // The factory returns the address of a member, so the tests read the same mediator that the
    // screens work with.
    ui.map.Add(ViewType::LeftView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
    frame = dynamic_cast<LeftPanelView*>(ui.screens->GetView(ViewType::LeftView));
    ASSERT_NE(frame, nullptr);
  }

  UiFixture ui;
  LeftPanelMediator mediator;
  // Null until SetUp finds the view in the started screens.
  LeftPanelView* frame = nullptr;
};

TEST_P(LeftPanelTest, EachOpeningOfTheFrameMakesItsClansButtonUsable) {
  ASSERT_NE(frame->_clansButton.Get(), nullptr);
  // Disabling the button before each round means that the opening itself has to enable it; several
  // rounds prove that this holds for reopening as well as for the first time.
  for (int round = 0; round < 3; ++round) {
    // Whatever the layout left it in while the frame was down.
    frame->SetClansButtonIsInteractable(false);
    ui.Open(ViewType::HeroesView);
    EXPECT_TRUE(ui.screens->ViewActive(ViewType::LeftView));
    EXPECT_EQ(mediator.View.Get(), frame);
    EXPECT_TRUE(frame->ClansButtonIsInteractable()) << "round " << round;
    EXPECT_TRUE(frame->_clansButton->Button()->Interactable());

    // A screen outside the group replaces the frame in the tall layout; in the wide one the frame stays
    // to draw the place the game leaves for it, until the screens are all put away.
    ui.Open(ViewType::Quests);
    EXPECT_EQ(ui.screens->ViewActive(ViewType::LeftView), ui.landscape);
    ui.screens->HideActiveViews();
    EXPECT_FALSE(ui.screens->ViewActive(ViewType::LeftView));
    EXPECT_EQ(mediator.View.Get(), nullptr);
  }
}

TEST_P(LeftPanelTest, TheClansButtonShowsAndOpensTheClansMenu) {
  ui.Open(ViewType::HeroesView);
  gui::ActionButton* button = frame->_clansButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(ui.screens->ViewActive(ViewType::ClansMenuView));

  button->Button()->Press();
  ui.Frames(2);
  EXPECT_TRUE(ui.screens->ViewActive(ViewType::ClansMenuView));
  // One press initializes the menu's mediator once.
  EXPECT_EQ(ui.mediators.at(ViewType::ClansMenuView).initializes, 1);
}

TEST_P(LeftPanelTest, TheFrameIsDrawnWithItsTabsAndClansButton) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ASSERT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
  ui.Open(ViewType::HeroesView);
  // The suffix keeps the two layouts' pictures apart.
  CaptureWithoutClipping(ui, std::string("left_panel") + (ui.landscape ? "_landscape" : "_portrait"));
}

TEST(LeftPanelViewTest, AFrameWithoutAClansButtonReportsItUnusable) {
  // Built without the fixture, the view has no button: setting the state must be harmless and must
  // not be remembered as true.
  LeftPanelView view;
  view.SetClansButtonIsInteractable(true);
  EXPECT_FALSE(view.ClansButtonIsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Orientations, LeftPanelTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
