// The league's deck and attack screens and the deck editor on the card battler's screen: a new player
// fills both decks card by card, saves them and is entered; a failed save gives the units back; the
// editor marks what the party holds and cancel leaves the side alone; a copy drops the units; the
// attack screen counts the attacks, saves shuffled parties first and meets a shielded opponent; the
// battle history shows the player's battles with their revenge and polls for newer ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/talents/talent_entries.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/history/battler_history_controller.h"
#include "features/battler/history/battler_history_items.h"
#include "features/battler/install.h"
#include "features/battler/league/battler_attack_panel.h"
#include "features/battler/league/battler_parties_panel.h"
#include "features/battler/league/battler_rules.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/requests/battler_requests.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/heroes/talents/talent_widgets.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_slider.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "support/league_screen.h"
#include "support/selector_world.h"
#include "ui/battler/bonus_menus.h"
#include "ui/battler/rating_panel.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using generic::Json;
using testing::Reply;
using testing::Score;

// Cards 1 to 3 and 5: hero cards of heroes 2, 3, 4 and 5 (loot 401 to 404); 4: a unit (loot 902).
constexpr std::string_view kCards =
    "1;;;;hero;401;0;10;50;;;;100;10;10;10;30;10;0;1;CARD_1;0;\n"
    "2;;;;hero;402;0;10;50;;;;100;10;10;10;20;10;0;1;CARD_2;0;\n"
    "3;;;;hero;403;0;10;50;;;;100;10;10;10;10;10;0;1;CARD_3;0;\n"
    "4;;;;unit;902;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_4;0;\n"
    "5;;;;hero;404;0;10;50;;;;100;10;10;10;5;10;0;1;CARD_5;0;\n";
// The first column is the hero's id, which the fixture's Own calls use, and 401 to 404 further on
// match the loot ids of the hero cards above. If the two tables disagree, a hero can be owned and
// still not be offered as a card.
constexpr std::string_view kHeroes =
    "2;1;HERO_A;;a;;bg_crypt;10;1;;1;1;0;0;;20;2;1;301;401;0;1;0;0;0\n"
    "3;2;HERO_B;;b;;bg_crypt;10;1;;1;1;0;0;;20;2;1;302;402;0;1;0;0;0\n"
    "4;3;HERO_C;;c;;bg_crypt;10;1;;1;1;0;0;;20;2;1;303;403;0;1;0;0;0\n"
    "5;4;HERO_D;;d;;bg_crypt;10;1;;1;1;0;0;;20;2;1;304;404;0;1;0;0;0\n";
// Two parties of two cards make four places on a side. There are just four hero cards and the
// defence takes no units, so a full defence needs every hero, while the attack can fill up with
// units.
constexpr std::string_view kConstants =
    "key;value\nbattler_units_limit;100\nbattler_units_min;1\nbattler_parties;2\nbattler_party_size;2\n";

// Puts the real view and mediators on top of fake requests, clock, loot and screens. The bool
// parameter picks the layout, true for landscape and false for portrait, so each test runs once in
// both. Tests press buttons or dispatch the panels' signals, then answer the requests waiting in
// controller.
class BattlerDeckScreenTest : public ::testing::TestWithParam<bool>, protected testing::SelectorWorld {
 protected:
  // The body keeps a strict order: component types are registered before the templates are
  // instantiated, the view is found in the new tree, and the mediators get their dependencies
  // before OnInjected runs.
  BattlerDeckScreenTest() : SelectorWorld(kCards, kConstants, true, kHeroes), ui(GetParam()), realms(clock) {
    ui::testing::InstallTestComponents();
    // The registry is shared by the whole process while the fixture is built anew for each test,
    // so the hero components are installed just when they are not there yet. HeroPortrait stands
    // for the whole set.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The view is hosted as wide as each layout needs: 752 units along the left edge of a 1280 by
    // 720 canvas, or 640 units centred on a 720 by 1280 one. The layout tests measure world
    // bounds, so these sizes matter to them.
    ui.library->AddSource("test/battler_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720\"/><Node anchor=\"left-stretch\" width=\"752\">"
                                          : "720, 1280\"/><Node anchor=\"center-stretch\" width=\"640\">") +
                              "<Use template=\"battle/league/battler_view\"/></Node></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/battler_canvas", nullptr);
    // The search includes inactive nodes, so the view is found even if it is not showing yet.
    view = root.GetComponentInChildren<BattlerUIView>(platform::Search::IncludeInactive);

