#include <gtest/gtest.h>

#include "platform/support/heard_log.h"
#include "ui/support/event_log.h"
#include "ui/support/ui_fixture.h"

#include <gmock/gmock.h>

#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/widgets/toggle.h"

namespace orvik::ui::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ScreenManagerTest : public ::testing::TestWithParam<bool> {
 protected:
  ScreenManagerTest() : ui(GetParam()) {
    for (ViewType type :
         {ViewType::HeroesView, ViewType::CraftView, ViewType::Quests, ViewType::ClansMenuView,
          ViewType::ClanProfileView, ViewType::ClansRatingsView, ViewType::ClanChatView,
          ViewType::TestPanelView, ViewType::BankView, ViewType::HeroExpandedView})
      ui.AddView(type);
  }
  void SetUp() override {
    ui.Start();
    log = std::make_unique<EventLog>(*ui.ui);
  }
  bool Shown(ViewType type) { return ui.screens->ViewActive(type); }

  UiFixture ui;
  std::unique_ptr<EventLog> log;
};

TEST_P(ScreenManagerTest, StartsOnTheGameScreenWithTheOverlaysBound) {
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::GameHUDView);
  EXPECT_TRUE(Shown(ViewType::GameHUDView));
  EXPECT_TRUE(Shown(ViewType::InfoPanelView));
  EXPECT_EQ(ui.mediators[ViewType::GameHUDView].initializes, 1);
  // Frames and views of the scene are down; views behind placeholders are not loaded yet.
  EXPECT_FALSE(Shown(ViewType::LeftView));
  EXPECT_FALSE(Shown(ViewType::ClansView));
  EXPECT_FALSE(ui.screens->ViewInitialized(ViewType::HeroesView));
}

TEST_P(ScreenManagerTest, OpeningAndReopeningAViewBindsItsMediatorEachTime) {
  ui.Open(ViewType::Quests, "a");
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Quests);
  EXPECT_EQ(ui.screens->PrevView(), ViewType::GameHUDView);
  EXPECT_EQ(ui.mediators[ViewType::Quests].initializes, 1);
  EXPECT_EQ(ui.mediators[ViewType::Quests].View.Get(), ui.View(ViewType::Quests));
  log->Take();

  // The current view again with a new id: closed first, so that its mediator sees the new data.
  ui.Open(ViewType::Quests, "b");
  auto lines = log->Take();
  std::vector<std::string> tail(lines.end() - 5, lines.end());
  EXPECT_THAT(tail,
              ElementsAre("close+ Quests", "close. Quests", "open+ Quests", "track Quests", "open. Quests"));
  EXPECT_EQ(ui.mediators[ViewType::Quests].removes, 1);
  EXPECT_EQ(ui.mediators[ViewType::Quests].initializes, 2);
  EXPECT_EQ(ui.screens->PrevView(), ViewType::GameHUDView);
  EXPECT_EQ(ui.screens->LastClosedView(), ViewType::GameHUDView);
  EXPECT_EQ(ui.View(ViewType::Quests)->initializations, 1);
}

// A view asked for before it is first opened, as a look at it would, waits hidden; the opening that
// follows still shows it and binds its mediator.
TEST_P(ScreenManagerTest, AViewAskedForBeforeItsOpeningIsBoundWhenItOpens) {
  TestView* early = ui.View(ViewType::Quests);
  ASSERT_NE(early, nullptr);
  EXPECT_FALSE(Shown(ViewType::Quests));
  EXPECT_FALSE(early->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(ui.mediators[ViewType::Quests].initializes, 0);

  ui.Open(ViewType::Quests, "a");
  EXPECT_TRUE(Shown(ViewType::Quests));
  EXPECT_TRUE(early->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(ui.mediators[ViewType::Quests].initializes, 1);
  EXPECT_EQ(ui.View(ViewType::Quests), early) << "the view made early is the one opened";
}

TEST_P(ScreenManagerTest, TheGameScreenStaysBehindPartialViewsOnly) {
  ui.Open(ViewType::CraftView);
  // Every view is partial in the wide layout; in the tall one the craft screen covers the game.
  EXPECT_EQ(Shown(ViewType::GameHUDView), ui.landscape);
  EXPECT_EQ(ui.mediators[ViewType::GameHUDView].removes, 0);  // its mediator stays bound
  ui.Open(ViewType::Quests);
  EXPECT_TRUE(Shown(ViewType::GameHUDView));
  EXPECT_FALSE(Shown(ViewType::CraftView));
}

TEST_P(ScreenManagerTest, ClanScreensRecordTheirMovesInTheHistory) {
  ui.Open(ViewType::ClanProfileView, "c1");  // from the game screen: nothing is recorded
  EXPECT_TRUE(ui.screens->History().empty());
  EXPECT_TRUE(Shown(ViewType::ClansView));
  ui.screens->OpenPreviousView();
  ui.Frames(1);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::GameHUDView);
  EXPECT_FALSE(Shown(ViewType::ClansView));

  ui.Open(ViewType::ClansMenuView, "m");
  ui.Open(ViewType::ClanProfileView, "c2");
  EXPECT_THAT(ui.screens->History(), ElementsAre(std::pair{ViewType::ClansMenuView, std::string("m")}));
  // Forward, back, forward: the history does not grow.
  ui.Open(ViewType::ClansMenuView, "m");
  EXPECT_EQ(ui.screens->History().size(), 2u);
  ui.Open(ViewType::ClanProfileView, "c2");
  EXPECT_THAT(ui.screens->History(), ElementsAre(std::pair{ViewType::ClansMenuView, std::string("m")}));

  ui.screens->OpenPreviousView();
  ui.Frames(1);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::ClansMenuView);
  EXPECT_TRUE(ui.screens->History().empty());
}

