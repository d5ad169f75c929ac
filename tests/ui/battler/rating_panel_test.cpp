// The rating list: rows by place with the own row found on opening, shields that count down and
// free the attack button, the register prompt, the week buttons and the rows' clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/orientation/orientation.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/players/avatar.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/battler/battler_rating_ui_item.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/widgets/paging_arrows.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

using generic::DateTime;
using generic::TimeSpan;

// Searches depth first, testing the node itself before its children, and returns the first match
// in that order. Whether a node is active is not asked, so hidden parts such as the register
// prompt can be looked up before they show. Null means the name occurs nowhere under the node.
platform::Node* FindNamed(platform::Node& node, const std::string& name) {
  if (node.Name() == name) return &node;
  for (std::size_t i = 0; i < node.ChildCount(); ++i)
    if (platform::Node* found = FindNamed(node.Child(i), name)) return found;
  return nullptr;
}

// The bool parameter is the orientation: true lays the screen out at 1280 by 720, false at 720 by
// 1280. Member order matters here: the texts and the host are built before the library and
// destroyed after it, and the library works in the host's world.
class RatingPanelTest : public ::testing::TestWithParam<bool> {
 protected:
  RatingPanelTest() : host(GetParam() ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    InstallUiComponents();
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), testing::ContentRoot());
    library->LoadTheme();
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    const std::string reference = GetParam() ? "1280, 720" : "720, 1280";
    // The canvas's reference size equals the host's screen size in both orientations, so sizes in
    // the template are not rescaled between the two runs.
    library->AddSource("test/rating_canvas",
                       "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" + reference +
                           "\"/><Image style=\"dialog\" anchor=\"center-stretch\" width=\"640\">"
                           "<Use template=\"battler/rating_panel\"/></Image></Canvas>");
    host.GetWorld().CreateScene("UI");
    root = &library->Instantiate("test/rating_canvas", nullptr);
    // Inactive nodes are included so that the panel is found whatever state its template starts
    // in.
    panel = root->GetComponentInChildren<RatingPanel>(platform::Search::IncludeInactive);
    // The clock handed over reads the member each time it is called. A test can therefore move the
    // panel's time simply by changing `now`, with no real waiting.
    panel->InitRating([this] { return now; });
    // The screen has been on show: the panel opens hidden and is filled as it shows.
    panel->HideRating();
    host.RunFrames(1);
  }

  // Places 1 to 3, a jump, places 10 to 66 with the player 41st; the 5th row shielded for 90 minutes.
  void Fill() {
    // Clearing first lets a test call this again on a panel that already holds rows, as the short
    // list test does.
    panel->ClearRating();
    std::int32_t previous = 0;
    for (std::int32_t place : Places()) {
      // A gap shows as a place that is not the previous one plus 1. Place 1 follows the starting
      // 0, so no separator precedes it; 10 after 3 adds the single separator, at index 3. From
      // there on a row's index is its place less 6: place 10 is at 4, place 41 at 35, place 66 at
      // 60.
      if (place != previous + 1) panel->AddRatingData({.IsSeparator = true});
      previous = place;
      BattlerRatingUIItemData row;
      row.Id = "p" + std::to_string(place);
      row.Place = place;
      row.PlayerName = place == 41 ? "Me [GLM]" : "Delver " + std::to_string(place);
      row.Score = std::to_string(1000 - place * 10);
      row.IsSafePoints = place == 66;
      row.PlayerPartyPower = 1234567 - place * 1000;
      row.Flag = "WOR";
      auto avatar = std::make_shared<model::Avatar>();
      // Odd and even places take different icons, so neighbouring rows from place 10 on differ in
      // portrait.
      avatar->icon = place % 2 ? "UI_hero09" : "UI_hero_grasshoper";
      row.Avatar = avatar;
      row.Rank = place == 2 ? model::ClanRank::Leader : model::ClanRank::Member;
      row.IsClanRating = place == 3;
      row.ShowLocation = true;
      row.IsOwnRating = place == 41;
      // The own row alone is marked as not open to attack. Place 11 may still be attacked in
      // principle, and its shield is what holds the button back.
      row.CanPotentiallyAttack = place != 41;
      // Counted from the fixture's clock at 12:00, so this shield lasts until 13:30.
      if (place == 11) row.DefenseTill = now + TimeSpan::FromMinutes(90);
      // Both row callbacks write to the same list with different texts, which lets a test check
      // that both fire and in which order.
      row.ClickedId = [this](const std::string& id) { clicked.push_back("row " + id); };
      row.Clicked = [this] { clicked.push_back("row"); };
      row.AttackClicked = [this](const std::string& id) {
        clicked.push_back("attack " + id);
        return true;
      };
      panel->AddRatingData(std::move(row));
    }
  }
  static std::vector<std::int32_t> Places() {
    std::vector<std::int32_t> places{1, 2, 3};
    for (std::int32_t place = 10; place <= 66; ++place) places.push_back(place);
    return places;
  }
  // The cell that shows the row of this place, while in view.
  BattlerRatingUIItem* Cell(std::int32_t place) {
    // The index in the panel's rows is also the index of the list's cell. Separators are passed
    // over, so a place never resolves to one. A row scrolled out of view has no active cell and
    // gives null, and callers use that to tell whether it is in view.
    const auto& rows = panel->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].IsSeparator && rows[i].Place == place)
        return static_cast<BattlerRatingUIItem*>(panel->List()->ActiveCell(static_cast<int>(i)));
    return nullptr;
  }
  static platform::Node& Part(BattlerRatingUIItem& cell, const std::string& name) {
    platform::Node* found = FindNamed(cell.OwnerNode(), name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a node.
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  static std::string Sprite(BattlerRatingUIItem& cell) {
    return Part(cell, "_background").GetComponent<platform::CanvasImage>()->SpriteName();
  }
  void Save(const std::string& what) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    auto image =
        host.Canvases().Capture(renderer, host.ScreenSize(), platform::ParseColor("#0b0910").value());
    // On failure this leaves Save alone; the calling test goes on with its own checks.
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(),
                                      "battler_rating_" + what + (GetParam() ? "_landscape" : "_portrait"));
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(host.GetWorld()), std::vector<std::string>{})
        << "battler_rating_" + what + (GetParam() ? "_landscape" : "_portrait");
  }

  testing::EnglishTexts texts;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* root = nullptr;
  RatingPanel* panel = nullptr;
  DateTime now{2026, 4, 1, 12, 0};
  std::vector<std::string> clicked;
};

