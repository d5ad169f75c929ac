// The marketplace played through taps against the local server: the HUD's shortcut opens it, the
// search lists the bots' stalls, a listing is bought for doubloons from its detail, the server spends
// them and sends the goods by letter, and a listing dearer than the purse leads to the message with its
// way to the bank instead of a request. Two players trade: one puts up a listing that another, in a
// game of his own against the same server, buys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/tab_column_check.h"
#include "app/shell/veil_check.h"
#include "engine/orientation/orientation.h"
#include "features/loot/letter_strips.h"
#include "features/loot/loot_popups.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/market/market_controller.h"
#include "features/market/views/market_cells.h"
#include "features/market/views/market_creation.h"
#include "features/market/views/market_panels.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "gui/widgets/action_button.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/input_field.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Doubloon = 39;
constexpr std::int32_t Bottle = 10;
constexpr std::int32_t Iron = 101;

class MarketPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  features::market::MarketView* Market() {
    return dynamic_cast<features::market::MarketView*>(screens->GetView(ViewType::Marketplace));
  }
  // The influence the gate asks for, as the clan arena brings it on the server; the session hands it on.
  void SetInfluence(std::int64_t points) {
    auto db = Server();
    auto insert = db.Prepare(
        "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, ?, 0, 0)"
        " ON CONFLICT (player_id) DO UPDATE SET points = excluded.points");
    insert.Bind(1, AccountUid());
    insert.Bind(2, points);
    insert.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // The marketplace through the HUD's shortcut list, as a player past level 200 finds it.
  void OpenMarket() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Marketplace);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Still());
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Marketplace); }, 10));
    ASSERT_TRUE(Settled());
  }
  // The cells of the stalls wholly in view, as a player can tap them.
  std::vector<features::market::MarketLotScrollItem*> Stalls() {
    std::vector<features::market::MarketLotScrollItem*> cells;
    auto* search = Market()->SearchView();
    platform::Node* viewport = search->OwnerNode().Find("Node/_searchList/_searchViewport");
    if (viewport == nullptr) return cells;
    const platform::Rect view = platform::RectTransform::Of(*viewport).WorldBounds();
    for (auto* cell : search->OwnerNode().GetComponentsInChildren<features::market::MarketLotScrollItem>()) {
      if (!cell->OwnerNode().ActiveInHierarchy() || cell->LotId().empty() ||
          cell->OwnerNode().IsChildOf(search->LotView()->OwnerNode()))
        continue;
      const platform::Rect bounds = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
      if (view.Contains({bounds.x + 1, bounds.y + 1}) &&
          view.Contains({bounds.x + bounds.width - 1, bounds.y + bounds.height - 1}))
        cells.push_back(cell);
    }
    return cells;
  }
  // A figure the form cannot work out yet shows the no-data mark as its value, last on its line, where
  // "Deposit: - bottles" read as a deposit of minus bottles.
  static void ExpectNoDataLast(platform::Node& form, const char* what) {
    int marks = 0;
    for (auto* label : form.GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy()) continue;
      const std::string text(label->Text());
      const auto at = text.find(" -");
      if (at == std::string::npos) continue;
      ++marks;
      EXPECT_EQ(at + 2, text.size()) << what << ": \"" << text
                                     << "\" writes its missing value before its unit";
    }
    EXPECT_GE(marks, 1) << what << " shows its figures with no goods chosen";
  }
  // The player's own lots, opened by their button once the server has sent them.
  void OpenOwnLots() {
    Press(One(ViewNode(ViewType::Marketplace), "_selfOffersButton"));
    ASSERT_TRUE(Await([&] { return Market()->PlayerOffers()->Opened(); }, 20))
        << "the player's lots open once they came";
    ASSERT_TRUE(Settled());
  }
  // The form of a new lot, from the own lots, and the picker of its goods.
  void OpenTheLotsForm() {
    Press(One(ViewNode(ViewType::Marketplace), "_offersCreate"));
    ASSERT_TRUE(Await([&] { return Market()->LotCreation()->Opened(); }, 5));
    ASSERT_TRUE(Settled());
  }
  void OpenTheGoodsPicker() {
    Press(One(ViewNode(ViewType::Marketplace), "_lotSelect"));
    ASSERT_TRUE(Await([&] { return Market()->LotCreation()->Popup()->Shown(); }, 5));
    ASSERT_TRUE(Settled());
  }
  // The held iron tapped in the goods picker, and its counter.
  void PickTheIron() {
    auto* popup = Market()->LotCreation()->Popup();
    features::loot::CollectedLootUIItemButton* iron = nullptr;
    for (auto* cell : popup->OwnerNode().GetComponentsInChildren<features::loot::CollectedLootUIItemButton>())
      if (cell->Id() == Iron && cell->OwnerNode().ActiveInHierarchy()) iron = cell;
    ASSERT_NE(iron, nullptr) << "the held iron is offered";
    Press(One(iron->OwnerNode(), "_frame"));
    ASSERT_TRUE(Await([&] { return popup->CounterShown(); }, 5));
    ASSERT_TRUE(Settled());
  }
  // Puts up the held iron at the price by taps, from the player's own lots; the listing's id.
  std::string PutUpIron(const std::string& price) {
    platform::Node& market = ViewNode(ViewType::Marketplace);
    auto* own = Market()->PlayerOffers();
    auto* form = Market()->LotCreation();
    OpenOwnLots();
    if (!HasFatalFailure()) OpenTheLotsForm();
    if (HasFatalFailure()) return "";
    ExpectNoDataLast(form->OwnerNode(), "the lot's form");
    OpenTheGoodsPicker();
    if (!HasFatalFailure()) PickTheIron();
    if (HasFatalFailure()) return "";
    Press(One(market, "_countAttach"));
    EXPECT_EQ(form->SelectedItemId, Iron);
    form->PriceInput()->SetText(price);
    // The form takes the price and lays out its put-up part, which comes with it.
    EXPECT_TRUE(Await([&] { return std::to_string(form->Price) == price; }, 5)) << "the form takes the price";
    EXPECT_TRUE(Still());
    Press(One(market, "_lotPutUp"));
    EXPECT_TRUE(Await([&] { return own->Opened() && own->Shown().size() == 1; }, 20)) << "the listing is up";
    EXPECT_TRUE(Settled());
    return own->Shown().empty() ? std::string() : own->Shown().front()->Id;
  }
  // Sets how many of a loot item one player holds, where the server keeps several.
  void GrantItemTo(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid);
    grant.Bind(2, std::to_string(lootId));
    grant.Bind(3, amount);
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  std::string OtherAccount(const std::string& known) {
    auto db = Server();
    auto account = db.Prepare("SELECT account_uid FROM game_progress WHERE account_uid <> ?");
    account.Bind(1, known);
    return account.Step() ? account.Text(0) : std::string();
  }
  std::shared_ptr<model::LetterInfo> MarketLetter() {
    for (const auto& letter : container->Resolve<model::IMailController>()->IncomeLetters())
      if (letter->Type == model::MailType::Market) return letter;
    return nullptr;
  }
  // The mail opened beside the game, and its market letter's loot taken with the letter's button.
  void TakeMarketLetter() {
    screens->HideView(ViewType::Marketplace, true);
    screens->OpenPanelByView(ViewType::MailView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && MarketLetter() != nullptr; }, 20))
        << "the market letter came";
    ASSERT_TRUE(Settled());
    const std::string id = MarketLetter()->ID;
    features::mail::MailUIItem* row = nullptr;
    for (auto* item : ViewNode(ViewType::MailView).GetComponentsInChildren<features::mail::MailUIItem>())
      if (item->MailInfo() && item->MailInfo()->ID == id && item->OwnerNode().ActiveInHierarchy()) row = item;
    ASSERT_NE(row, nullptr);
    Press(One(row->OwnerNode(), "_background"));
    // The letter opens beside the list in the wide layout and on a page of its own in the tall one.
    auto shownTake = [&]() -> platform::Button* {
      for (auto* button : Buttons(UiRoot(), "_firstButton"))
        if (button->OwnerNode().ActiveInHierarchy() && button->Interactable()) return button;
      return nullptr;
    };
    ASSERT_TRUE(Await([&] { return shownTake() != nullptr; }, 10)) << "the letter opens";
    ASSERT_TRUE(Settled());
    // Each attachment's name stands whole beside its tile: "Doubloons" broke inside itself.
    int names = 0;
    for (auto* item : UiRoot().GetComponentsInChildren<features::loot::LetterLootUIItem>()) {
      if (!item->OwnerNode().ActiveInHierarchy()) continue;
      for (auto* label : item->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_name" && !label->Text().empty()) {
          ++names;
          EXPECT_FALSE(label->Layout().SplitsWord())
              << "the attachment's name breaks inside a word: " << label->Text();
        }
    }
    EXPECT_GT(names, 0) << "the letter names its attachments";
    Press(*shownTake());
    ASSERT_TRUE(Settled());
  }
  const model::MarketLot* Shown(const std::string& id) {
    for (const auto& lot : Market()->SearchView()->Shown())
      if (lot && lot->Id == id) return lot.get();
    return nullptr;
  }
};