    // The title of the editor as the game shows it.
    world.texts.texts["BATTLER_CARDS_TITLE"] = "Party {0}";
    // Everything is wired by raw pointer to members of the fixture or its base. The main mediator
    // is declared after the objects it points to and is therefore destroyed before them.
    requests.RequestController = &controller;
    requests.BattlerConfig = &world.battlerConfig;
    requests.Localization = &world.texts;
    requests.DtProvider = &clock;
    requests.UserProfile = &me;
    requests.DecksProfile = &decks;
    main.BattlerConfig = &world.battlerConfig;
    main.UserProfile = &me;
    main.ScreenManager = &screens;
    main.Spinner = &spinner;
    main.RealmsController = &realms;
    main.BattlerReqs = &requests;
    main.DecksProfile = &decks;
    main.LootHelper = &loot;
    // Each part of the screen is a mediator held inside the main one and takes its own
    // dependencies. The history mediator is not wired here; the tests that open the history do
    // that themselves before Initialize.
    BattlerRatingMediator& rating = main.RatingMediator;
    rating.DateTimeProvider = &clock;
    rating.ProfileRequests = &profiles;
    rating.RoutineExecutor = &ui.routines;
    rating.RequestController = &controller;
    rating.BattlerConfig = &world.battlerConfig;
    rating.RealmsConfig = &realmsConfig;
    rating.ProgressProfile = &level;
    rating.UserProfile = &me;
    rating.ProfileHelper = &avatars;
    rating.ScreenManager = &screens;
    rating.Localization = &world.texts;
    rating.Spinner = &spinner;
    BattlerDeckMediator& deck = main.DeckMediator;
    deck.DateTimeProvider = &clock;
    deck.RoutineExecutor = &ui.routines;
    deck.RequestController = &controller;
    deck.BattlerConfig = &world.battlerConfig;
    deck.DecksProfile = &decks;
    deck.Localization = &world.texts;
    // The deck, editor and attack mediators share one former and one selector from the base class,
    // so all three work from the same rules about which cards a party may take.
    deck.BattlerClickerUIFormer = &former;
    deck.PartySelector = &selector;
    deck.Spinner = &spinner;
    BattlerEditorMediator& editor = main.EditorMediator;
    editor.BattlerConfig = &world.battlerConfig;
    editor.BattlerClickerUIFormer = &former;
    editor.PartySelector = &selector;
    editor.Localization = &world.texts;
    editor.LootDescriber = &world.loot;
    editor.LootConfig = &lootConfig;
    editor.HeroesConfig = &heroes.heroes;
    editor.HeroesProfile = &world.heroes;
    BattlerRulesMediator& rules = main.RulesMediator;
    rules.DateTimeProvider = &clock;
    rules.RealmsController = &realms;
    rules.BattlerConfig = &world.battlerConfig;
    rules.Localization = &world.texts;
    BattlerAttackMediator& attack = main.AttackMediator;
    attack.BattlerNotifier = &battlerEvents;
    attack.UserProfile = &me;
    attack.OnlineController = &online;
    attack.RoutineExecutor = &ui.routines;
    attack.DateTimeProvider = &clock;
    attack.RequestController = &controller;
    attack.BattlerConfig = &world.battlerConfig;
    attack.RealmsConfig = &realmsConfig;
    attack.Spinner = &spinner;
    attack.Localization = &world.texts;
    attack.BattlerClickerUIFormer = &former;
    attack.PartySelector = &selector;
    attack.DecksProfile = &decks;
    // Comes after all the assignments above, so that it finds the dependencies in place.
    main.OnInjected();
    // The player's record carries the same id as the user, so that scores and battles under that
    // id are taken for the player's own.
    me.player.ID = me.id;
    realms.leaguesEnabled = true;
    // Owning heroes 2 to 5 makes cards 1, 2, 3 and 5 available. The unit card 4 depends on the
    // stock of loot 902 instead.
    world.Own(2);
    world.Own(3);
    world.Own(4);
    world.Own(5);
    loot.held[902] = 60;
  }

  // Opens the screen on the register prompt of a player not yet in the league.
  void OpenUnregistered() {
    main.Initialize({static_cast<ui::BaseView*>(view)});
    ui.Frames(1);
    Answer("/profile", "{}");
    // The scores list a bot but not the player, which is what leaves him outside the league. 500
    // is the period under which RatingData keeps this answer, and 10 is the league named in the
    // rules' texts.
    Answer("/battler/scores", Reply(500, 10, {Score("bot1", 1, 120, "Grimbold")}));
  }
  // Gives the oldest request still waiting, or null when none is. Tests also use the null to show
  // that nothing was sent.
  net::TaskPtr Next() {
    for (const auto& task : controller.sent)
      if (!task->IsDone) return task;
    return nullptr;
  }
  // Answers the waiting request of that path, whichever was sent first.
  void Answer(const std::string& path, const std::string& reply) {
    // The loop does not stop at the first match, so with several requests of one path waiting the
    // latest is answered. With no match it falls back to the oldest waiting request, and the path
    // check below then names what was really sent.
    net::TaskPtr task;
    for (const auto& sent : controller.sent)
      if (!sent->IsDone && sent->ShortUrl == path) task = sent;
    if (!task) task = Next();
    // A failed ASSERT leaves this helper but not the test that called it, so later failures in the
    // same test may just follow from this one.
    ASSERT_TRUE(task) << path;
    EXPECT_EQ(task->ShortUrl, path);
    controller.Answer(task, reply);
    // The frames let the code waiting for the answer go on before the test looks at the screen.
    ui.Frames(2);
  }
  // A button of the rating panel by its node's name.
  generic::Ref<gui::ActionButton> RatingButton(const std::string& name) {
    // Walks the whole world, hidden nodes included, and keeps the first node of that name. The
    // walk hands out const nodes, hence the cast. When nothing is found the result is null, which
    // Press reports.
    platform::Node* found = nullptr;
    ui.host.GetWorld().ForEachNode(platform::Search::IncludeInactive, [&](const platform::Node& node) {
      if (!found && node.Name() == name) found = const_cast<platform::Node*>(&node);
    });
    EXPECT_NE(found, nullptr) << name;
    return found ? generic::Ref<gui::ActionButton>(found->GetComponent<gui::ActionButton>()) : nullptr;
  }
  BattlerPartiesPanel& Parties() { return *view->PartiesPanel(); }
  BattlerCardsPanel& Cards() { return *view->CardsPanel(); }
  BattlerAddCardPanel& AddCard() { return *view->AddCardPanel(); }
  void Press(const generic::Ref<gui::ActionButton>& button) {
    ASSERT_TRUE(button);
    // A disabled button fails here rather than being pressed, so each Press also checks that the
    // player could have done it.
    ASSERT_TRUE(button->Interactable());
    button->OwnerNode().GetComponent<platform::Button>()->Press();
    ui.Frames(1);
  }
  // The listed card of that id.
  const model::BattlerRowCardData* Listed(std::int32_t id) {
    for (const CardsRowData& row : Cards().Rows())
      for (const model::BattlerRowCardData& card : row.Cards)
        if (card.Data.Entry && card.Data.Entry->ID == id) return &card;
    return nullptr;
  }
  // Opens the card's details from the list and applies them, with the slider at `count` when given.
  void Take(std::int32_t id, std::optional<std::int64_t> count = std::nullopt) {
    const model::BattlerRowCardData* card = Listed(id);
    ASSERT_TRUE(card) << id;
    Cards().CardClicked.Dispatch(*card->Data.Info);
    ui.Frames(1);
    ASSERT_TRUE(AddCard().IsVisible());
    if (count) {
      auto* slider = AddCard().CountSlider();
      // Moves the value alone and passes the slider's own maximum, minimum and step back in, so
      // the range set by the panel stays as it was.
      slider->Set(*count, slider->Max(), slider->Min(), slider->FirstStep());
    }
    Press(AddCard()._applyButton);
    EXPECT_FALSE(AddCard().IsVisible());
  }
  // The index counts from zero while the editor's title counts from one, so EditParty(0) opens
  // "Party 1". The editor replaces the parties panel; the two are not shown together.
  void EditParty(std::int32_t index) {
    Parties().EditPartyClicked.Dispatch(index);
    ui.Frames(1);
    ASSERT_TRUE(Cards().IsShown());
    EXPECT_FALSE(Parties().IsShown());
  }
  // Does nothing without a shared window, so the tests also run where no picture can be drawn. The
  // suffix keeps the pictures of the two layouts apart.
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  // Declared before realms, which takes the clock in its constructor; members are built in the
  // order of declaration.
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests controller;
  features::testing::FakeRealms realms;
  testing::Realms realmsConfig;
  testing::Level level;
  testing::NoAvatars avatars;
  testing::ProfileRequests profiles;
  ui::testing::RecordingScreens screens;
  ui::testing::FakeSpinner spinner;
  testing::Me me;
  // The stored deck. The deck mediator edits a Deck of its own, and the tests compare the two to
  // tell an edit from a saved change.
  model::DecksProfile decks;
  // One notifier serves both the attack and the history mediator, so an event raised by either can
  // reach the other.
  framework::Notifier<model::IBattlerEvent> battlerEvents;
  features::testing::FakeOnline online;
  NetworkingBattlerRequests requests;
  BattlerUIMediator main;
  // Points into the instantiated canvas and owns nothing.
  BattlerUIView* view = nullptr;
};

