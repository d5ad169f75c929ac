// The round-bonus pickers, the waiting list and the preparation alliances of both match HUD layouts,
// driven through the HUD port and pressed on their buttons: a row marks itself and shows the confirm,
// the confirm is what the controller waits for, and rows beyond the offer hide.

#include <gtest/gtest.h>

#include "config/battler/battler_bonus_entry.h"
#include "config/chess/chess_entries.h"
#include "engine/fx/prefab_fx.h"
#include "engine/orientation/orientation.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hint_panel.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_inventory_panel.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_prepare_alliances.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_ui_hud.h"
#include "features/autochess/hud/chess_wait_user.h"
#include "features/autochess/install.h"
#include "features/battler/install.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "platform/world/world_components.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::autochess {
namespace {

using model::chess::RoundBonusType;

// Builds one match HUD for each test, in landscape when the parameter is true and portrait when
// false. Tests call the port as the controller would and read the result from the widgets; taps
// come back through the port's events or its polled flags.
class BonusPickersTest : public ::testing::TestWithParam<bool> {
 protected:
  // The order matters: component types are registered and the orientation is set from the host's
  // screen size before the HUD template is instantiated. The routine clock is also in place before
  // any routine runs.
  BonusPickersTest() : host(GetParam() ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    battler::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library.LoadTheme();
    generic::SetRoutineClock(&clock);
    platform::Node& root = platform::Instantiate(
        library.Get(GetParam() ? "autochess/hud/chess_ui_landscape" : "autochess/hud/chess_ui_portrait"),
        &host.GetWorld().CreateScene("Hud").CreateRoot("Hud"));
    root.SetActive(true);
    hud = root.GetComponentInChildren<ChessUI>(platform::Search::IncludeInactive);
    port.RoutineExecutor = &routines;
    port.Find = [this] { return hud; };
    port.BonusAbilityClicked.Subscribe(
        generic::Handler<std::int32_t>::Closure([this](std::int32_t row) { rows.push_back(row); }));
    // Card rows are recorded with 100 added, so one list tells the two pickers apart: row 2 of the
    // item picker is 2, row 2 of the rarity picker is 102.
    port.BonusCardClicked.Subscribe(
        generic::Handler<std::int32_t>::Closure([this](std::int32_t row) { rows.push_back(100 + row); }));
    port.Initialize();
    // Connected: the overlay and its cover are gone.
    if (ChessInactivePanel* overlay = hud != nullptr ? hud->Inactive() : nullptr) {
      if (overlay->_inactiveStateRoot) overlay->_inactiveStateRoot->SetActive(false);
      if (overlay->_hide) overlay->_hide->OwnerNode().SetActive(false);
    }
    host.RunFrames(1);
  }
  // The global routine clock points at a member of this fixture. The destructor body runs before
  // members are destroyed, so the pointer is cleared while the clock still exists.
  ~BonusPickersTest() override { generic::SetRoutineClock(nullptr); }

  // Plays a routine to its end by hand. Each turn advances the clock, runs a host frame and then
  // steps the routine, for at most 120 turns, or two seconds of routine time. A routine that needs
  // longer fails the expectation instead of hanging the test.
  void Run(generic::Steps body) {
    auto routine = generic::Routine::Run(std::move(body));
    for (int frame = 0; frame < 120 && !routine->IsFinished(); ++frame) {
      clock.Advance(1.0 / 60);
      host.RunFrames(1);
      routine->MoveNext();
    }
    EXPECT_TRUE(routine->IsFinished());
  }

  // Presses the button under the node, as a tap on it does.
  void Tap(const generic::Ref<platform::Node>& node) {
    // A failed ASSERT here returns from Tap only; the calling test goes on with its next line.
    ASSERT_NE(node.Get(), nullptr);
    auto* button = node->GetComponentInChildren<platform::Button>();
    ASSERT_NE(button, nullptr) << node->Path();
    button->Press();
    host.RunFrames(1);
  }

  // A null reference counts as not shown, so a false result does not tell a missing node from a
  // hidden one. ActiveInHierarchy also takes the parents into account, so a node under a closed
  // panel is not shown.
  static bool Shown(const generic::Ref<platform::Node>& node) {
    return node.Get() != nullptr && node->ActiveInHierarchy();
  }

