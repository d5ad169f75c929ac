/*
 * Drives the expanded hero screen through a stub mediator and checks what it shows for levels,
 * rarities, shards, valor, stars and alliances. Each test shapes a made-up HeroInfo, passes it to
 * the stub's Show, which calls SetHero and then RefreshAbilities on the real view, and reads the
 * bound widgets afterwards. Input goes the other way: buttons are pressed or events dispatched,
 * and local listeners record what the view raises. The last test needs no screen and checks the
 * stat text alone.
 */
#include <gtest/gtest.h>

#include "battle_engine/bonuses.h"
#include "config/battler/battler_bonus_entry.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"

#include "config/heroes/hero_entries.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "features/heroes/hero_expanded_widgets.h"
#include "features/heroes/install.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "portrait_frames.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using ui::testing::UiFixture;

// The gild limit follows from the level cap by whole-number division, so a cap of 200 gives 20.
std::shared_ptr<const config::HeroRarityEntry> Rarity(std::int32_t maxLevel, double bonus) {
  auto rarity = std::make_shared<config::HeroRarityEntry>();
  rarity->NameID = "Very Rare";
  rarity->MaxHeroLevel = maxLevel;
  rarity->MaxGildLevel = maxLevel / 10;
  rarity->DPSBonus = bonus;
  rarity->Cost = 40;
  return rarity;
}

// A made-up hero as the mediator would hand it over.
model::HeroInfo MakeHero(config::HeroType type, std::int32_t level, std::int32_t abilities) {
  // Level 0 stands for a hero that cannot be upgraded yet, while CanBuy stays true throughout. The
  // rarity caps the level at 200 and a next one at 400 exists, so a test reaches the capped state
  // by raising CurrentLevel and the last rarity by clearing NextRarity.
  auto entry = std::make_shared<config::HeroConfigEntry>();
  entry->ID = 7;
  entry->NameID = "HERO_7";
  entry->Type = type;
  model::HeroInfo info(entry);
  info.CurrentLevel = level;
  info.IsUpgradable = level > 0;
  info.CanBuy = true;
  info.Rarity = Rarity(200, 1.5);
  info.NextRarity = Rarity(400, 2.25);
  info.CurrentMainStat = generic::Quad(12345.0);
  info.MainStatForUpgrade = {1, generic::Quad(13000.0)};
  info.CostForUpgrade = {1, generic::Quad(5000.0)};
  info.AbilityInfos = std::make_shared<std::vector<model::HeroAbilityInfo>>();
  for (std::int32_t i = 0; i < abilities; ++i) {
    model::HeroAbilityInfo ability;
    ability.ID = 100 + i;
    ability.NameID = "ABILITY_" + std::to_string(i);
    // Requirements fall as the ids rise: three abilities give 100 at level 75, 101 at 50 and 102
    // at 25. The list is thus in reverse level order on purpose, and at level 60 the last two are
    // unlocked.
    ability.LevelRequirement = (abilities - i) * 25;
    ability.IsUnlocked = level >= ability.LevelRequirement;
    info.AbilityInfos->push_back(ability);
  }
  return info;
}

// Binds the real screen and fills it with whatever the test hands over.
class StubMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    // The cast gives null if the screen is of another type, which SetUp then reports before a test
    // can use the view.
    view = dynamic_cast<HeroExpandedUIView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  // Needs a bound view and a hero whose AbilityInfos is set, as both are dereferenced unchecked.
  // Without the battler flag the view gets a null battle card, which also takes away the valor
  // upgrade.
  void Show(const model::HeroInfo& info, std::int32_t maxValor, bool battler, std::int32_t stars,
            std::int32_t valorElixir) {
    // The two stat texts come from the real mediator's formatter, the current value first and the
    // one after an upgrade second. The cost, the rarity price and its icon are fixed strings, so
    // tests can expect "40 💧" whatever the hero.
    view->SetHero(info, "5K", HeroExpandedUIBaseMediator::GetFormattedStat(info, true),
                  HeroExpandedUIBaseMediator::GetFormattedStat(info, false),
                  HeroFrameData{testing::PortraitFrame(2), 2, false, false, 3}, {}, "40", "💧", true,
                  battler ? &card : nullptr, maxValor, stars, valorElixir);
    view->RefreshAbilities(*info.AbilityInfos);
  }
  HeroExpandedUIView* view = nullptr;
  // Show passes the address of this record, so a test fills it in before calling Show; as a member
  // it stays alive while the screen is open.
  model::BattlerHeroUIInfo card;
};

