/*
 * Checks the gilding screens from the rule to the picture. A table of cases first shows how a
 * hero's gild, limits and means decide which action rows appear and which can be pressed. The grid
 * of gilded heroes is then opened in both orientations with a stub mediator and filled directly by
 * the tests, and the two popups are shown with hand-made arguments. The actions popup gets its
 * rows from the same function the table checks, so its buttons follow from the numbers given to
 * it.
 */
#include <gtest/gtest.h>

#include "config/heroes/hero_entries.h"
#include "features/heroes/gild_popups.h"
#include "features/heroes/gilded_heroes_ui_mediator.h"
#include "features/heroes/gilded_heroes_ui_view.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "portrait_frames.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using ui::testing::UiFixture;

TEST(GildRows, RowsFollowWhatIsAffordableAndTheLimits) {
  struct Case {
    GildChoices choices;
    // The expected results for one case; showing a row and enabling its button are separate
    // answers.
    bool once, onceEnabled, toMax, g25, g100, degild, degildEnabled;
  };
  // One gild costs 10, so 240 pays for 24 gilds and 5000 for more than the 100 that the last row
  // needs.
  const GildCost one{1, 10};
  const std::vector<Case> cases{
      // 24 gilds affordable: to-max but not 25.
      {{3, 50, 100, 240, 24, 24, one, 5}, true, true, true, false, false, true, true},
      // One gild affordable: neither to-max nor 25.
      {{0, 50, 100, 10, 1, 1, one, 5}, true, true, false, false, false, false, true},
      // At the rarity's limit the gild once shows but cannot be pressed; a reset it cannot pay is shown off.
      {{50, 50, 100, 4, 500, 0, one, 5}, true, false, false, false, false, true, false},
      // At the global cap the gild once row goes; 100 affordable shows every row.
      {{100, 200, 100, 5000, 500, 100, one, 5}, false, true, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    // Fresh arguments for each case, so no flag carries over from the one before. The gild printed
    // with each check tells the cases apart, as no two share it.
    GildActionsUIPopupArgs args;
    FillGildRows(c.choices, args);
    EXPECT_EQ(args.ShowGildOnceButton, c.once) << c.choices.gild;
    EXPECT_EQ(args.EnableGildOnceButton, c.onceEnabled) << c.choices.gild;
    EXPECT_EQ(args.ShowGildToMaxButton, c.toMax) << c.choices.gild;
    EXPECT_EQ(args.ShowGild25Button, c.g25) << c.choices.gild;
    EXPECT_EQ(args.ShowGild100Button, c.g100) << c.choices.gild;
    EXPECT_EQ(args.ShowDegildButton, c.degild) << c.choices.gild;
    EXPECT_EQ(args.EnableDegildButton, c.degildEnabled) << c.choices.gild;
  }
  // The count and the price both grow with the number of gilds: 25 times {1, 10} is {25, 250}.
  EXPECT_EQ(GildedHeroesUIMediator::GetGildCost(one, 25), (GildCost{25, 250}));
}

// The least a cell needs to show a hero: an id, a name key made from it and a type. The other
// fields keep their defaults.
std::shared_ptr<const config::HeroConfigEntry> Entry(std::int32_t id) {
  auto entry = std::make_shared<config::HeroConfigEntry>();
  entry->ID = id;
  entry->NameID = "HERO_" + std::to_string(id);
  entry->Type = config::HeroType::DPS;
  return entry;
}

// Keeps the opened view for the tests and does nothing more, so the grid holds only what a test
// puts there.
class StubMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<GildedHeroesUIView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  GildedHeroesUIView* view = nullptr;
};