TEST_P(ScreenManagerTest, TheHistoryKeepsItsNewestEntriesAndRemovesByType) {
  const ViewType cycle[] = {ViewType::ClansMenuView, ViewType::ClansRatingsView, ViewType::ClanProfileView};
  ui.Open(cycle[0], "0");
  for (int i = 1; i <= 31; ++i) ui.Open(cycle[i % 3], std::to_string(i));  // each move records one entry
  auto history = ui.screens->History();
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), (std::pair{cycle[30 % 3], std::string("30")}));
  EXPECT_EQ(history.back(), (std::pair{cycle[21 % 3], std::string("21")}));

  ui.screens->RemoveFromHistory(ViewType::ClansRatingsView);  // the newest of its type only
  auto after = ui.screens->History();
  ASSERT_EQ(after.size(), 9u);
  EXPECT_EQ(after[0], history[0]);
  EXPECT_EQ(after[1], history[1]);
  EXPECT_EQ(after[2], history[3]);
}

TEST_P(ScreenManagerTest, AViewWithoutATemplateOpensNothing) {
  ui.Open(ViewType::Quests);
  log->Take();
  ui.Open(ViewType::Castles);  // its placeholder names a template that does not exist
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Quests);
  EXPECT_TRUE(Shown(ViewType::Quests));
  EXPECT_TRUE(log->Take().empty());
}

TEST_P(ScreenManagerTest, AScreenOfTheDisabledSidePanelStaysShutAndSaysSo) {
  if (!GetParam()) GTEST_SKIP() << "the side panel is the wide layout's";
  ASSERT_EQ(ui.screens->GetViewPosition(ViewType::HeroesView), ViewPosition::Left);
  ui.screens->SetLeftPanelState(LeftPanelState::Disabled);
  {
    platform::testing::HeardLog heard;
    ui.Open(ViewType::HeroesView);
    EXPECT_FALSE(Shown(ViewType::HeroesView));
    EXPECT_EQ(ui.screens->CurrentView(), ViewType::GameHUDView);
    EXPECT_THAT(heard.lines,
                Contains("Warning [ScreenManager] HeroesView does not open: the side panel is disabled"));
  }
  // Once the panel may show again the same opening goes through, without a word.
  ui.screens->SetLeftPanelState(LeftPanelState::Hidden);
  platform::testing::HeardLog heard;
  ui.Open(ViewType::HeroesView);
  EXPECT_TRUE(Shown(ViewType::HeroesView));
  EXPECT_THAT(heard.lines, Not(Contains(HasSubstr("does not open"))));
}

TEST_P(ScreenManagerTest, PopupPositionViewsShowOverTheCurrentView) {
  ui.Open(ViewType::Quests);
  ui.screens->ShowPopup(ViewType::HeroesView);  // not a popup-position view
  EXPECT_FALSE(Shown(ViewType::HeroesView));
  ui.screens->ShowPopup(ViewType::TestPanelView);
  EXPECT_TRUE(Shown(ViewType::TestPanelView));
  EXPECT_TRUE(Shown(ViewType::Quests));
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::TestPanelView);
  ui.screens->HideView(ViewType::TestPanelView);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Quests);
  EXPECT_FALSE(Shown(ViewType::TestPanelView));
}

TEST_P(ScreenManagerTest, AHiddenScreenLetsGoOfItsTab) {
  platform::Toggle* heroesTab = nullptr;
  for (auto* toggle : ui.root->GetComponentsInChildren<platform::Toggle>(platform::Search::IncludeInactive))
    if (toggle->OwnerNode().Name() == "_heroesTab") heroesTab = toggle;
  ASSERT_NE(heroesTab, nullptr);
  ui.Open(ViewType::HeroesView);
  EXPECT_TRUE(heroesTab->IsOn());
  // The folded side panel hides its screen by force; its tab must not stay lit.
  ui.screens->HideView(ViewType::HeroesView, true);
  EXPECT_FALSE(heroesTab->IsOn());
  ui.Open(ViewType::HeroesView);
  EXPECT_TRUE(heroesTab->IsOn());
}