TEST_P(MarketPlay, ABotsListingIsBoughtForDoubloonsAndItsGoodsComeByLetter) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  Press(One(ViewNode(ViewType::Marketplace), "_searchButton"));
  auto* search = Market()->SearchView();
  ASSERT_TRUE(Await([&] { return search->Opened() && !Stalls().empty(); }, 20))
      << "the stalls open with their lots";
  ASSERT_TRUE(Settled());
  // The purse pays the bots' cheapest listing and leaves less than their dearest asks, whatever the day's
  // listings are.
  std::int64_t cheapest = 0, dearest = 0;
  for (auto* cell : Stalls())
    if (const auto* lot = Shown(cell->LotId()); lot && !lot->Own) {
      const std::int64_t price = lot->Price;
      cheapest = cheapest == 0 ? price : std::min(cheapest, price);
      dearest = std::max(dearest, price);
    }
  ASSERT_LT(cheapest, dearest) << "the bots ask different prices";
  const std::int64_t purse = cheapest + (dearest - cheapest) / 2;
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Doubloon, purse));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());

  Press(One(ViewNode(ViewType::Marketplace), "_searchButton"));
  search = Market()->SearchView();
  ASSERT_TRUE(Await([&] { return search->Opened() && !Stalls().empty(); }, 20))
      << "the stalls open with their lots";
  ASSERT_TRUE(Settled());

  // The cheapest of the bots' listings.
  features::market::MarketLotScrollItem* affordable = nullptr;
  for (auto* cell : Stalls()) {
    const auto* lot = Shown(cell->LotId());
    if (lot == nullptr || lot->Own) continue;
    if (lot->Price <= purse && (!affordable || lot->Price < Shown(affordable->LotId())->Price))
      affordable = cell;
  }
  ASSERT_NE(affordable, nullptr) << "a bot sells something the purse pays";
  const model::MarketLot bought = *Shown(affordable->LotId());

  const bool look = platform::testing::SharedWindow();
  std::optional<platform::Image> alone;
  std::optional<testing::Veil> lowerVeil;
  if (look) {
    alone = Drawn();
    lowerVeil = testing::VeilOver(search->OwnerNode());
  }
  TapOn(affordable->OwnerNode());
  auto* detail = search->LotView();
  ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
  ASSERT_TRUE(Settled());
  if (look) {
    // The listing's detail over the stalls over the market's own ground dims the game once, the one
    // rule of the screens' veils laying it, with the stalls dimmed under it.
    const platform::Image stacked = Drawn();
    platform::Node* stalls = testing::NodeNamed(search->OwnerNode(), "_searchBack");
    platform::Node* title = testing::NodeNamed(detail->OwnerNode(), "_detailTitle");
    ASSERT_TRUE(stalls != nullptr && title != nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectDimmedOnce({*alone, lowerVeil, stacked, detail->OwnerNode(),
                                   platform::RectTransform::Of(*stalls->Parent()).WorldBounds(),
                                   platform::RectTransform::Of(*title->Parent()).WorldBounds()},
                                  "a listing's detail over the stalls"));
  }
  Press(*detail->ConfirmButton()->Button());
  ASSERT_TRUE(Await([&] { return Held(Doubloon) == generic::Quad(purse - bought.Price); }, 20))
      << "the price is spent";
  EXPECT_TRUE(Await([&] { return !detail->Opened(); }, 5)) << "the bought listing leaves the detail";
  // The purchase is told in a message, which the player closes.
  ASSERT_TRUE(Await(
      [&] {
        return !Buttons(UiRoot(), "_confirmButton").empty() || !Buttons(UiRoot(), "_closeButton").empty();
      },
      10));
  ASSERT_TRUE(Settled());
  {
    // The message stands where the market stands: in the side panel's place beside the fight in the
    // wide layout, its dim over that place alone, and in the middle of the tall screen over all of it.
    platform::Node* dialog = &One(UiRoot(), "_closeButton").OwnerNode();
    while (dialog != nullptr && dialog->Name() != "_dialog") dialog = dialog->Parent();
    ASSERT_NE(dialog, nullptr) << "the message's dialog";
    platform::Node* backdrop = testing::NodeNamed(*dialog->Parent(), "_backdrop");
    platform::Node* menuNode = ViewNode(ViewType::Marketplace).Find("_main");
    ASSERT_TRUE(backdrop != nullptr && menuNode != nullptr);
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect screen = bounds(ViewNode(ViewType::Marketplace));
    const platform::Rect menu = bounds(*menuNode);
    const platform::Rect told = bounds(*dialog);
    const platform::Rect dim = bounds(*backdrop);
    if (GetParam()) {
      EXPECT_NEAR(told.Center().x, menu.Center().x, 4) << "the message stands over the market's menu";
      EXPECT_GE(told.x, screen.x) << "the message stands whole on the screen";
      EXPECT_LE(told.Right(), menu.Right()) << "the message stands in the market's place, not over the fight";
      EXPECT_LT(dim.Right(), screen.Center().x) << "the fight beside the market is not dimmed";
    } else {
      EXPECT_NEAR(told.Center().x, screen.Center().x, 2) << "the message stands in the middle";
      EXPECT_GE(dim.width, screen.width - 1) << "the message dims the whole tall screen";
    }
  }
  auto told = Buttons(UiRoot(), "_confirmButton");
  Press(told.empty() ? One(UiRoot(), "_closeButton") : *told.front());
  ASSERT_TRUE(Settled());

  // A listing dearer than what is left is not asked for: the message leads to the bank's doubloons.
  const std::int64_t left = purse - bought.Price;
  features::market::MarketLotScrollItem* dear = nullptr;
  for (auto* cell : Stalls())
    if (const auto* lot = Shown(cell->LotId()); lot && !lot->Own && lot->Price > left) dear = cell;
  ASSERT_NE(dear, nullptr) << "a bot asks more than is left";
  TapOn(dear->OwnerNode());
  ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
  ASSERT_TRUE(Settled());
  Press(*detail->ConfirmButton()->Button());
  EXPECT_TRUE(Await([&] { return Market()->InfoView()->Opened(); }, 5));
  EXPECT_FALSE(detail->Opened());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Held(Doubloon), generic::Quad(left)) << "nothing more was spent";
  Press(One(ViewNode(ViewType::Marketplace), "_infoAction"));
  const ViewType bankView = GetParam() ? ViewType::LandscapeBankView : ViewType::BankView;
  EXPECT_TRUE(Await([&] { return ViewActive(bankView); }, 10)) << "the bank sells the doubloons";

  // The goods come in an auction letter.
  auto* mail = container->Resolve<model::IMailController>();
  screens->HideView(ViewType::Marketplace, true);
  screens->OpenPanelByView(ViewType::MailView);
  ASSERT_TRUE(Await(
      [&] {
        return std::ranges::any_of(mail->IncomeLetters(), [](const auto& letter) {
          return letter->Type == model::MailType::Market;
        });
      },
      20))
      << "the bought goods are in the mail";
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Doubloon), generic::Quad(purse - bought.Price)) << "the server spent the price once";
}