class GildScreensTest : public ::testing::TestWithParam<bool> {
 protected:
  GildScreensTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.map.Add(model::ViewType::GildedHeroesView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    // The left panel is made visible before the screen opens, so the wide layout is built with the
    // panel already in place.
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::GildedHeroesView);
    ui.Frames(2);
    ASSERT_NE(mediator.view, nullptr);
  }
  // Varied heroes with ids from 2 upwards: the gild runs 0, 1, 2 and over again, the fourth has
  // level 0, the fifth is shared and the sixth is dead. Fewer than six leave out the later kinds.
  std::vector<GildedHeroTuple> Heroes(int count) {
    std::vector<GildedHeroTuple> heroes;
    for (int i = 0; i < count; ++i) {
      GildedHeroTuple tuple;
      tuple.entry = Entry(2 + i);
      tuple.hero.ConfigId = 2 + i;
      tuple.hero.Level = i == 3 ? 0 : 10;
      tuple.hero.Gild = i % 3;
      tuple.hero.Shared = i == 4;
      if (i == 5) tuple.hero.State = model::HeroState::Dead;
      tuple.frame = HeroFrameData{testing::PortraitFrame(i % 6), i % 6, false, false, i % 5};
      // Each gild adds a quarter, so gild 2 gives 1.5.
      tuple.multiplier = 1 + 0.25F * static_cast<float>(tuple.hero.Gild);
      heroes.push_back(tuple);
    }
    return heroes;
  }
  void Capture(const std::string& name) {
    // The skip marks the test as skipped but leaves only this helper; a caller with more checks
    // after the capture still runs them.
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }

  UiFixture ui;
  StubMediator mediator;
};

TEST_P(GildScreensTest, TheGridReusesItsItemsAndShowsARankOnlyOnceGilded) {
  auto* view = mediator.view;
  EXPECT_EQ(view->Items().size(), GildedHeroesUIView::PreloadedItemsCount);
  view->RefreshHeroes(Heroes(18));
  // Eighteen heroes need eighteen items. Going down to four keeps them all and only switches off
  // those past the fourth, ready for a longer list.
  EXPECT_EQ(view->Items().size(), 18U);
  view->RefreshHeroes(Heroes(4));
  ASSERT_EQ(view->Items().size(), 18U);
  EXPECT_FALSE(view->Items()[4]->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->Items()[0]->_rankBadge->ActiveSelf());  // gild 0
  EXPECT_TRUE(view->Items()[1]->_rankBadge->ActiveSelf());
  // Hero 3 has gild 1 and a multiplier of 1.25, and the text shows the part above 1 as a
  // percentage.
  EXPECT_EQ(std::string(view->Items()[1]->_rankText->Text()), "Gild 1\n(+25%)");
  EXPECT_EQ(view->Heroes(), (std::vector<std::int32_t>{2, 3, 4, 5}));
  std::vector<std::int32_t> tapped;
  struct Listener : generic::Tracked {
    std::vector<std::int32_t>* tapped;
    bool On(std::int32_t id) {
      tapped->push_back(id);
      return true;
    }
  } listener;
  listener.tapped = &tapped;
  // Subscribed with true and released with false at the end, before the local listener goes away.
  // The third item holds id 4, since the ids start at 2.
  view->HeroButtonClicked.Please(true, &listener, &Listener::On);
  view->Items()[2]->_button->Press();
  EXPECT_EQ(tapped, std::vector<std::int32_t>{4});
  view->HeroButtonClicked.Please(false, &listener, &Listener::On);
}

// Makes the picture only: the texts are given ready-made, and the check is that the capture shows
// no clipping.
TEST_P(GildScreensTest, TheGridLooksRight) {
  mediator.view->RefreshHeroes(Heroes(12));
  mediator.view->SetGildBonusInTextValue(1.25F);
  mediator.view->SetActiveHeroSouls("👻 1,250");
  mediator.view->SetGildPoints("40");
  mediator.view->SetHearts("❤️ 12");
  mediator.view->SetShards("💠 3");
  Capture("gilded_heroes");
}