// The folded side panel takes its screen away by force from under a screen shown over it, which stays
// current for the back key; forced away itself, a screen leaves no current view.
TEST_P(ScreenManagerTest, AScreenForcedAwayFromUnderAnotherLeavesThatOneCurrent) {
  ui.Open(ViewType::HeroesView);
  ui.screens->ShowPopup(ViewType::TestPanelView);
  ui.screens->HideView(ViewType::HeroesView, true);
  EXPECT_FALSE(Shown(ViewType::HeroesView));
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::TestPanelView);
  ui.screens->HideView(ViewType::TestPanelView, true);
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Undefined);
}

TEST_P(ScreenManagerTest, TheLeftPanelStateRaisesItsEventOnEveryAssignment) {
  std::vector<std::pair<LeftPanelState, LeftPanelState>> seen;
  struct Listener : generic::Tracked {
    std::vector<std::pair<LeftPanelState, LeftPanelState>>* seen;
    void On(LeftPanelState now, LeftPanelState before) { seen->push_back({now, before}); }
  } listener;
  listener.seen = &seen;
  ui.ui->Subscribe<model::UIEvents::LeftPanelStateChanged>(&listener, &Listener::On);
  ui.screens->SetLeftPanelState(LeftPanelState::Hidden);
  ui.screens->SetLeftPanelState(LeftPanelState::Hidden);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].first, seen[1].second);
}

TEST_P(ScreenManagerTest, HidingActiveViewsLeavesOnlyThePersistentOnes) {
  ui.Open(ViewType::Quests);
  ui.screens->ShowPopup(ViewType::TestPanelView);
  ui.screens->HideActiveViews();
  EXPECT_FALSE(Shown(ViewType::Quests));
  EXPECT_FALSE(Shown(ViewType::TestPanelView));
  EXPECT_TRUE(Shown(ViewType::InfoPanelView));
  EXPECT_EQ(ui.screens->CurrentView(), ViewType::Undefined) << "no hidden screen stays current";
}

// Counts what a view's opening could leave behind.
struct Census {
  std::size_t nodes = 0, components = 0, opening = 0, popupClosed = 0;
  bool operator==(const Census&) const = default;
};

Census Take(UiFixture& ui) {
  Census census;
  ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
    ++census.nodes;
    census.components += node.ComponentCount();
  });
  census.opening = ui.ui->Events()->GetEvent<model::UIEvents::ViewStartedOpening>().SubscriberCount();
  census.popupClosed = ui.ui->Events()->GetEvent<model::UIEvents::PopupClosed>().SubscriberCount();
  return census;
}

TEST_P(ScreenManagerTest, AViewReopenedAHundredTimesLeavesNothingBehind) {
  ui.Open(ViewType::HeroesView);
  ui.Open(ViewType::Quests);
  ui.Open(ViewType::GameHUDView);
  // One round first: the popup opened above is closed by the first panel opened after it, which
  // subscribes what every later round keeps.
  ui.Open(ViewType::HeroesView, "warm-up");
  ui.Open(ViewType::GameHUDView);
  Census before = Take(ui);
  std::size_t language = localization::Localization::Shared().OnLanguageUpdated.Count();
  for (int i = 0; i < 100; ++i) {
    ui.Open(ViewType::HeroesView, std::to_string(i));
    ui.Open(ViewType::GameHUDView);
  }
  EXPECT_EQ(Take(ui), before);
  EXPECT_EQ(ui.mediators[ViewType::HeroesView].initializes, 102);
  EXPECT_EQ(ui.mediators[ViewType::HeroesView].removes, 102);
  EXPECT_EQ(localization::Localization::Shared().OnLanguageUpdated.Count(), language);
}

// A game that ends during a battle, its screens hidden and deaf to taps, leaves the next game in the
// process screens that a tap reaches.
TEST(ScreenManagerGames, TheNextGameTakesTapsAfterOneThatEndedWithItsScreensDeaf) {
  auto census = [](UiFixture& game) {
    int deaf = 0, all = 0;
    for (auto* group : game.host.GetWorld().FindObjectsOfType<platform::CanvasGroup>()) {
      ++all;
      if (!group->BlocksRaycasts()) ++deaf;
    }
    return std::pair{all, deaf};
  };
  int deafAtStart = 0;
  {
    UiFixture first(true);
    first.Start();
    deafAtStart = census(first).second;
    ScreenManager::Toggle(false);
    ScreenManager::ToggleRaycast(false);
    ASSERT_GT(census(first).second, deafAtStart) << "the battle's screens take no taps";
  }
  UiFixture next(true);
  next.Start();
  EXPECT_TRUE(ScreenManager::IsRaycasting());
  const auto [all, deaf] = census(next);
  EXPECT_EQ(deaf, deafAtStart) << "of " << all << " canvases";
}

INSTANTIATE_TEST_SUITE_P(Orientations, ScreenManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::ui::testing
