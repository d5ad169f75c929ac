/*
 * Tests what a battle card adds to the expanded hero screen: the rune list, the blessing and
 * talent widgets, the talent tree, and the popups for learning a talent and raising the blessing.
 * The real view is opened with a stub mediator, so the tests hand it data themselves. ShowHero
 * fills the main page and OpenTree opens the tree, whose popup is then driven by Show followed by
 * Setup. English texts are loaded, so expected strings are full sentences with their colour tags.
 * The learning test moves time forward by hand, because the request is sent only after an effect.
 */
#include <gtest/gtest.h>

#include <map>

#include "config/heroes/hero_entries.h"
#include "config/talents/talent_entries.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "features/heroes/install.h"
#include "features/heroes/talents/hero_talents_view.h"
#include "features/heroes/talents/talent_widgets.h"
#include "gui/talents/talent_tree.h"
#include "gui/widgets/action_button.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/scroll_rect.h"
#include "portrait_frames.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::heroes {
namespace {

using battle_engine::StatType;

std::string Text(const generic::Ref<platform::Label>& label) {
  return label ? std::string(label->Text()) : "<none>";
}
bool Shown(const generic::Ref<platform::Node>& node) { return node && node->ActiveSelf(); }

TEST(TalentTexts, CountsColourTheirNumbersAndBonusesRoundHalvesToEven) {
  const platform::Color gold{1, 0.5F, 0, 1};
  // The last argument chooses the colouring: true puts one tag around the whole count, false tags
  // each number and leaves the slash plain. The colour is written as hex bytes, so the green of
  // 0.5 becomes 127.5, rounded to 128, which is 80.
  EXPECT_EQ(talent_texts::LocalizeCount("X", 2, 9, gold, true), "<color=#FF8000FF> 2/9</color>");
  EXPECT_EQ(talent_texts::LocalizeCount("X", 2, 9, gold, false),
            " <color=#FF8000FF>2</color>/<color=#FF8000FF>9</color>");
  // Trailing zeros are dropped, so 12.5 keeps one decimal and 10 none. 12.345 stays at the even
  // 12.34 while 12.355 goes up to the even 12.36; rounding halves up would give 12.35 for the
  // first.
  const std::pair<double, const char*> cases[] = {{12.34, "12.34"},  {12.5, "12.5"},    {10, "10"},
                                                  {12.345, "12.34"}, {12.355, "12.36"}, {0, "0"}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(talent_texts::TwoDecimals(value), shown) << value;
}

// Id 10 gets the bottle icon and any other id the shards. `enough` ends up in Enabled, which the
// popups read to decide whether the upgrade can be paid.
std::shared_ptr<const model::LootUIItemData> Cost(std::int32_t id, double count, bool enough) {
  auto item = std::make_shared<model::LootUIItemData>();
  item->Id = id;
  item->Icon = id == 10 ? "currency_bottle" : "currency_shards";
  item->Count = generic::Quad(count);
  item->Enabled = enough;
  return item;
}

// Level 0 stands for a hero not hired yet and also makes it not upgradable. The ability list is
// set but empty, so the view gets a valid pointer with nothing in it.
model::HeroInfo MakeHero(std::int32_t level, std::int32_t valor) {
  auto entry = std::make_shared<config::HeroConfigEntry>();
  entry->ID = 7;
  entry->NameID = "HERO_7";
  entry->Type = config::HeroType::DPS;
  model::HeroInfo info(entry);
  info.CurrentLevel = level;
  info.IsUpgradable = level > 0;
  info.Valor = valor;
  info.CurrentMainStat = generic::Quad(12345.0);
  info.MainStatForUpgrade = {1, generic::Quad(13000.0)};
  info.CostForUpgrade = {1, generic::Quad(5000.0)};
  info.AbilityInfos = std::make_shared<std::vector<model::HeroAbilityInfo>>();
  return info;
}

// Resolve links the talent to its node. All nodes share one icon, so the tests tell them apart by
// id alone.
std::shared_ptr<const config::TalentsNodeEntry> Node(std::int32_t id) {
  auto node = std::make_shared<config::TalentsNodeEntry>();
  node->Id = id;
  auto talent = std::make_shared<config::TalentsTalentEntry>();
  talent->IconId = "talent_might";
  node->Resolve(std::shared_ptr<const config::TalentsTalentEntry>(talent));
  return node;
}

// A warrior card with long names, two socketed runes of three, two learned talents and a blessing.
model::BattlerHeroUIInfo Card(std::vector<std::int32_t> learned, std::int32_t cap) {
  model::BattlerHeroUIInfo card;
  card.Id = 1001;
  card.Class = "Warrior of the Long Northern Marches";
  card.Race = "Human, sworn to the Ember Crown";
  card.Hp = 1800;
  card.Atk = 240;
  card.Def = 60;
  card.Wisdom = 10;
  card.Agility = 30;
  card.Power = 12000;
  card.Stat = {StatType::ATK, StatType::HP};
  card.Abilities.push_back(
      {1, "At the start of every round", "abil_cleave",
       "Strikes the foe in front with a heavy cleave that also hits the cards beside it.", 35});
  // The blessing widget does not show this string as it stands: its expected text has another
  // colour and spacing, with 2 equal to the card's Cap and 5 to the maximum given to SetBlessing.
  card.BlessingDescription = "Blessing <color=#FFF5D4FF> 2/5</color>";
  card.Runes.Any = true;
  card.Runes.ShouldShow = true;
  auto rune = std::make_shared<model::LootUIItemData>();
  rune->Id = 2201;
  rune->Icon = "rune_1";
  // A null entry is an empty socket. It sits in the middle, so a reader of the list has to step
  // over it and still show the third rune.
  card.Runes.LootDatas = {rune, nullptr, rune};
  auto talents = std::make_shared<model::BattlerHeroTalentsInfo>();
  for (std::int32_t id : learned) talents->nodes.push_back(Node(id));
  card.Talents = talents;
  card.Data.Id = 1001;
  // This is the blessing's level, the 2 in "2/5"; at 0 there is nothing to reset.
  card.Data.Cap = cap;
  return card;
}

// Stands in for the screen's mediator and does nothing but keep the view it is given, so no other
// code fills the screen behind a test's back. The pointer is null before the screen opens and
// after Remove.
class StubMediator final : public framework::IMediator {
 public:
  void Initialize(const std::vector<std::any>& initParams) override {
    view = dynamic_cast<HeroExpandedUIView*>(ui::MediatorCore::ViewOf(initParams));
  }
  void Remove() override { view = nullptr; }
  HeroExpandedUIView* view = nullptr;
};

class HeroTalentsTest : public ::testing::TestWithParam<bool> {
 protected:
  HeroTalentsTest() : ui(GetParam()) {
    InstallHeroesComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The factory returns the fixture's own member instead of a new object, which is how the tests
    // get at the view. It has to be registered before SetUp opens the screen.
    ui.map.Add(model::ViewType::HeroExpandedView,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &mediator; });
  }
  void SetUp() override {
    ui.Start();
    ui.Open(model::ViewType::HeroExpandedView);
    ui.Frames(2);
    // The view arrives through the stub's Initialize while the screen opens. If it was of another
    // type the cast left null, and this failure stops the test before its body.
    ASSERT_NE(mediator.view, nullptr);
    view = mediator.view;
  }
  // Passes the same hero and card to the three parts of the page in turn. A null card means the
  // hero has no battle card, and each part has to cope with that.
  void ShowHero(const model::HeroInfo& hero, const model::BattlerHeroUIInfo* card) {
    view->SetHero(hero, "5K", "12,345", "13,000",
                  HeroFrameData{testing::PortraitFrame(2), 2, false, false, 3}, {}, "40", "💧", true, card,
                  15, 0, 0);
    view->SetBlessing(hero, card, 5, true, 1.2);
    config::TalentsTreeEntry tree;
    tree.Id = 1;
    // Nine nodes make the total in "Talents 2/9"; the 2 is the number of talents the card has
    // learned.
    tree.Nodes = {101, 102, 103, 104, 105, 106, 107, 108, 109};
    view->SetTalents(hero, card, &tree, true);
  }
  // The talents view is resolved first and fetched afterwards. The result may be null, so callers
  // check it. Two frames run before it is returned, also when there was nothing to show.
  HeroTalentsView* OpenTree(const model::HeroInfo& hero, const model::BattlerHeroUIInfo& card) {
    view->ResolveTalents();
    HeroTalentsView* tree = view->TalentsView();
    if (tree) tree->Show(hero, card, 1, {{101, "talent_might"}, {102, "talent_vigour"}});
    ui.Frames(2);
    return tree;
  }

  // Declared before `ui`, so the texts are built first and destroyed last, and the UI has them for
  // its whole life.
  ui::testing::EnglishTexts english;
  ui::testing::UiFixture ui;
  StubMediator mediator;
  HeroExpandedUIView* view = nullptr;
};

TEST_P(HeroTalentsTest, TheCardRunesBlessingAndTalentsShowOnlyForAHiredHeroWithACard) {
  auto card = Card({101, 102}, 2);
  ShowHero(MakeHero(60, 2), &card);
  EXPECT_TRUE(view->BattlerWidget()->OwnerNode().ActiveSelf());
  EXPECT_TRUE(view->RuneList()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->BattlerWidget()->SliderRoot()->ActiveSelf()) << "the expanded hero is one card";
  // 2 is the card's Cap, 5 and 1.2 are the values ShowHero passes to SetBlessing.
  EXPECT_EQ(Text(view->BlessingWidget()->_blessing), "Blessing<color=#FFE7A0FF> 2/5</color>");
  EXPECT_EQ(Text(view->BlessingWidget()->_bonus), "Strength<color=#FFE7A0FF> x1.2</color>");
  EXPECT_EQ(Text(view->TalentsWidget()->_talents), "Talents<color=#FFE7A0FF> 2/9</color>");

  ShowHero(MakeHero(0, 2), &card);  // not hired yet
  EXPECT_FALSE(view->RuneList()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->BlessingWidget()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->TalentsWidget()->OwnerNode().ActiveSelf());

  // The level is 60 again, so the missing card is the only reason left for hiding these parts.
  ShowHero(MakeHero(60, 2), nullptr);  // no battle card
  EXPECT_FALSE(view->BattlerWidget()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->RuneList()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->BlessingWidget()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->TalentsWidget()->OwnerNode().ActiveSelf());
}

TEST_P(HeroTalentsTest, TheTalentPopupSaysWhyATalentCannotBeLearned) {
  auto card = Card({}, 0);
  HeroTalentsView* tree = OpenTree(MakeHero(60, 2), card);
  ASSERT_NE(tree, nullptr);
  UpdateTalentPopupWidget* popup = tree->Popup();
  ASSERT_NE(popup, nullptr);
  // One way to call Setup and what must come of it. `previous` tells whether the talents before
  // this one are learned, `enough` whether the second cost can be paid.
  struct Case {
    std::int32_t valor, required;
    bool previous, enough;
    const char* warning;  // none: hidden
    bool learnable;
  };
  // Valor 2 of 5 and missing earlier talents each have their own sentence, and when both apply a
  // third one joins them. A cost that cannot be paid disables the button without any warning. The
  // last row has valor above the need, so exact equality is not required.
  const Case cases[] = {
      {2, 5, true, true, "The hero needs valor <color=#FFD760FF>5</color> for this talent", false},
      {5, 5, false, true, "Learn the talents before this one first", false},
      {2, 5, false, true,
       "Learn the talents before this one, and raise the hero's valor to <color=#FFD760FF>5</color>", false},
      {5, 5, true, false, nullptr, false},
      {6, 5, true, true, nullptr, true},
  };
  for (const Case& c : cases) {
    // The same popup serves all cases, so what the previous case left behind, such as a visible
    // warning, must be replaced each time.
    popup->Show(105, "Sharpened Edge", "talent_edge");
    // The first cost can always be paid, so one unpaid cost out of two is enough to disable the
    // button.
    const LootCells costs = {Cost(10, 45, true), Cost(31, 5, c.enough)};
    popup->Setup(&costs, c.valor, c.previous, c.required);
    EXPECT_EQ(Shown(popup->_warningRoot), c.warning != nullptr) << c.valor << c.previous;
    if (c.warning) EXPECT_EQ(Text(popup->_warning), c.warning);
    EXPECT_EQ(popup->_upgradeButton->Interactable(), c.learnable) << c.valor << c.previous << c.enough;
    EXPECT_TRUE(Shown(popup->_upgradeRoots[0]));
  }
  // Valor 6 with nothing required and the earlier talents learned leaves the missing cost as the
  // only reason for the button to be off.
  popup->Setup(nullptr, 6, true, 0);  // a learned talent has no cost
  EXPECT_FALSE(Shown(popup->_upgradeRoots[0]));
  EXPECT_FALSE(popup->_upgradeButton->Interactable());
}

// The name written on a stat's row beside its figure, or "<none>": every label of the row but the figure.
std::string RowName(const HeroStatsBlock::Stat& row) {
  // The figure's label lies two levels below the node of its row, so this depends on the
  // template's nesting. Any further label in the row is added to the name and would show up in a
  // mismatch.
  const platform::Node* line = row.value->OwnerNode().Parent()->Parent();
  std::string name;
  for (const auto* label : line->GetComponentsInChildren<platform::Label>())
    if (label != row.value.Get()) name += std::string(label->Text());
  return name.empty() ? "<none>" : name;
}

// Each figure of a talent, and each of the blessing's stats, says which stat it raises, where a "+12%"
// stood beside an icon alone.
TEST_P(HeroTalentsTest, EveryStatRowOfTheTalentAndBlessingPopupsNamesItsStat) {
  auto card = Card({}, 2);
  HeroTalentsView* tree = OpenTree(MakeHero(60, 2), card);
  ASSERT_NE(tree, nullptr);
  UpdateTalentPopupWidget* popup = tree->Popup();
  popup->Show(112, "Champion's Crown", "talent_crown");
  // Attack alone gets 12 while the others get 10, so a figure placed on the wrong row is noticed.
  popup->Setup(std::vector<std::pair<StatType, std::int32_t>>{{StatType::HP, 10},
                                                              {StatType::ATK, 12},
                                                              {StatType::DEF, 10},
                                                              {StatType::WIS, 10},
                                                              {StatType::AGI, 10}});
  const std::map<StatType, std::string> names = {{StatType::HP, "Health"},
                                                 {StatType::ATK, "Attack"},
                                                 {StatType::DEF, "Defence"},
                                                 {StatType::WIS, "Wisdom"},
                                                 {StatType::AGI, "Agility"}};
  // The count is checked first, since the loop below can only judge rows that exist. A stat
  // outside the map makes `at` throw, which also fails the test.
  ASSERT_EQ(popup->_stats->_stats.size(), names.size());
  for (const auto& row : popup->_stats->_stats) {
    EXPECT_EQ(RowName(row), names.at(row.id)) << Text(row.value);
    EXPECT_EQ(Text(row.value), row.id == StatType::ATK ? "+12%" : "+10%");
  }
  tree->Hide();

  UpdateBlessingPopupWidget* blessing = view->BlessingPopup();
  const LootCells costs = {Cost(10, 60, true)};
  blessing->Show(card, &costs, 1.2, 0.1, 5);
  // The blessing popup draws its stats with the same kind of rows, so the same names apply to the
  // card's own figures.
  for (const auto& row : blessing->_baseStats->_stats) EXPECT_EQ(RowName(row), names.at(row.id));
}

TEST_P(HeroTalentsTest, LearningWaitsForTheEffectAndClosingOnTheWayAsksForNothing) {
  auto card = Card({}, 0);
  HeroTalentsView* tree = OpenTree(MakeHero(60, 6), card);
  ASSERT_NE(tree, nullptr);
  UpdateTalentPopupWidget* popup = tree->Popup();
  std::vector<std::int32_t> asked;
  // Please connects an object and a member function, so a small tracked type is used here where
  // other events take a lambda.
  struct Listener : generic::Tracked {
    std::vector<std::int32_t>* asked;
    void On(std::int32_t node) { asked->push_back(node); }
  } listener;
  listener.asked = &asked;
  // The first argument adds the listener when true and removes it when false. The listener is a
  // local of this test, hence the matching removal at the end.
  popup->OnUpgradeClicked.Please(true, &listener, &Listener::On);
  const LootCells costs = {Cost(10, 20, true)};

  popup->Show(101, "Might", "talent_might");
  popup->Setup(&costs, 6, true, 0);
  popup->_upgradeButton->Button()->Press();
  EXPECT_TRUE(popup->Upgrading());
  EXPECT_FALSE(popup->_backButton->Interactable()) << "no input while the effect plays";
  // Half a second is still within the effect. Hiding the tree now must cancel the request, and
  // another full second goes past the moment it would have been sent.
  ui.host.Advance(0.5);
  tree->Hide();  // leaving the screen on the way
  ui.host.Advance(1.0);
  EXPECT_TRUE(asked.empty());

  // The second run starts from the same popup, so a state left over from the cancelled one would
  // show here as a button that does not react or as an extra request.
  tree->Show(MakeHero(60, 6), card, 1, {});
  popup->Show(101, "Might", "talent_might");
  popup->Setup(&costs, 6, true, 0);
  popup->_upgradeButton->Button()->Press();
  ui.host.Advance(0.5);
  EXPECT_TRUE(asked.empty());
  // The total is now 1.1 seconds, so the request has to come between 0.5 and 1.1 seconds after the
  // press. Comparing the whole list also proves it was sent once.
  ui.host.Advance(0.6);
  EXPECT_EQ(asked, std::vector<std::int32_t>{101});
  popup->OnUpgradeClicked.Please(false, &listener, &Listener::On);
}

TEST_P(HeroTalentsTest, TheTreeShowsWhatIsLearnedShadesPastTheNextValorLineAndKeepsItsPlacePerHero) {
  auto none = Card({}, 0);
  HeroTalentsView* tree = OpenTree(MakeHero(60, 0), none);
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->Tree(), nullptr);
  EXPECT_EQ(tree->Tree()->Id(), 1);
  EXPECT_FALSE(tree->_resetButton->OwnerNode().Parent()->ActiveSelf()) << "nothing to reset";
  // The separator is where the shade starts. It gets smaller as more valor lines are reached, and
  // NoSeparator says there is none left ahead.
  const std::int32_t firstLine = tree->Separator();
  EXPECT_NE(firstLine, HeroTalentsView::NoSeparator);