// Arguments for a hero at gild 4 with 300 to spend. At 10 a gild that pays for 30, so the rows for
// once, to the maximum and 25 show but not the one for 100, and the reset at 500 shows without
// being enabled.
std::shared_ptr<GildActionsUIPopupArgs> ActionsArgs(bool blocked) {
  auto args = std::make_shared<GildActionsUIPopupArgs>();
  args->Info = {7, "", ""};
  args->NameID = "HERO_7";
  args->FrameData = HeroFrameData{testing::PortraitFrame(3), 3, false, false, 2};
  args->GildRank = 4;
  args->MaxGildRank = 50;
  args->GildMultiplier = 2;
  args->Blocked = blocked;
  args->GildOnceCost = {1, 10};
  args->GildToMaxCost = {30, 300};
  args->Gild25Cost = {25, 250};
  args->DegildCost = 500;
  args->DegildPointsGain = 4;
  // The rows are filled alike whether the hero is blocked or not, so what a blocked popup hides is
  // hidden by Blocked alone.
  FillGildRows({4, 50, 100, 300, 30, 30, {1, 10}, 500}, *args);
  return args;
}

TEST_P(GildScreensTest, TheActionsPopupCallsTheChosenStepAndABlockedHeroShowsOnlyWhy) {
  std::vector<HeroGildingStep> steps;
  auto args = ActionsArgs(false);
  args->Action = [&steps](HeroGildingStep step) { steps.push_back(step); };
  ui.popups->ShowPopup<GildActionsUIPopup>(args);
  ui.Frames(2);
  auto* popup = dynamic_cast<GildActionsUIPopup*>(ui.popups->OpenedPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_degildButton->Interactable());  // 300 souls, a reset costs 500
  EXPECT_TRUE(popup->_degildRoot->ActiveSelf());
  EXPECT_FALSE(popup->_gild100Root->ActiveSelf());
  popup->_gildOnceButton->Press();
  popup->_gildToMaxButton->Press();
  popup->_gild25Button->Press();
  EXPECT_EQ(steps, (std::vector<HeroGildingStep>{HeroGildingStep::Once, HeroGildingStep::Max,
                                                 HeroGildingStep::TwentyFive}));
  EXPECT_EQ(ui.popups->OpenedPopup(), popup);  // acting leaves it open
  Capture("gild_actions_popup");

  // Updates the open popup in place, so the pointer taken earlier still holds. The row for 100
  // gilds is left out of the loop because it was hidden already.
  ui.popups->UpdatePopup<GildActionsUIPopup>(ActionsArgs(true));
  for (const auto* root :
       {&popup->_gildOnceRoot, &popup->_gildToMaxRoot, &popup->_gild25Root, &popup->_degildRoot})
    EXPECT_FALSE((*root)->ActiveSelf());
  EXPECT_TRUE(popup->_blockedRoot->ActiveSelf());
  // The popup is gone as soon as the button is pressed, with no frame run in between.
  popup->_backButton->Press();
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
}

TEST_P(GildScreensTest, TheGildedNoticeLooksRight) {
  auto args = std::make_shared<GildedHeroUIPopupArgs>();
  args->Info = {9, "", ""};
  args->NameID = "HERO_9";
  args->GildRank = 12;
  args->MaxGildLevel = 50;
  // A multiplier of 4 is a bonus of 300 percent, (4 - 1) times 100, which the notice's text must
  // contain.
  args->GildMultiplier = 4;
  args->FrameData = HeroFrameData{testing::PortraitFrame(4), 4, false, false, 3};
  ui.popups->ShowPopup<GildedHeroUIPopup>(args);
  ui.Frames(2);
  auto* popup = dynamic_cast<GildedHeroUIPopup*>(ui.popups->OpenedPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(std::string(popup->_text->Text()).find("+300%"), std::string::npos);
  Capture("gilded_hero_popup");
}

INSTANTIATE_TEST_SUITE_P(Orientations, GildScreensTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