// Runs the real screen with the stub in place of its mediator, so the tests decide exactly which
// data arrives. SetUp opens the view and stops the test if the stub was not bound to it.
class HeroExpandedViewTest : public ::testing::TestWithParam<bool> {
 protected:
  HeroExpandedViewTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The factory hands out the fixture's own stub instead of creating one, which is how a test
    // reaches the same object that the opened view was bound to.
    ui.map.Add(model::ViewType::HeroExpandedView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    ui.Open(model::ViewType::HeroExpandedView);
    ui.Frames(2);
    ASSERT_NE(mediator.view, nullptr);
  }
  static bool Shown(const generic::Ref<platform::Node>& node) { return node && node->ActiveSelf(); }
  // Counts active rows only, because the list also holds rows kept hidden for later heroes.
  std::size_t VisibleAbilities() const {
    std::size_t n = 0;
    for (auto* item : mediator.view->AbilityItems()) n += item->OwnerNode().ActiveSelf() ? 1 : 0;
    return n;
  }

  // Read by the screen as it wakes, so made before it.
  ui::testing::EnglishTexts english;
  UiFixture ui;
  StubMediator mediator;
};

// Goes from 3 abilities to 9 and down to 2. The rows grow to nine and stay at nine, so after the
// last hero seven of them are merely hidden. Before the first hero the list holds just the
// preloaded rows.
TEST_P(HeroExpandedViewTest, ShowsTheAbilitiesOfEachHeroInLevelOrderAndKeepsTheRowsItMade) {
  auto* view = mediator.view;
  EXPECT_EQ(view->AbilityItems().size(), HeroExpandedUIView::PreloadedItemsCount);
  mediator.Show(MakeHero(config::HeroType::DPS, 60, 3), 5, false, 0, 0);
  EXPECT_EQ(VisibleAbilities(), 3U);
  EXPECT_EQ(view->AbilityItems()[0]->AbilityId(), 102);  // level 25 comes first
  mediator.Show(MakeHero(config::HeroType::DPS, 60, 9), 5, false, 0, 0);
  EXPECT_EQ(view->AbilityItems().size(), 9U);
  EXPECT_EQ(VisibleAbilities(), 9U);
  mediator.Show(MakeHero(config::HeroType::DPS, 60, 2), 5, false, 0, 0);
  EXPECT_EQ(view->AbilityItems().size(), 9U);
  EXPECT_EQ(VisibleAbilities(), 2U);
}

// Compares three states of the same buttons. Below the cap the hero can be levelled; at 200 of 200
// with a next rarity, the rarity button replaces the level and multiplier buttons; an NPC has none
// of them.
TEST_P(HeroExpandedViewTest, LaysOutOrdinaryCappedAndNpcHeroes) {
  auto* view = mediator.view;
  auto hero = MakeHero(config::HeroType::DPS, 60, 2);
  mediator.Show(hero, 5, false, 0, 0);
  EXPECT_TRUE(view->_buyButton->OwnerNode().ActiveSelf());
  EXPECT_TRUE(view->_multiplierButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->_increaseRarityButton->OwnerNode().ActiveSelf());
  EXPECT_EQ(std::string(view->_buttonText->Text()), "Level up");
  // Only the end of the text is compared, so the colour tag that opens it may change without
  // breaking the test.
  EXPECT_NE(std::string(view->_currentLevel->Text()).find("60/200</color>"), std::string::npos);

  hero.CurrentLevel = 200;  // at the rarity's cap, with a next rarity
  mediator.Show(hero, 5, true, 0, 0);
  EXPECT_FALSE(view->_buyButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->_multiplierButton->OwnerNode().ActiveSelf());
  EXPECT_TRUE(view->_increaseRarityButton->OwnerNode().ActiveSelf());
  EXPECT_EQ(std::string(view->_increaseRarityCaption->Text()), "40 💧");

  // Level 10 is far below the cap of 200, so the missing buttons come from the hero's type and not
  // from its level.
  mediator.Show(MakeHero(config::HeroType::NPC, 10, 1), 5, false, 0, 0);
  EXPECT_FALSE(view->_buyButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->_increaseRarityButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->_multiplierButton->OwnerNode().ActiveSelf());
}