// A listing put up by taps at the lowest price takes its items and deposit, shows in the player's lots
// with its time left, and once a bot has bought it the proceeds come by letter, with the deposit back.
TEST_P(MarketPlay, AListingPutUpByTapsIsBoughtByABotAndItsProceedsComeByLetter) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Iron, 4));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 5));
  ASSERT_NO_FATAL_FAILURE(SetInfluence(100));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  platform::Node& market = ViewNode(ViewType::Marketplace);

  auto* own = Market()->PlayerOffers();
  auto* form = Market()->LotCreation();
  ASSERT_NO_FATAL_FAILURE(OpenOwnLots());
  ASSERT_NO_FATAL_FAILURE(OpenTheLotsForm());
  // Each layer hides the one it stands over, which stays open beneath it, so that no edge of the one
  // beneath shows round it: the lots under the form, the form under the goods picker.
  platform::Node* lotsPanel = own->OwnerNode().Find("Node");
  platform::Node* formPanel = market.Find("_lotCreation/_lotPanel");
  ASSERT_TRUE(lotsPanel != nullptr && formPanel != nullptr);
  EXPECT_TRUE(own->Opened()) << "the lots wait under the form";
  EXPECT_FALSE(lotsPanel->ActiveInHierarchy()) << "the form hides the lots' panel";
  EXPECT_TRUE(formPanel->ActiveInHierarchy());
  ASSERT_NO_FATAL_FAILURE(OpenTheGoodsPicker());
  auto* popup = form->Popup();
  EXPECT_TRUE(form->Opened()) << "the form waits under the picker";
  EXPECT_FALSE(formPanel->ActiveInHierarchy()) << "the picker hides the form's panel";
  {
    // The picker of one kind of goods stands at the screen's top, as tall as its first rows.
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect screen = bounds(market);
    platform::Node* root = popup->OwnerNode().Find("_selectRoot");
    ASSERT_NE(root, nullptr);
    const platform::Rect picker = bounds(*root);
    EXPECT_LT(picker.height, screen.height * 0.75F) << "the picker is as tall as its rows";
    EXPECT_NEAR(picker.Top(), screen.Top() - (picker.width / 660) * 20, 2) << "the picker stands at the top";
  }
  ASSERT_NO_FATAL_FAILURE(PickTheIron());
  EXPECT_EQ(popup->Count(), 4) << "the counter opens at what is held";
  Press(One(market, "_countAttach"));
  ASSERT_EQ(form->SelectedItemId, Iron);
  EXPECT_TRUE(Await([&] { return formPanel->ActiveInHierarchy(); }, 5))
      << "the form stands again once the goods are chosen";
  EXPECT_FALSE(lotsPanel->ActiveInHierarchy());
  {
    // The form is as tall as its rows, centred: the button closes it, with no empty band under the
    // lot it will put up, and the form grows by the lot's preview once a price stands.
    platform::Node* panel = market.Find("_lotCreation/_lotPanel");
    ASSERT_NE(panel, nullptr);
    const float before = platform::RectTransform::Of(*panel).WorldBounds().height;
    form->PriceInput()->SetText("400");
    ASSERT_TRUE(Still());
    const platform::Rect bounds = platform::RectTransform::Of(*panel).WorldBounds();
    const platform::Rect button =
        platform::RectTransform::Of(One(market, "_lotPutUp").OwnerNode()).WorldBounds();
    const platform::Rect shown =
        platform::RectTransform::Of(*market.Find("_lotCreation/_lotPanel/_lotResult")).WorldBounds();
    EXPECT_GT(bounds.height, before) << "the lot's preview adds its rows";
    const float scale = bounds.width / 660;
    EXPECT_NEAR(button.y - bounds.y, 24 * scale, 2) << "the button stands on the form's bottom edge";
    EXPECT_NEAR(shown.y - button.Top(), 10 * scale, 2) << "the button follows the lot's preview";
    const platform::Rect screen = platform::RectTransform::Of(market).WorldBounds();
    EXPECT_NEAR(bounds.Center().y, screen.Center().y, 2) << "the form stands centred";
  }
  Press(One(market, "_lotPutUp"));
  ASSERT_TRUE(Await([&] { return own->Opened() && own->Shown().size() == 1; }, 20)) << "the listing is up";
  EXPECT_EQ(Held(Iron), generic::Quad(0));
  EXPECT_EQ(Held(Bottle), generic::Quad(0)) << "the deposit is taken";
  const std::string lotId = own->Shown().front()->Id;
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(lotsPanel->ActiveInHierarchy()) << "the lots stand again under the closed form";
  {
    // One lot stands in a panel as tall as its row, in the middle of the screen's height.
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect screen = bounds(market);
    platform::Node* panelNode = own->OwnerNode().Find("Node");
    ASSERT_NE(panelNode, nullptr);
    const platform::Rect panel = bounds(*panelNode);
    EXPECT_LT(panel.height, screen.height * 0.6F) << "the list is as tall as its one lot";
    EXPECT_NEAR(panel.Center().y, screen.Center().y, 2);
    platform::Node* row = nullptr;
    for (auto* cell : own->OwnerNode().GetComponentsInChildren<features::market::MarketLotSelfItem>())
      if (cell->OwnerNode().ActiveInHierarchy()) row = &cell->OwnerNode();
    ASSERT_NE(row, nullptr);
    const platform::Rect lot = bounds(*row);
    EXPECT_GE(lot.y, panel.y) << "the lot stands inside its panel";
    EXPECT_LE(lot.Top(), panel.Top());
    // The list's frame ends under the lot, where the least height kept for the empty list's line left
    // a band under it.
    platform::Node* frame = own->OwnerNode().Find("Node/_offersList");
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(lot.y - bounds(*frame).y, 0.02F * screen.height) << "the list's frame ends under its one lot";
  }
  SaveTheBattle(GetParam() ? "market_own_lot_up_wide" : "market_own_lot_up_tall");
  Stop();

  AwayFor(generic::TimeSpan::FromHours(6));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  ASSERT_NO_FATAL_FAILURE(OpenOwnLots());
  EXPECT_TRUE(Market()->PlayerOffers()->Shown().empty()) << "a bot bought the listing";
  screens->HideView(ViewType::Marketplace, true);
  auto* mail = container->Resolve<model::IMailController>();
  screens->OpenPanelByView(ViewType::MailView);
  ASSERT_TRUE(Await(
      [&] {
        return std::ranges::count_if(mail->IncomeLetters(), [](const auto& letter) {
                 return letter->Type == model::MailType::Market;
               }) == 1;
      },
      20))
      << "one letter brings the proceeds of " << lotId;
}