  auto two = Card({101, 102}, 0);
  tree->Show(MakeHero(60, 3), two, 1, {});
  EXPECT_TRUE(tree->_resetButton->OwnerNode().Parent()->ActiveSelf());
  EXPECT_LT(tree->Separator(), firstLine) << "valor 3 reaches the first line, the shade starts at the next";
  // At valor 3 with 101 and 102 learned the tree shows three states at once: learned, open to
  // learn, and still locked.
  for (auto* node : tree->Tree()->Nodes()) {
    if (node->Id() == 101 || node->Id() == 102) EXPECT_EQ(node->State(), gui::NodeState::Activated);
    if (node->Id() == 104) EXPECT_EQ(node->State(), gui::NodeState::ReadyToActivate);
    if (node->Id() == 107) EXPECT_EQ(node->State(), gui::NodeState::Locked);
  }
  // Valor 15 is past every line of this tree, so no shade remains.
  tree->Show(MakeHero(60, 15), two, 1, {});
  EXPECT_EQ(tree->Separator(), HeroTalentsView::NoSeparator);

  // A view shorter than its tree scrolls it, and keeps its place for the hero it shows.
  auto& view = tree->_scroller->Viewport();
  // Halving the viewport makes the tree overflow whatever its real height. Without an overflow a
  // scroll position would mean nothing, which the assertion below guards. This `view` is the
  // scroller's viewport and hides the fixture's member of that name.
  view.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, tree->_scroller->ContentBounds().height / 2);
  ui.Frames(1);
  ASSERT_LT(tree->_scroller->ViewBounds().height, tree->_scroller->ContentBounds().height);
  tree->_scroller->SetVerticalNormalizedPosition(0.25F);
  tree->Show(MakeHero(60, 15), two, 1, {});  // still open: the place stays
  EXPECT_NEAR(tree->_scroller->VerticalNormalizedPosition(), 0.25F, 1e-4F);
  tree->Hide();
  auto other = Card({}, 0);
  // Hero id and Data.Id stay the same for both cards; card.Id is the id that differs, so the
  // scroll place has to be kept by it.
  other.Id = 1002;
  tree->Show(MakeHero(60, 0), other, 1, {});
  // A card shown for the first time starts at 1.0 and must not inherit the 0.25 of the one before.
  EXPECT_NEAR(tree->_scroller->VerticalNormalizedPosition(), 1.0F, 1e-4F);
  tree->Hide();
  // The place survives both the closing and the other hero in between.
  tree->Show(MakeHero(60, 15), two, 1, {});
  EXPECT_NEAR(tree->_scroller->VerticalNormalizedPosition(), 0.25F, 1e-4F);
}

