/*
 * Builds the party row from its shipped layout, once in portrait and once in landscape, and checks
 * what it shows and which callbacks it fires. Card and Party make the data, SetData hands it to
 * the row together with a state, and the tests then read the row's parts directly. The states
 * combine as flags and decide which buttons, timer and own-party block appear. Tests that depend
 * on layout or time also run frames or advance the host. The row keeps the data it was given and
 * can write to it, as the arrival tests show.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/heroes/battler_hero_entry.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/install.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "generic/time/time_span.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using model::BattlerPartyCardData;
using State = BattlerPartyUIItem::State;

std::string Text(const generic::Ref<platform::Label>& label) {
  return label ? std::string(label->Text()) : "<none>";
}
// Looks at the whole parent chain, so a part under a hidden root counts as hidden, and so does a
// missing part. A component that is merely disabled still counts as shown, which is why some
// checks ask Enabled() instead.
template <class C>
bool Shown(const generic::Ref<C>& part) {
  return part && part->OwnerNode().ActiveInHierarchy();
}
bool Shown(const generic::Ref<platform::Node>& node) { return node && node->ActiveInHierarchy(); }

// The id and the power follow from the order, so a card of order 4 has id 104 and power 4000. The
// tests can then tell from a slot's text which card it was given.
BattlerPartyCardData Card(battle_engine::CardType type, std::int32_t order, std::int64_t count) {
  auto entry = std::make_shared<config::BattlerHeroEntry>();
  entry->ID = 100 + order;
  entry->Type = type;
  BattlerPartyCardData card;
  card.Enabled = true;
  card.Entry = entry;
  card.Order = order;
  card.Count = count;
  card.Power = 1000 * order;
  card.Info = model::BattlerHeroUIInfo{};
  card.Info->Descr = "Holds the gate while it stands";
  return card;
}

// An empty optional is a place without a card, and the list may be shorter than the row. The two
// values differ, so the party's power and the own party's power can't be mistaken for each other.
std::shared_ptr<BattlerPartyUIItemData> Party(std::vector<std::optional<BattlerPartyCardData>> cards) {
  auto data = std::make_shared<BattlerPartyUIItemData>();
  data->Cards = std::move(cards);
  data->Title = "Party 1";
  data->Value = 4321;
  data->OwnValue = 1234;
  return data;
}

// The parameter chooses the layout: true is landscape, false portrait.
class PartyRowsTest : public ::testing::TestWithParam<bool> {
 protected:
  PartyRowsTest() : ui(GetParam()) {
    // Components have to be registered before the row is instantiated, since the layout is built
    // from them. The registry is global and outlives a single test, so the heroes' components are
    // added only when HeroPortrait isn't there yet.
    ui::testing::InstallTestComponents();
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    platform::Node& root = ui.host.GetWorld().FindScene("UI")->CreateRoot("Canvas");
    root.AddComponent<platform::Canvas>();
    platform::Node& row = ui.library->Instantiate("battle/parties/party_row", &root);
    // Anchors and pivot name the same point of the canvas edge, so the row stays attached there
    // and grows away from it when its height changes.
    platform::RectTransform::Of(row).SetAnchors({0.5F, 1}, {0.5F, 1});
    platform::RectTransform::Of(row).SetPivot({0.5F, 1});
    item = row.GetComponent<BattlerPartyUIItem>();
  }
  // at() throws for a slot the row doesn't have, so a wrong index fails the test instead of
  // reading past the list.
  BattlerPartyUICardItem& Slot(std::size_t i) { return *item->_items.at(i).Get(); }
  // Declared ahead of ui so that the English texts are constructed before it and destroyed after
  // it; members follow declaration order.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  // Belongs to the row's node in the world of ui, so it's valid only as long as that node is.
  BattlerPartyUIItem* item = nullptr;
};

// The cards a party holds in the shipped constants; every slot the rows show can be filled.
std::size_t ShippedPartySize() {
  std::ifstream file(ui::testing::ContentRoot() / "tables" / "constants.constants.csv");
  std::string line;
  // The prefix is 19 characters long, so substr(19) starts at the number, and stoul stops at the
  // first character that isn't a digit. A missing file or row ends in 0.
  while (std::getline(file, line))
    if (line.starts_with("battler_party_size;")) return std::stoul(line.substr(19));
  return 0;
}

TEST_P(PartyRowsTest, TheRowsAndTheEditorHoldAsManySlotsAsAPartyHoldsCards) {
  const std::size_t size = ShippedPartySize();
  // Stops here when the constant could not be read, so a size of 0 is never compared with the slot
  // counts.
  ASSERT_GT(size, 0U);
  EXPECT_EQ(item->_items.size(), size);
  EXPECT_EQ(item->_ownItems.size(), size);
  // The editor is hung under the row to share its canvas. The search takes in inactive nodes, so
  // the panel is found even if its layout starts hidden.
  platform::Node& editor = ui.library->Instantiate("battle/league/cards_panel", &item->OwnerNode());
  auto* cards = editor.GetComponentInChildren<BattlerCardsPanel>(platform::Search::IncludeInactive);
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->_portraits.size(), size);
  EXPECT_EQ(cards->_opponentPortraits.size(), size);
}

TEST_P(PartyRowsTest, ShortPartiesLeaveMarkedEmptySlotsAndOnlyUnitsShowACount) {
  ASSERT_NE(item, nullptr);
  // Three entries cover both kinds of empty place: slot 1 holds an empty optional, and slot 3 lies
  // beyond the end of the list. Both must look the same.
  item->SetData(Party({Card(battle_engine::CardType::Hero, 1, 1), std::nullopt,
                       Card(battle_engine::CardType::Unit, 4, 12)}),
                State::Edit, true);
  EXPECT_EQ(Text(item->_title), "Party 1");
  EXPECT_EQ(Text(item->_valueText), "4,321");
  EXPECT_TRUE(Shown(item->_editButtonRoot));
  EXPECT_FALSE(Shown(item->_recallButton));
  EXPECT_FALSE(Shown(item->_ownPartyRoot));
  EXPECT_FALSE(Shown(item->_towerDescriptionRoot));
  for (std::size_t i : {1U, 3U}) {
    EXPECT_FALSE(Shown(Slot(i)._portrait)) << i;
    EXPECT_FALSE(Shown(Slot(i)._infoRoot)) << i;
    EXPECT_TRUE(Shown(Slot(i)._markerRoot)) << i;
    // An empty place loses its portrait and info but keeps its frame enabled, with the marker on
    // it.
    EXPECT_TRUE(Slot(i)._portraitRoot->Enabled()) << i;
  }
  EXPECT_TRUE(Shown(Slot(0)._portrait));
  EXPECT_FALSE(Shown(Slot(0)._markerRoot));
  EXPECT_EQ(Text(Slot(0)._orderText), "I");
  // The numeral comes from the card's Order and not from its slot: the card in slot 2 has order 4
  // and reads "IV".
  EXPECT_EQ(Text(Slot(2)._orderText), "IV");
  EXPECT_EQ(Text(Slot(2)._powerText), "4,000");
  // The count is switched off as a component, so Enabled() is asked here; Shown would not notice
  // the difference.
  EXPECT_FALSE(Slot(0)._countText->Enabled());
  EXPECT_TRUE(Slot(2)._countText->Enabled());
  EXPECT_EQ(Text(Slot(2)._countText), "12");
  // Without markers the empty places show no mark.
  item->SetData(Party({Card(battle_engine::CardType::Hero, 1, 1)}), State::Edit, false);
  EXPECT_FALSE(Shown(Slot(3)._markerRoot));
  // No data leaves the row as it was.
  item->SetData(nullptr, State::None, true);
  // The state passed along with the null data is ignored as well: State::None would hide the edit
  // button, yet it stays.
  EXPECT_EQ(Text(Slot(0)._orderText), "I");
  EXPECT_TRUE(Shown(item->_editButtonRoot));
}

TEST_P(PartyRowsTest, ATowerHidesEveryTurnAndShowsItsDescription) {
  item->SetData(
      Party({Card(battle_engine::CardType::Tower, 1, 1), Card(battle_engine::CardType::Hero, 2, 1)}),
      State::None, true);
  EXPECT_TRUE(Shown(item->_towerDescriptionRoot));
  EXPECT_EQ(Text(item->_towerDescription), "Holds the gate while it stands");
  // One tower takes the numerals away from the whole row, including the hero beside it with order
  // 2.
  for (std::size_t i : {0U, 1U}) EXPECT_FALSE(Shown(Slot(i)._orderText)) << i;
  // Next to a tower the unfilled slots lose even their frame, although markers were asked for. In
  // a party without a tower they keep it.
  for (std::size_t i : {2U, 3U}) EXPECT_FALSE(Slot(i)._portraitRoot->Enabled()) << i;
  // The same row is filled again without a tower, so whatever the tower switched off or on has to
  // be undone by the next SetData.
  item->SetData(Party({Card(battle_engine::CardType::Hero, 2, 1)}), State::None, true);
  EXPECT_FALSE(Shown(item->_towerDescriptionRoot));
  EXPECT_TRUE(Shown(Slot(0)._orderText));
}

TEST_P(PartyRowsTest, ClicksReachTheCallbacksWithTheSlotAndTheRowIndex) {
  auto data = Party({Card(battle_engine::CardType::Unit, 1, 7)});
  data->Index = 3;
  data->ShuffleTopEnabled = true;
  data->ShuffleBottomEnabled = false;
  std::vector<std::int32_t> places, tops;
  std::int64_t clickedCount = 0;
  // The callbacks write to locals of this test by reference, so the presses have to happen before
  // it returns.
  data->HeroPlaceClicked = [&](std::int32_t slot) { places.push_back(slot); };
  data->HeroClicked = [&](const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t count) {
    // Slot 2 is pressed while empty, so this also checks that an empty place never reports a hero
    // without info.
    EXPECT_TRUE(info.has_value());
    clickedCount = count;
  };
  data->ShuffleTopClicked = [&](std::int32_t index) { tops.push_back(index); };
  int edits = 0;
  item->EditClicked.Subscribe(generic::Handler<>::Closure([&] { ++edits; }));
  item->SetData(data, State::Edit, true);
  // The empty slot reports only its place; the filled one reports its place and its hero. That
  // gives the places 2, 0 and a count of 7 from the unit.
  Slot(2)._button->Press();
  Slot(0)._button->Press();
  EXPECT_EQ(places, (std::vector<std::int32_t>{2, 0}));
  EXPECT_EQ(clickedCount, 7);
  // The shuffle buttons pass on the Index of the row, 3, and not a slot number.
  item->_editUpButton->Press();
  EXPECT_EQ(tops, std::vector<std::int32_t>{3});
  EXPECT_FALSE(item->_editDownButton->Interactable());
  item->_editButton->Press();
  // Invoking the listeners directly doesn't depend on the own party's button being on screen. Both
  // edit buttons end in the same EditClicked, which makes two.
  item->_ownEditButton->onClick.Listeners.Invoke();
  EXPECT_EQ(edits, 2);
}

TEST_P(PartyRowsTest, TheOwnPartyFacesTheOpponentAndIsAlwaysValid) {
  auto data = Party({Card(battle_engine::CardType::Hero, 1, 1)});
  data->OwnCards = {Card(battle_engine::CardType::Unit, 2, 5)};
  // The data stays invalid for the whole test. State::None colours the row as invalid, and
  // State::Own must colour the same data as valid.
  data->IsValid = false;
  std::int64_t ownCount = 0;
  data->OwnHeroClicked = [&](const std::optional<model::BattlerHeroUIInfo>&, std::int64_t count) {
    ownCount = count;
  };
  item->SetData(data, State::None, true);
  EXPECT_EQ(item->_top->GetColor(), item->_invalidColor);
  EXPECT_FALSE(Shown(item->_vsRoot));
  item->SetData(data, State::Own, true);
  EXPECT_EQ(item->_top->GetColor(), item->_validColor);
  EXPECT_TRUE(Shown(item->_ownPartyRoot));
  EXPECT_TRUE(Shown(item->_vsRoot));
  EXPECT_EQ(Text(item->_ownValue), "1,234");
  // The own slots show no markers.
  EXPECT_FALSE(Shown(item->_ownItems[3]->_markerRoot));
  // A press in the own row goes to OwnHeroClicked and brings the count of the own unit, 5, not
  // that of the opponent's card in the same slot.
  item->_ownItems[0]->_button->Press();
  EXPECT_EQ(ownCount, 5);
  // No frame runs between SetData and reading the height, so SetData itself has to settle the
  // row's size. Without the own party the row must become shorter again.
  const float own = platform::RectTransform::Of(item->OwnerNode()).Size().y;
  item->SetData(data, State::None, true);
  EXPECT_LT(platform::RectTransform::Of(item->OwnerNode()).Size().y, own);
}

TEST_P(PartyRowsTest, RecallTurnsTheButtonOffUnlessThePartyHasATower) {
  std::vector<std::string> recalled;
  item->RecallClicked.Subscribe(
      generic::Handler<std::string>::Closure([&](std::string id) { recalled.push_back(id); }));
  item->SetData(Party({Card(battle_engine::CardType::Unit, 1, 3)}), State::Recall, true);
  // A row that no realm party stands behind does nothing.
  item->_recallButton->Press();
  EXPECT_TRUE(recalled.empty());
  // The earlier press without an id must not have used up the button, since the next one has to
  // work. The id is set on the row itself and survives the later SetData.
  item->Id = "party-7";
  EXPECT_TRUE(Shown(item->_recallButton));
  item->_recallButton->Press();
  // The first press turns the button off, so the second sends nothing and the party is recalled
  // once.
  item->_recallButton->Press();
  EXPECT_EQ(recalled, std::vector<std::string>{"party-7"});
  EXPECT_FALSE(item->_recallButton->Interactable());
  // A card of type Tree counts for this exception too. New data turns the button on again and it
  // stays on, so both presses are sent: one before and two now make 3.
  item->SetData(Party({Card(battle_engine::CardType::Tree, 1, 1)}), State::Recall, true);
  EXPECT_TRUE(item->_recallButton->Interactable());
  item->_recallButton->Press();
  item->_recallButton->Press();
  EXPECT_EQ(recalled.size(), 3U);
}

// The recall button shows the drawn arrow that calls a party back and says what it does, where a lone
// glyph stood; the line between the own party and the facing one shows the drawn crossed swords.
TEST_P(PartyRowsTest, TheRecallButtonShowsItsDrawnArrowAndItsWord) {
  item->SetData(Party({Card(battle_engine::CardType::Unit, 1, 3)}), State::Recall, true);
  ui.Frames(1);
  platform::Node& button = item->_recallButton->OwnerNode();
  std::vector<std::string> pictures, words;
  // The search returns the button's own background image as well, so it's left out and only the
  // pictures placed on the button are compared.
  for (auto* image : button.GetComponentsInChildren<platform::CanvasImage>())
    if (&image->OwnerNode() != &button) pictures.push_back(image->SpriteName());
  for (auto* label : button.GetComponentsInChildren<platform::Label>())
    if (!label->Text().empty()) words.emplace_back(label->Text());
  EXPECT_EQ(pictures, std::vector<std::string>{"mark_recall"});
  EXPECT_EQ(words, std::vector<std::string>{"Recall"});
  // Inactive nodes are included, so the line between the parties is found whether or not this
  // state shows it. The prefix filter drops its plain background images.
  std::vector<std::string> facing;
  for (auto* image :
       item->_vsRoot->GetComponentsInChildren<platform::CanvasImage>(platform::Search::IncludeInactive))
    if (image->SpriteName().starts_with("mark_")) facing.push_back(image->SpriteName());
  EXPECT_EQ(facing, std::vector<std::string>{"mark_attack"});
}

TEST_P(PartyRowsTest, TheArrivalCountsDownAndIsForgottenAtArrival) {
  generic::DateTime now(2026, 3, 1, 12, 0, 0);
  auto data = Party({Card(battle_engine::CardType::Unit, 1, 3)});
  // The row reads the time through this function, so the test holds the clock. It captures `now`
  // by reference, and each later change of `now` is seen at the next refresh.
  data->Timer = [&] { return now; };
  data->ArrivesAt = now + generic::TimeSpan::FromSeconds(65);
  item->SetData(data, State::Time, true);
  ui.Frames(1);
  EXPECT_FALSE(Shown(item->_recallButton));
  EXPECT_TRUE(Shown(item->_timer));
  EXPECT_EQ(Text(item->_timer), "Arrives in " + ui::UIHelper::FormatTimer(65, 2, [](std::string_view k) {
                                  return localization::Localization::Shared().Get(k);
                                }));
  for (int s = 0; s < 5; ++s) {
    // The clock and the host move together: the clock decides what the text says, the host's time
    // makes the row refresh it. Five steps bring 65 s down to 60.
    now = now + generic::TimeSpan::FromSeconds(1);
    ui.host.Advance(1.0);
  }
  EXPECT_EQ(Text(item->_timer), "Arrives in " + ui::UIHelper::FormatTimer(60, 2, [](std::string_view k) {
                                  return localization::Localization::Shared().Get(k);
                                }));
  now = now + generic::TimeSpan::FromSeconds(60);
  // Slightly more than a second, so a refresh is sure to fall inside the step; the clock already
  // stands exactly at the arrival.
  ui.host.Advance(1.1);
  EXPECT_FALSE(Shown(item->_timer));
  // The row clears the arrival in the data it shares with the caller. Giving it the same data
  // again therefore must not bring the countdown back.
  EXPECT_FALSE(data->ArrivesAt.has_value());
  item->SetData(data, State::Time, true);
  ui.Frames(1);
  EXPECT_FALSE(Shown(item->_timer));
}

// The arrival of a party on its way reads as one line at the caption's size, "Arrives in 00m 54s",
// clear of the recall button beside it, in either layout; once the party arrives the row closes over
// the line.
TEST_P(PartyRowsTest, TheArrivalReadsOnOneLineAtItsSizeClearOfTheRecallButton) {
  generic::DateTime now(2026, 3, 1, 12, 0, 0);
  auto data = Party({Card(battle_engine::CardType::Unit, 1, 3)});
  data->Title = "Led by Wanderer [DLV]";
  data->Timer = [&] { return now; };
  // The height of the row without a countdown, taken before ArrivesAt is set. It's the measure for
  // the taller row below and for the closed one at the end.
  const float still = [&] {
    item->SetData(data, State::Recall, true);
    ui.Frames(2);
    return platform::RectTransform::Of(item->OwnerNode()).Size().y;
  }();
  // 3599 s is 59 minutes and 59 seconds, the last value before an hour, so both a short and a full
  // countdown are measured.
  for (const double seconds : {54.0, 3599.0}) {
    data->ArrivesAt = now + generic::TimeSpan::FromSeconds(seconds);
    item->SetData(data, State::Recall | State::Time, true);
    ui.Frames(2);
    platform::Label& timer = *item->_timer.Get();
    ASSERT_TRUE(Shown(item->_timer));
    const platform::TextLayout& layout = timer.Layout();
    EXPECT_EQ(layout.Lines().size(), 1U) << timer.Text();
    EXPECT_FALSE(timer.Overflows()) << timer.Text();
    // Compares the size the text was laid out at with the size it was given, scaled to the layout.
    // A label that shrank its text to fit would pass the one-line check but not this one.
    EXPECT_NEAR(layout.FontSize(), timer.FontSize() * timer.LayoutScale(), 0.01F) << "not shrunk";
    const platform::Rect text = platform::RectTransform::Of(timer.OwnerNode()).WorldBounds();
    const platform::Rect recall = platform::RectTransform::Of(item->_recallButton->OwnerNode()).WorldBounds();
    const platform::Rect row = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
    EXPECT_TRUE(text.Intersect(recall).Empty()) << "the arrival stands clear of the recall button";
    EXPECT_GE(text.x, row.x - 0.5F);
    EXPECT_LE(text.Right(), row.Right() + 0.5F);
    EXPECT_GT(platform::RectTransform::Of(item->OwnerNode()).Size().y, still) << "the line takes its room";
  }
  // Another player's party on its way, which the player may not recall, stands its power at the bar's
  // end where the recall button stood, leaving no empty place for it.
  const float end = platform::RectTransform::Of(item->_recallButton->OwnerNode()).WorldBounds().Right();
  // The right edge of the recall button was taken just before, while the button still had its
  // place; this call removes the button and lets the power move there.
  item->SetData(data, State::Time, true);
  ui.Frames(2);
  EXPECT_FALSE(Shown(item->_recallButton));
  EXPECT_NEAR(platform::RectTransform::Of(item->_valueText->OwnerNode()).WorldBounds().Right(), end, 1.0F)
      << "the power stands at the bar's end";
  if (platform::testing::SharedWindow())
    ui::testing::CaptureWithoutClipping(
        ui, std::string("party_row_arriving_") + (ui.landscape ? "landscape" : "portrait"));
  // The last arrival was set 3599 s ahead, so 3600 s passes it by one second, and the host step
  // lets the row notice.
  now = now + generic::TimeSpan::FromSeconds(3600);
  ui.host.Advance(1.1);
  ui.Frames(2);
  EXPECT_FALSE(Shown(item->_timer));
  EXPECT_NEAR(platform::RectTransform::Of(item->OwnerNode()).Size().y, still, 0.5F)
      << "the arrived party's row closes over the countdown's line";
}

TEST_P(PartyRowsTest, LooksRightInEveryState) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  auto data = Party({Card(battle_engine::CardType::Hero, 1, 1), Card(battle_engine::CardType::Unit, 2, 250),
                     Card(battle_engine::CardType::Unit, 3, 12), std::nullopt});
  data->OwnCards = {Card(battle_engine::CardType::Hero, 1, 1), Card(battle_engine::CardType::Unit, 2, 40)};
  data->Title = "Attack party II";
  data->IsValid = true;
  // The pictures are the result here; both captures carry the layout in their names, so the two
  // runs don't overwrite each other's.
  ui.Frames(1);
  item->SetData(data, State::Own, true);
  ui::testing::CaptureWithoutClipping(
      ui, std::string("party_row_own_") + (ui.landscape ? "landscape" : "portrait"));
  data->OwnCards.clear();
  // Fills the place that was empty with a tower, so the second picture shows a full row with the
  // tower's description. The row has to be given the data again to show the change.
  data->Cards[3] = Card(battle_engine::CardType::Tower, 4, 1);
  item->SetData(data, State::Edit, true);
  ui::testing::CaptureWithoutClipping(
      ui, std::string("party_row_edit_") + (ui.landscape ? "landscape" : "portrait"));
}

// Bool() runs every test with false and true, and the names make a failure say which layout it
// happened in.
INSTANTIATE_TEST_SUITE_P(Orientations, PartyRowsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::battler
