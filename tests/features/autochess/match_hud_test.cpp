/*
 * Tests the HUD's own components, from the root and its bars to the shop cards, player rows and
 * popups, by wiring their fields to plain nodes and reading back texts, colours and active flags.
 * The Hud fixture supplies a root with a top and a bottom bar, and each test attaches the further
 * parts it needs. Calls on the root are passed on to the panels, so several tests act on ChessUI
 * and check a bar or a card. Timed effects go through Hud::Run, which steps a manual clock and
 * returns the simulated seconds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_popup_manager.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_user.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"

namespace orvik::features::autochess {
namespace {

// The match HUD's root and bars on plain nodes, with a clock that the tests step frame by frame.
struct Hud {
  // Declared first and so destroyed last, after the host and its nodes.
  generic::ManualRoutineClock clock;
  platform::HeadlessHost host;
  platform::Node* root = nullptr;
  ChessUI* ui = nullptr;
  ChessUITopPanel* top = nullptr;
  ChessBottomButtons* bottom = nullptr;

  Hud() {
    // The clock is installed globally before any component is created, and the destructor takes it
    // out again so that the next test does not find a dangling pointer.
    generic::SetRoutineClock(&clock);
    root = &host.GetWorld().CreateScene("Hud").CreateRoot("Hud");
    ui = &root->AddComponent<ChessUI>();
    top = &root->AddChild("Top").AddComponent<ChessUITopPanel>();
    bottom = &root->AddChild("Bottom").AddComponent<ChessBottomButtons>();
    ui->_topPanel = top;
    ui->_bottomButtonsPanel = bottom;
  }
  ~Hud() { generic::SetRoutineClock(nullptr); }

  // Every call makes a new child, even when the name repeats, which is how the tests build several
  // cards or rows with the same name.
  template <class T>
  T& Add(const char* name) {
    return root->AddChild(name).AddComponent<T>();
  }
  generic::Ref<platform::Node> Node(const char* name) {
    return generic::Ref<platform::Node>(&root->AddChild(name));
  }

  // Runs a routine at 60 frames a second; the seconds it took.
  double Run(generic::Steps body, const std::function<void(double)>& each = {}) {
    auto routine = generic::Routine::Run(std::move(body));
    double seconds = 0;
    while (!routine->IsFinished() && seconds < 10) {
      clock.Advance(1.0 / 60);
      seconds += 1.0 / 60;
      if (each) each(seconds);
      routine->MoveNext();
    }
    return seconds;
  }
};

TEST(MatchHudTest, TheVersusBannerStaysTwoSecondsAndATapShortensItToNoLessThanOne) {
  Hud hud;
  hud.ui->_versusRoot = hud.Node("Versus");
  EXPECT_NEAR(hud.Run(hud.ui->VersusRoutine(3, "A", "B")), 2.0, 0.05);
  EXPECT_FALSE(hud.ui->_versusRoot->ActiveSelf());
  const double early = hud.Run(hud.ui->VersusRoutine(3, "A", "B"), [&](double t) {
    // The window spans more than one frame, at about 0.317 and 0.333 seconds, so the click
    // repeats; the banner still stays until the full second has passed.
    if (t > 0.3 && t < 0.35) hud.ui->OnVersusClick();
  });
  EXPECT_NEAR(early, 1.0, 0.05);
  const double late = hud.Run(hud.ui->VersusRoutine(3, "A", "B"), [&](double t) {
    // About one frame falls in this window, at 1.517 seconds. The minimum of one second is already
    // over by then, so the banner closes at once.
    if (t > 1.5 && t < 1.52) hud.ui->OnVersusClick();
  });
  EXPECT_NEAR(late, 1.5, 0.05);
}

TEST(MatchHudTest, TheFieldCountTurnsRedOnlyAboveTheLimit) {
  Hud hud;
  hud.ui->_points = &hud.Add<platform::Label>("Points");
  hud.ui->_limit = &hud.Add<platform::Label>("Limit");
  // Neither white nor red, so the check shows that the count copies its normal colour from the
  // limit's label and does not use a fixed one.
  const platform::Color limitColour{0.9F, 0.8F, 0.4F, 1};
  hud.ui->_limit->SetColor(limitColour);
  hud.ui->SetLimit(5);
  // Exactly at the limit still counts as within it: 5 of 5 keeps the normal colour, 6 of 5 turns
  // red.
  hud.ui->SetPointsCount(5, 5);
  EXPECT_EQ(hud.ui->_points->Text(), "5");
  EXPECT_EQ(hud.ui->_points->GetColor(), limitColour);
  hud.ui->SetPointsCount(6, 5);
  EXPECT_EQ(hud.ui->_points->GetColor(), (platform::Color{1, 0, 0, 1}));
  EXPECT_EQ(hud.ui->_limit->Text(), "5");
}

TEST(MatchHudTest, TheSpinnerHidesAtOnceWithoutAFadeAndStaysWithoutAGroupToFade) {
  Hud hud;
  hud.ui->_spinner = hud.Node("Spinner");
  // A duration of 0 skips the fade, so hiding works even though the node has no CanvasGroup yet.
  hud.Run(hud.ui->ToggleSpinnerRoutine(false, 0));
  EXPECT_FALSE(hud.ui->_spinner->ActiveSelf());
  // With a duration but no group the call leaves the node as it was, so the spinner stays hidden
  // although showing it was asked for.
  hud.Run(hud.ui->ToggleSpinnerRoutine(true, 0.5F));
  EXPECT_FALSE(hud.ui->_spinner->ActiveSelf()) << "nothing to fade";
  auto& group = hud.ui->_spinner->AddComponent<platform::CanvasGroup>();
  std::vector<float> alphas;
  const double took =
      hud.Run(hud.ui->ToggleSpinnerRoutine(true, 0.5F), [&](double) { alphas.push_back(group.Alpha()); });
  EXPECT_NEAR(took, 0.5, 0.05);
  EXPECT_TRUE(hud.ui->_spinner->ActiveSelf());
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  // The samples are taken once a frame just before the step. Their being in order shows that the
  // alpha only rises, with no flash to full and back at the start.
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  hud.Run(hud.ui->ToggleSpinnerRoutine(false, 0.5F));
  // The node is turned off as well as made transparent, so an invisible spinner does not stay
  // active.
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(hud.ui->_spinner->ActiveSelf());
}

TEST(MatchHudTest, ColoursComeFromTheTablesWithWhiteForMissingKeysAndGreyWithoutAnIcon) {
  Hud hud;
  // No colour table is attached at this point, so the lookup has to manage without one and falls
  // back to white.
  EXPECT_EQ(hud.ui->GetTierColor(3), platform::colors::White);
  // A missing icon and an unknown icon are different cases: nullopt gives grey, while a name that
  // is not found gives white.
  EXPECT_EQ(hud.ui->GetAllianceColor(std::nullopt), (platform::Color{0.5F, 0.5F, 0.5F, 1}));
  EXPECT_EQ(hud.ui->GetAllianceColor("ally_wolf"), platform::colors::White);
  hud.ui->_connection = &hud.Add<platform::CanvasImage>("Connection");
  hud.ui->_connectionColors = {platform::Color{0, 1, 0, 1}};
  hud.ui->SetConnection(0);
  // The table has a single entry, so index 4 is out of range; the call is ignored and the green
  // from index 0 stays.
  hud.ui->SetConnection(4);
  EXPECT_EQ(hud.ui->_connection->GetColor(), (platform::Color{0, 1, 0, 1}));
}

TEST(MatchHudTest, OpeningThePlayersListLightsItsGlowAndEveryShowResetsTheOverlay) {
  Hud hud;
  hud.ui->_userList = hud.Node("Users");
  hud.ui->_versusRoot = hud.Node("Versus");
  hud.ui->_testRoot = hud.Node("Test");
  hud.bottom->_usersGlowRoot = hud.Node("UsersGlow");
  hud.bottom->_inventoryGlowRoot = hud.Node("InventoryGlow");
  hud.bottom->_sellEnabledRoot = hud.Node("SellOn");
  hud.bottom->_sellDisabledRoot = hud.Node("SellOff");
  hud.bottom->_sellHoverRoot = hud.Node("SellHover");
  // Opening the list also settles the bottom bar: the glow for players goes on and the one for the
  // inventory is off.
  hud.ui->ShowUsers();
  EXPECT_TRUE(hud.ui->UsersVisible());
  EXPECT_TRUE(hud.bottom->_usersGlowRoot->ActiveSelf());
  EXPECT_FALSE(hud.bottom->_inventoryGlowRoot->ActiveSelf());
  // Initialize runs on every show of the HUD, so it must undo what the last match left open and
  // give the same result when it is repeated.
  hud.ui->Initialize();
  hud.ui->Initialize();
  EXPECT_FALSE(hud.ui->UsersVisible());
  EXPECT_FALSE(hud.bottom->_usersGlowRoot->ActiveSelf());
  EXPECT_FALSE(hud.ui->_versusRoot->ActiveSelf());
  EXPECT_FALSE(hud.ui->_testRoot->ActiveSelf());
  EXPECT_FALSE(hud.bottom->_sellEnabledRoot->ActiveSelf());
  // After a reset the sell area is in its disabled look, with both the enabled and the hover look
  // turned off.
  EXPECT_TRUE(hud.bottom->_sellDisabledRoot->ActiveSelf());
  EXPECT_FALSE(hud.bottom->_sellHoverRoot->ActiveSelf());
}

TEST(MatchHudTest, TheShopButtonGlowsWhileTheShopIsOpen) {
  Hud hud;
  auto& shop = hud.Add<ChessShopPanel>("Shop");
  shop._shopRoot = hud.Node("ShopRoot");
  hud.ui->_shop = &shop;
  hud.bottom->_shopGlowRoot = hud.Node("ShopGlow");
  // One call on the root has to reach two parts: the shop panel, which opens, and the bottom bar,
  // whose glow must follow it both ways.
  hud.ui->ToggleShop(true);
  EXPECT_TRUE(hud.ui->ShopActive());
  EXPECT_TRUE(hud.bottom->_shopGlowRoot->ActiveSelf());
  hud.ui->ToggleShop(false);
  EXPECT_FALSE(hud.ui->ShopActive());
  EXPECT_FALSE(hud.bottom->_shopGlowRoot->ActiveSelf());
}

TEST(MatchHudTest, ShopSlotsShowTheirOffersGreyedWhenTooDearAndHideWithoutOne) {
  Hud hud;
  auto& shop = hud.Add<ChessShopPanel>("Shop");
  shop._shopRoot = hud.Node("ShopRoot");
  shop._shopLockRoot = hud.Node("Lock");
  shop._shopExpPrice = &hud.Add<platform::Label>("ExpPrice");
  std::vector<ChessShopCard*> cards;
  // Three cards are built for two offers, so the last one shows what happens to a slot with
  // nothing to sell.
  for (int i = 0; i < 3; ++i) {
    auto& card = hud.Add<ChessShopCard>("ChessShopCard");
    card._root = generic::Ref<platform::Node>(&card.OwnerNode().AddChild("Root"));
    card._coins = &card._root->AddChild("Coins").AddComponent<platform::Label>();
    card._title = &card._root->AddChild("Title").AddComponent<platform::Label>();
    card._hasHeroStackRoot = generic::Ref<platform::Node>(&card._root->AddChild("Has"));
    card._canStackHeroRoot = generic::Ref<platform::Node>(&card._root->AddChild("Can"));
    card._lockRoot = generic::Ref<platform::Node>(&card._root->AddChild("Lock"));
    card._hintRoot = generic::Ref<platform::Node>(&card._root->AddChild("Hint"));
    card._allianceRoot = generic::Ref<platform::Node>(&card._root->AddChild("Alliance"));
    card._allianceIcon = &card._allianceRoot->AddChild("Icon").AddComponent<platform::CanvasImage>();
    // The position in this list is the slot number that a click reports later.
    shop._cards.emplace_back(&card);
    cards.push_back(&card);
  }
  std::vector<std::int32_t> clicked;
  // Set on the panel and not on the cards: a card passes its click up to the panel, which adds the
  // slot.
  shop.ShopCardClicked = [&clicked](std::int32_t slot) { clicked.push_back(slot); };
  shop.Initialize(platform::Color{0.4F, 0.4F, 0.4F, 1}, platform::colors::White);
  std::vector<ChessShopData> offers(2);
  offers[0].Card = ChessCardData{.Title = "Morwen", .Price = 3, .TextColor = platform::Color{1, 0.5F, 0, 1}};
  // Only this offer is marked as available. The other keeps the default, and its price is drawn in
  // grey.
  offers[0].Available = true;
  offers[0].WillStack = {true, false};
  offers[0].Alliance = ChessAllianceProgress{.Id = 2, .Icon = "ally_wolf", .Limit = {2, 4}};
  offers[1].Card = ChessCardData{.Title = "Thrain", .Price = 5};
  offers[1].AlwaysShowHint = true;
  // The flag locks the shop as a whole and shows the lock on the cards too; the 4 is written out
  // as the price of experience.
  shop.SetShopData(offers, true, 4, 2);
  EXPECT_EQ(cards[0]->_coins->Text(), "3");
  EXPECT_EQ(cards[0]->_coins->GetColor(), platform::colors::White);
  // The title takes the text colour of its own card data, not one of the two colours given to
  // Initialize.
  EXPECT_EQ(cards[0]->_title->GetColor(), (platform::Color{1, 0.5F, 0, 1}));
  // The two stack marks are separate: the pair {true, false} lights the first and leaves the
  // second off.
  EXPECT_TRUE(cards[0]->_hasHeroStackRoot->ActiveSelf());
  EXPECT_FALSE(cards[0]->_canStackHeroRoot->ActiveSelf());
  EXPECT_TRUE(cards[0]->_lockRoot->ActiveSelf());
  EXPECT_FALSE(cards[0]->_hintRoot->ActiveSelf());
  EXPECT_EQ(cards[1]->_coins->GetColor(), (platform::Color{0.5F, 0.5F, 0.5F, 1})) << "too dear";
  EXPECT_TRUE(cards[1]->_hintRoot->ActiveSelf()) << "always shows its hint";
  EXPECT_EQ(cards[0]->_allianceIcon->SpriteName(), "ally_wolf") << "the alliance by its picture";
  EXPECT_FALSE(cards[1]->_allianceRoot->ActiveSelf()) << "no alliance";
  EXPECT_FALSE(cards[2]->_root->ActiveSelf()) << "no offer";
  EXPECT_TRUE(shop._shopLockRoot->ActiveSelf());
  EXPECT_EQ(shop._shopExpPrice->Text(), "4");
  // Clicked in reverse order, so the expected {1, 0} cannot come from simply counting the clicks.
  cards[1]->OnClick();
  cards[0]->OnClick();
  EXPECT_EQ(clicked, (std::vector<std::int32_t>{1, 0}));
  // The hover hint stays while the pointer moves onto the slot's button.
  platform::Node& button = cards[0]->_root->AddChild("Button");
  cards[0]->OnPointerEnter();
  // The argument is the node the pointer moves onto. A node inside the card does not count as
  // leaving it; otherwise the hint would flicker while the pointer crosses the button.
  cards[0]->OnPointerExit(&button);
  EXPECT_TRUE(cards[0]->_hintRoot->ActiveSelf());
  // With no node to move onto, the pointer has really left the card and the hint goes off.
  cards[0]->OnPointerExit(nullptr);
  EXPECT_FALSE(cards[0]->_hintRoot->ActiveSelf());
}

TEST(MatchHudTest, PlayersRowsShowTheirEntriesInOrderWithCardsPlaceholdersAndRatingChanges) {
  Hud hud;
  hud.ui->_testRoot = hud.Node("Test");
  // The developer line is off, which is why the button on each row is expected to be hidden below.
  hud.ui->_testRoot->SetActive(false);
  std::vector<ChessUser*> rows;
  for (int i = 0; i < 3; ++i) {
    auto& row = hud.Add<ChessUser>("Row");
    platform::Node& node = row.OwnerNode();
    row._userTitle = &node.AddChild("Title").AddComponent<platform::Label>();
    row._userValue = &node.AddChild("Health").AddComponent<platform::Label>();
    row._placeValue = &node.AddChild("Place").AddComponent<platform::Label>();
    row._ownBackground = generic::Ref<platform::Node>(&node.AddChild("Own"));
    row._opponentBackground = generic::Ref<platform::Node>(&node.AddChild("Other"));
    row._battleOpponentBackground = generic::Ref<platform::Node>(&node.AddChild("Opponent"));
    row._userHide = generic::Ref<platform::Node>(&node.AddChild("Cover"));
    row._button = generic::Ref<platform::Node>(&node.AddChild("Button"));
    row._ratingsRoot = generic::Ref<platform::Node>(&node.AddChild("Ratings"));
    row._ratingsValue = &row._ratingsRoot->AddComponent<platform::Label>();
    // Eight cells for four cards leaves four to show as placeholders.
    for (int c = 0; c < 8; ++c) {
      auto& cell = node.AddChild("Card").AddComponent<ChessUserCardCell>();
      cell._root = generic::Ref<platform::Node>(&cell.OwnerNode().AddChild("Root"));
      cell._placeholder = generic::Ref<platform::Node>(&cell.OwnerNode().AddChild("Placeholder"));
      cell._icon = &cell._root->AddChild("Icon").AddComponent<platform::CanvasImage>();
      for (int star = 0; star < 3; ++star) cell._starRoots.emplace_back(&cell._root->AddChild("Star"));
      row._userCards.emplace_back(&cell);
    }
    hud.ui->_userRoots.emplace_back(&row);
    rows.push_back(&row);
  }
  std::vector<ChessUserData> data(2);
  data[0].User.ID = "p1";
  data[0].Title = "[GLOOM] Morwen";
  data[0].Own = true;
  data[0].Value = 64;
  data[0].Place = 1;
  // The pair is the rating before and after the match: 1480 to 1500 is written as "+20", and 1500
  // to 1480 in the other row as "-20".
  data[0].Ratings = std::pair{1480, 1500};
  // The ids are neither rising nor falling, so seeing "hero_3" in the first cell shows that the
  // cards keep the order they were given in. The last card has no icon name.
  data[0].Cards = {{1203, 2, 1, "hero_3"}, {1001, 1, 0, "hero_1"}, {1002, 3, 2, "hero_2"}, {9999, 1, 0, ""}};
  data[1].User.ID = "p2";
  data[1].Title = "Thrain";
  data[1].InBattle = true;
  data[1].Hide = true;
  data[1].Ratings = std::pair{1500, 1480};
  std::vector<std::string> clicked;
  hud.ui->UpdateUsersData(data, [&clicked](std::string id) { clicked.push_back(std::move(id)); });

  EXPECT_EQ(rows[0]->_userTitle->Text(), "[GLOOM] Morwen");
  EXPECT_EQ(rows[0]->_userValue->Text(), "64");
  EXPECT_TRUE(rows[0]->_ownBackground->ActiveSelf());
  EXPECT_FALSE(rows[0]->_opponentBackground->ActiveSelf());
  EXPECT_FALSE(rows[0]->_button->ActiveSelf()) << "only with the developer line";
  EXPECT_EQ(rows[0]->_ratingsValue->Text(), "+20");
  EXPECT_EQ(rows[0]->_ratingsValue->GetColor(), rows[0]->_winColor);
  int filled = 0, placeholders = 0;
  for (const auto& cell : rows[0]->_userCards) {
    filled += cell->_root->ActiveSelf() ? 1 : 0;
    placeholders += cell->_placeholder->ActiveSelf() ? 1 : 0;
  }
  // The card without an icon still fills its cell; only its picture is turned off, so the count is
  // four and not three.
  EXPECT_EQ(filled, 4);
  EXPECT_EQ(placeholders, 4);
  EXPECT_EQ(rows[0]->_userCards[0]->_icon->SpriteName(), "hero_3");
  EXPECT_FALSE(rows[0]->_userCards[3]->_icon->OwnerNode().ActiveSelf()) << "an unknown hero has no portrait";
  // The first card lights its second star and not its third.
  EXPECT_TRUE(rows[0]->_userCards[0]->_starRoots[1]->ActiveSelf());
  EXPECT_FALSE(rows[0]->_userCards[0]->_starRoots[2]->ActiveSelf());

  // The current opponent gets a background of its own in place of the ordinary one for other
  // players, so the two must not be on together.
  EXPECT_TRUE(rows[1]->_battleOpponentBackground->ActiveSelf());
  EXPECT_FALSE(rows[1]->_opponentBackground->ActiveSelf());
  EXPECT_TRUE(rows[1]->_userHide->ActiveSelf());
  EXPECT_EQ(rows[1]->_ratingsValue->Text(), "-20");
  EXPECT_EQ(rows[1]->_ratingsValue->GetColor(), rows[1]->_loseColor);
  // A row beyond the end of the data is turned off as a whole, so rows left from a larger match do
  // not linger.
  EXPECT_FALSE(rows[2]->OwnerNode().ActiveSelf()) << "no third entry";

  data[0].Ratings = std::pair{1500, 1500};
  hud.ui->UpdateUsersData(data, [&clicked](std::string id) { clicked.push_back(std::move(id)); });
  // No change is written as "0" without a sign and takes the winning colour, so zero belongs with
  // the gains.
  EXPECT_EQ(rows[0]->_ratingsValue->Text(), "0");
  EXPECT_EQ(rows[0]->_ratingsValue->GetColor(), rows[0]->_winColor);
  rows[1]->OnClick();
  // The data was set twice with a callback each time, yet one click gives one entry: an update
  // replaces the row's callback and does not add another.
  EXPECT_EQ(clicked, std::vector<std::string>{"p2"});
}

// A popup of the HUD's own that counts how it is shown.
class NoticePopup final : public ui::PopupOf<ui::MockPopupArgs> {
 public:
  // Counts calls to OnShow, so showing the popup again while it is open is seen as a second show.
  int shown = 0;

 protected:
  void OnShow(std::shared_ptr<ui::MockPopupArgs>) override { ++shown; }
};

TEST(MatchHudTest, TheHudsPopupsAreFoundUnderItOnceAndReportTheirClose) {
  Hud hud;
  hud.ui->Initialize();
  ChessPopupManager* popups = hud.ui->PopupManager();
  ASSERT_NE(popups, nullptr);
  // A second Initialize has to keep the same registry, or popups that are already open would be
  // lost from view.
  hud.ui->Initialize();
  EXPECT_EQ(hud.ui->PopupManager(), popups) << "one registry";
  EXPECT_FALSE(popups->Close<NoticePopup>()) << "never shown";
  // A failed search is not remembered: the same call succeeds further down, once a popup of this
  // type has been added, without another Initialize.
  EXPECT_FALSE(popups->ShowPopup<NoticePopup>(std::make_shared<ui::MockPopupArgs>())) << "none under the HUD";
  auto& notice = hud.Add<NoticePopup>("Notice");
  int closes = 0;
  auto args = std::make_shared<ui::MockPopupArgs>();
  args->OnCloseCallback = [&closes] { ++closes; };
  EXPECT_TRUE(popups->ShowPopup<NoticePopup>(args));
  EXPECT_TRUE(popups->IsShown<NoticePopup>());
  // Showing an open popup again succeeds and refreshes it through OnShow; it does not stack a
  // second one, so a single Close is enough.
  EXPECT_TRUE(popups->ShowPopup<NoticePopup>(args)) << "shown again while open";
  EXPECT_EQ(notice.shown, 2);
  EXPECT_TRUE(popups->Close<NoticePopup>());
  // The callback ran once although the same arguments were shown twice, and the further Close
  // below finds nothing open.
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(popups->IsShown<NoticePopup>());
  EXPECT_FALSE(popups->Close<NoticePopup>());
}

TEST(MatchHudTest, TheTopBarWritesLevelTimerAndClampsTheirEdges) {
  Hud hud;
  auto& top = *hud.top;
  top._level = &hud.Add<platform::Label>("Level");
  top._exp = &hud.Add<platform::Label>("Exp");
  top._levelPrgress = &hud.Add<platform::CanvasImage>("Bar");
  top._timer = &hud.Add<platform::Label>("Timer");
  top._leftTimer = &hud.Add<platform::CanvasImage>("Left");
  top._rightGlow = &hud.Add<platform::CanvasImage>("RightGlow");
  // The upper bound is 0, so there is no range to divide by: the bar is shown full and the text
  // stays empty.
  top.SetLevel(3, 20, 0, 10);
  EXPECT_EQ(top._level->Text(), "3");
  EXPECT_FLOAT_EQ(top._levelPrgress->FillAmount(), 1);
  EXPECT_EQ(top._exp->Text(), "");
  // The bar shows progress within the level, (15 - 10) / (20 - 10) = 0.5, while the text gives the
  // plain totals, "15 / 20".
  top.SetLevel(3, 15, 20, 10);
  EXPECT_FLOAT_EQ(top._levelPrgress->FillAmount(), 0.5F);
  EXPECT_EQ(top._exp->Text(), "15 / 20");
  // Values below zero are clamped: -3 seconds reads "0" and a share of -0.2 gives an empty bar.
  top.SetTimer(-0.2F, -3);
  EXPECT_EQ(top._timer->Text(), "0");
  EXPECT_FLOAT_EQ(top._leftTimer->FillAmount(), 0);
  top.SetTimer(0.25F, 7);
  EXPECT_EQ(top._timer->Text(), "7");
  // The share of 0.25 goes to the glow as it is, unlike the negative one before it.
  EXPECT_FLOAT_EQ(top._rightGlow->FillAmount(), 0.25F);
}

TEST(MatchHudTest, HidingTheTimerTwiceRunsTheHideOnce) {
  Hud hud;
  auto& top = *hud.top;
  top._timerRoot = hud.Node("TimerRoot");
  hud.Run(top.ShowTimer(0.2F));
  EXPECT_TRUE(top.TimerShown());
  EXPECT_TRUE(top._timerRoot->ActiveSelf());
  const double first = hud.Run(top.HideTimer(0.5F));
  EXPECT_FALSE(top.TimerShown());
  EXPECT_FALSE(top._timerRoot->ActiveSelf());
  // Turned on by hand, so that a second hide that did any work would be caught turning it off
  // again.
  top._timerRoot->SetActive(true);
  const double second = hud.Run(top.HideTimer(0.5F));
  EXPECT_GT(first, 0.45);
  // The second call ends almost at once instead of waiting out its half second, so callers that
  // wait for it lose no time.
  EXPECT_LT(second, 0.05);
  EXPECT_TRUE(top._timerRoot->ActiveSelf()) << "the second hide did nothing";
}

TEST(MatchHudTest, TheReadyButtonShowsItsIconAndClockWhileActiveAndItsMarkOncePressed) {
  Hud hud;
  auto& top = *hud.top;
  top._readyButton = &hud.Add<platform::Button>("Ready");
  top._readyBtnChecked = hud.Node("Checked");
  top._readyBtnIcon = hud.Node("Icon");
  top._clockRoot = hud.Node("Clock");
  // The first flag shows the button and the second makes it active. Icon and clock go with the
  // active state and the check mark with the inactive one, so they are never on together here.
  top.ToggleReadyBtn(true, true);
  EXPECT_TRUE(top._readyButton->Interactable());
  EXPECT_TRUE(top._readyBtnIcon->ActiveSelf());
  EXPECT_TRUE(top._clockRoot->ActiveSelf());
  EXPECT_FALSE(top._readyBtnChecked->ActiveSelf());
  top.ToggleReadyBtn(true, false);
  EXPECT_FALSE(top._readyButton->Interactable());
  EXPECT_FALSE(top._readyBtnIcon->ActiveSelf());
  EXPECT_FALSE(top._clockRoot->ActiveSelf());
  EXPECT_TRUE(top._readyBtnChecked->ActiveSelf());
  // Hiding turns off the button's whole node and not just its interaction.
  top.ToggleReadyBtn(false, false);
  EXPECT_FALSE(top._readyButton->OwnerNode().ActiveSelf());
}

TEST(MatchHudTest, EveryButtonRaisesItsOwnCallbackAndAnUnsetOneDoesNothing) {
  Hud hud;
  std::vector<std::string> raised;
  // Returns a callback that records its own name; the list outlives the calls because both belong
  // to this test.
  auto note = [&raised](const char* name) { return [&raised, name] { raised.emplace_back(name); }; };
  hud.ui->LockClicked = note("lock");
  hud.ui->ExpClicked = note("exp");
  hud.bottom->SellClicked = note("sell");
  hud.bottom->SpectateExitClicked = note("spectate");
  hud.top->OnReadyClick = note("ready");
  hud.ui->OnLockClick();
  hud.ui->OnExpClick();
  // The callbacks for reroll and for users are left unset on purpose: their clicks must pass
  // without effect, and neither name appears in the expected list.
  hud.ui->OnRerollClick();
  hud.bottom->OnSellClick();
  hud.bottom->OnSpectateExitClick();
  hud.bottom->OnUsersClick();
  hud.top->OnReadyClicked();
  EXPECT_EQ(raised, (std::vector<std::string>{"lock", "exp", "sell", "spectate", "ready"}));
}

}  // namespace
}  // namespace orvik::features::autochess