TEST_P(HeroTalentsTest, AViewNarrowerThanItsTreeDrawsItWholeAcrossAndShadesItsWidth) {
  auto two = Card({101, 102}, 0);
  // Valor 3 leaves a line still ahead, so the shade checked at the end is there.
  HeroTalentsView* tree = OpenTree(MakeHero(60, 3), two);
  ASSERT_TRUE(tree != nullptr && tree->Tree() != nullptr);
  auto& view = tree->_scroller->Viewport();
  // The frame gets 80% of the tree's width: a tree 1000 wide has to fit into 800.
  const float width = platform::RectTransform::Of(tree->Tree()->OwnerNode()).Size().x * 0.8F;
  view.SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
  ui.Frames(2);
  // World bounds are compared because they include any scaling of the tree; its own size would not
  // tell how wide it is drawn. One unit of tolerance absorbs rounding.
  const platform::Rect frame = view.WorldBounds();
  const platform::Rect drawn = platform::RectTransform::Of(tree->Tree()->OwnerNode()).WorldBounds();
  EXPECT_GE(drawn.x, frame.x - 1) << "the tree is cut at the frame's left";
  EXPECT_LE(drawn.Right(), frame.Right() + 1) << "the tree is cut at the frame's right";
  // Fitting inside is not enough, since a tree shrunk too far would pass the two checks above.
  EXPECT_GT(drawn.width, frame.width * 0.98F) << "the tree is drawn as wide as the frame";
  // The shade past the next valor line still spans the frame.
  platform::Node* shade = tree->_render.Get();
  ASSERT_TRUE(shade != nullptr && shade->ActiveSelf());
  EXPECT_GE(platform::RectTransform::Of(*shade).WorldBounds().width, frame.width - 1);
}