// Two players, each in a game of his own against the same server: the seller puts up iron dearer than
// any bot pays, the buyer finds it among the stalls and buys it for doubloons, the iron comes to the
// buyer by letter, and the proceeds, less the commission, come to the seller by letter and are taken
// once.
TEST_P(MarketPlay, AListingOfOnePlayerIsBoughtByAnotherInAGameOfHisOwn) {
  // The seller's game.
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string seller = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Iron, 4));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 5));
  ASSERT_NO_FATAL_FAILURE(SetInfluence(100));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  // Bots pay no more than twice the lowest price, 400 for four: this one is the buyer's alone.
  const std::string lotId = PutUpIron("900");
  ASSERT_FALSE(lotId.empty());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The buyer's game: another device, so another account, on the same server's data.
  const std::filesystem::path sellerRoot = root;
  root = testing::HeadlessGame::FreshFolder("buyer");
  std::filesystem::create_directory_symlink(sellerRoot / "server", root / "server");
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string buyer = OtherAccount(seller);
  ASSERT_FALSE(buyer.empty()) << "the buyer is an account of his own";
  {
    auto db = Server();
    auto level = db.Prepare("UPDATE game_progress SET max_reached_level = 250 WHERE account_uid = ?");
    level.Bind(1, buyer);
    level.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  ASSERT_NO_FATAL_FAILURE(GrantItemTo(buyer, Doubloon, 1000));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  Press(One(ViewNode(ViewType::Marketplace), "_searchButton"));
  auto* search = Market()->SearchView();
  ASSERT_TRUE(Await([&] { return search->Opened() && !Stalls().empty(); }, 20));
  ASSERT_TRUE(Settled());
  features::market::MarketLotScrollItem* theirs = nullptr;
  ASSERT_TRUE(WheelUntil(search->OwnerNode(), [&] {
    for (auto* cell : Stalls())
      if (cell->LotId() == lotId) theirs = cell;
    return theirs != nullptr;
  })) << "the seller's listing is among the stalls";
  ASSERT_FALSE(Shown(lotId)->Own);
  TapOn(theirs->OwnerNode());
  auto* detail = search->LotView();
  ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
  ASSERT_TRUE(Settled());
  Press(*detail->ConfirmButton()->Button());
  ASSERT_TRUE(Await([&] { return Held(Doubloon) == generic::Quad(100); }, 20)) << "the price is spent";
  ASSERT_TRUE(Await(
      [&] {
        return !Buttons(UiRoot(), "_confirmButton").empty() || !Buttons(UiRoot(), "_closeButton").empty();
      },
      10));
  ASSERT_TRUE(Settled());
  auto told = Buttons(UiRoot(), "_confirmButton");
  Press(told.empty() ? One(UiRoot(), "_closeButton") : *told.front());
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(TakeMarketLetter());
  EXPECT_TRUE(Await([&] { return Held(Iron) == generic::Quad(4); }, 10)) << "the iron came by letter";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The seller again: the proceeds wait in a letter, taken once.
  root = sellerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const generic::Quad before = Held(Doubloon);
  ASSERT_NO_FATAL_FAILURE(TakeMarketLetter());
  // The commission is 5 %, and the deposit comes back with the proceeds.
  EXPECT_TRUE(Await([&] { return Held(Doubloon) == before + generic::Quad(855); }, 10))
      << "the proceeds are " << Held(Doubloon).ToString();
  EXPECT_EQ(Held(Bottle), generic::Quad(5)) << "the deposit came back";
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Doubloon), before + generic::Quad(855)) << "taken once";
}