// Goes the whole way of a new player. The steps build on each other: the defence stays one card
// short on purpose until the attack is done, so that the save button and the warning mark can be
// seen in both states.
TEST_P(BattlerDeckScreenTest, ANewPlayerFillsBothDecksSavesThemAndIsEntered) {
  ASSERT_NE(view, nullptr);
  OpenUnregistered();
  // Entering with empty decks opens the deck screen first, on the attack side, with nothing to save.
  Press(RatingButton("_registerButton"));
  ASSERT_TRUE(Parties().IsShown());
  EXPECT_FALSE(Parties()._partiesSaveButton->Interactable());
  EXPECT_TRUE(Parties()._partyAttackTabOn->ActiveSelf());

  // The defence: two heroes, each used once on the side; no units are offered there.
  Press(Parties()._partyDefenseTab);
  EditParty(0);
  EXPECT_EQ(Listed(4), nullptr) << "the defence takes no units";
  Take(1);
  Take(2);
  ASSERT_TRUE(Cards().Rows().size() >= 1);
  // A hero the party already holds stays in the list, greyed and marked with a "V", whereas one
  // held by another party of the side is left out altogether.
  EXPECT_TRUE(Listed(1)->Grayscale);
  EXPECT_EQ(Listed(1)->UseIcon, std::optional<std::string>("V"));
  EXPECT_EQ(Cards()._title->Text(), "Party 1");
  Capture("battler_deck_editor");
  Press(Cards()._applyButton);
  EXPECT_TRUE(Parties().IsShown());
  EditParty(1);
  EXPECT_EQ(Listed(1), nullptr) << "a hero of another party of the side";
  Take(3);
  Cards().SelectedCardClicked.Dispatch(0);  // a tap on a slot empties it...
  ui.Frames(1);
  EXPECT_EQ(Listed(3)->UseIcon, std::nullopt);
  Take(3);  // ...and the hero is back in the list
  Press(Cards()._applyButton);
  // One full party is not enough: the second holds card 3 alone, and saving needs all four places
  // of the defence filled.
  EXPECT_FALSE(Parties()._partiesSaveButton->Interactable()) << "the second party still has a free slot";
  EditParty(1);
  EXPECT_EQ(Listed(4), nullptr);
  // Back leaves the editor without applying; the party keeps the card taken before.
  Press(Cards()._backButton);
  ASSERT_TRUE(Parties().IsShown());

  // The attack: units in both parties, the second offered what the first left, and a hero in each.
  Press(Parties()._partyAttackTab);
  EditParty(0);
  // 25 of the 60 units go to the first party, which leaves 35 for the second.
  Take(4, 25);
  // Card 1 already stands in the defence. A hero may be used once on each side, so the attack can
  // take it again.
  Take(1);
  Press(Cards()._applyButton);
  EditParty(1);
  EXPECT_EQ(Listed(4)->Data.Count, 35);
  Take(4);
  Take(2);
  Press(Cards()._applyButton);
  // Defence party 1 still lacks a second card: its tab carries the warning mark.
  EXPECT_TRUE(Parties()._partyDefenceMarkerRoot->ActiveSelf());
  Press(Parties()._partyDefenseTab);
  EditParty(1);
  // Card 5 is the one hero not yet in the defence and fills its last place.
  Take(5);
  Press(Cards()._applyButton);
  ASSERT_TRUE(Parties()._partiesSaveButton->Interactable());
  Capture("battler_deck_screen");
  // The shield row shows only for a player in the league: before that the parties start right under the
  // tabs, with no empty band where the row would be; once it shows, the parties move down below it.
  auto bounds = [](const platform::Component* c) {
    return platform::RectTransform::Of(c->OwnerNode()).WorldBounds();
  };
  // The vertical space between two rectangles, whichever of them is higher, with y as the lower
  // edge. For spans 100 to 140 and 60 to 90 it is max(100 - 90, 60 - 140) = 10. Overlapping spans
  // give a negative number: 100 to 140 against 120 to 160 gives -20.
  auto gap = [](const platform::Rect& a, const platform::Rect& b) {
    return std::max(a.y - b.Top(), b.y - a.Top());
  };
  ASSERT_FALSE(Parties().Defense()->OwnerNode().ActiveInHierarchy());
  // The bounds are copied before the shield row is switched on, so they still hold the old layout
  // when compared with the new one.
  const platform::Rect tabs = bounds(Parties()._partyDefenseTab.Get());
  const platform::Rect list = bounds(Parties()._partyScroller.Get());
  EXPECT_LT(gap(tabs, list), 24) << "the parties start under the tabs";
  Parties().Defense()->Toggle(true);
  ui.Frames(2);
  const platform::Rect shield = bounds(Parties().Defense());
  const platform::Rect shorter = bounds(Parties()._partyScroller.Get());
  EXPECT_GT(shield.height, 40);
  EXPECT_GE(gap(shield, shorter), 0) << "the shield row and the parties do not overlap";
  EXPECT_GE(gap(shield, tabs), 0);
  // The list gives up about as much height as the shield row takes. The tolerance of 8 leaves room
  // for the spacing between them.
  EXPECT_NEAR(list.height - shorter.height, shield.height, 8);
  Parties().Defense()->Toggle(false);
  ui.Frames(2);
  EXPECT_FLOAT_EQ(bounds(Parties()._partyScroller.Get()).height, list.height);

  Press(Parties()._partiesSaveButton);
  net::TaskPtr save = Next();
  ASSERT_TRUE(save);
  EXPECT_EQ(save->ShortUrl, "/battler/deck");
  // Each side is a list of parties and each card a pair of loot id and count, not of card id.
  // Defence cards 1, 2, 3 and 5 therefore go out as 401 to 404, and the units as 25 and 35 of loot
  // 902. The order of parties and slots is kept.
  EXPECT_EQ(
      generic::WriteJson(save->Params),
      R"({"defence":[[[401,1],[402,1]],[[403,1],[404,1]]],"attack":[[[902,25],[401,1]],[[902,35],[402,1]]]})");
  EXPECT_EQ(loot.held[902], 0) << "the units stand in the parties";
  controller.Answer(save, "{}");
  ui.Frames(2);
  // Not yet in a league: the save enters it.
  Answer("battler/scores", "{}");
  ui.Frames(2);
  EXPECT_FALSE(Parties().IsShown());
  // Nobody still holds the spinner once the chain of requests is done. A holder left behind would
  // keep it turning.
  EXPECT_TRUE(spinner.owners.empty());
}

