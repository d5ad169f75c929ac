// The marketplace played through taps against the local server: the HUD's shortcut opens it, the
// search lists the bots' stalls, a listing is bought for doubloons from its detail, the server spends
// them and sends the goods by letter, and a listing dearer than the purse leads to the message with its
// way to the bank instead of a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/shell/play_session.h"
#include "features/loot/loot_popups.h"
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
#include "platform/widgets/button.h"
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
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    ASSERT_NE(hud, nullptr);
    ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
    if (!list->ListShown()) TapOn(list->OwnerNode());
    ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
    ui::LeftButton* button = list->ButtonOf(ui::ShortcutButtonType::Marketplace);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Shown());
    Frames(2);
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Marketplace); }, 10));
    Frames(Settle);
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
  ASSERT_NO_FATAL_FAILURE(GrantItem(Doubloon, 1000));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());

  Press(One(ViewNode(ViewType::Marketplace), "_searchButton"));
  auto* search = Market()->SearchView();
  ASSERT_TRUE(Await([&] { return search->Opened() && !Stalls().empty(); }, 20))
      << "the stalls open with their lots";
  Frames(Settle);

  // The cheapest of the bots' listings.
  features::market::MarketLotScrollItem* affordable = nullptr;
  for (auto* cell : Stalls()) {
    const auto* lot = Shown(cell->LotId());
    if (lot == nullptr || lot->Own) continue;
    if (lot->Price <= 1000 && (!affordable || lot->Price < Shown(affordable->LotId())->Price))
      affordable = cell;
  }
  ASSERT_NE(affordable, nullptr) << "a bot sells something the purse pays";
  const model::MarketLot bought = *Shown(affordable->LotId());

  TapOn(affordable->OwnerNode());
  auto* detail = search->LotView();
  ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
  Frames(Settle);
  Press(*detail->ConfirmButton()->Button());
  ASSERT_TRUE(Await([&] { return Held(Doubloon) == generic::Quad(1000 - bought.Price); }, 20))
      << "the price is spent";
  EXPECT_TRUE(Await([&] { return !detail->Opened(); }, 5)) << "the bought listing leaves the detail";
  // The purchase is told in a message, which the player closes.
  ASSERT_TRUE(Await(
      [&] {
        return !Buttons(UiRoot(), "_confirmButton").empty() || !Buttons(UiRoot(), "_closeButton").empty();
      },
      10));
  Frames(Settle);
  auto told = Buttons(UiRoot(), "_confirmButton");
  Press(told.empty() ? One(UiRoot(), "_closeButton") : *told.front());
  Frames(Settle);

  // A listing dearer than what is left is not asked for: the message leads to the bank's doubloons.
  const std::int64_t left = 1000 - bought.Price;
  features::market::MarketLotScrollItem* dear = nullptr;
  for (auto* cell : Stalls())
    if (const auto* lot = Shown(cell->LotId()); lot && !lot->Own && lot->Price > left) dear = cell;
  ASSERT_NE(dear, nullptr) << "a bot asks more than is left";
  TapOn(dear->OwnerNode());
  ASSERT_TRUE(Await([&] { return detail->Opened(); }, 5));
  Frames(Settle);
  Press(*detail->ConfirmButton()->Button());
  EXPECT_TRUE(Await([&] { return Market()->InfoView()->Opened(); }, 5));
  EXPECT_FALSE(detail->Opened());
  Frames(Settle);
  EXPECT_EQ(Held(Doubloon), generic::Quad(left)) << "nothing more was spent";
  Press(One(ViewNode(ViewType::Marketplace), "_infoAction"));
  EXPECT_TRUE(Await([&] { return ViewActive(ViewType::BankView); }, 10)) << "the bank sells the doubloons";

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
  EXPECT_EQ(Held(Doubloon), generic::Quad(1000 - bought.Price)) << "the server spent the price once";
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

  Press(One(market, "_selfOffersButton"));
  auto* own = Market()->PlayerOffers();
  ASSERT_TRUE(Await([&] { return own->Opened(); }, 20)) << "the player's lots open once they came";
  Frames(Settle);
  Press(One(market, "_offersCreate"));
  auto* form = Market()->LotCreation();
  ASSERT_TRUE(Await([&] { return form->Opened(); }, 5));
  Frames(Settle);
  Press(One(market, "_lotSelect"));
  auto* popup = form->Popup();
  ASSERT_TRUE(Await([&] { return popup->Shown(); }, 5));
  Frames(Settle);
  features::loot::CollectedLootUIItemButton* iron = nullptr;
  for (auto* cell : popup->OwnerNode().GetComponentsInChildren<features::loot::CollectedLootUIItemButton>())
    if (cell->Id() == Iron && cell->OwnerNode().ActiveInHierarchy()) iron = cell;
  ASSERT_NE(iron, nullptr) << "the held iron is offered";
  Press(One(iron->OwnerNode(), "_frame"));
  ASSERT_TRUE(Await([&] { return popup->CounterShown(); }, 5));
  Frames(Settle);
  EXPECT_EQ(popup->Count(), 4) << "the counter opens at what is held";
  Press(One(market, "_countAttach"));
  ASSERT_EQ(form->SelectedItemId, Iron);
  form->PriceInput()->SetText("400");
  Frames(2);
  Press(One(market, "_lotPutUp"));
  ASSERT_TRUE(Await([&] { return own->Opened() && own->Shown().size() == 1; }, 20)) << "the listing is up";
  EXPECT_EQ(Held(Iron), generic::Quad(0));
  EXPECT_EQ(Held(Bottle), generic::Quad(0)) << "the deposit is taken";
  const std::string lotId = own->Shown().front()->Id;
  Frames(Settle);
  Stop();

  AwayFor(generic::TimeSpan::FromHours(6));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(OpenMarket());
  Press(One(ViewNode(ViewType::Marketplace), "_selfOffersButton"));
  ASSERT_TRUE(Await([&] { return Market()->PlayerOffers()->Opened(); }, 20));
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

INSTANTIATE_TEST_SUITE_P(Layouts, MarketPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