// The wide layout uses the screen's width: the market's menu stands at the left and the stalls, the
// player's lots and wishes open beside it, the stalls two to a line and a lot's detail over them. The
// tall layout lays each of them over the menu, in its place, one stall to a line.
TEST_P(MarketPlay, ThePanelsStandInTheMenusPlaceBesideTheFightInTheWideLayoutAndOverTheGameInTheTallOne) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetInfluence(100));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  platform::Node& market = ViewNode(ViewType::Marketplace);
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect screen = bounds(market);
  platform::Node* menuNode = market.Find("_main");
  ASSERT_NE(menuNode, nullptr);
  const platform::Rect menu = bounds(*menuNode);
  if (wide) {
    // Beside the tab column at the screen's edge, over the middle of the side panel's place.
    EXPECT_NEAR(menu.x - screen.x, engine::OR::LandscapeTabPanelWidth(), 2)
        << "the menu stands at the left, beside the tab column";
    EXPECT_LT(menu.width, screen.width * 0.4F);
  } else {
    EXPECT_NEAR(menu.Center().x, screen.Center().x, 2) << "the menu stands in the middle";
  }
  // The menu is as tall as its rows, in the middle of the screen's height: its last button follows
  // the ways in, with no empty middle between them.
  EXPECT_LT(menu.height, screen.height * 0.85F) << "the menu is as tall as its rows";
  EXPECT_NEAR(menu.Center().y, screen.Center().y, 2);
  const platform::Rect wishesButton = bounds(One(market, "_wishesButton").OwnerNode());
  const platform::Rect buyButton = bounds(One(market, "_buyButton").OwnerNode());
  EXPECT_LT(std::abs(wishesButton.Center().y - buyButton.Center().y), wishesButton.height * 2.5F)
      << "the doubloons' button follows the wishes";
  // Beside the market in the wide layout the fight goes on, whichever of its layers stands open: a
  // tap in the middle of the rest of the screen lands on the scene's own button, not on the market.
  // The tall market covers the phone.
  auto sceneTakesTheTap = [&] {
    const glm::vec2 point{(menu.Right() + screen.Right()) / 2, screen.Center().y};
    bool scene = false;
    for (auto* hit = game->Host().Canvases().Raycast(point); hit != nullptr; hit = hit->Parent()) {
      if (hit == &market) return false;
      if (hit->GetComponent<ui::InvisibleButton>() != nullptr) scene = true;
    }
    return scene;
  };
  EXPECT_EQ(sceneTakesTheTap(), wide);
  if (wide) {
    // The side panel's fold arrow beside the market rests: a tap on it leaves the panel's place as it is.
    platform::Node* arrow = testing::NodeNamed(ViewNode(ViewType::GameHUDView), "_hideLeftPanelButton");
    ASSERT_NE(arrow, nullptr);
    const model::LeftPanelState before = screens->GetLeftPanelState();
    game->Host().Tap(bounds(*arrow).Center());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screens->GetLeftPanelState(), before) << "the fold arrow folds the panel from under the market";
    EXPECT_TRUE(ViewActive(ViewType::Marketplace));
  }
  // However many layers stand open, the market dims what lies beneath them once: only the top layer's
  // ground lays a dim over the market's own panels, and a list panel, which stands in the menu's
  // place, lays none.
  auto dimsOverThePanels = [&] {
    int dims = 0;
    for (auto* graphic : market.GetComponentsInChildren<platform::Graphic>()) {
      platform::Node& node = graphic->OwnerNode();
      if (node.Parent() == &market || node.GetComponent<platform::Button>() == nullptr) continue;
      const platform::Rect at = bounds(node);
      if (graphic->GetColor().a <= 0.01F || at.x > menu.x || at.Right() < menu.Right()) continue;
      ++dims;
    }
    return dims;
  };
  EXPECT_EQ(dimsOverThePanels(), 0);
  // A list opened from the menu stands in its place and leaves the fight beside it in the wide layout:
  // the stalls across the screen's height, and a list of none as short as the line that says so, in
  // the middle of the screen's height.
  auto expectPlaced = [&](const platform::Rect& panel, const char* what, bool full) {
    EXPECT_NEAR(panel.x, menu.x, 2) << what << ": in the menu's place";
    EXPECT_NEAR(panel.width, menu.width, 2) << what;
    if (full) {
      EXPECT_GT(panel.height, screen.height * 0.9F) << what << ": the screen's height";
    } else {
      EXPECT_LT(panel.height, screen.height * 0.6F) << what << ": as tall as its rows";
      EXPECT_NEAR(panel.Center().y, screen.Center().y, 2) << what;
    }
    if (wide) EXPECT_LT(panel.Right(), screen.x + screen.width * 0.4F) << what << ": the fight beside it";
    EXPECT_EQ(sceneTakesTheTap(), wide) << what;
    EXPECT_FALSE(menuNode->ActiveInHierarchy()) << what << ": the list takes the menu's place";
    testing::ExpectNoDialogOverTheTabColumns(game->Host(), what);
  };

  Press(One(market, "_searchButton"));
  auto* search = Market()->SearchView();
  ASSERT_TRUE(Await([&] { return search->Opened() && Stalls().size() >= 4; }, 20));
  ASSERT_TRUE(Settled());
  platform::Node* stallsPanel = search->OwnerNode().Find("Node");
  ASSERT_NE(stallsPanel, nullptr);
  const platform::Rect stalls = bounds(*stallsPanel);
  expectPlaced(stalls, "the stalls", true);
  EXPECT_EQ(dimsOverThePanels(), 0) << "the stalls lay no dim over the menu";
  std::vector<float> columns;
  for (auto* cell : Stalls()) {
    const platform::Rect at = bounds(cell->OwnerNode());
    EXPECT_GE(at.x, stalls.x);
    EXPECT_LE(at.Right(), stalls.Right());
    if (std::none_of(columns.begin(), columns.end(), [&](float x) { return std::abs(x - at.x) < 2; }))
      columns.push_back(at.x);
  }
  EXPECT_EQ(columns.size(), 1U) << "a stall to a line";
  TapOn(Stalls().front()->OwnerNode());
  auto* detail = search->LotView();
  ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
  ASSERT_TRUE(Settled());
  platform::Node* detailBox = detail->OwnerNode().Find("Column");
  ASSERT_NE(detailBox, nullptr);
  const platform::Rect box = bounds(*detailBox);
  EXPECT_NEAR(box.Center().x, stalls.Center().x, 2) << "the lot's detail stands over the stalls";
  EXPECT_GE(box.x, stalls.x);
  EXPECT_LE(box.Right(), stalls.Right());
  EXPECT_EQ(dimsOverThePanels(), 1) << "the detail dims the stalls and the menu once";
  EXPECT_EQ(sceneTakesTheTap(), wide) << "the detail leaves the fight beside it";
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the lot's detail");
  SaveTheBattle(wide ? "market_stall_detail_wide" : "market_stall_detail_tall");
  Press(One(market, "_detailBack"));
  ASSERT_TRUE(Settled());
  SaveTheBattle(wide ? "market_stalls_wide" : "market_stalls_tall");
  {
    // No stall sells a chest: the trader's scales stand over the line that says so, filling the list as
    // every empty list does, where a fixed picture left bare bands over and under it.
    auto* dropdown = search->OwnerNode().GetComponentInChildren<platform::Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    dropdown->SetValue(2, true);
    // The shown node of that name under the stalls.
    auto named = [&](std::string_view name) -> platform::Node* {
      std::function<platform::Node*(platform::Node&)> under = [&](platform::Node& node) -> platform::Node* {
        if (!node.ActiveInHierarchy()) return nullptr;
        if (node.Name() == name) return &node;
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
          if (platform::Node* found = under(node.Child(i))) return found;
        return nullptr;
      };
      return under(search->OwnerNode());
    };
    ASSERT_TRUE(Await([&] { return Stalls().empty() && named("_noLots") != nullptr; }, 10))
        << "no stall sells a chest";
    ASSERT_TRUE(Settled());
    // The list says so as every empty list does, under the trader's scales drawn over most of it.
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectAnEmptyListFilled(search->OwnerNode(), "_searchList", "_emptyPicture", "_noLots"));
    SaveTheBattle(wide ? "market_stalls_none_wide" : "market_stalls_none_tall");
    dropdown->SetValue(0, true);
    ASSERT_TRUE(Await([&] { return !Stalls().empty(); }, 10)) << "every stall again";
    ASSERT_TRUE(Settled());
  }
  Press(One(market, "_searchBack"));
  ASSERT_TRUE(Await([&] { return !search->Opened(); }, 5));

  auto* own = Market()->PlayerOffers();
  ASSERT_NO_FATAL_FAILURE(OpenOwnLots());
  ASSERT_TRUE(own->Shown().empty());
  expectPlaced(bounds(*own->OwnerNode().Find("Node")), "the player's lots", false);
  // With none on sale, and none wished for below, the list says so under a picture of its own, as every
  // empty list does, where a bare line stood in a short frame.
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(own->OwnerNode(), "_offersList", "_emptyPicture", "_offersEmpty"));
  SaveTheBattle(wide ? "market_own_lots_wide" : "market_own_lots_tall");
  Press(One(market, "_offersBack"));
  ASSERT_TRUE(Await([&] { return !own->Opened(); }, 5));

  Press(One(market, "_wishesButton"));
  auto* wishes = Market()->WishList();
  ASSERT_TRUE(Await([&] { return wishes->Opened(); }, 20));
  ASSERT_TRUE(Settled());
  expectPlaced(bounds(*wishes->OwnerNode().Find("Node")), "the wishes", false);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectAnEmptyListFilled(wishes->OwnerNode(), "_wishesList", "_emptyPicture", "_wishesEmpty"));
  SaveTheBattle(wide ? "market_wishes_wide" : "market_wishes_tall");
  // The wish's form is as tall as its rows, in the middle of the screen's height and, in the wide
  // layout, of the menu's place, the fight beside it.
  Press(One(market, "_wishesCreate"));
  auto* wish = Market()->WishCreation();
  ASSERT_TRUE(Await([&] { return wish->Opened(); }, 10));
  ASSERT_TRUE(Settled());
  ExpectNoDataLast(wish->OwnerNode(), "the wish's form");
  platform::Node* wishesPanel = wishes->OwnerNode().Find("Node");
  ASSERT_NE(wishesPanel, nullptr);
  EXPECT_FALSE(wishesPanel->ActiveInHierarchy()) << "the wish's form hides the wishes beneath it";
  EXPECT_TRUE(wishes->Opened());
  platform::Node* wishPanel = &One(market, "_wishSelect").OwnerNode();
  while (wishPanel->Parent() != nullptr && wishPanel->Parent() != &wish->OwnerNode())
    wishPanel = wishPanel->Parent();
  ASSERT_EQ(wishPanel->Parent(), &wish->OwnerNode()) << "the form's panel";
  const platform::Rect form = bounds(*wishPanel);
  EXPECT_LT(form.height, screen.height * 0.85F) << "the wish's form is as tall as its rows";
  EXPECT_NEAR(form.Center().y, screen.Center().y, 2);
  EXPECT_GE(form.x, menu.x - 1);
  EXPECT_LE(form.Right(), menu.Right() + 1);
  EXPECT_EQ(sceneTakesTheTap(), wide) << "the wish's form leaves the fight beside it";
  SaveTheBattle(wide ? "market_wish_form_wide" : "market_wish_form_tall");
  Press(One(market, "_wishBack"));
  ASSERT_TRUE(Await([&] { return !wish->Opened(); }, 5));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(wishesPanel->ActiveInHierarchy()) << "the wishes stand again";
  Press(One(market, "_wishesBack"));
  ASSERT_TRUE(Await([&] { return !wishes->Opened(); }, 5));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(menuNode->ActiveInHierarchy()) << "the menu stands again";
  EXPECT_EQ(sceneTakesTheTap(), wide) << "back at the menu, the fight beside it takes the taps again";
  SaveTheBattle(wide ? "market_menu_wide" : "market_menu_tall");
}