// Units leave the player's loot when the save is sent, not when it succeeds, so a failure has to
// move them back. The stored deck must stay as it was and the edited one must not be lost.
TEST_P(BattlerDeckScreenTest, AFailedSaveGivesTheUnitsBackAndKeepsTheStoredDeck) {
  model::BattlerDeck stored;
  // With this set the save below goes out as a PUT.
  stored.HasRemoteDecks = true;
  // A single party with one free place is stored. The profile's deck still counts two attack
  // parties at the end of the test.
  stored.AttackParties = {
      model::BattlerDeckParty{{model::BattlerCardData{.Id = 4, .Count = 10}, std::nullopt}}};
  decks.RestoreBattler(&stored);
  OpenUnregistered();
  Press(RatingButton("_decksButton"));
  EditParty(0);
  EXPECT_EQ(Listed(4)->Data.Count, 60) << "the party's own 10 are the player's to place again";
  Take(4, 25);
  Take(1);
  Press(Cards()._applyButton);
  // The handler is called directly because the second attack party and the defence are empty, and
  // the save button is not interactable with free places. Clearing the flag leaves the attack as
  // the one side edited.
  main.DeckMediator.DefenseDeckChanged = false;
  main.DeckMediator.OnSavePartiesClick();
  ui.Frames(1);
  net::TaskPtr save = Next();
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Method, net::HttpMethod::PUT);
  EXPECT_EQ(loot.held[902], 45) << "10 back from the stored party, 25 into the new one";
  controller.FailTask(save);
  ui.Frames(2);
  // The failure undoes both moves: 45 plus the 25 of the new party, less the 10 of the stored one,
  // is 60 again.
  EXPECT_EQ(loot.held[902], 60);
  ASSERT_EQ(decks.Battler().AttackParties.size(), 2u);
  EXPECT_EQ(decks.Battler().AttackParties[0].Cards[0]->Count, 10);
  EXPECT_TRUE(Parties().IsShown()) << "the edited deck stays on the screen";
  // The mediator's own deck still has the 25 units while the profile keeps 10, so the player can
  // try the save again without placing the cards anew.
  EXPECT_EQ(main.DeckMediator.Deck->AttackParties[0].Cards[0]->Count, 25);
  EXPECT_TRUE(spinner.owners.empty());
}

// The editor works on a copy of the party until apply is pressed. Here both cards are removed in
// two different ways before going back, so a change that leaked through would show in either slot.
TEST_P(BattlerDeckScreenTest, CancelLeavesTheSideAsItWasAndACopyDropsTheUnits) {
  model::BattlerDeck stored;
  stored.AttackParties = {
      model::BattlerDeckParty{
          {model::BattlerCardData{.Id = 4, .Count = 10}, model::BattlerCardData{.Id = 1}}},
      model::BattlerDeckParty{{model::BattlerCardData{.Id = 2}, model::BattlerCardData{.Id = 3}}}};
  decks.RestoreBattler(&stored);
  OpenUnregistered();
  Press(RatingButton("_decksButton"));
  EditParty(0);
  Cards().SelectedCardClicked.Dispatch(1);
  ui.Frames(1);
  Take(4, 0);  // a count of 0 takes the unit out
  Press(Cards()._backButton);
  ASSERT_TRUE(Parties().IsShown());
  // Bound after the editor is closed, so it shows the party as the deck mediator has it now.
  const auto& kept = main.DeckMediator.Deck->AttackParties[0].Cards;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0]->Id, 4);
  EXPECT_EQ(kept[1]->Id, 1);

  // Copying the attack onto the defence asks first, then leaves the units' places empty.
  Press(Parties()._partyCopyAttackToDefenseButton);
  BattlerUIMessage& message = *view->Message();
  ASSERT_TRUE(message.IsShown());
  // The signal stands in for the press on the popup's button, and the test then hides the popup
  // itself.
  message.OkClicked.Dispatch();
  message.Hide();
  ui.Frames(1);
  const auto& defence = main.DeckMediator.Deck->DefenseParties;
  // The place of the unit stays as an empty slot and the hero keeps slot 1; the cards do not move
  // up. That free place is why the defence is marked and cannot be saved.
  EXPECT_FALSE(defence[0].Cards[0].has_value());
  EXPECT_EQ(defence[0].Cards[1]->Id, 1);
  EXPECT_TRUE(Parties()._partyDefenceMarkerRoot->ActiveSelf());
  EXPECT_FALSE(Parties()._partiesSaveButton->Interactable());
}