TEST_P(RatingPanelTest, OpensAtTheOwnRowWithEachPlaceInItsLook) {
  Fill();
  panel->ShowRating();
  panel->Header()->SetTitle("Copper - Copper League");
  // The first argument asks the list to go to the own row; the tests that pass false expect the
  // scroll position to be kept.
  panel->UpdateRating(true, false, false, true, "");
  host.RunFrames(3);
  Save("list");

  BattlerRatingUIItem* own = Cell(41);
  ASSERT_NE(own, nullptr) << "the list opens at the player's own row";
  // Index 35 is place 41: three leading rows, one separator, then 31 places from 10 to 40 come
  // before it. The middle of the view is the scroll position plus half the view's length, and one
  // unit of tolerance allows for rounding.
  EXPECT_NEAR(panel->List()->ScrollPosition() + panel->List()->ViewLength() / 2,
              panel->List()->PositionOfIndex(35), 1)
      << "in the middle of the view";
  EXPECT_EQ(Sprite(*own), "rating-row-own");
  EXPECT_FALSE(Part(*own, "_attackButton").ActiveSelf()) << "no attack on the own row";
  // With the list centred on place 41 the first row is out of view, so it has no cell.
  EXPECT_EQ(Cell(1), nullptr);

  // Back at the top: the first place in gold, the next two in silver, the rest plain; the jump in places
  // is a separator row.
  panel->List()->SetScrollPosition(0);
  host.RunFrames(2);
  ASSERT_TRUE(Cell(1) && Cell(2) && Cell(3) && Cell(10));
  EXPECT_EQ(Sprite(*Cell(1)), "rating-row-first");
  EXPECT_EQ(Sprite(*Cell(2)), "rating-row-top");
  EXPECT_EQ(Sprite(*Cell(3)), "rating-row-top");
  EXPECT_EQ(Sprite(*Cell(10)), "rating-row");
  // The separator is reached by its index, since Cell skips separators.
  auto* separator = static_cast<BattlerRatingUIItem*>(panel->List()->ActiveCell(3));
  ASSERT_NE(separator, nullptr);
  EXPECT_TRUE(Part(*separator, "_separatorRoot").ActiveSelf());
  EXPECT_FALSE(Part(*separator, "_heroRoot").ActiveSelf());
  EXPECT_EQ(Part(*Cell(1), "_placeText").GetComponent<platform::Label>()->Text(), "1");

  // An update that keeps the position leaves the list where the player scrolled it.
  panel->List()->SetScrollPosition(300);
  // With the first argument false, the 300 set just before must survive the update and the frame
  // after it.
  panel->UpdateRating(false, false, false, true, "");
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(panel->List()->ScrollPosition(), 300);
}