  generic::ManualRoutineClock clock;
  // Members are built in this order and destroyed in reverse. The library's initializer uses the
  // host's world, so the host has to stay above it.
  platform::HeadlessHost host;
  ui::testing::EnglishTexts texts;
  platform::TemplateLibrary library{host.GetWorld(), ui::testing::ContentRoot()};
  generic::RoutineRunner routines;
  ChessUIHud port;
  ChessUI* hud = nullptr;
  std::vector<std::int32_t> rows;
};

TEST_P(BonusPickersTest, ABonusItemIsMarkedByItsTapAndConfirmedOnlyOnceChosen) {
  ASSERT_NE(hud, nullptr);
  ChessUIAbilityBonus* items = hud->BonusAbility();
  ASSERT_NE(items, nullptr);
  // Two items are offered, filling rows 0 and 1, so row 2 is the first that must hide.
  items->SetData({{"chess_item_banner", 1, "CHESS_ITEM_1", "CHESS_ITEM_1_D"},
                  {"chess_item_whetstone", 2, "CHESS_ITEM_2", "CHESS_ITEM_2_D"}});
  Run(port.ShowBonusPanel(RoundBonusType::BonusItem, 0));
  EXPECT_TRUE(items->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(hud->BonusRarity()->OwnerNode().ActiveInHierarchy()) << "one picker at a time";
  EXPECT_TRUE(Shown(items->_roots[1]));
  EXPECT_FALSE(Shown(items->_roots[2])) << "rows beyond the offer hide";
  EXPECT_FALSE(Shown(items->_button)) << "no confirm before a choice";
  // The row was given the key CHESS_ITEM_1; the English texts held by the fixture turn it into
  // this title.
  EXPECT_EQ(items->_titles[0]->Text(), "War Banner");

  Tap(items->_buttons[1]);
  ASSERT_EQ(rows, std::vector<std::int32_t>{1});
  // The controller answers a row with its selection.
  port.SelectBonusRow(RoundBonusType::BonusItem, 1);
  EXPECT_FALSE(Shown(items->_selections[0]));
  EXPECT_TRUE(Shown(items->_selections[1]));
  // Marking a row is not a confirmation: the flag stays false until the confirm button itself is
  // pressed.
  EXPECT_FALSE(port.BonusChooseClicked());
  Tap(items->_button);
  EXPECT_TRUE(port.BonusChooseClicked());

  Run(port.HideBonus());
  EXPECT_FALSE(items->OwnerNode().ActiveInHierarchy());
  // Opening again clears the confirm and marks the row given.
  Run(port.ShowBonusPanel(RoundBonusType::BonusItem, 1));
  EXPECT_FALSE(port.BonusChooseClicked());
  // The two calls count rows differently. ShowBonusPanel takes a row counted from one, with zero
  // for no choice, so 1 marks entry 0 here. SelectBonusRow counts from zero, so the same 1 marked
  // entry 1 above.
  EXPECT_TRUE(Shown(items->_selections[0]));
  EXPECT_TRUE(Shown(items->_button));
}

TEST_P(BonusPickersTest, TheRarityPickerShowsOnePortraitAnOwnHeroAndReportsItsRow) {
  ChessUIRarityBonus* rarity = hud->BonusRarity();
  ASSERT_NE(rarity, nullptr);
  ASSERT_EQ(rarity->Portraits(), rarity->_heroRoots.size()) << "a portrait a row, made once";
  ChessCardData card;
  card.Icon = "hero_1";
  card.Stars = 2;
  // The cards are handed over before the panel opens. Three cards fill rows 0 to 2, which makes
  // button 3 the first hidden one.
  port.SetRarityCards({card, card, card});
  Run(port.ShowBonusPanel(RoundBonusType::CardRarity, 0));
  EXPECT_FALSE(hud->BonusAbility()->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(Shown(rarity->_buttons[2]));
  EXPECT_FALSE(Shown(rarity->_buttons[3]));
  Tap(rarity->_buttons[2]);
  EXPECT_EQ(rows, std::vector<std::int32_t>{102});
  port.SelectBonusRow(RoundBonusType::CardRarity, 2);
  EXPECT_TRUE(Shown(rarity->_selections[2]));
  Tap(rarity->_button);
  EXPECT_TRUE(port.BonusChooseClicked());
  // HideBonuses takes effect within the call, while HideBonus, used in the test above, returns a
  // routine that has to be played to its end.
  port.HideBonuses();
  EXPECT_FALSE(rarity->OwnerNode().ActiveInHierarchy());
}

TEST_P(BonusPickersTest, TheWaitingListFollowsItsRowsEveryFrameUntilTheNextRoundStarts) {
  ChessLoseWinPanel* panel = hud->LoseWinPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->_waitUsers.size(), 8u);
  std::vector<ChessWaitUserData> waiting(3);
  std::vector<std::string> watched;
  for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i].Title = "Player " + std::to_string(i + 1);
  waiting[0].Icon = ChessWaitIcon::Ready;
  // Only the second row gets a click handler, and having one is what makes a row clickable: the
  // first row, which has an icon but no handler, reports false below.
  waiting[1].OnClick = [&watched] { watched.emplace_back("Player 2"); };
  int asked = 0;
  // This routine is stepped by hand because it keeps going until the round starts, so Run would
  // reach its frame limit and fail. The callback refers to the local list, which lets later
  // changes to that list reach the panel.
  auto routine = generic::Routine::Run(panel->ShowWait([&] {
    ++asked;
    return waiting;
  }));
  for (int frame = 0; frame < 20; ++frame) {
    clock.Advance(1.0 / 60);
    host.RunFrames(1);
    routine->MoveNext();
  }
  // Twenty frames were played; asking for more than ten calls leaves room for frames in which the
  // rows are not yet read.
  EXPECT_GT(asked, 10) << "the rows are asked for afresh every frame";
  ChessWaitUser& first = *panel->_waitUsers[0];
  EXPECT_TRUE(first._icon->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(panel->_waitUsers[2]->_icon->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(panel->_waitUsers[3]->OwnerNode().ActiveInHierarchy()) << "rows beyond the list hide";
  EXPECT_FALSE(first.Clickable());
  // The second player is still in a battle: a tap watches it.
  Tap(generic::Ref<platform::Node>(&panel->_waitUsers[1]->OwnerNode()));
  EXPECT_EQ(watched, std::vector<std::string>{"Player 2"});
  // A player who finishes watching gets the mark on the next frame.
  waiting[2].Icon = ChessWaitIcon::Inactive;
  waiting[2].Inactive = true;
  clock.Advance(1.0 / 60);
  // A single step is enough for the changed row to show, as the routine reads the list again when
  // it is resumed.
  routine->MoveNext();
  EXPECT_TRUE(panel->_waitUsers[2]->_icon->OwnerNode().ActiveInHierarchy());

  // This is what lets the waiting routine end. It may take some more frames to finish, so up to 60
  // are allowed, one second of routine time.
  panel->SetRoundStarted(true);
  for (int frame = 0; frame < 60 && !routine->IsFinished(); ++frame) {
    clock.Advance(1.0 / 60);
    host.RunFrames(1);
    routine->MoveNext();
  }
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_FALSE(panel->_waitRoot->ActiveInHierarchy());
  // Once the round has started the list does not show at all.
  asked = 0;
  // The flag set above is still on, so the routine finishes without calling the callback once and
  // the counter stays at zero.
  Run(panel->ShowWait([&] {
    ++asked;
    return waiting;
  }));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(panel->_waitRoot->ActiveInHierarchy());
}

TEST_P(BonusPickersTest, ThePreparationAlliancesReuseTheirRowsAndMarkAnEmptyBoard) {
  ChessPrepareAlliancesPanel* panel = hud->PrepareAlliancesPanel();
  ASSERT_NE(panel, nullptr);
  port.TogglePrepareAlliances(true);
  std::vector<std::int32_t> tapped;
  // The first argument is the round number written in the title. Each row starts with its alliance
  // group, here 1 and 2, and the callback receives that group.
  port.SetPrepareAlliances(3, {{1, "bonus_2", {2, 4}, 3, 0}, {2, "bonus_3", {3}, 1, 0}},
                           [&](std::int32_t group) { tapped.push_back(group); });
  EXPECT_TRUE(panel->Visible());
  ASSERT_EQ(panel->RowsMade(), 2u);
  EXPECT_TRUE(panel->Row(1)->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(panel->_prepareAlliancesEmpty->ActiveInHierarchy());
  EXPECT_EQ(panel->_prepareAlliancesRound->Text(), "Round 3: alliances");
  ASSERT_NE(panel->Row(1)->_button.Get(), nullptr);
  panel->Row(1)->_button->Press();
  // Row 1 reports 2: the value is the row's group, not its index.
  EXPECT_EQ(tapped, std::vector<std::int32_t>{2}) << "a row's tap reports its alliance group";

  // The group's levels open over the HUD, and its back button asks the controller to close them.
  auto entry = std::make_shared<config::BattlerBonusEntry>();
  entry->ID = 7;
  entry->IconID = "bonus_3";
  // The same entry is passed twice on purpose of the count: the menu makes one item for each
  // element of the list, without merging equal ones, so two are expected.
  port.ShowAlliancesInfo(2, {entry, entry}, "Knights");
  EXPECT_TRUE(port.AlliancesInfoShown());
  ASSERT_NE(hud->AlliancesMenu(), nullptr);
  EXPECT_EQ(hud->AlliancesMenu()->Items().size(), 2u);
  EXPECT_EQ(hud->AlliancesMenu()->_title->Text(), "Knights");
  int backs = 0;
  port.AlliancesBackClicked.Subscribe(generic::Handler<>::Closure([&] { ++backs; }));
  hud->AlliancesMenu()->_backButton->Press();
  EXPECT_EQ(backs, 1);
  port.HideAlliances();
  EXPECT_FALSE(port.AlliancesInfoShown());

  // Going from two rows to one hides the second row but keeps it, so the count of rows made stays
  // at two. No tap callback is given this time.
  port.SetPrepareAlliances(4, {{1, "bonus_2", {2, 4}, 4, 0}}, nullptr);
  EXPECT_EQ(panel->RowsMade(), 2u) << "rows are kept and reused";
  EXPECT_TRUE(panel->Row(0)->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(panel->Row(1)->OwnerNode().ActiveInHierarchy());
  // An empty list hides the rows and their list root and shows the empty mark in their place,
  // while the panel itself stays open until it is toggled off.
  port.SetPrepareAlliances(5, {}, nullptr);
  EXPECT_FALSE(panel->Row(0)->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(panel->_prepareAlliancesListRoot->ActiveInHierarchy());
  EXPECT_TRUE(panel->_prepareAlliancesEmpty->ActiveInHierarchy());
  port.TogglePrepareAlliances(false);
  EXPECT_FALSE(panel->Visible());
}

// Makes a catalogue entry in which only the id and tier vary. Name, description and icon are
// shared, so a title cannot tell two of these items apart; the tests use the id for that.
std::shared_ptr<const config::ChessItemEntry> Item(std::int32_t id, std::int32_t tier) {
  auto entry = std::make_shared<config::ChessItemEntry>();
  entry->ID = id;
  entry->Tier = tier;
  entry->NameID = "CHESS_ITEM_1";
  entry->DescriptionID = "CHESS_ITEM_1_D";
  entry->IconID = "chess_item_banner";
  return entry;
}

TEST_P(BonusPickersTest, TheRightPanelShowsWhatThePlayerHoldsAndOpensItsPages) {
  std::vector<std::string> raised;
  port.InventoryItemClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
      [&](std::int32_t id) { raised.push_back("item " + std::to_string(id)); }));
  port.InventoryAllianceClicked.Subscribe(generic::Handler<std::int32_t>::Closure(
      [&](std::int32_t group) { raised.push_back("alliance " + std::to_string(group)); }));
  // The three events carry no argument, so one loop subscribes them all. The closure copies the
  // event pointer, because the loop variable changes with each pass, and compares it later to
  // choose the word to record.
  for (auto* event :
       {&port.InventoryAlliancesClicked, &port.InventoryRulesClicked, &port.InventoryItemsClicked})
    event->Subscribe(generic::Handler<>::Closure([&, event] {
      raised.push_back(event == &port.InventoryRulesClicked   ? "rules"
                       : event == &port.InventoryItemsClicked ? "items"
                                                              : "alliances");
    }));
  ChessInventoryPanel* panel = hud->RightPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsVisible());
  port.ToggleRightPanel(true);
  EXPECT_TRUE(panel->IsVisible());

  // A rated match lists the change of each place, the losses in the losing colour; another lists none.
  EXPECT_FALSE(Shown(panel->_ratingsHintListRoot));
  // Four changes are given for a list with eight places. Gains and zero are written with a plus
  // sign, so 0 becomes "+0", and places 4 to 7 get no row.
  port.SetRatingHint(ChessRatingHint{.Own = 10, .Average = 20, .Ratings = {40, 25, 0, -5}});
  ASSERT_TRUE(Shown(panel->_ratingsHintListRoot));
  EXPECT_TRUE(Shown(panel->_ratingsHintTitleRoot));
  ASSERT_EQ(panel->_ratingsHintScoreTexts.size(), 8u);
  EXPECT_EQ(panel->_ratingsHintScoreTexts[0]->Text(), "+40");
  EXPECT_EQ(panel->_ratingsHintScoreTexts[2]->Text(), "+0");
  EXPECT_EQ(panel->_ratingsHintScoreTexts[3]->Text(), "-5");
  EXPECT_NE(panel->_ratingsHintScoreTexts[3]->GetColor(), panel->_ratingsHintScoreTexts[0]->GetColor());
  EXPECT_TRUE(Shown(panel->_ratingsHintScoreRoots[3]));
  EXPECT_FALSE(panel->_ratingsHintScoreRoots[4]->ActiveSelf()) << "no fifth change, no fifth place";
  port.SetRatingHint(std::nullopt);
  EXPECT_FALSE(Shown(panel->_ratingsHintListRoot));

  // Two alliances and two items, one of them unknown to the table: an empty icon.
  port.SetInventoryData({{3, "bonus_2", {2, 4}, 2, 0}, {5, "bonus_3", {3}, 1, 0}}, {Item(1, 1), nullptr});
  ASSERT_EQ(panel->AllianceRowsMade(), 2u);
  ASSERT_EQ(panel->ItemIconsMade(), 2u);
  EXPECT_FALSE(Shown(panel->_alliancesEmpty));
  EXPECT_FALSE(Shown(panel->_itemsEmpty));
  panel->ItemIcon(0)->_button->Press();
  // The second icon stands for a null item. It takes up a place, but pressing it raises nothing,
  // which is why the expected list goes from "item 1" straight to "alliance 5".
  panel->ItemIcon(1)->_button->Press();
  panel->AllianceRow(1)->_button->Press();
  panel->OnAlliancesClick();
  panel->OnRulesClick();
  panel->OnItemsClick();
  EXPECT_EQ(raised, (std::vector<std::string>{"item 1", "alliance 5", "alliances", "rules", "items"}));
  // Empty lists hide the rows and icons already made and bring up both empty marks.
  port.SetInventoryData({}, {});
  EXPECT_FALSE(panel->AllianceRow(0)->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(panel->ItemIcon(0)->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(Shown(panel->_alliancesEmpty));
  EXPECT_TRUE(Shown(panel->_itemsEmpty));

  // The items catalogue: a title for each tier that has an item, and an item's popup.
  port.ShowInventoryItems({Item(1, 1), Item(2, 3), Item(4, 3)});
  ChessItemsPanel* items = panel->Items();
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(Shown(items->_itemsRoot));
  // Titles and roots are indexed by tier less one. The items have tiers 1, 3 and 3, so entries 0
  // and 2 are used, entry 2 holds two items, and the title of tier 2 hides.
  EXPECT_TRUE(items->_tierTitles[0]->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(items->_tierTitles[1]->OwnerNode().ActiveSelf());
  EXPECT_EQ(items->_tierTitles[2]->Text(), "Tier 3");
  EXPECT_EQ(items->_tierRoots[2]->ChildCount(), 2u);
  // The catalogue is already built, so this shorter list leaves its three items in place.
  port.ShowInventoryItems({Item(1, 1)});
  EXPECT_EQ(items->Items().size(), 3u) << "an up-to-date catalogue is not built again";
  items->Items()[1]->_button->Press();
  EXPECT_EQ(raised.back(), "item 2");
  // The popup is opened through the port: pressing an item only raises its id, and the controller
  // is expected to answer with the item to show.
  port.ShowInventoryItem(*Item(1, 1));
  EXPECT_TRUE(items->PopupShown());
  EXPECT_EQ(items->_popupTitle->Text(), "War Banner");
  items->_popupRootButton->Press();
  EXPECT_FALSE(items->PopupShown());
  items->_backButton->Press();
  EXPECT_FALSE(Shown(items->_itemsRoot));

  // The rules: one cell a part of each table's text, built once.
  port.ShowInventoryRules();
  ChessRulesPanel* rules = panel->Rules();
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->Shown());
  EXPECT_EQ(rules->_expTableRoot->ChildCount(), 18u);
  rules->_backButton->Press();
  EXPECT_FALSE(rules->Shown());
  // Reopening must not add the cells a second time, so the count stays at 18. It also leaves the
  // page open, giving the panel's closing at the end of the test something to close.
  rules->Toggle(true);
  EXPECT_EQ(rules->_expTableRoot->ChildCount(), 18u);
  platform::Node& table = rules->_root->AddChild("Table");
  // Parsed into a fresh node so that only these cells are counted. The text splits at each bar,
  // and the nothing between the two adjacent bars still makes a cell, giving four; dropping it
  // would shift the later cells of a row.
  rules->ParseTable("a|b||c", &table, platform::colors::White, platform::colors::White);
  ASSERT_EQ(table.ChildCount(), 4u);
  std::vector<std::string> cells;
  for (auto* label : table.GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
    cells.emplace_back(label->Text());
  EXPECT_EQ(cells, (std::vector<std::string>{"a", "b", "", "c"}));

  // Closing the panel closes its pages with it.
  port.ToggleRightPanel(false);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(rules->Shown());
}

TEST_P(BonusPickersTest, TheHeroHintShowsTheGildAgainstItsLimitAndBuysAShopOffer) {
  ChessHintPanel* hint = hud->HintPanel();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->Shown());
  ChessCardData card;
  card.Title = "Thrain Stonehollow";
  card.ConfigId = 1001;
  card.Price = 3;
  int bought = 0;
  // The numbers are the points, 7, and their limit, 5. The smaller is shown against the limit,
  // hence "5 / 5". The flag says whether the offer can be paid for, and the callback runs when the
  // buy button is pressed.
  port.ShowHint(card, 7, 5, true, [&] { ++bought; });
  EXPECT_TRUE(hint->Shown());
  EXPECT_EQ(hint->_title->Text(), "Thrain Stonehollow");
  EXPECT_TRUE(hint->_gildRoot->ActiveSelf());
  EXPECT_EQ(hint->_gild->Text(), "5 / 5") << "the points are capped by the rarity's limit";
  EXPECT_EQ(hint->_price->Text(), "3");
  ASSERT_TRUE(hint->_hintButtonBuy->OwnerNode().ActiveSelf());
  EXPECT_EQ(hint->_hintButtonPriceText->Text(), "3");
  hint->_hintButtonBuy->Press();
  EXPECT_EQ(bought, 1);

  // A board card's hint: no gild limit hides the row, and there is nothing to buy.
  port.ShowHint(card, 0, 0, false, nullptr);
  EXPECT_FALSE(hint->_gildRoot->ActiveSelf());
  // Without a callback the buy button is hidden. With a callback but a false flag, as in the next
  // call, it is there but cannot be pressed.
  EXPECT_FALSE(hint->_hintButtonBuy->OwnerNode().ActiveSelf());
  port.ShowHint(card, 2, 5, false, [&] { ++bought; });
  EXPECT_FALSE(hint->_hintButtonBuy->Interactable()) << "an offer the money does not cover";
  hint->_closeButton->Press();
  EXPECT_FALSE(hint->Shown());
  port.ShowHint(card, 0, 0, false, nullptr);
  port.HideHint();
  EXPECT_FALSE(hint->Shown());

  // The offer of slot 2 follows the money: its button and both prices take the slot's answers.
  port.ShowShopHint(2, card, false, [&] { ++bought; });
  std::vector<std::int32_t> asked;
  // The first callback says whether the slot can be bought, the second gives its price. The hint
  // opened as unaffordable at price 3; for slot 2 the answers are true and 2 + 2 = 4, so the
  // button is enabled and both prices change.
  port.UpdateHintBuy(
      [&](std::int32_t slot) {
        asked.push_back(slot);
        return true;
      },
      [](std::int32_t slot) { return slot + 2; });
  EXPECT_EQ(asked, (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(hint->_hintButtonBuy->Interactable());
  EXPECT_EQ(hint->_price->Text(), "4");
  EXPECT_EQ(hint->_hintButtonPriceText->Text(), "4");
  hint->_hintButtonBuy->Press();
  // This is the second purchase in the test: the callback given with the unaffordable offer in
  // between was never run.
  EXPECT_EQ(bought, 2);
  // Closed, or showing a board card, it asks nothing.
  port.HideHint();
  port.UpdateHintBuy(
      [&](std::int32_t slot) {
        asked.push_back(slot);
        return true;
      },
      nullptr);
  port.ShowHint(card, 0, 0, false, nullptr);
  port.UpdateHintBuy(
      [&](std::int32_t slot) {
        asked.push_back(slot);
        return true;
      },
      nullptr);
  // The one entry is from the open shop hint. The two later updates add none, and since nothing is
  // asked for, their null price callback is not needed.
  EXPECT_EQ(asked.size(), 1u);
}

// Runs each test of the fixture twice and names the runs by layout, so a failure shows at once
// which orientation broke.
INSTANTIATE_TEST_SUITE_P(Orientations, BonusPickersTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::autochess