// An entered player's screen with a full stored attack deck, on the attack screen against bot "b".
class BattlerAttackScreenTest : public BattlerDeckScreenTest {
 protected:
  // Leaves the screen with the lock request for the opponent sent but not answered, so that each
  // test can decide what the lock brings. By default the player has all ten attacks.
  void OpenOnOpponent(std::int32_t attacksLeft = 10,
                      generic::DateTime refillAt = generic::DateTime::MinValue()) {
    using model::BattlerCardData;
    model::BattlerDeck stored;
    stored.HasRemoteDecks = true;
    stored.AttacksLeft = attacksLeft;
    stored.RefillAt = refillAt;
    stored.AttackParties = {
        model::BattlerDeckParty{{BattlerCardData{.Id = 4, .Count = 10}, BattlerCardData{.Id = 1}}},
        model::BattlerDeckParty{{BattlerCardData{.Id = 2}, BattlerCardData{.Id = 3}}}};
    decks.RestoreBattler(&stored);
    // Replaces the 60 units of the base fixture; the 10 in the stored party are not part of these
    // 50.
    loot.held[902] = 50;
    // The league info and the player's own line in the scores make him an entered player, so the
    // screen offers attacks instead of registration.
    me.player.BattlerLeagueInfo = model::PlayerBattlerLeagueInfo{10, 2, 10};
    main.Initialize({static_cast<ui::BaseView*>(view)});
    ui.Frames(1);
    Answer("/profile", "{}");
    Answer("/battler/scores",
           Reply(500, 10, {Score("b", 1, 120, "<i>Brannoc</i>"), Score("me", 2, 10, "Me")}));
    // The click is accepted because "b" stands in the scores just answered; it also sends the lock
    // request.
    ASSERT_TRUE(main.AttackMediator.OnRatingAttackClick("b"));
    ui.Frames(1);
  }
  // Answers the lock with the opponent's parties as they stand, unmasked.
  void AnswerLock(const model::BattlerDeckParties& parties) {
    net::TaskPtr lock = Next();
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->ShortUrl, "/battler/deck_locks");
    controller.Answer(lock, R"({"deck_lock":{"deck":[]}})");
    ui.Frames(1);
    // The empty lock above tells of a shield; the parties are given here as the lock would bring them.
    view->Message()->Hide();
    main.AttackMediator.OpponentParties = parties;
    main.AttackMediator.Show(true);
    ui.Frames(1);
  }
  BattlerAttackPanel& Attack() { return *view->AttackPanel(); }
  // Looks at each counter's own state, not at whether its parents are shown.
  std::int32_t LitCounters() {
    std::int32_t lit = 0;
    for (const auto& counter : Attack()._attackCounters) lit += counter->ActiveSelf() ? 1 : 0;
    return lit;
  }
};

// Uses one opened screen for three things in turn: counting attacks, a failed save of shuffled
// parties, and an attack the server refuses. Each part starts from the state the one before it
// left.
TEST_P(BattlerAttackScreenTest, TheAttacksRefillAnHourEachUpToTenAndAShuffleIsSavedBeforeTheAttack) {
  // The refill time lies two hours back, so at one attack an hour two are added to the nine. That
  // makes 11, and the ten counters cap it.
  OpenOnOpponent(9, clock.now - generic::TimeSpan::FromSeconds(7200));
  AnswerLock({model::BattlerDeckParty{{model::BattlerCardData{.Id = 5}, model::BattlerCardData{.Id = 3}}},
              model::BattlerDeckParty{{model::BattlerCardData{.Id = 1}, std::nullopt}}});
  ASSERT_TRUE(Attack().IsShown());
  EXPECT_EQ(LitCounters(), 10) << "nine and two hours' worth are held to the ten";
  EXPECT_TRUE(Attack()._attackHint->OwnerNode().ActiveSelf());
  ASSERT_EQ(Attack().Items().size(), 2u);
  const auto& row = *Attack().Items()[0]->Data();
  ASSERT_EQ(row.OwnCards.size(), 2u);
  // The own cards keep the slots of the party: slot 0 is the unit and slot 1 the hero, card 1.
  EXPECT_EQ(row.OwnCards[1]->Order, 1) << "the own hero is the fastest of the pair";
  // Names come from players and may look like markup. Literal makes the tags show as plain
  // characters instead of setting the name in italics.
  EXPECT_EQ(Attack()._playerName->Text(), ui::UIHelper::Literal("<i>Brannoc</i>"));
  Capture("battler_attack_screen");

  // With the refill ahead, the stored count stands and the button follows it.
  model::BattlerDeck stored = decks.Battler();
  stored.AttacksLeft = 0;
  stored.RefillAt = clock.now + generic::TimeSpan::FromSeconds(100);
  decks.RestoreBattler(&stored);
  // Recounts at once instead of waiting for the screen's own update.
  main.AttackMediator.UpdateAttacks();
  EXPECT_EQ(LitCounters(), 0);
  EXPECT_FALSE(Attack()._attackButton->Interactable());
  stored.AttacksLeft = 3;
  decks.RestoreBattler(&stored);
  main.AttackMediator.UpdateAttacks();
  EXPECT_EQ(LitCounters(), 3);
  EXPECT_TRUE(Attack()._attackButton->Interactable());

  // A shuffle is saved first; when that save fails nothing is attacked and the shuffle stays to send.
  main.AttackMediator.ShufflePartyToTop(0);
  EXPECT_FALSE(main.AttackMediator.AttackPartyChanged) << "nothing above the first party";
  // With two parties, moving the first to the bottom swaps them.
  main.AttackMediator.ShufflePartyToBottom(0);
  EXPECT_TRUE(main.AttackMediator.AttackPartyChanged);
  Press(Attack()._attackButton);
  net::TaskPtr save = Next();
  ASSERT_TRUE(save);
  EXPECT_EQ(save->ShortUrl, "/battler/deck");
  // The party of cards 2 and 3 now comes first. The defence is not sent, since just the attack was
  // changed.
  EXPECT_EQ(generic::WriteJson(save->Params), R"({"attack":[[[402,1],[403,1]],[[902,10],[401,1]]]})");
  controller.FailTask(save);
  ui.Frames(2);
  EXPECT_EQ(Next(), nullptr) << "no attack after a failed save";
  EXPECT_TRUE(main.AttackMediator.AttackPartyChanged);
  EXPECT_EQ(loot.held[902], 50) << "the units are back where the server has them";
  // Card 4 is still first in the stored deck, so the failed save did not leave the new order
  // behind.
  EXPECT_EQ(decks.Battler().AttackParties[0].Cards[0]->Id, 4);
  EXPECT_TRUE(spinner.owners.empty());

  // Refused by the server: the shield popup, and the screen closes.
  Press(Attack()._attackButton);
  controller.Answer(Next(), "{}");
  ui.Frames(1);
  net::TaskPtr attack = Next();
  ASSERT_TRUE(attack);
  EXPECT_EQ(attack->ShortUrl, "/battler/attacks");
  net::NetworkingException outOfReach = attack->MakeException("refused");
  // 409 is HTTP's Conflict. The status must be set before the task fails, because the waiting code
  // gets the exception as it is then.
  outOfReach.StatusCode = 409;
  attack->Fail(outOfReach);
  ui.Frames(3);
  EXPECT_TRUE(view->Message()->IsShown());
  EXPECT_FALSE(Attack().IsShown());
  net::TaskPtr refresh = Next();
  ASSERT_TRUE(refresh) << "the rating reloads at once";
  EXPECT_EQ(refresh->ShortUrl, "/battler/scores");
}

