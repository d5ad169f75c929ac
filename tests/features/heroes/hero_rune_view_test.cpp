/*
 * Checks the rune panel of the expanded hero view in both orientations: adding a rune, viewing one
 * that is socketed, and the events its buttons and grid cells raise. The fixture puts the panel's
 * template into a bare view, opens that view and searches the node tree for the HeroRuneView. A
 * test first picks the mode with ShowAddRune or ShowViewRune, then feeds data through
 * UpdateAbilities, UpdateRunes and SetListDatas and reads the widgets. The percent format is
 * tested by itself, without any UI.
 */
#include "features/heroes/battle_card/hero_rune_view.h"

#include <gtest/gtest.h>

#include "features/heroes/install.h"
#include "features/loot/craft_loot_ui_item.h"
#include "gui/widgets/action_button.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

std::string Text(const generic::Ref<platform::Label>& label) {
  return label ? std::string(label->Text()) : "<none>";
}
// An unset reference counts as hidden, so a true result also proves that the node is wired up.
bool Shown(const generic::Ref<platform::Node>& node) { return node && node->ActiveSelf(); }

TEST(HeroRuneChance, IsAWholePercentWithHalvesToTheEvenNeighbour) {
  // The first three cases belong together. 12.5 gives 12 and 13.5 gives 14, both the even
  // neighbour; rounding halves up would turn the first into 13, and cutting off would turn the
  // third into 13.
  const std::pair<float, const char*> cases[] = {{0.125F, "12%"}, {0.145F, "14%"}, {0.135F, "14%"},
                                                 {0.5F, "50%"},   {0.0F, "0%"},    {1.0F, "100%"}};
  for (const auto& [chance, shown] : cases) EXPECT_EQ(HeroRuneView::FormatChance(chance), shown) << chance;
}

// All entries are alike, so only their number matters to the checks. The long description makes
// the text wrap in the captures.
std::vector<model::BattlerHeroAbilityInfo> Abilities(int n) {
  std::vector<model::BattlerHeroAbilityInfo> infos;
  for (int i = 0; i < n; ++i)
    infos.push_back({1, "At the start of every round", "abil_cleave",
                     "Strikes the foe in front with a heavy cleave that also hits the cards beside it "
                     "for half of the damage.",
                     35});
  return infos;
}

// `disabled` is an index, not an id: Runes(6, 2) greys out the third rune, id 2203. An index
// outside the list leaves them all enabled.
std::vector<std::shared_ptr<const model::LootUIItemData>> Runes(int n, int disabled) {
  std::vector<std::shared_ptr<const model::LootUIItemData>> runes;
  for (int i = 0; i < n; ++i) {
    auto rune = std::make_shared<model::LootUIItemData>();
    rune->Id = 2201 + i;
    rune->Icon = "rune_" + std::to_string(1 + i % 12);
    rune->Count = generic::Quad(3.0);
    rune->Enabled = i != disabled;
    runes.push_back(rune);
  }
  return runes;
}

class HeroRuneViewTest : public ::testing::TestWithParam<bool> {
 protected:
  HeroRuneViewTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The panel starts inactive, so the search in SetUp has to include inactive nodes. The view
    // must be added before SetUp opens it.
    ui.AddView(
        model::ViewType::HeroExpandedView,
        R"(<Node anchor="stretch"><Use template="heroes/battle_card/rune_view" id="runes" active="false"/></Node>)");
  }
  void SetUp() override {
    ui.Start();
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::HeroExpandedView);
    ui.Frames(2);
    // The walk hands out const nodes, while the component is needed for changing, hence the cast.
    // If several nodes matched, the last one would be kept.
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [this](const platform::Node& node) {
      if (auto* v = const_cast<platform::Node&>(node).GetComponent<HeroRuneView>()) view = v;
    });
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests use `view`
    // without checking it again.
    ASSERT_NE(view, nullptr);
  }
  // Counts active rows only, since AbilityItems also holds rows left over from a longer list.
  int ShownAbilityRows() const {
    int n = 0;
    for (const auto& row : view->AbilityItems())
      if (row && row->OwnerNode().ActiveSelf()) ++n;
    return n;
  }
  ui::testing::UiFixture ui;
  HeroRuneView* view = nullptr;
};

