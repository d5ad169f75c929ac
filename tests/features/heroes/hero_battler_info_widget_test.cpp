/*
 * Fills the hero battle card widget with hand-made records and reads back its labels, glows, rows
 * and hidden parts. The fixture opens a small view that hosts the card in a scroll area, finds the
 * widget in the node tree and leaves it to the test, which calls SetData or ToggleSlider and then
 * inspects the bound nodes. Card() supplies a complete record that a test trims or stretches for
 * its case. The whole set runs once in portrait and once in landscape.
 */
#include "features/heroes/battle_card/hero_battler_info_widget.h"

#include <gtest/gtest.h>

#include "config/talents/talent_entries.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/install.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using battle_engine::StatType;
using model::BattlerHeroUIInfo;

std::string Text(const generic::Ref<platform::Label>& label) {
  return label ? std::string(label->Text()) : "<none>";
}
// Looks at the node's own flag, not at its parents', so a part can count as shown inside a hidden
// parent. An unbound reference counts as hidden.
bool Shown(const generic::Ref<platform::Node>& node) { return node && node->ActiveSelf(); }
bool Shown(const generic::Ref<platform::Label>& label) { return label && label->OwnerNode().ActiveSelf(); }

// Builds a record with every section filled, so a test only has to remove what it wants absent.
// Only the number of abilities varies; their last value runs 10, 20, 30 and so on.
BattlerHeroUIInfo Card(std::size_t abilities) {
  BattlerHeroUIInfo info;
  info.Class = "Warden, Seer";
  info.Race = "Undead";
  info.Power = 1234;
  info.Hp = 9000;
  info.Atk = 450;
  info.Def = 300;
  info.Wisdom = 120;
  info.Agility = 75;
  // Names the favoured stats: with DEF and HP here, the defence and health glows are expected on
  // and those of attack and power off.
  info.Stat = {StatType::DEF, StatType::HP};
  for (std::size_t i = 0; i < abilities; ++i) {
    info.Abilities.push_back({1, "On entrance", "ability_2",
                              "Strikes the weakest foe twice, then hides in the "
                              "gloom until the next round is over.",
                              static_cast<std::int32_t>(10 * (i + 1))});
  }
  info.BlessingDescription = "Blessing 3/10";
  info.ExtraDescriptions = std::vector<std::string>{"Guards the row behind it.", "Immune to burning."};
  info.Bonuses.push_back({7, "ability_3", "Belongs to the Gravebound alliance", "Gravebound", {}});
  auto talents = std::make_shared<model::BattlerHeroTalentsInfo>();
  // The ids make the icon names "ability_1" and "ability_2", so the icon at index 1 shows whether
  // the order of the nodes was kept.
  for (int id : {1, 2}) {
    auto node = std::make_shared<config::TalentsNodeEntry>();
    node->Id = id;
    auto talent = std::make_shared<config::TalentsTalentEntry>();
    talent->IconId = "ability_" + std::to_string(id);
    node->Talent = talent;
    talents->nodes.push_back(node);
  }
  info.Talents = talents;
  auto rune = std::make_shared<model::LootUIItemData>();
  rune->Id = 9001;
  rune->Icon = "ability_1";
  info.Runes.Any = true;
  info.Runes.ShouldShow = true;
  // One filled place and two null ones, so the rune panel has to cope with both.
  info.Runes.LootDatas = {rune, nullptr, nullptr};
  return info;
}

class HeroBattlerInfoWidgetTest : public ::testing::TestWithParam<bool> {
 protected:
  // The components are registered and the theme and art loaded before the view is added, as its
  // layout uses them. The card is anchored to the top of a masked viewport and scrolls vertically,
  // so it may grow taller than the screen.
  HeroBattlerInfoWidgetTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.AddView(
        model::ViewType::HeroExpandedView,
        R"(<Image style="dialog" anchor="stretch" inset="8"><Node id="viewport" anchor="stretch" inset="8">)"
        R"(<RectMask/><Use template="heroes/battle_card/hero_battler_info" id="card" anchor="top-stretch"/>)"
        R"(</Node><ScrollRect content="card" viewport="viewport" horizontal="false"/></Image>)");
  }
  void SetUp() override {
    ui.Start();
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
    ui.Open(model::ViewType::HeroExpandedView);
    ui.Frames(2);
    // Inactive nodes are searched too, because the card may be hidden before it has data. The walk
    // hands out const nodes, so the const is cast away to get a component the tests can change.
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [this](const platform::Node& node) {
      if (auto* w = const_cast<platform::Node&>(node).GetComponent<HeroBattlerInfoWidget>()) widget = w;
    });
    // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
    // without checking it.
    ASSERT_NE(widget, nullptr);
  }
  ui::testing::UiFixture ui;
  HeroBattlerInfoWidget* widget = nullptr;
};