// The lock itself succeeds here but brings a shield instead of parties, so the attack screen must
// stay closed.
TEST_P(BattlerAttackScreenTest, AShieldedOpponentShowsTheShieldAndOpensNothing) {
  OpenOnOpponent();
  net::TaskPtr lock = Next();
  ASSERT_TRUE(lock);
  controller.Answer(
      lock,
      R"({"deck_lock":{"deck":[],"defender":{"battler_deck":{"shield_until":"2026-04-01T13:00:00Z"}}}})");
  ui.Frames(2);
  EXPECT_FALSE(Attack().IsShown());
  EXPECT_TRUE(view->Message()->IsShown());
  EXPECT_FALSE(main.AttackMediator.OnRatingAttackClick("nobody")) << "only an opponent of the own league";
}

// The derived fixture is a test suite of its own and needs its own instantiation; the tests of the
// base fixture are not run again for it.
INSTANTIATE_TEST_SUITE_P(Orientations, BattlerAttackScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

TEST_P(BattlerDeckScreenTest, TheRulesCountDownTheShownWeekAndAPastWeekShowsNoTime) {
  OpenUnregistered();
  Press(RatingButton("_rulesButton"));
  BattlerRatingRulesPanel& rules = *view->RulesPanel();
  ASSERT_TRUE(rules.IsShown());
  // The fake texts give a key without a text back in square brackets, so these checks read the
  // keys, built from league 10 of the answered scores.
  EXPECT_EQ(rules._rulesTitleText->Text(), "[BB_LEAGUE_10_SHORT] - [BATTLER_TITLE_RULES]");
  EXPECT_EQ(rules.Rules(), "[BB_LEAGUE_10_D]");
  // Wednesday noon of a week that ends at Sunday's last tick: four days and eleven whole hours.
  EXPECT_TRUE(rules._rulesTimeRoot->ActiveSelf());
  // The time is 388799 seconds, one less than four and a half days, because the week ends just
  // before midnight. That missing second turns twelve hours into eleven. The expected text is put
  // together by the same formatter, so it follows the shared texts.
  EXPECT_EQ(rules._rulesTimeText->Text(),
            ui::UIHelper::FormatTimer(4 * 86400 + 12 * 3600 - 1, 2, [](std::string_view key) {
              return localization::Localization::Shared().Get(key);
            }));
  Capture("battler_rules");
  Press(rules._backButton);
  EXPECT_FALSE(rules.IsShown());

  // The shown week is copied to the period before it, so the two differ in nothing but the period
  // and the missing time can come from that alone.
  main.RatingMediator.RatingData[499] = main.RatingMediator.RatingData[500];
  main.RatingMediator.SelectedPeriod = 499;
  main.RulesMediator.OnShowRulesClick();
  EXPECT_FALSE(rules._rulesTimeRoot->ActiveSelf()) << "last week is over";
}

// Two battles of the player: a win over Grimbold an hour ago and, two days ago, a defeat by a rival
// whose name would be markup, not avenged since.
constexpr const char* kHistory =
    R"({"attacks":[
      {"id":"b7f3a9","attacker":{"id":"me","user_info_ex":{"name":"Me"}},
       "defender":{"id":"bot1","user_info_ex":{"name":"Grimbold","location":"DE"}},
       "winner":"attacker","created_at":"2026-04-01T11:00:00Z",
       "scores":{"attacker":{"old":100,"new":112},"defender":{"old":140,"new":128}}},
      {"id":"c2","attacker":{"id":"bot2","user_info_ex":{"name":"<b>Vex</b> of the Long Hollow Barrows"}},
       "defender":{"id":"me","user_info_ex":{"name":"Me"}},
       "winner":"attacker","created_at":"2026-03-30T09:00:00Z",
       "scores":{"attacker":{"old":90,"new":102},"defender":{"old":100,"new":100}}}]})";