TEST_P(RatingPanelTest, AShieldCountsDownAndThenFreesTheAttackButton) {
  Fill();
  panel->ShowRating();
  panel->UpdateRating(false, false, false, true, "");
  // The update does not move the list, so the test scrolls to the top itself to bring places 10
  // and 11 into view.
  panel->List()->SetScrollPosition(0);
  host.RunFrames(2);
  BattlerRatingUIItem* shielded = Cell(11);
  ASSERT_NE(shielded, nullptr);
  EXPECT_FALSE(Part(*shielded, "_attackButton").ActiveSelf());
  EXPECT_TRUE(Part(*shielded, "_playerDefenseRoot").ActiveSelf());
  const std::string timer(Part(*shielded, "_playerDefenseTimer").GetComponent<platform::Label>()->Text());
  // 90 minutes read as one hour and 30 minutes, so the timer has to contain 30. Only that part is
  // checked, which leaves the format of the text free.
  EXPECT_NE(timer.find("30"), std::string::npos) << timer;
  EXPECT_TRUE(Part(*Cell(10), "_attackButton").ActiveSelf());

  // Two clocks have to move. The fixture's clock goes one second past the end of the shield, and
  // the host then advances 1.1 seconds so that the panel's periodic refresh runs and reads the new
  // time.
  now += TimeSpan::FromMinutes(90) + TimeSpan::FromSeconds(1);
  host.Advance(1.1);
  // The cell is looked up again instead of reusing the old pointer, because a refresh may show the
  // row in another cell.
  shielded = Cell(11);
  ASSERT_NE(shielded, nullptr);
  EXPECT_TRUE(Part(*shielded, "_attackButton").ActiveSelf()) << "the next refresh ends the shield";
  EXPECT_FALSE(Part(*shielded, "_playerDefenseRoot").ActiveSelf());

  // A hidden panel stops refreshing.
  panel->HideRating();
  EXPECT_FALSE(panel->IsActive());
}

TEST_P(RatingPanelTest, TheRegisterPromptAndTheDeckButtonsFollowWhatThePlayerMayDo) {
  auto* prompt = FindNamed(*root, "_registerRoot");
  auto* decks = FindNamed(*root, "_decksButton")->GetComponent<gui::ActionButton>();
  auto* logs = FindNamed(*root, "_logsButton")->GetComponent<gui::ActionButton>();
  auto* registerButton = FindNamed(*root, "_registerButton");
  panel->ShowRating();

  // The third argument shows the prompt, and the fourth says whether the player may act. With both
  // false the prompt stays hidden, its text is unused, and the deck and log buttons are locked.
  panel->UpdateRating(true, false, false, false, "ignored");
  EXPECT_FALSE(prompt->ActiveSelf());
  EXPECT_FALSE(decks->Interactable());
  EXPECT_FALSE(logs->Interactable());

  // Prompt wanted but acting not allowed: the text explains why, and the register button is
  // hidden.
  panel->UpdateRating(true, false, true, false, "Not yet");
  EXPECT_TRUE(prompt->ActiveSelf());
  EXPECT_FALSE(registerButton->ActiveSelf());
  EXPECT_EQ(FindNamed(*root, "_registerText")->GetComponent<platform::Label>()->Text(), "Not yet");

  panel->Header()->SetTitle("Copper - Copper League");
  panel->UpdateRating(true, false, true, true,
                      localization::Localization::Shared().GetOrKey("BATTLER_REGISTER_INFO"));
  host.RunFrames(2);
  Save("register");
  EXPECT_TRUE(registerButton->ActiveSelf());
  EXPECT_TRUE(decks->Interactable());
  int registers = 0;
  // Subscribed before the press; the count shows that one press raises the event exactly once.
  panel->RegisterClick.Subscribe(generic::Enevt<>::Callback::Closure([&registers] { ++registers; }));
  registerButton->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(registers, 1);
}