// Checks a full record part by part, then that a null record hides the whole card. The clicked
// bonus reports its group, 7, and not its row index, 0.
TEST_P(HeroBattlerInfoWidgetTest, ShowsTheCardAndHidesItForNone) {
  BattlerHeroUIInfo info = Card(2);
  widget->SetData(&info, 1, "");
  EXPECT_TRUE(widget->OwnerNode().ActiveSelf());
  EXPECT_EQ(Text(widget->_class), "Warden, Seer");
  EXPECT_EQ(Text(widget->_powerText), "1,234");
  EXPECT_EQ(Text(widget->_hpVal), "9,000");
  EXPECT_EQ(Text(widget->_agilVal), "75");
  // Only the favoured stats glow.
  EXPECT_TRUE(Shown(widget->_defSel));
  EXPECT_TRUE(Shown(widget->_hpSel));
  EXPECT_FALSE(Shown(widget->_atkSel));
  EXPECT_FALSE(Shown(widget->_powSel));
  // The extra descriptions share one label, joined in their order by a carriage return and line
  // feed.
  EXPECT_EQ(Text(widget->_specAbilsText), "Guards the row behind it.\r\nImmune to burning.");
  EXPECT_FALSE(Shown(widget->_extraInfo));
  ASSERT_EQ(widget->Talents()->CellCount(), 2U);
  EXPECT_EQ(widget->Talents()->Icon(1)->SpriteName(), "ability_2");
  ASSERT_EQ(widget->BonusRows(), 1U);
  std::int32_t clicked = 0;
  widget->OnBonusGroupClick.Subscribe(
      generic::Handler<std::int32_t>::Closure([&](std::int32_t g) { clicked = g; }));
  widget->OwnerNode().GetComponentInChildren<ui::BonusHintUIItem>()->OnClick();
  EXPECT_EQ(clicked, 7);

  widget->SetData(nullptr, 1, "");
  EXPECT_FALSE(widget->OwnerNode().ActiveSelf());
}

// Counts 0 and 1 both leave the stats as they are; with 3, attack becomes 450 * 3 = 1,350 and
// power 1234 * 3 = 3,702. Grouped digits last up to 99,999,999, and 100,000,000 is the first value
// to be shortened.
TEST_P(HeroBattlerInfoWidgetTest, CountsMultiplyTheStatsAndLargeOnesShorten) {
  BattlerHeroUIInfo info = Card(1);
  for (std::int64_t count : {0, 1}) {
    widget->SetData(&info, count, "");
    EXPECT_EQ(Text(widget->_atkVal), "450") << count;
  }
  widget->SetData(&info, 3, "x3");
  EXPECT_EQ(Text(widget->_atkVal), "1,350");
  EXPECT_EQ(Text(widget->_hpVal), "27,000");
  EXPECT_EQ(Text(widget->_powerText), "3,702");
  EXPECT_TRUE(Shown(widget->_extraInfo));
  EXPECT_EQ(HeroBattlerInfoWidget::StatToString(99'999'999, 1), "99,999,999");
  EXPECT_EQ(HeroBattlerInfoWidget::StatToString(100'000'000, 1),
            generic::BigNumber::ShortenToString(1e8, true, false));
  EXPECT_NE(HeroBattlerInfoWidget::StatToString(100'000'000, 1), "100000000");
}

// Shows five abilities and then three: the widget still has five rows, with 0 to 2 active and 3
// and 4 hidden. Missing descriptions and an empty talent list hide their parts too.
TEST_P(HeroBattlerInfoWidgetTest, RowsAreReusedAndHiddenPartsFollowTheRecord) {
  BattlerHeroUIInfo five = Card(5);
  widget->SetData(&five, 1, "");
  BattlerHeroUIInfo three = Card(3);
  three.BlessingDescription = "";
  three.ExtraDescriptions.reset();
  three.Talents = std::make_shared<model::BattlerHeroTalentsInfo>();
  widget->SetData(&three, 1, "");
  ASSERT_EQ(widget->AbilityRows(), 5U);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(widget->AbilityRow(i)->OwnerNode().ActiveSelf(), i < 3) << i;
  // An empty blessing still shows its line; none hides it.
  EXPECT_TRUE(Shown(widget->_blessingDelimiter));
  EXPECT_EQ(Text(widget->_blessingText), "");
  EXPECT_FALSE(Shown(widget->_specAbilsText));
  EXPECT_FALSE(widget->Talents()->OwnerNode().ActiveSelf());
  three.BlessingDescription.reset();
  widget->SetData(&three, 1, "");
  EXPECT_FALSE(Shown(widget->_blessingDelimiter));
  EXPECT_FALSE(Shown(widget->_blessingText));
}

// The first number is what the player has and the second what is needed. Having exactly enough, 5
// of 5, keeps the slider; 2 of 5 swaps it for the shortage line, where only the 2 is coloured. A
// false flag hides both, whatever the numbers.
TEST_P(HeroBattlerInfoWidgetTest, TheSliderGivesWayToTheShortageLine) {
  widget->ToggleSlider(5, 5, true);
  EXPECT_TRUE(Shown(widget->_sliderRoot));
  EXPECT_FALSE(Shown(widget->_notEnoughRoot));
  widget->ToggleSlider(2, 5, true);
  EXPECT_FALSE(Shown(widget->_sliderRoot));
  EXPECT_TRUE(Shown(widget->_notEnoughRoot));
  EXPECT_EQ(Text(widget->_notEnoughLabel), "<color=#F25447FF>2</color>/5");
  widget->ToggleSlider(2, 5, false);
  EXPECT_FALSE(Shown(widget->_sliderRoot));
  EXPECT_FALSE(Shown(widget->_notEnoughRoot));
}

TEST_P(HeroBattlerInfoWidgetTest, LooksRightWithLongTexts) {
  BattlerHeroUIInfo info = Card(3);
  info.Class = "Warden of the Ninth Gate, Seer of the Drowned Choir";
  info.Race = "Undead, Fallen Dragonkin";
  info.Hp = 123'456'789'012;
  info.BlessingDescription = "Blessing 7/10: every stat grows with the blessing's level";
  widget->SetData(&info, 1, "Borrowed from the clan camp for this siege");
  widget->Runes()->SetData(&info.Runes);
  widget->ToggleSlider(2, 5, true);
  // The skip comes after the data is set, so the long texts still pass through the widget on a
  // machine without a GL context; only the capture is left out.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  ui::testing::CaptureWithoutClipping(
      ui, std::string("hero_battler_info_") + (ui.landscape ? "landscape" : "portrait"));
}

INSTANTIATE_TEST_SUITE_P(Orientations, HeroBattlerInfoWidgetTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
