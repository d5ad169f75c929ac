#include <gtest/gtest.h>

#include "ui/support/ui_fixture.h"

namespace orvik::ui::testing {
namespace {

class BackKeyTest : public ::testing::TestWithParam<bool> {
 protected:
  BackKeyTest() : ui(GetParam()) {
    for (ViewType type :
         {ViewType::HeroesView, ViewType::HeroExpandedView, ViewType::ClansMenuView, ViewType::ClanChatView,
          ViewType::ClanScienceView, ViewType::ClanScienceTreeView, ViewType::ClanScienceNodeView,
          ViewType::Quests, ViewType::CraftView, ViewType::ChessHistory, ViewType::ChessProfile,
          ViewType::MailView, ViewType::StatisticsView, ViewType::SettingsView})
      ui.AddView(type);
    BackKeyTable::AddNavigation(ui.backKeys);
    ui.backKeys.exitPopupVisible = [this] { return exitShown; };
    ui.backKeys.showExitPopup = [this] { exitShown = true; };
    ui.backKeys.hideExitPopup = [this] { exitShown = false; };
  }
  void SetUp() override { ui.Start(); }
  ViewType Current() const { return ui.screens->CurrentView(); }

  UiFixture ui;
  bool exitShown = false;
};

TEST_P(BackKeyTest, WalksBackFromTheClanScienceToTheGameScreen) {
  ui.Open(ViewType::ClansMenuView);
  ui.Open(ViewType::ClanScienceView);
  ui.Open(ViewType::ClanScienceTreeView);
  ui.Open(ViewType::ClanScienceNodeView);
  std::vector<ViewType> walk;
  for (int i = 0; i < 4; ++i) {
    ui.Escape();
    walk.push_back(Current());
  }
  // The clans menu goes back to the heroes in the tall layout; in the wide one its left panel folds.
  ViewType fromMenu = ui.landscape ? ViewType::ClansMenuView : ViewType::HeroesView;
  EXPECT_EQ(walk, (std::vector{ViewType::ClanScienceTreeView, ViewType::ClanScienceView,
                               ViewType::ClansMenuView, fromMenu}));
  EXPECT_EQ(ui.screens->GetLeftPanelState(),
            ui.landscape ? LeftPanelState::Hidden : LeftPanelState::Disabled);
  ui.Escape();
  EXPECT_EQ(Current(), ui.landscape ? ViewType::ClansMenuView : ViewType::GameHUDView);
  EXPECT_EQ(exitShown, ui.landscape);  // the wide layout's panel was already folded
}

TEST_P(BackKeyTest, TheGameScreenFoldsTheLeftPanelThenOffersTheExit) {
  ui.screens->SetLeftPanelState(LeftPanelState::Visible);
  ui.Escape();
  EXPECT_EQ(ui.screens->GetLeftPanelState(), LeftPanelState::Hidden);
  EXPECT_FALSE(exitShown);
  ui.Escape();
  EXPECT_TRUE(exitShown);
  ui.Escape();
  EXPECT_FALSE(exitShown);
}

// The craft screen and the expanded hero lie over the side panel in the wide layout: the key closes
// them back to the heroes list first, and only then folds the panel, so that nothing is left over the
// fight.
TEST_P(BackKeyTest, AScreenOverTheHeroesClosesBackToThemBeforeThePanelFolds) {
  for (ViewType over : {ViewType::CraftView, ViewType::HeroExpandedView}) {
    SCOPED_TRACE(generic::EnumToString(over));
    if (ui.landscape) ui.screens->SetLeftPanelState(LeftPanelState::Visible);
    ui.Open(ViewType::HeroesView);
    ui.Open(over);
    ASSERT_TRUE(ui.screens->ViewActive(over));
    ui.Escape();
    EXPECT_FALSE(ui.screens->ViewActive(over));
    EXPECT_EQ(Current(), ViewType::HeroesView);
    EXPECT_TRUE(ui.screens->ViewActive(ViewType::HeroesView));
    ui.Escape();
    if (ui.landscape) {
      EXPECT_EQ(ui.screens->GetLeftPanelState(), LeftPanelState::Hidden);
    } else {
      EXPECT_EQ(Current(), ViewType::GameHUDView);
    }
    EXPECT_FALSE(exitShown);
    ui.Escape();
    EXPECT_TRUE(exitShown);
    ui.Escape();
    EXPECT_FALSE(exitShown);
  }
}

// The mail, the statistics and the settings stand in the wide layout's right panel, which the side
// panel folds away for: the key puts them away back to the game screen, as in the tall layout, where it
// asked whether to quit over them and left them open.
TEST_P(BackKeyTest, AScreenOfTheRightPanelClosesBackToTheGameScreen) {
  for (ViewType type : {ViewType::MailView, ViewType::StatisticsView, ViewType::SettingsView}) {
    SCOPED_TRACE(generic::EnumToString(type));
    ui.Open(type);
    ASSERT_TRUE(ui.screens->ViewActive(type));
    ui.Escape();
    EXPECT_FALSE(ui.screens->ViewActive(type));
    EXPECT_EQ(Current(), ViewType::GameHUDView);
    EXPECT_FALSE(exitShown);
  }
}

// Two popup screens stacked over a screen, as a player's profile over the match history: whichever of
// the two its own button closes first, the one left on screen is the current one, the back key closes
// it, and the next press leaves the screen below as its own back key does.
TEST_P(BackKeyTest, TwoStackedPopupScreensCloseInEitherOrder) {
  const ViewType below = ViewType::ChessHistory, top = ViewType::ChessProfile;
  for (ViewType closedFirst : {top, below}) {
    SCOPED_TRACE(generic::EnumToString(closedFirst));
    ViewType left = closedFirst == top ? below : top;
    ui.Open(ViewType::Quests);
    ui.screens->ShowPopup(below);
    ui.screens->ShowPopup(top);
    ASSERT_EQ(Current(), top);

    ui.screens->HideView(closedFirst);
    EXPECT_FALSE(ui.screens->ViewActive(closedFirst));
    EXPECT_TRUE(ui.screens->ViewActive(left));
    EXPECT_EQ(Current(), left);

    ui.Escape();
    EXPECT_FALSE(ui.screens->ViewActive(left));
    EXPECT_TRUE(ui.screens->ViewActive(ViewType::Quests));
    EXPECT_EQ(Current(), ViewType::Quests);

    ui.Escape();
    EXPECT_FALSE(ui.screens->ViewActive(ViewType::Quests));
    EXPECT_EQ(Current(), ViewType::GameHUDView);
    EXPECT_FALSE(exitShown);
  }
  // Closed by the back key alone, the top one goes first and then the one below it.
  ui.Open(ViewType::Quests);
  ui.screens->ShowPopup(below);
  ui.screens->ShowPopup(top);
  ui.Escape();
  EXPECT_FALSE(ui.screens->ViewActive(top));
  EXPECT_EQ(Current(), below);
  ui.Escape();
  EXPECT_FALSE(ui.screens->ViewActive(below));
  EXPECT_EQ(Current(), ViewType::Quests);
}

TEST_P(BackKeyTest, TheClanChatReturnsToTheClansOnlyInTheTallLayout) {
  ui.Open(ViewType::ClansMenuView);
  ui.Open(ViewType::ClanChatView);
  ui.Escape();
  EXPECT_EQ(Current(), ui.landscape ? ViewType::GameHUDView : ViewType::ClansMenuView);
  ui.Open(ViewType::Quests);
  ui.Open(ViewType::ClanChatView);
  ui.Escape();
  EXPECT_EQ(Current(), ViewType::GameHUDView);
}

TEST_P(BackKeyTest, ABusyScreenOffersTheExitInsteadOfLeaving) {
  ui.Open(ViewType::HeroExpandedView);
  ui.spinner.Toggle(true, &ui.spinner);
  ui.Escape();
  EXPECT_EQ(Current(), ViewType::HeroExpandedView);
  EXPECT_TRUE(exitShown);
  ui.spinner.Toggle(false, &ui.spinner);
  ui.Escape();
  EXPECT_EQ(Current(), ViewType::HeroesView);
}

TEST_P(BackKeyTest, ABattleSceneTakesTheKeyFirst) {
  int taken = 0;
  ui.backKeys.AddConsumer([&] { return ++taken == 1; });
  ui.Open(ViewType::Quests);
  ui.Escape();
  EXPECT_EQ(Current(), ViewType::Quests);
  ui.Escape();
  EXPECT_EQ(Current(), ViewType::GameHUDView);
  EXPECT_EQ(taken, 2);
}

INSTANTIATE_TEST_SUITE_P(Orientations, BackKeyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