TEST_P(HeroRuneViewTest, WithoutARuneShowsDashesAndTheAddButtonCannotBePressed) {
  view->ShowAddRune();
  view->UpdateAbilities(-1, Abilities(1));
  // A chance of 0.6 and a price of 50 are passed in all the same, and both texts must still show
  // dashes.
  view->UpdateRunes("", 0.6F, 50, false);
  EXPECT_TRUE(view->AddMode());
  EXPECT_TRUE(Shown(view->_insertElements[0]));
  EXPECT_FALSE(Shown(view->_removeElements[0]));
  EXPECT_EQ(Text(view->_ejectText), " - ");
  EXPECT_EQ(Text(view->_ejectPaidText), " - ");
  EXPECT_NE(Text(view->_runeTitleText).find(" - "), std::string::npos);
  EXPECT_FALSE(view->_addRuneButton->Interactable());
  // Without a rune the button stays visible but disabled; it is hidden only when the duplicate
  // notice takes its place.
  EXPECT_TRUE(view->_addRuneButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(Shown(view->_dublicateRoot));
}

TEST_P(HeroRuneViewTest, ARuneTheHeroCarriesShowsTheNoticeInsteadOfTheAddButton) {
  view->ShowAddRune();
  view->UpdateAbilities(2201, Abilities(1));
  view->UpdateRunes("Ember Rune", 0.125F, 120, true);
  EXPECT_FALSE(view->_addRuneButton->OwnerNode().ActiveSelf());
  EXPECT_TRUE(Shown(view->_dublicateRoot));
  EXPECT_EQ(Text(view->_ejectText), "12%");
  EXPECT_NE(Text(view->_ejectPaidText).find("120"), std::string::npos);
  EXPECT_NE(Text(view->_runeTitleText).find("Ember Rune"), std::string::npos);
  // The same rune with the last flag off must bring the button back, so the notice is not a
  // one-way state.
  view->UpdateRunes("Ember Rune", 0.125F, 120, false);
  EXPECT_TRUE(view->_addRuneButton->OwnerNode().ActiveSelf());
  EXPECT_TRUE(view->_addRuneButton->Interactable());
}

TEST_P(HeroRuneViewTest, ViewModeShowsTheEjectionsOrTheDuplicatesAndTheCaptionFollowsTheAbilityCount) {
  // The argument picks the set of buttons: false shows the ejections, true the duplicate ones.
  view->ShowViewRune(false);
  view->UpdateAbilities(2205, Abilities(1));
  EXPECT_FALSE(view->AddMode());
  EXPECT_TRUE(Shown(view->_removeElements[0]));
  EXPECT_FALSE(Shown(view->_removeDublicateElements[0]));
  EXPECT_FALSE(Shown(view->_insertElements[0]));
  // No language is loaded here, so a caption shows its key. One ability uses the ABILITY key,
  // several use MABILITY.
  EXPECT_EQ(Text(view->_addAbilityText), "HERO_EXPANDED_RUNE_HAS_ABILITY");
  // A single ability clamps the scroller, while three let it move elastically.
  EXPECT_EQ(view->_abilitesScroller->Physics().movement, platform::ScrollMovement::Clamped);
  view->UpdateAbilities(2210, Abilities(3));
  EXPECT_EQ(Text(view->_addAbilityText), "HERO_EXPANDED_RUNE_HAS_MABILITY");
  EXPECT_EQ(view->_abilitesScroller->Physics().movement, platform::ScrollMovement::Elastic);
  EXPECT_EQ(ShownAbilityRows(), 3);
  view->UpdateAbilities(2201, Abilities(1));
  EXPECT_EQ(ShownAbilityRows(), 1);
  EXPECT_EQ(view->AbilityItems().size(), 3U) << "rows are hidden, never destroyed";

  view->ShowViewRune(true);
  EXPECT_FALSE(Shown(view->_removeElements[0]));
  EXPECT_TRUE(Shown(view->_removeDublicateElements[0]));
  // No new abilities are passed after this switch, so the mode change alone must replace the title
  // and the caption.
  view->ShowAddRune();
  EXPECT_EQ(Text(view->_titleText), "HERO_EXPANDED_RUNE_ADD_TITLE");
  EXPECT_EQ(Text(view->_addAbilityText), "HERO_EXPANDED_RUNE_ADD_ABILITY");
}

TEST_P(HeroRuneViewTest, ButtonsAndGridCellsRaiseTheirEventsAndADisabledRuneIsGrey) {
  std::vector<int> ejects;
  std::vector<std::int32_t> picked;
  int adds = 0, closes = 0;
  // The mode is stored as a number, which ties the final check to the enum's values: 0 for the
  // plain ejection, 1 for the paid one, 2 for the duplicate.
  view->EjectClicked.Subscribe(generic::Handler<EjectRuneMode>::Closure(
      [&](EjectRuneMode mode) { ejects.push_back(static_cast<int>(mode)); }));
  view->ItemClicked.Subscribe(
      generic::Handler<std::int32_t>::Closure([&](std::int32_t id) { picked.push_back(id); }));
  view->AddClicked.Subscribe(generic::Handler<>::Closure([&] { ++adds; }));
  view->CloseClicked.Subscribe(generic::Handler<>::Closure([&] { ++closes; }));
  view->ShowAddRune();
  view->SetListDatas(Runes(6, 2));
  view->UpdateRunes("Ember Rune", 0.6F, 50, false);
  ui.Frames(2);
  // Fatal, because cells 0 and 2 are fetched by index right after it.
  ASSERT_GE(view->_grid->ActiveCellCount(), 6);
  auto* first = static_cast<loot::CraftLootUIItem*>(view->_grid->ActiveCell(0));
  auto* locked = static_cast<loot::CraftLootUIItem*>(view->_grid->ActiveCell(2));
  ASSERT_TRUE(first && locked);
  first->OnClick();
  EXPECT_EQ(picked, std::vector<std::int32_t>{2201});
  EXPECT_EQ(locked->ItemId(), 2203);
  EXPECT_FALSE(locked->Data()->Enabled);
  view->_addRuneButton->Button()->Press();
  view->_closeButton->Button()->Press();
  // The mode is switched before each group of presses, so every eject button is pressed in the
  // mode that shows it.
  view->ShowViewRune(false);
  view->_ejectButton->Button()->Press();
  view->_ejectPaidButton->Button()->Press();
  view->ShowViewRune(true);
  view->_ejectDubButton->Button()->Press();
  EXPECT_EQ(adds, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ejects, (std::vector<int>{0, 1, 2}));
}

TEST_P(HeroRuneViewTest, LooksRightInBothModes) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  const std::string orientation = ui.landscape ? "landscape" : "portrait";
  view->ShowAddRune();
  view->SetListDatas(Runes(12, 3));
  view->UpdateAbilities(2210, Abilities(2));
  // The long name tries the title's width; the second capture below uses a short one in the other
  // mode.
  view->UpdateRunes("Herald Rune of the Long Winter Night", 0.2F, 500, false);
  ui.Frames(2);
  ui::testing::CaptureWithoutClipping(ui, "hero_rune_view_add_" + orientation);
  view->ShowViewRune(false);
  view->UpdateAbilities(2212, Abilities(1));
  view->UpdateRunes("Serpent Rune", 0.145F, 1000, false);
  ui.Frames(2);
  ui::testing::CaptureWithoutClipping(ui, "hero_rune_view_eject_" + orientation);
}

// Bool() yields false and then true, so portrait runs first.
INSTANTIATE_TEST_SUITE_P(Orientations, HeroRuneViewTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