// Follows the history from opening through one poll to a revenge. The two battles differ in who
// attacked, so the rows show the result, the score and the revenge button from both sides.
TEST_P(BattlerDeckScreenTest, TheHistoryShowsTheBattlesWithTheirRevengeAndPollsForNewerOnes) {
  BattlerHistoryController histories;
  histories.RequestController = &controller;
  histories.Requests = &requests;
  histories.DateTimeProvider = &clock;
  // These are set after the fixture has called OnInjected but before Initialize opens the screen.
  BattlerHistoryMediator& history = main.HistoryMediator;
  history.BattlerNotifier = &battlerEvents;
  history.RoutineExecutor = &ui.routines;
  history.BattlerHistoryController = &histories;
  history.DateTimeProvider = &clock;
  history.RequestController = &controller;
  history.RealmsConfig = &realmsConfig;
  history.UserProfile = &me;
  history.Spinner = &spinner;
  history.ProfileHelper = &avatars;
  main.Initialize({static_cast<ui::BaseView*>(view)});
  ui.Frames(1);
  Answer("/profile", "{}");
  Answer("/battler/scores", Reply(500, 10, {Score("me", 1, 120, "Me"), Score("bot2", 2, 102, "Vex")}));
  BattlerHistoryPanel& panel = *view->HistoryPanel();
  EXPECT_FALSE(panel.IsShown());
  view->RatingPanel()->LogClick.Dispatch();
  ui.Frames(1);
  Answer("users/me/battler/attacks", kHistory);
  ASSERT_TRUE(panel.IsShown());
  // Newest first: the freshness row of the last hour, the win, the date row, the defeat, the spinner.
  const auto& rows = panel.List()->Indexes();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0]->GetPrefabType(), ui::PrefabFreshnessIndex);
  EXPECT_EQ(rows[1]->GetPrefabType(), BattlerBattleLogData::AttackType);
  EXPECT_EQ(rows[2]->GetPrefabType(), ui::PrefabDateIndex);
  EXPECT_EQ(rows[3]->GetPrefabType(), BattlerBattleLogData::DefenceType);
  EXPECT_EQ(rows[4]->GetPrefabType(), ui::PrefabSpinnerIndex);
  ui.Frames(2);
  std::vector<BattlerBattlesLogItem*> cells;
  // Visits just the cells now on screen. Date, freshness and spinner rows are cells too, and the
  // cast leaves them out.
  panel.List()->Scroller()->ForEachActiveCell([&](platform::RecyclingCell& cell) {
    if (auto* item = dynamic_cast<BattlerBattlesLogItem*>(&cell)) cells.push_back(item);
  });
  ASSERT_EQ(cells.size(), 2u);
  // The order in which the scroller visits its cells is not relied on. Sorted upwards the older
  // battle comes first, so the defeat is cells[0] and the win cells[1].
  std::ranges::sort(cells, {}, [](auto* c) { return c->Data()->GetSortOrder(); });
  BattlerBattlesLogItem& defeat = *cells[0];
  BattlerBattlesLogItem& win = *cells[1];
  EXPECT_EQ(win._name->Text(), "Grimbold");
  // The player attacked, so his change is 112 - 100 = 12, shown with a plus sign; the rival's
  // score is the defender's new one, 128.
  EXPECT_EQ(win._scoreDif->Text(), "+12");
  EXPECT_EQ(win._ownScore->Text(), "112");
  EXPECT_EQ(win._rivalScore->Text(), "128");
  EXPECT_EQ(win._result->Text(), "Victory");
  // Ids are cut to four characters, "b7f3a9" to "b7f3"; a shorter one such as "c2" is shown whole.
  EXPECT_EQ(win._battleId->Text(), "Id: b7f3");
  EXPECT_FALSE(win._revengeButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(win._rewardButton->OwnerNode().ActiveSelf()) << "no chest was won";
  EXPECT_EQ(defeat._name->Text(), ui::UIHelper::Literal("<b>Vex</b> of the Long Hollow Barrows"));
  // The defender's score went from 100 to 100, and a change of zero has no sign.
  EXPECT_EQ(defeat._scoreDif->Text(), "0") << "no change on a defeat";
  // The winner is named by role. "attacker" is a victory in the first battle and a defeat here,
  // where the player defended.
  EXPECT_EQ(defeat._result->Text(), "Defeat");
  EXPECT_EQ(defeat._battleId->Text(), "Id: c2");
  EXPECT_TRUE(defeat._revengeButton->OwnerNode().ActiveSelf());
  Capture("battler_history");

  // Five seconds on, the newer battles after the newest are asked for; none came, so the rows stay.
  ui.host.Advance(BattlerHistoryMediator::PollSeconds + 0.1);
  ui.Frames(2);
  Answer("users/me/battler/attacks", R"({"attacks":[]})");
  // The poll refers to the newest battle by its full id, not by the short one shown in the row.
  EXPECT_EQ(generic::WriteJson(controller.sent.back()->Params), R"({"count":25,"ref_attack_id":"b7f3a9"})");
  EXPECT_EQ(panel.List()->Indexes().size(), 5u);

  // Revenge closes the history and locks the rival who attacked.
  defeat._revengeButton->Press();
  ui.Frames(1);
  EXPECT_FALSE(panel.IsShown());
  net::TaskPtr lock = Next();
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->ShortUrl, "/battler/deck_locks");
  // The rival is the attacker of the lost battle, bot2, not the defender the battle was recorded
  // for.
  EXPECT_NE(generic::WriteJson(lock->Params).find("bot2"), std::string::npos);
}

// The same lost battle as before, now seen by its winner. Names, score and result follow the owner
// of the history, while the revenge button depends on who is looking.
TEST_P(BattlerDeckScreenTest, AnotherPlayersHistoryOffersNoRevengeAndItsBackButtonClosesTheScreen) {
  BattlerHistoryController histories;
  histories.RequestController = &controller;
  histories.Requests = &requests;
  histories.DateTimeProvider = &clock;
  BattlerHistoryMediator& history = main.HistoryMediator;
  history.BattlerNotifier = &battlerEvents;
  history.RoutineExecutor = &ui.routines;
  history.BattlerHistoryController = &histories;
  history.DateTimeProvider = &clock;
  history.RequestController = &controller;
  history.RealmsConfig = &realmsConfig;
  history.UserProfile = &me;
  history.Spinner = &spinner;
  history.ProfileHelper = &avatars;
  model::Player other;
  other.ID = "bot2";
  // The viewed user and the log flag are set before Initialize, which already asks for that user's
  // battles.
  main.SetViewingUser(other);
  main.SetShowBattlesLog(true);
  main.Initialize({static_cast<ui::BaseView*>(view)});
  ui.Frames(1);
  // The screen opened for the battle log shows the history at once.
  Answer("users/bot2/battler/attacks",
         R"({"attacks":[{"id":"c2","attacker":{"id":"bot2","user_info_ex":{"name":"Vex"}},
             "defender":{"id":"me","user_info_ex":{"name":"Me"}},"winner":"attacker",
             "created_at":"2026-03-30T09:00:00Z","scores":{"attacker":{"old":90,"new":102},
             "defender":{"old":100,"new":100}}}]})");
  BattlerHistoryPanel& panel = *view->HistoryPanel();
  ASSERT_TRUE(panel.IsShown());
  ui.Frames(2);
  BattlerBattlesLogItem* row = nullptr;
  panel.List()->Scroller()->ForEachActiveCell([&](platform::RecyclingCell& cell) {
    if (auto* item = dynamic_cast<BattlerBattlesLogItem*>(&cell)) row = item;
  });
  ASSERT_NE(row, nullptr);
  // The row names the other side of the battle, which for bot2 is the viewing player.
  EXPECT_EQ(row->_name->Text(), "Me");
  EXPECT_EQ(row->_scoreDif->Text(), "+12") << "seen from the history's owner, who won";
  EXPECT_FALSE(row->_revengeButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(row->_rewardButton->OwnerNode().ActiveSelf());
  // Forgets the screens opened so far, so that the last check sees just what closing the history
  // opens.
  screens.opened.clear();
  panel.CloseClicked.Dispatch();
  EXPECT_FALSE(panel.IsShown());
  // The screen was opened for the log alone, so closing the log leaves for the main game view
  // rather than showing the rating.
  EXPECT_EQ(screens.opened, std::vector<model::ViewType>{model::ViewType::GameHUDView});
}