TEST_P(HeroTalentsTest, TheBlessingPopupOffersTheNextLevelUntilItsPeak) {
  UpdateBlessingPopupWidget* popup = view->BlessingPopup();
  ASSERT_NE(popup, nullptr);
  auto card = Card({}, 2);
  const LootCells costs = {Cost(10, 60, true)};
  // 1.2 is the factor in force and 0.1234 what the next level adds, shown as a percentage with at
  // most two decimals: +12.34%.
  popup->Show(card, &costs, 1.2, 0.1234, 5);
  EXPECT_TRUE(Shown(popup->_upgBlocks[0]));
  EXPECT_FALSE(Shown(popup->_maxBlocks[0]));
  EXPECT_TRUE(Shown(popup->_canUpgBlocks[0]));
  EXPECT_EQ(Text(popup->_nextInfo), "The next blessing adds<color=#FFE7A0FF> +12.34%</color>");
  EXPECT_TRUE(popup->_upgradeButton->Interactable());
  EXPECT_TRUE(popup->_resetButton->Interactable());
  // The first row is health: the card's 1800 without the blessing, and 1800 times 1.2, which is
  // 2160, with it.
  EXPECT_EQ(Text(popup->_baseStats->_stats[0].value), "1,800");
  EXPECT_EQ(Text(popup->_maxStats->_stats[0].value), "2,160") << "the stat times the blessing";

  // Only Enabled differs from the costs above. The next level is still announced, but it cannot be
  // bought.
  const LootCells short_ = {Cost(10, 60, false)};
  popup->Show(card, &short_, 1.2, 0.125, 5);
  EXPECT_EQ(Text(popup->_nextInfo), "The next blessing adds<color=#FFE7A0FF> +12.5%</color>");
  EXPECT_FALSE(Shown(popup->_canUpgBlocks[0]));
  EXPECT_FALSE(popup->_upgradeButton->Interactable());

  // A null cost list alone marks the peak, although 5 is passed as the maximum. The count then
  // uses the current level for both numbers, hence 0/0.
  popup->Show(Card({}, 0), nullptr, 1, 0.1, 5);  // no cost: the peak, whatever the maximum said
  EXPECT_FALSE(Shown(popup->_upgBlocks[0]));
  EXPECT_TRUE(Shown(popup->_maxBlocks[0]));
  EXPECT_FALSE(popup->_resetButton->Interactable()) << "nothing to reset at level 0";
  EXPECT_NE(Text(popup->_textInfo).find(" 0/0"), std::string::npos);
}