TEST_P(RatingPanelTest, AShortListStandsInTheWholeFrameWithItsRowsInView) {
  panel->ShowRating();
  // The height compared throughout this test is that of the list's own node, not of its content.
  auto* frame = platform::RectTransform::Find(panel->List()->OwnerNode());
  ASSERT_NE(frame, nullptr);
  Fill();
  panel->UpdateRating(true, false, false, true, "");
  host.RunFrames(1);
  // The height under the long list is the reference for the three later comparisons.
  const float full = frame->Size().y;
  EXPECT_GT(panel->List()->ContentLength(), panel->List()->ViewLength())
      << "a long list scrolls in the whole frame";

  // One row: the frame keeps the panel's whole height down to its buttons, and the row stays in view.
  panel->ClearRating();
  // A single row that is also the own row: going to it must not push it out of a list shorter than
  // its view.
  panel->AddRatingData({.Id = "p1", .PlayerName = "Delver", .IsOwnRating = true, .Place = 1, .Score = "10"});
  panel->UpdateRating(true, false, false, true, "");
  host.RunFrames(1);
  EXPECT_FLOAT_EQ(frame->Size().y, full);
  EXPECT_LT(panel->List()->ContentLength(), panel->List()->ViewLength());
  ASSERT_NE(panel->List()->ActiveCell(0), nullptr);
  Save("one_row");

  // The register prompt stands in the middle of the whole frame, even over a short list.
  panel->UpdateRating(true, false, true, true, "Not yet");
  // The rows are still the single one added above, so the third argument is all that changed since
  // the last check.
  EXPECT_FLOAT_EQ(frame->Size().y, full);

  // A long list again has the whole frame.
  Fill();
  panel->UpdateRating(true, false, false, true, "");
  EXPECT_FLOAT_EQ(frame->Size().y, full);
}

TEST_P(RatingPanelTest, TheWeekButtonsOfferTheOtherWeek) {
  BattlerRatingHeader* header = panel->Header();
  auto* prev = FindNamed(*root, "_prevButton")->GetComponent<gui::ActionButton>();
  auto* next = FindNamed(*root, "_nextButton")->GetComponent<gui::ActionButton>();
  auto* subtitle = FindNamed(*root, "_subTitle")->GetComponent<platform::Label>();
  std::vector<bool> weeks;
  // The event carries which week was asked for: true for the next one, false for the previous one.
  header->WeekButtonClicked.Subscribe(
      generic::Enevt<bool>::Callback::Closure([&weeks](bool nextWeek) { weeks.push_back(nextWeek); }));

  panel->ShowRating();
  // The second argument picks the week on show. False is this week, from which only the previous
  // one can be reached; true is last week, from which only the next one can.
  panel->UpdateRating(true, false, false, true, "");
  EXPECT_TRUE(prev->Interactable());
  EXPECT_FALSE(next->Interactable());
  // The arrow that leads nowhere is gone, as every paging arrow of the game, where it stood greyed and
  // faded under the disabled look; the one that leads to the other week stands undimmed.
  EXPECT_TRUE(PagingArrowShown(*prev->Button()));
  EXPECT_FALSE(PagingArrowShown(*next->Button()));
  EXPECT_EQ(prev->Button()->TargetGraphic()->Desaturate(), 0);
  EXPECT_EQ(subtitle->Text(), "This week");
  panel->UpdateRating(true, true, false, true, "");
  EXPECT_FALSE(prev->Interactable());
  EXPECT_TRUE(next->Interactable());
  EXPECT_FALSE(PagingArrowShown(*prev->Button()));
  EXPECT_TRUE(PagingArrowShown(*next->Button()));
  EXPECT_EQ(next->Button()->TargetGraphic()->Desaturate(), 0);
  EXPECT_EQ(subtitle->Text(), "Last week");

  prev->Button()->Press();  // not interactable: nothing
  // The press before this one must add nothing, so the list ends with exactly one true. A leaked
  // press on the previous button would show as an extra entry.
  next->Button()->Press();
  EXPECT_EQ(weeks, (std::vector<bool>{true}));
}

TEST_P(RatingPanelTest, ARowReportsItsPlayerAndItsAttack) {
  Fill();
  panel->ShowRating();
  panel->UpdateRating(false, false, false, true, "");
  panel->List()->SetScrollPosition(0);
  host.RunFrames(2);
  ASSERT_NE(Cell(2), nullptr);
  Part(*Cell(2), "_background").GetComponent<platform::Button>()->Press();
  Part(*Cell(3), "_attackButton").GetComponent<platform::Button>()->Press();
  // One press on a row's background fires the callback without an id first, then the one with it.
  // Pressing attack on place 3 adds its own entry and no row click, so the button's press does not
  // also count as a press on the row.
  EXPECT_EQ(clicked, (std::vector<std::string>{"row", "row p2", "attack p3"}));
  // A clan's row shows its logo where a player's shows the portrait.
  EXPECT_TRUE(Part(*Cell(3), "_clanLogo").ActiveSelf());
  EXPECT_FALSE(Part(*Cell(3), "_avatar").ActiveSelf());
  EXPECT_FALSE(Part(*Cell(2), "_clanLogo").ActiveSelf());
  EXPECT_TRUE(Part(*Cell(2), "_avatar").ActiveSelf());
}

// Bool supplies false and true, so each test above runs once per orientation. The name function
// puts Portrait or Landscape at the end of the test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Orientations, RatingPanelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace orvik::ui