// Reuses one hero with three shard counts: 5 of 10 is red, 10 of 10 green, and 0 hides the block.
// The text is compared only when the block is shown, as a hidden one may keep an old text.
TEST_P(HeroExpandedViewTest, ShardsAreRedUntilCompleteAndHiddenAtZero) {
  auto* view = mediator.view;
  auto hero = MakeHero(config::HeroType::DPS, 0, 1);
  for (auto [current, total, shown, text] :
       std::vector<std::tuple<int, int, bool, std::string>>{{5, 10, true, "<color=#FF0000>5</color>/10"},
                                                            {10, 10, true, "<color=#00FF00>10</color>/10"},
                                                            {0, 10, false, ""}}) {
    hero.ShardsInfo.CurrentShardsCount = current;
    hero.ShardsInfo.TotalShardsCount = total;
    mediator.Show(hero, 5, false, 0, 0);
    EXPECT_EQ(Shown(view->_shardsRoot), shown) << current;
    if (shown) EXPECT_EQ(std::string(view->_shardsText->Text()), text);
  }
}

// Each step changes one condition. With no valor and no elixir all three blocks are hidden; one
// elixir brings up the E block, reading 0/5 because Show passes 5 as the maximum. Valor 3 reads
// 60%, that is 20% a point.
TEST_P(HeroExpandedViewTest, ValorShowsItsBlocksByElixirRarityAndCap) {
  auto* view = mediator.view;
  auto* valor = view->_valorWidget.Get();
  auto hero = MakeHero(config::HeroType::DPS, 60, 1);
  hero.Valor = 0;
  mediator.Show(hero, 5, true, 0, 0);
  EXPECT_FALSE(valor->_rootS->ActiveSelf());
  EXPECT_FALSE(valor->_rootE->ActiveSelf());
  EXPECT_FALSE(valor->_rootU->ActiveSelf());
  mediator.Show(hero, 5, true, 0, 1);
  EXPECT_TRUE(valor->_rootE->ActiveSelf());
  EXPECT_EQ(std::string(valor->_currentValorE->Text()), "0/5");
  EXPECT_EQ(std::string(valor->_currentBonusE->Text()), "0%");

  hero.Valor = 3;
  hero.CurrentLevel = 400;
  hero.NextRarity = nullptr;  // the last rarity, at its cap: the valor upgrade
  mediator.Show(hero, 5, true, 0, 0);
  EXPECT_TRUE(valor->_rootS->ActiveSelf());
  EXPECT_EQ(std::string(valor->_currentBonusS->Text()), "60%");
  // The bonus follows its caption in both blocks, where "60%" stood alone after the valor.
  for (const auto* bonus : {valor->_currentBonusS.Get(), valor->_currentBonusE.Get()}) {
    const platform::Node& row = *bonus->OwnerNode().Parent();
    // Finds the bonus label's place in its row by comparing node addresses. Ending at ChildCount
    // would mean it is not there, and 0 that nothing stands before it; the assertion below rules
    // out both before index - 1 is used.
    std::size_t index = 0;
    while (index < row.ChildCount() && &row.Child(index) != &bonus->OwnerNode()) ++index;
    ASSERT_TRUE(index > 0 && index < row.ChildCount());
    auto* caption = row.Child(index - 1).GetComponent<platform::Label>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(std::string(caption->Text()), "Bonus");
  }
  // Now the level, 400, equals the rarity's cap and no next rarity is left, so the upgrade block
  // is expected.
  hero.Rarity = Rarity(400, 1.5);
  mediator.Show(hero, 5, true, 0, 0);
  EXPECT_TRUE(valor->_rootU->ActiveSelf());
  mediator.Show(hero, 5, false, 0, 0);  // no battle card: no upgrade
  EXPECT_FALSE(valor->_rootU->ActiveSelf());
}

// The raised flag tells the two ways apart: true for the hero's reset, after two presses of OK,
// and false for the elixir, after one. So the presses below leave exactly {true, false}.
TEST_P(HeroExpandedViewTest, ValorForTheHerosResetAsksTwiceAndTheElixirOnce) {
  auto* confirm = mediator.view->_updValorWidget.Get();
  std::vector<bool> raised;
  struct Listener : generic::Tracked {
    std::vector<bool>* raised;
    void On(bool main) { raised->push_back(main); }
  } listener;
  listener.raised = &raised;
  // Attached with true here and detached with false at the end, so the view does not keep calling
  // a listener that is local to this test.
  mediator.view->UpdateValor.Please(true, &listener, &Listener::On);

  confirm->Show();
  confirm->_okButton->Press();
  // The first press only moves the dialog to its second question: nothing is raised and it stays
  // open.
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(confirm->OwnerNode().ActiveSelf());
  confirm->_backButton->Press();  // back resets to the first step
  EXPECT_FALSE(confirm->OwnerNode().ActiveSelf());
  confirm->Show();
  confirm->_okButton->Press();
  confirm->_okButton->Press();
  confirm->ShowSpecial();
  confirm->_okButton->Press();
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  EXPECT_FALSE(confirm->OwnerNode().ActiveSelf());
  // Calls the handler directly, since the dialog is hidden by now, and expects the count to stay
  // at 2.
  confirm->OnOk();  // closed: nothing
  EXPECT_EQ(raised.size(), 2U);
  mediator.view->UpdateValor.Please(false, &listener, &Listener::On);
}