// A wish is taken back after the game's question, which stands where the market stands: in the side
// panel's place beside the fight in the wide layout, its dim over that place alone, and in the middle of
// the tall screen over all of it.
TEST_P(MarketPlay, AWishIsTakenBackAfterAQuestionThatStandsWhereTheMarketStands) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetInfluence(100));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Doubloon, 5000));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  platform::Node& market = ViewNode(ViewType::Marketplace);
  // The wish made as its form makes it; it is taken back below by taps.
  container->Resolve<features::market::MarketController>()->CreateWish(Iron, 2, 900);
  ASSERT_TRUE(Await([&] { return Held(Doubloon) == generic::Quad(5000 - 2 * 900); }, 20))
      << "the wish is made and paid";
  // A wish made shows the player's wishes.
  ASSERT_TRUE(Await([&] { return Market()->WishList()->Opened(); }, 20)) << "the wishes open";
  ASSERT_TRUE(Await([&] { return !Buttons(market, "_remove").empty(); }, 10))
      << "the wish is listed with its button to take it back";
  ASSERT_TRUE(Settled());
  Press(One(market, "_remove"));
  ASSERT_TRUE(Await([&] { return !Buttons(UiRoot(), "_yesButton").empty(); }, 10)) << "the game asks first";
  ASSERT_TRUE(Settled());

  platform::Node* dialog = &One(UiRoot(), "_yesButton").OwnerNode();
  while (dialog != nullptr && dialog->Name() != "_dialog") dialog = dialog->Parent();
  ASSERT_NE(dialog, nullptr) << "the question's dialog";
  platform::Node* backdrop = testing::NodeNamed(*dialog->Parent(), "_backdrop");
  platform::Node* wishesPanel = Market()->WishList()->OwnerNode().Find("Node");
  ASSERT_TRUE(backdrop != nullptr && wishesPanel != nullptr);
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect screen = bounds(market);
  const platform::Rect wishes = bounds(*wishesPanel);
  const platform::Rect asked = bounds(*dialog);
  const platform::Rect dim = bounds(*backdrop);
  if (GetParam()) {
    EXPECT_NEAR(asked.Center().x, wishes.Center().x, 4) << "the question stands over the wishes";
    EXPECT_GE(asked.x, screen.x);
    EXPECT_LE(asked.Right(), wishes.Right())
        << "the question stands in the market's place, not over the fight";
    EXPECT_LT(dim.Right(), screen.Center().x) << "the fight beside the market is not dimmed";
  } else {
    EXPECT_NEAR(asked.Center().x, screen.Center().x, 2) << "the question stands in the middle";
    EXPECT_GE(dim.width, screen.width - 1) << "the question dims the whole tall screen";
  }
  SaveTheBattle(GetParam() ? "market_wish_remove_wide" : "market_wish_remove_tall");

  Press(One(UiRoot(), "_yesButton"));
  ASSERT_TRUE(Await([&] { return Buttons(market, "_remove").empty(); }, 20)) << "the wish leaves the list";
  ASSERT_TRUE(Settled());
  auto db = Server();
  auto open = db.Prepare("SELECT COUNT(*) FROM market_wishes WHERE state = 0");
  ASSERT_TRUE(open.Step());
  EXPECT_EQ(open.Int(0), 0) << "the server took the wish back";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MarketPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
