/*
 * Exercises the bonus widgets of the battle overlay as the game's content builds them: the
 * progress bar, the list and its menu, the side strips, the group menu and the shortcut. The
 * fixture registers components, clips, theme and art, instantiates the overlay and switches it on,
 * and the tests then reach the widgets through it. They fill a widget with Setup or UpdateBonuses,
 * run frames of the host where the layout has to settle, and read back marks, sprites, sizes and
 * world bounds. The suite runs in portrait and in landscape, so the expected sizes have to hold in
 * both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/battler/install.h"
#include "features/battler/overlay/battler_ui.h"
#include "gui/sprites/image_bind.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip.h"
#include "platform/animation/clip_file.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "platform/widgets/scrollbar.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using ui::BattleBonusGroupMenu;
using ui::BattleBonusItem;
using ui::BattleBonusList;
using ui::BattleBonusMenu;
using ui::BattleBonusProgress;
using ui::BattleBonusScroller;
using ui::BattleBonusShortcut;
using ui::BonusData;

const platform::Color kRed{0.9F, 0.2F, 0.2F, 1};

// The groups are running totals, not sizes: {2, 4, 6} means three levels of two marks each,
// reached at 2, 4 and 6. Progress counts along the same scale.
BonusData Bonus(std::int32_t id, std::string icon, std::int32_t progress,
                std::vector<std::int32_t> groups = {2, 4, 6}, std::string descr = {}) {
  return BonusData{.Id = id,
                   .Icon = std::move(icon),
                   .Progress = progress,
                   .Specs = 0,
                   .Descr = std::move(descr),
                   .Groups = std::move(groups)};
}

// The overlay of the game with its bonus widgets, on a canvas of either orientation.
class BattleBonusMenusTest : public ::testing::TestWithParam<bool> {
 protected:
  // Components, clips and theme go in before the overlay is instantiated, as its widgets depend on
  // them. Failures are reported with EXPECT and ADD_FAILURE because the ASSERT macros return from
  // the function, which a constructor does not allow.
  BattleBonusMenusTest() : ui(GetParam()) {
    InstallComponents(platform::ComponentRegistry::Global());
    for (const std::string& error :
         platform::RegisterAnimationClips(ui::testing::ContentRoot() / "animations"))
      ADD_FAILURE() << error;
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    platform::Node& holder = ui.host.GetWorld().FindScene("UI")->CreateRoot("Holder");
    overlay = ui.library->Instantiate("battle/overlay", &holder).GetComponent<BattlerUI>();
    // One frame passes before the overlay is switched on, so it has been through an update first.
    ui.Frames(1);
    overlay->Toggle(true);
  }
  // The marks of one segment that show: filled ones as "F", with the special overlay as "S", unfilled as "-".
  static std::string Marks(const BattleBonusProgress& bar, std::size_t segment) {
    // Filled and unfilled marks are read in pairs by index. A place where neither shows adds no
    // letter, so the length of the string is the number of marks on show.
    std::string out;
    const auto& marks = bar.Marks().at(segment);
    for (std::size_t i = 0; i < marks.filled.size(); ++i) {
      if (marks.filled[i].root->OwnerNode().ActiveSelf())
        out += marks.filled[i].spec->OwnerNode().ActiveSelf() ? "S" : "F";
      else if (marks.unfilled[i].root->OwnerNode().ActiveSelf())
        out += "-";
    }
    return out;
  }

  // Declared before the host, so the texts are there when the widgets are built and go only after
  // the host has been destroyed.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  // Not owned: the overlay lives in the scene of the host above.
  BattlerUI* overlay = nullptr;
};

TEST_P(BattleBonusMenusTest, TheBarCutsItsMarksIntoTheLevelsAndCarriesProgressAndSpecsOn) {
  BattleBonusItem& item = *ui.library->Instantiate("battle/bonuses/bonus_item", &overlay->OwnerNode())
                               .GetComponent<BattleBonusItem>();
  BattleBonusProgress& bar = *item._progress;
  // Progress 3 fills both marks of the first level and one of the second. The one special mark
  // carries on from there as the fourth, which leaves the third level unfilled.
  item.Setup(4, "bonus_human", {2, 4, 6}, 3, 1, kRed);
  ASSERT_EQ(bar.Marks().size(), 3U);
  EXPECT_EQ(Marks(bar, 0), "FF");
  EXPECT_EQ(Marks(bar, 1), "FS");
  EXPECT_EQ(Marks(bar, 2), "--");
  // The bar is as wide as its marks, 5 units each, a unit apart within a level and 6 between levels:
  // three levels of two marks take 45 units, where every bar of three levels took 119.
  EXPECT_EQ(bar.Width(), 45);
  EXPECT_EQ(bar.Marks()[0].filled[0].root->GetColor(), kRed);
  EXPECT_EQ(bar.Marks()[2].unfilled[0].root->GetColor(), item._lockedColor);
  // The row's minimum width stands for everything but the bar, so the bar's width is simply added
  // to it.
  EXPECT_EQ(item.Layout()->preferredWidth, item.Layout()->minWidth + 45);
  // A level wider than a segment shows the segment's marks only.
  item.Setup(4, "bonus_human", {9}, 7, 0, kRed);
  EXPECT_EQ(Marks(bar, 0), "FFFFFF");
  // Six marks of 5 units with five gaps of one unit between them make 35.
  EXPECT_EQ(bar.Width(), 6 * 5 + 5);
  // Without thresholds no mark shows and the bar takes no width.
  item.Setup(4, "bonus_human", {}, 3, 0, kRed);
  // The three segments still exist without thresholds; they just show nothing.
  for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(Marks(bar, s), "") << s;
  EXPECT_EQ(bar.Width(), 0);
  std::vector<std::int32_t> clicks;
  item.OnClick.Subscribe(
      generic::Handler<std::int32_t>::Closure([&](std::int32_t id) { clicks.push_back(id); }));
  item._button->Press();
  // The id is the one given to Setup. The item has been set up three times by now, and a press
  // must still report it just once.
  EXPECT_EQ(clicks, std::vector<std::int32_t>{4});
}

TEST_P(BattleBonusMenusTest, AListFillsUpToItsCountWithPlaceholdersAndSizesToItsCells) {
  BattleBonusMenu& menu = *overlay->BonusMenu();
  BattleBonusList& list = *menu._attackers;
  // The second argument is the number of places, not of bonuses: one bonus in three places leaves
  // two placeholders.
  list.Setup({Bonus(3, "bonus_human", 2)}, 3);
  ASSERT_EQ(list.Items().size(), 3U);
  EXPECT_TRUE(list.Items()[0]->OwnerNode().ActiveSelf());
  EXPECT_EQ(list.Items()[0]->Id(), 3);
  for (std::size_t i : {1U, 2U}) {
    EXPECT_TRUE(list.Items()[i]->OwnerNode().ActiveSelf()) << i;
    // A placeholder is an ordinary, active item that is told apart by its sprite.
    EXPECT_EQ(list.Items()[i]->_icon->SpriteName(), BattleBonusList::EmptySprite) << i;
  }
  // Fewer places than before hide the rest, never destroy them.
  list.Setup({Bonus(3, "bonus_human", 2)}, 1);
  // The items are kept for the next Setup, so their number never says how many are on show; ask
  // whether the node is active instead.
  EXPECT_EQ(list.Items().size(), 3U);
  EXPECT_FALSE(list.Items()[2]->OwnerNode().ActiveSelf());
  // With no places at all the list hides itself, not only its items.
  list.Setup({}, 0);
  EXPECT_FALSE(list.OwnerNode().ActiveSelf());
  // Three cells 50 high and 10 apart stand 170 high; side by side 50 wide they take 180.
  list._grid->SetCellSize({50, 50});
  list._grid->SetSpacing({10, 10});
  // Three cells of 50 and the two gaps of 10 between them.
  EXPECT_EQ(list.SizeFor(3), 170);
  list._horizontal = true;
  // Sideways the same cells come to 150 plus 30, so this length holds 10 units more than the gaps
  // between the cells need.
  EXPECT_EQ(list.SizeFor(3), 180);
}

TEST_P(BattleBonusMenusTest, TheMenuShowsItsEmptyMarkerOnlyWithoutBonusesAndReportsTaps) {
  BattleBonusMenu& menu = *overlay->BonusMenu();
  std::vector<std::int32_t> infos;
  menu.ShowBonusInfo.Subscribe(
      generic::Handler<std::int32_t>::Closure([&](std::int32_t id) { infos.push_back(id); }));
  menu.Show();
  EXPECT_TRUE(menu.IsShown());
  // The marker needs both sides to be empty. A single defender's bonus is enough to hide it.
  menu.UpdateBonuses({}, {});
  EXPECT_TRUE(menu._emptyRoot->ActiveSelf());
  menu.UpdateBonuses({}, {Bonus(8, "bonus_mage", 1)});
  EXPECT_FALSE(menu._emptyRoot->ActiveSelf());
  // A side's rows are as wide as what they show, in the middle of the list's column, where every row
  // took the column's whole width with its marks in its left part.
  menu.UpdateBonuses({Bonus(1, "bonus_warrior", 1, {2}), Bonus(3, "bonus_human", 3, {2, 4})},
                     {Bonus(8, "bonus_mage", 1)});
  // World bounds are read below, and they are only right once the layout has run on the new rows.
  ui.Frames(2);
  for (BattleBonusList* list : {menu._attackers.Get(), menu._defenders.Get()}) {
    const platform::Rect column = platform::RectTransform::Of(list->OwnerNode()).WorldBounds();
    for (const auto& item : list->Items()) {
      // Lists keep hidden items from earlier updates, whose bounds say nothing about the rows on
      // show.
      if (!item->OwnerNode().ActiveSelf()) continue;
      const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
      // World bounds and layout units differ by the canvas's scale. The column is measured both
      // ways to get that ratio, so widths can be compared with the preferred width in layout
      // units.
      const float scale = column.width / platform::RectTransform::Of(list->OwnerNode()).Size().x;
      EXPECT_NEAR(row.width / scale, item->Layout()->preferredWidth, 1.0F);
      EXPECT_LT(row.width, column.width * 0.75F) << "a row of one or two levels";
      EXPECT_NEAR(row.Center().x, column.Center().x, 1.0F) << "in the middle of its column";
    }
  }
  // The bonus comes from the defenders' list, and the menu passes its id on through the same event
  // it uses for either side.
  menu._defenders->Items()[0]->_button->Press();
  EXPECT_EQ(infos, std::vector<std::int32_t>{8});
  menu._closeButton->Press();
  EXPECT_FALSE(menu.IsShown());
}

TEST_P(BattleBonusMenusTest, AScrollerClampsWhatFitsAndTakesThePaddingOfTheBattlesKind) {
  BattleBonusScroller& scroller = *overlay->BonusScrollerAttackers();
  scroller.Setup(model::BattlerBattleType::Castle);
  auto& rect = platform::RectTransform::Of(scroller.OwnerNode());
  // The paddings are insets: 238 units up from the bottom anchor and 184 down from the top one,
  // hence the negative sign.
  EXPECT_EQ(rect.OffsetMin().y, 238);
  EXPECT_EQ(rect.OffsetMax().y, -184);
  const float x = rect.OffsetMin().x;
  // After a battle of undefined kind the strip still stands where the castle's padding put it.
  scroller.Setup(model::BattlerBattleType::Undefined);
  EXPECT_EQ(rect.OffsetMin().y, 238);
  EXPECT_EQ(rect.OffsetMin().x, x);
  // The empty list is spelled out because Setup also takes a battle kind, and bare braces would
  // not say which of the two is meant.
  scroller.Setup(std::vector<BonusData>{});
  EXPECT_FALSE(scroller.OwnerNode().ActiveSelf());
  scroller.Setup({Bonus(1, "bonus_warrior", 1), Bonus(3, "bonus_human", 3)});
  EXPECT_TRUE(scroller.OwnerNode().ActiveSelf());
  // Rows that fit leave nothing to scroll, so the strip must not give when dragged. Thirty rows
  // overflow it, and then the movement turns elastic and the panel takes the strip's full height.
  EXPECT_EQ(scroller._scroller->Physics().movement, platform::ScrollMovement::Clamped);
  EXPECT_LE(scroller._background->Size().y, scroller.Height());
  std::vector<BonusData> many;
  for (std::int32_t i = 0; i < 30; ++i) many.push_back(Bonus(i + 1, "bonus_beast", 1));
  scroller.Setup(many);
  EXPECT_EQ(scroller._scroller->Physics().movement, platform::ScrollMovement::Elastic);
  EXPECT_EQ(scroller._background->Size().y, scroller.Height());
}

// A strip held over the field ends over the field's top with whole rows, the rest scrolling, and keeps
// that foot when the battle's padding is set again; let go, it takes its padding's length back.
TEST_P(BattleBonusMenusTest, AStripHeldOverTheFieldShowsWholeRowsAboveItAndScrollsTheRest) {
  BattleBonusScroller& scroller = *overlay->BonusScrollerAttackers();
  scroller.Setup(model::BattlerBattleType::Castle);
  std::vector<BonusData> five;
  for (std::int32_t i = 0; i < 5; ++i) five.push_back(Bonus(i + 1, "bonus_beast", 1));
  scroller.Setup(five);
  ui.Frames(2);
  auto& rect = platform::RectTransform::Of(scroller.OwnerNode());
  const platform::Rect padded = rect.WorldBounds();
  // Room for two rows and half of a third between the strip's top and the field's.
  const float pixels = padded.height / rect.Size().y;
  // Measured down from the strip's top: 8 + 100 + 25 = 133 layout units, turned into pixels, and
  // then the gap, which is already in pixels. The third row has only half its 50 units, so it has
  // to be left out whole.
  const float fieldTop = padded.Top() - (8 + 2 * 50 + 25) * pixels - BattleBonusScroller::GapBeside;
  // The passes build on each other. The first one holds the strip over the field, and the second
  // sets the padding again while that hold is still in force.
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "padding set again" : "held");
    if (again)
      scroller.Setup(model::BattlerBattleType::Castle);
    else
      scroller.FitAbove([fieldTop](float, float) { return std::optional<float>(fieldTop); });
    ui.Frames(2);
    const platform::Rect held = rect.WorldBounds();
    EXPECT_GE(held.y, fieldTop + BattleBonusScroller::GapBeside - 0.5F) << "the strip ends over the field";
    EXPECT_NEAR(held.Top(), padded.Top(), 0.5F) << "its top stays under the battle's panel";
    const platform::Rect view =
        platform::RectTransform::Of(scroller._scroller->Viewport().OwnerNode()).WorldBounds();
    int whole = 0;
    for (const auto& item : scroller.Items()) {
      const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
      // A rectangle's y is its lower edge. Each row has to lie wholly inside the view or wholly
      // beyond it, with half a pixel for rounding; a row that is neither is cut.
      const bool inside = row.y >= view.y - 0.5F && row.Top() <= view.Top() + 0.5F;
      const bool outside = row.Top() <= view.y + 0.5F || row.y >= view.Top() - 0.5F;
      EXPECT_TRUE(inside || outside) << "no row stands cut at the strip's foot: " << item->OwnerNode().Path();
      whole += inside ? 1 : 0;
    }
    EXPECT_EQ(whole, 2);
    // Three of the five rows are out of view, so the strip scrolls here although the same rows
    // might fit its padded length.
    EXPECT_EQ(scroller._scroller->Physics().movement, platform::ScrollMovement::Elastic);
    // And it says that it scrolls: its bar's gold handle stands on the panel's inner edge beside the
    // rows, where the rows scrolled with no mark.
    auto* bar = scroller.OwnerNode().GetComponentInChildren<platform::Scrollbar>();
    // Asserted, since the lines below follow the pointer.
    ASSERT_NE(bar, nullptr);
    platform::Node* handle = bar->OwnerNode().Find("area/handle");
    ASSERT_TRUE(handle != nullptr && handle->ActiveInHierarchy()) << "the strip's bar shows";
    const platform::Rect drawn = platform::RectTransform::Of(*handle).WorldBounds();
    const platform::Rect panel = scroller._background->WorldBounds();
    EXPECT_TRUE(drawn.x >= panel.x - 0.5F && drawn.Right() <= panel.Right() + 0.5F) << "on the panel";
    // A handle as tall as the view would say that nothing is left to scroll to.
    EXPECT_LT(drawn.height, view.height) << "the handle shows the part in view";
    for (const auto& item : scroller.Items())
      if (item->OwnerNode().ActiveInHierarchy())
        EXPECT_GE(drawn.x, platform::RectTransform::Of(item->OwnerNode()).WorldBounds().Right() - 0.5F)
            << "beside the rows";
  }
  // A null function lets the strip go, and the castle's offsets come back without another Setup.
  scroller.FitAbove(nullptr);
  EXPECT_EQ(rect.OffsetMin().y, 238);
  EXPECT_EQ(rect.OffsetMax().y, -184);
}

// A strip filled before its screen has been laid out has no length yet: its panel fits the rows
// once the screen gives it one, where it kept the length it was first given, below nothing.
TEST_P(BattleBonusMenusTest, AScrollerFilledBeforeItsScreenIsLaidOutFitsItsPanelOnceItIs) {
  // The fixture's own overlay has already been through a frame, so a second one is made, and its
  // strip is filled before any frame has run.
  platform::Node& holder = ui.host.GetWorld().FindScene("UI")->CreateRoot("Fresh");
  auto* fresh = ui.library->Instantiate("battle/overlay", &holder).GetComponent<BattlerUI>();
  ASSERT_NE(fresh, nullptr);
  BattleBonusScroller& scroller = *fresh->BonusScrollerAttackers();
  scroller.Setup({Bonus(1, "bonus_warrior", 1), Bonus(3, "bonus_human", 3)});
  ui.Frames(2);
  // Checked first, because the comparisons below mean nothing while the strip has no height.
  ASSERT_GT(scroller.Height(), 0);
  EXPECT_GT(scroller._background->Size().y, 0);
  EXPECT_LT(scroller._background->Size().y, scroller.Height()) << "two rows fill part of the strip";
  EXPECT_EQ(scroller._scroller->Physics().movement, platform::ScrollMovement::Clamped);
}

// Each row of a strip is as wide as its icon and the levels its bar shows, and the strip's panel as
// wide as its widest row, at the screen's edge on the strip's side, where every row and the panel took
// the strip's whole width with a bar of one level in its left half.
TEST_P(BattleBonusMenusTest, AStripsRowsAndPanelAreAsWideAsTheLevelsTheyShowAtTheirSide) {
  const std::vector<BonusData> bonuses{Bonus(1, "bonus_warrior", 1, {2}), Bonus(3, "bonus_human", 3, {2, 4})};
  for (BattleBonusScroller* scroller :
       {overlay->BonusScrollerAttackers(), overlay->BonusScrollerDefenders()}) {
    // Both calls are needed: this one gives the padding of the battle's kind, the next one the
    // rows.
    scroller->Setup(model::BattlerBattleType::Arena);
    scroller->Setup(bonuses);
    ui.Frames(2);
    const bool attackers = scroller == overlay->BonusScrollerAttackers();
    const platform::Rect strip = platform::RectTransform::Of(scroller->OwnerNode()).WorldBounds();
    // The strip's width in world units over its width in layout units, used below to turn one into
    // the other.
    const float scale = strip.width / scroller->Width();
    std::vector<float> widths;
    for (const auto& item : scroller->Items()) {
      const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
      widths.push_back(row.width / scale);
      if (attackers)
        EXPECT_NEAR(row.x, strip.x + 4 * scale, 1.0F) << "an attackers' row stands at the left edge";
      else
        EXPECT_NEAR(row.Right(), strip.Right() - 4 * scale, 1.0F)
            << "a defenders' row stands at the right edge";
    }
    ASSERT_EQ(widths.size(), 2U);
    // Two marks of 5 units and a gap of one make the bar 11 wide; the other 66 units are the rest
    // of the row.
    EXPECT_NEAR(widths[0], 66 + 11, 1.0F) << "a row of one level of two marks";
    // Four marks take 20 units, the gaps within the levels 2 and the gap between them 6, which
    // makes 28.
    EXPECT_NEAR(widths[1], 66 + 28, 1.0F) << "a row of two levels of two marks";
    const platform::Rect panel = scroller->_background->WorldBounds();
    // The widest row is 94 units, and 4 units on either side of it bring the panel to 102.
    EXPECT_NEAR(panel.width / scale, 66 + 28 + 8, 1.0F) << "the panel is as wide as its widest row";
    if (attackers)
      EXPECT_NEAR(panel.x, strip.x, 1.0F) << "the attackers' panel stands at the left edge";
    else
      EXPECT_NEAR(panel.Right(), strip.Right(), 1.0F) << "the defenders' panel stands at the right edge";
  }
}

TEST_P(BattleBonusMenusTest, TheGroupMenuListsEveryLevelWithTheWholeBar) {
  BattleBonusGroupMenu& menu = *overlay->BonusGroupMenu();
  menu.Show();
  EXPECT_TRUE(menu.IsShown());
  // Both entries share the thresholds {2, 4} and differ in progress: 2 completes only the first
  // level, 4 completes both. The second segment is therefore what tells them apart below.
  menu.Setup(7, {Bonus(1, "bonus_warrior", 2, {2, 4}, "Two"), Bonus(2, "bonus_warrior", 4, {2, 4}, "Four")},
             "Warriors");
  EXPECT_EQ(menu.GroupId(), 7);
  EXPECT_EQ(menu._title->Text(), "Warriors");
  ASSERT_EQ(menu.Items().size(), 2U);
  EXPECT_EQ(menu.Items()[1]->Text()->Text(), "Four");
  EXPECT_EQ(Marks(*menu.Items()[1]->_progress, 1), "FF");
  EXPECT_EQ(Marks(*menu.Items()[0]->_progress, 1), "--");
  int backs = 0;
  menu.OnBack.Subscribe(generic::Handler<>::Closure([&backs] { ++backs; }));
  menu._backButton->Press();
  EXPECT_EQ(backs, 1);
  menu.Setup(7, std::vector<BonusData>{Bonus(1, "bonus_warrior", 2)}, "Warriors");
  // The shorter list reuses the first entry and hides the second, which stays in Items().
  EXPECT_FALSE(menu.Items()[1]->OwnerNode().ActiveSelf());
}

TEST_P(BattleBonusMenusTest, TheShortcutPlaysItsCallOnceAndHidesItWhenSwitched) {
  BattleBonusShortcut& shortcut = *overlay->BonusShortcut();
  shortcut.Show();
  int opened = 0;
  shortcut.ShowBonusMenu.Subscribe(generic::Handler<>::Closure([&opened] { ++opened; }));
  shortcut._button->Press();
  EXPECT_EQ(opened, 1);
  shortcut.Play();
  EXPECT_TRUE(shortcut._animation->OwnerNode().ActiveSelf());
  EXPECT_TRUE(shortcut._animation->IsPlaying());
  // Hiding while the call is still playing must end it, or the next Show would bring back a
  // half-played animation.
  shortcut.Hide();
  shortcut.Show();
  EXPECT_FALSE(shortcut._animation->OwnerNode().ActiveSelf());
}

TEST_P(BattleBonusMenusTest, LooksRightWithBothSidesAllied) {
  // The captures need a window to draw in; without one the test is skipped, not failed.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  overlay->_roundAnimator->OwnerNode().SetActive(false);
  overlay->ShowArenaPanel();
  for (auto* scroller : {overlay->BonusScrollerAttackers(), overlay->BonusScrollerDefenders()})
    scroller->Setup(model::BattlerBattleType::Arena);
  overlay->BonusShortcut()->Show();
  // The three rows differ in bar length and fill: one and a half levels of three, half a level of
  // two, and a single level complete.
  const std::vector<BonusData> atk{Bonus(1, "bonus_warrior", 3), Bonus(3, "bonus_human", 1, {2, 4}),
                                   Bonus(6, "bonus_undead", 2, {2})};
  const std::vector<BonusData> def{Bonus(8, "bonus_mage", 5)};
  overlay->BonusScrollerAttackers()->Setup(atk);
  overlay->BonusScrollerDefenders()->Setup(def);
  // The orientation is part of each capture's name, so the two runs of the suite do not share one.
  const std::string layout = ui.landscape ? "landscape" : "portrait";
  ui::testing::CaptureWithoutClipping(ui, "battle_bonus_strips_" + layout);
  overlay->BonusMenu()->Show();
  overlay->BonusMenu()->UpdateBonuses(atk, def);
  ui::testing::CaptureWithoutClipping(ui, "battle_bonus_menu_" + layout);
  // The menu is closed before the group menu opens, so the last capture shows one of them and not
  // both.
  overlay->BonusMenu()->Hide();
  overlay->BonusGroupMenu()->Show();
  overlay->BonusGroupMenu()->Setup(
      1,
      {Bonus(1, "bonus_warrior", 2, {2, 4}, "Two warriors in the deck harden every warrior."),
       Bonus(2, "bonus_warrior", 4, {2, 4}, "Four warriors harden them twice as much.")},
      "Warriors");
  ui::testing::CaptureWithoutClipping(ui, "battle_bonus_group_" + layout);
}

// The parameter is handed to the host as its landscape flag, so false runs in portrait and true in
// landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, BattleBonusMenusTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::battler