// Covers the three states of a cell: an item the player owns, an item still lacking, and an empty
// place. It then checks which cells take a click and how the row as a whole is shown or hidden.
TEST_P(HeroExpandedViewTest, StarCellsShowTheItemsAndEmptyPlacesAndReportTheirIndex) {
  auto* view = mediator.view;
  auto item = std::make_shared<model::LootUIItemData>();
  item->Icon = "loot_mat_5";
  // Each pair is an item and whether it is owned. Only three are given, yet the view has six
  // cells, so the rest must read as empty; cell 5 is checked for that.
  view->SetStarsUpgrade(true, false, 1.5, {{item, true}, {nullptr, false}, {item, false}});
  ASSERT_EQ(view->StarsItems().size(), 6U);
  // An item shows its picture, where its sprite's name stood written in the place; an empty place none.
  for (std::size_t i : {0U, 2U}) {
    auto* icon = view->StarsItems()[i]->_icon.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->SpriteName(), "loot_mat_5");
    EXPECT_TRUE(icon->OwnerNode().ActiveInHierarchy());
    // Searches every label in the cell, so the sprite's name may not turn up as text anywhere in
    // it.
    for (auto* label : view->StarsItems()[i]->OwnerNode().GetComponentsInChildren<platform::Label>())
      EXPECT_EQ(label->Text().find("loot_mat"), std::string_view::npos) << label->Text();
  }
  EXPECT_FALSE(view->StarsItems()[1]->_icon->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(view->StarsItems()[0]->Owned());
  EXPECT_TRUE(view->StarsItems()[1]->Empty());
  EXPECT_FALSE(view->StarsItems()[2]->Owned());
  EXPECT_TRUE(view->StarsItems()[5]->Empty());
  std::vector<std::int32_t> clicked;
  struct Listener : generic::Tracked {
    std::vector<std::int32_t>* clicked;
    void On(std::int32_t i) { clicked->push_back(i); }
  } listener;
  listener.clicked = &clicked;
  view->LootClicked.Please(true, &listener, &Listener::On);
  // The item in cell 2 is not owned and still reports its click, with its index. Only the empty
  // cell 1 stays silent, so the record holds a single 2.
  view->StarsItems()[2]->_button->Press();
  view->StarsItems()[1]->_button->Press();  // an empty place takes no click
  EXPECT_EQ(clicked, std::vector<std::int32_t>{2});
  view->LootClicked.Please(false, &listener, &Listener::On);
  EXPECT_TRUE(Shown(view->_starsInventoryRoot));
  // A star that asks for nothing shows no row of empty places, only its bonus and its button.
  view->SetStarsUpgrade(true, false, 1.2, {{nullptr, false}, {nullptr, false}, {nullptr, false}});
  EXPECT_TRUE(Shown(view->_starsUpgradeRoot));
  EXPECT_FALSE(Shown(view->_starsInventoryRoot)) << "no row of empty places";
  // With the first flag off and the second on, the completed block takes the place of the upgrade
  // block.
  view->SetStarsUpgrade(false, true, 0, {});
  EXPECT_TRUE(Shown(view->_starsCompletedRoot));
  EXPECT_FALSE(Shown(view->_starsUpgradeRoot));
}