TEST_P(HeroTalentsTest, LooksRightInBothOrientations) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  const std::string side = ui.landscape ? "landscape" : "portrait";
  auto card = Card({101, 102, 104}, 2);
  auto hero = MakeHero(60, 3);
  ShowHero(hero, &card);
  ui::testing::CaptureWithoutClipping(ui, "hero_expanded_card_" + side);

  // The tree is opened after the first capture, so that picture shows the hero page without it.
  HeroTalentsView* tree = OpenTree(hero, card);
  ASSERT_NE(tree, nullptr);
  ui::testing::CaptureWithoutClipping(ui, "hero_talents_" + side);

  UpdateTalentPopupWidget* popup = tree->Popup();
  popup->Show(107, "Blood Oath of the Ember Crown, Sworn at Midnight", "talent_blood");
  // Each Setup overload fills its own part of the popup: a list of stats, a single bonus, an
  // ability, the costs. Together they give the fullest popup for the clipping check.
  popup->Setup(std::vector<std::pair<StatType, std::int32_t>>{{StatType::ATK, 12}, {StatType::HP, 6}});
  popup->Setup(StatType::ATK_BONUS, 6);
  model::BattlerHeroAbilityInfo ability{1, "When it strikes", "abil_blood_drinker",
                                        "Heals itself for a part of the damage it deals to the foe in front.",
                                        40};
  popup->Setup(&ability);
  const LootCells costs = {Cost(10, 90, true), Cost(31, 15, false)};
  // Valor 2 of 3 and unlearned earlier talents call up the joined warning, the longest of the
  // three.
  popup->Setup(&costs, 2, false, 3);
  ui::testing::CaptureWithoutClipping(ui, "hero_talent_popup_" + side);
  // Closes the tree so that the blessing popup is captured over the hero page.
  tree->Hide();

  const LootCells blessing = {Cost(10, 60, true)};
  view->BlessingPopup()->Show(card, &blessing, 1.2, 0.1, 5);
  ui::testing::CaptureWithoutClipping(ui, "hero_blessing_popup_" + side);
}

// True is passed on as landscape, and the generator names the two runs after their orientation.
INSTANTIATE_TEST_SUITE_P(Orientations, HeroTalentsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::heroes