// Shows the details panel directly with a card made by hand. The main mediator is never
// initialized and no request is involved, so this checks the panel and its two popups alone.
TEST_P(BattlerDeckScreenTest, TheDetailsOpenTheCardsAllianceAndTalentsAndHidingClosesBoth) {
  ASSERT_NE(view, nullptr);
  ui.Frames(1);
  auto talent = std::make_shared<config::TalentsTalentEntry>();
  talent->Id = 5;
  talent->NameId = "TALENT_MIGHT";
  talent->IconId = "talent_might";
  talent->Bonuses = {{battle_engine::StatType::ATK, 12}};
  auto node = std::make_shared<config::TalentsNodeEntry>();
  node->Id = 31;
  node->TalentId = 5;
  node->Valor = 40;
  // The node knows its talent by id 5; Resolve hands it the entry itself, which the popup needs
  // for the name and the stats.
  node->Resolve(talent);
  auto talents = std::make_shared<model::BattlerHeroTalentsInfo>();
  talents->nodes = {node};
  model::BattlerHeroUIInfo card;
  card.Id = 1;
  card.Type = battle_engine::CardType::Tower;
  card.Data.Valor = 50;
  // The card is in group 7 alone, so asking for group 3 below has nothing to open.
  card.Bonuses = {{.Group = 7, .Icon = "", .Descr = "Undead", .Title = "UNDEAD", .Entries = {}}};
  card.Talents = talents;
  BattlerAddCardPanel& panel = AddCard();
  ui::BattleBonusGroupMenu* menu = panel._bonusMenu.Get();
  heroes::UpdateTalentPopupWidget* popup = panel._talentPopup.Get();
  ASSERT_TRUE(menu && popup);
  // A range of 0 to 1 with a step of 1 leaves just one choice, to have the tower or not.
  panel.Show(card, "Tower", {.count = 1, .minLimit = 0, .maxLimit = 1, .interactable = true, .firstStep = 1},
             true);
  ui.Frames(1);
  // A tower is added or removed whole: no slider, and the apply button adds it.
  EXPECT_EQ(panel.ApplyKey(), BattlerAddCardPanel::AddKey);

  // A group the card is not in opens nothing; its own group opens the menu, which its back hides.
  panel.ShowBonusGroupInfo(3);
  EXPECT_FALSE(menu->IsShown());
  panel.ShowBonusGroupInfo(7);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_EQ(menu->GroupId(), 7);
  ui.Frames(30);
  Capture("battler_details_alliance");
  menu->OnBack.Dispatch();
  EXPECT_FALSE(menu->IsShown());

  // A place past the learned talents opens nothing; the first opens its node.
  panel.ShowTalentInfo(1);
  panel.ShowTalentInfo(-1);
  EXPECT_FALSE(popup->IsShown());
  panel.ShowTalentInfo(0);
  ui.Frames(1);
  EXPECT_TRUE(popup->IsShown());
  // The talent is drawn as large as the details it stands over, which the wide screen draws larger.
  {
    // The scale a node is really drawn at, with that of all its parents: a rectangle 100 wide that
    // covers 125 in the world gives 1.25. A node without a rectangle or without width gives 0,
    // which avoids a division by zero.
    const auto drawnScale = [](const platform::Node& node) {
      const platform::RectTransform* rect = platform::RectTransform::Find(node);
      return rect != nullptr && rect->Size().x > 0 ? rect->WorldBounds().width / rect->Size().x : 0.0F;
    };
    ASSERT_TRUE(panel._talentDialog.Get() && panel._layoutElement.Get() &&
                panel._layoutElement->OwnerNode().Parent());
    const float details = drawnScale(*panel._layoutElement->OwnerNode().Parent());
    EXPECT_NEAR(drawnScale(*panel._talentDialog), details, 0.01F * details)
        << "the talent's dialog is drawn at the details' scale";
    // Only the wide layout enlarges the details, so the comparison with the panel's parent is left
    // out in portrait.
    if (GetParam()) EXPECT_GT(details, 1.01F * drawnScale(*panel.OwnerNode().Parent()));
  }
  // The popup keeps the node's id, 31, and not the talent's, 5.
  EXPECT_EQ(popup->NodeId(), 31);
  ASSERT_TRUE(popup->_upgradeButton);
  // The details just show what the hero has learned, so there is no upgrade to offer.
  EXPECT_FALSE(popup->_upgradeButton->OwnerNode().ActiveSelf());
  // The talent's one stat is shown, though the popup has only the grid for many.
  ASSERT_TRUE(popup->_stats);
  const auto& stats = popup->_stats->_stats;
  const auto atk = std::ranges::find(stats, battle_engine::StatType::ATK, &heroes::HeroStatsBlock::Stat::id);
  ASSERT_TRUE(atk != stats.end() && atk->value);
  // The whole chain of parents must be active. A stat switched on inside a hidden grid would pass
  // a check of its own state and still not be seen.
  EXPECT_TRUE(atk->value->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(atk->value->Text(), "+12%");
  ui.Frames(30);
  Capture("battler_details_talent");

  // The talent popup is still open, so hiding the details now has both popups to close. Without
  // this line the menu would be hidden already and the check on it would prove nothing.
  panel.ShowBonusGroupInfo(7);
  panel.HideAddHero();
  ui.Frames(30);
  EXPECT_FALSE(menu->IsShown());
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(panel.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Orientations, BattlerDeckScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::battler