// Opens an alliance's level list from the battle card and closes it in two ways: by the menu's own
// back button, and by hiding the whole screen with Toggle(false).
TEST_P(HeroExpandedViewTest, AnAllianceOfTheCardOpensItsLevelsAndBackOrLeavingClosesThem) {
  auto hero = MakeHero(config::HeroType::DPS, 60, 5);
  model::BattlerHeroBonusInfo alliance;
  alliance.Group = 7;
  alliance.Title = "Warriors";
  // Each entry uses its level as its ID, 2 and 4, so the ID of the second menu item shows that the
  // order of the entries was kept.
  for (std::int32_t level : {2, 4}) {
    auto entry = std::make_shared<config::BattlerBonusEntry>();
    entry->ID = level;
    entry->IconID = "bonus_warrior";
    entry->Group = 7;
    entry->Condition = std::make_shared<battle_engine::RaceCondition>(battle_engine::Race::Human, level);
    alliance.Entries.push_back(entry);
  }
  // Set before Show, because the view looks a clicked group up among the bonuses of the card it
  // was given.
  mediator.card.Bonuses = {alliance};
  mediator.Show(hero, 5, true, 2, 0);
  ui::BattleBonusGroupMenu* menu = mediator.view->BonusMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->IsShown());
  // A group the card does not have opens nothing.
  mediator.view->BattlerWidget()->OnBonusGroupClick.Dispatch(9);
  EXPECT_FALSE(menu->IsShown());
  // Raises the event that a click on the card's bonus row would raise, which tests the link from
  // card to menu without needing the row itself.
  mediator.view->BattlerWidget()->OnBonusGroupClick.Dispatch(7);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_EQ(menu->GroupId(), 7);
  EXPECT_EQ(menu->_title->Text(), "Warriors");
  ASSERT_EQ(menu->Items().size(), 2U);
  EXPECT_EQ(menu->Items()[1]->Id(), 4);
  menu->_backButton->Press();
  EXPECT_FALSE(menu->IsShown());
  // Opens the menu again straight through the view, as the back button has just closed it and
  // Toggle needs an open menu to act on.
  mediator.view->ShowBonusGroups(7);
  mediator.view->Toggle(false);
  EXPECT_FALSE(menu->IsShown());
}

// Fills as many blocks as it can at once, among them valor, partial shards, percentages, stars and
// a battle card, so the capture shows the screen at its most crowded. It does nothing but capture,
// so it skips at once when there is no GL context.
TEST_P(HeroExpandedViewTest, LooksRightInBothOrientations) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  auto hero = MakeHero(config::HeroType::DPS, 60, 5);
  hero.Valor = 2;
  hero.ShardsInfo = {5, 10, false};
  hero.CurrentDPSPercentage = generic::Quad(0.1234);
  hero.DPSPercentageForUpgrade = {1, generic::Quad(0.13)};
  mediator.Show(hero, 5, true, 2, 0);
  auto item = std::make_shared<model::LootUIItemData>();
  item->Icon = "loot_mat_5";
  mediator.view->SetStarsUpgrade(true, false, 1.5, {{item, true}, {nullptr, false}, {item, false}});
  ui::testing::CaptureWithoutClipping(
      ui, std::string("hero_expanded_") + (ui.landscape ? "landscape" : "portrait"));
}

// The share is a fraction turned into a percentage with one decimal: 0.1234 becomes 12.3% and
// 0.004 becomes 0.4%. The flag picks the current pair of values when true and the upgraded pair
// when false. A click hero gets the number without brackets.
TEST(HeroExpandedStat, ClickHeroesShowTheStatAloneOthersTheirShareToOneDecimal) {
  auto entry = std::make_shared<config::HeroConfigEntry>();
  entry->Type = config::HeroType::DPS;
  model::HeroInfo info(entry);
  info.CurrentMainStat = generic::Quad(1500.0);
  info.CurrentDPSPercentage = generic::Quad(0.1234);
  info.MainStatForUpgrade = {1, generic::Quad(2000.0)};
  info.DPSPercentageForUpgrade = {1, generic::Quad(0.004)};
  EXPECT_EQ(HeroExpandedUIBaseMediator::GetFormattedStat(info, true), "1,500 (12.3%)");
  EXPECT_EQ(HeroExpandedUIBaseMediator::GetFormattedStat(info, false), "2,000 (0.4%)");
  auto click = std::make_shared<config::HeroConfigEntry>();
  click->Type = config::HeroType::ClickDamage;
  model::HeroInfo clicker(click);
  clicker.CurrentMainStat = generic::Quad(1500.0);
  EXPECT_EQ(HeroExpandedUIBaseMediator::GetFormattedStat(clicker, true), "1,500");
}

// Runs each TEST_P twice. The name generator turns the flag into a readable suffix, which has to
// differ between the two values because test names must be unique.
INSTANTIATE_TEST_SUITE_P(Orientations, HeroExpandedViewTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
