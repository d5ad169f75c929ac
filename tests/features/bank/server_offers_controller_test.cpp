/*
 * Feeds a ServerOffersController with server offers and store prices through the same notifiers it
 * listens to, then checks what it lists, announces, buys and refuses. Offers go through the real
 * parser, and the fixture turns the announcements into short texts in heard, so their order and
 * number can be compared. The routine clock paces the controller's routines, while the separate
 * server clock decides when an offer has ended. Purchases run from the BuyOffer event to a request
 * that the test answers or fails by hand.
 */
#include "features/bank/server_offers/server_offers_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/bank/bank_prices.h"
#include "features/bank/bank_screen_fakes.h"
#include "features/bank/purchase_fakes.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "features/loot/loot_fakes.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/events/server_offers_events.h"
#include "model/offers/server_offers.h"
#include "ui/support/ritual_fakes.h"
#include "ui/support/screen_fakes.h"

namespace orvik::features::bank {
namespace {

using generic::Json;
using model::ServerOffersEvents;
using namespace bank::testing;

struct Confirmation final : IPurchaseConfirmationMediator {
  // One call adds to both lists, a null offer included, so claims[i] always belongs to offers[i].
  void SetData(std::shared_ptr<model::IRealServerOfferDto> offer, bool canClaim) override {
    offers.push_back(offer ? offer->Id() : "");
    claims.push_back(canClaim);
  }
  void SetData(std::shared_ptr<const config::IBankItemInfo>) override {}
  std::vector<std::string> offers;
  std::vector<bool> claims;
};

// The offers the server pushed, joined with the store's prices, as the bank and the screens see them.
class ServerOffersControllerTest : public ::testing::Test {
 protected:
  // The subscriptions are made before the controller is injected, so anything it announces while
  // starting is caught in heard as well.
  void SetUp() override {
    generic::SetRoutineClock(&clock);
    lots.Add(8, "cash_300");
    lots.Add(9, "");
    // The profile listens on the same networking notifier as the controller. That is how the
    // account data sent in the locked shop test reaches user.
    user.NetworkingNotifier = &networking;
    user.OnInjected();
    store.inited = true;
    offers.Subscribe<ServerOffersEvents::OffersChanged>(
        ServerOffersEvents::OffersChanged::Handler::Closure(&owner, [this](const auto& list) {
          std::string ids;
          // The comma goes in only once there is text before it: B and D give "offers B,D", and an
          // empty list gives "offers " with its space.
          for (const auto& offer : list) ids += (ids.empty() ? "" : ",") + offer->Id();
          heard.push_back("offers " + ids);
        }));
    offers.Subscribe<ServerOffersEvents::LegacyLotsChanged>(
        ServerOffersEvents::LegacyLotsChanged::Handler::Closure(&owner, [this](const auto& list) {
          std::string ids;
          for (const auto& lot : list) ids += (ids.empty() ? "" : ",") + std::to_string(lot->LotId);
          heard.push_back("legacy " + ids);
        }));
    offers.Subscribe<ServerOffersEvents::SwitchInterstitialAd>(
        ServerOffersEvents::SwitchInterstitialAd::Handler::Closure(
            &owner, [this](bool on) { heard.push_back(on ? "ads on" : "ads off"); }));
    controller.ServerOffersNotifier = &offers;
    controller.BankNotifier = &bank;
    controller.GlobalNotifier = &global;
    controller.NetworkingNotifier = &networking;
    controller.RoutineExecutor = &runner;
    controller.DateTimeProvider = &time;
    controller.PurchaseConfirmationMediator = &confirmation;
    controller.RequestController = &requests;
    controller.ValidationController = &validation;
    controller.BankMediatorHelper = &previews;
    controller.LootHelper = &loot;
    controller.LootController = &loot;
    controller.LootConfig = &lootConfig;
    controller.UserProfile = &user;
    controller.BankConfig = &lots;
    controller.Spinner = &spinner;
    controller.Localization = &keys;
    controller.ScreenManager = &screens;
    controller.PopupManager = &popups;
    controller.Store = &store;
    controller.OnInjected();
  }
  void TearDown() override {
    // The controller is disposed of while its runner, the clock and the notifiers still work; only
    // then are the routines stopped and the clock taken away.
    controller.OnDispose();
    runner.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  // Builds one offer as the server sends it. A zero ticket count and the empty texts leave their
  // keys out altogether, so the parser meets a missing field, not an empty one.
  static Json Priced(const std::string& id, const std::string& kind, const std::string& product,
                     int tickets = 0, const std::string& expires = "") {
    Json data = Json::MakeObject();
    data.Set("loot", "L:37:50");
    if (!product.empty()) data.Set("product_id", product);
    // The price in void shards, the same for every offer made here. The purchase test relies on
    // it: 100 held less 30 leaves 70.
    data.Set("voids", 30);
    Json offer = Json::MakeObject();
    offer.Set("kind", kind);
    offer.Set("id", id);
    offer.Set("data", std::move(data));
    if (tickets > 0) offer.Set("ticket_count", tickets);
    if (!expires.empty()) offer.Set("expires_at", expires);
    return offer;
  }
  // Here product_id is the number of a bank lot, whereas Priced puts the name of a store product
  // under the same key.
  static Json Legacy(const std::string& id, int lot) {
    Json data = Json::MakeObject();
    data.Set("product_id", lot);
    Json offer = Json::MakeObject();
    offer.Set("kind", "legacy");
    offer.Set("id", id);
    offer.Set("data", std::move(data));
    return offer;
  }
  // Each call stands for a whole new list from the server, not an addition: Receive({}) takes away
  // what was shown before.
  void Receive(std::vector<Json> list) {
    Json array = Json::MakeArray();
    for (auto& each : list) array.Push(std::move(each));
    offers.Notify<ServerOffersEvents::OffersReceived>(model::ServerOfferParser::ParseList(array));
  }
  // Plays the store's answer by sending the event on the bank notifier. Each product gets the same
  // price, so tests differ only in which products are priced.
  void Prices(std::vector<std::string> products) {
    std::vector<std::shared_ptr<const config::BankItemPriceInfo>> prices;
    for (auto& product : products)
      prices.push_back(std::make_shared<config::BankItemPriceInfo>(product, "$0.99", 0.99));
    bank.Notify<model::BankEvents::InAppsInitialized>(prices);
  }
  // Keeps the controller's order, so comparing the result checks the sorting as well as the choice
  // of offers.
  std::vector<std::string> Shown() {
    std::vector<std::string> ids;
    for (const auto& offer : controller.GetOffers()) ids.push_back(offer->Id());
    return ids;
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner runner;
  generic::Tracked owner;
  framework::Notifier<model::IServerOfferEvent> offers;
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  features::testing::FakeServerClock time;
  Confirmation confirmation;
  features::testing::FakeRequests requests;
  ui::testing::FakeValidation validation;
  Previews previews;
  loot::testing::HeldLoot loot;
  loot::testing::FewChests lootConfig;
  model::UserProfile user;
  Lots lots;
  ui::testing::FakeSpinner spinner;
  Keys keys;
  ui::testing::RecordingScreens screens;
  Popups popups;
  FakeStore store;
  std::vector<std::string> heard;
  ServerOffersController controller;
};

// B and D have tickets and move to the front, then A and C follow in the order they came. D has
// two tickets and B one, yet B stays first: having tickets matters, not how many. E is left out
// for want of a price, while C names no product and needs none.
TEST_F(ServerOffersControllerTest, NothingIsShownUntilTheStorePricesThemThenTicketOffersComeFirst) {
  Receive({Priced("A", "bottles", "cash_300"), Priced("B", "bottles", "cash_300", 1),
           Priced("C", "ny2021", ""), Priced("D", "bottles", "cash_300", 2),
           Priced("E", "bottles", "unpriced"), Legacy("lot8", 8), Legacy("lot77", 77),
           generic::ParseJson(R"({"kind":"inter_ads","id":"ads"})")});
  EXPECT_EQ(heard, (std::vector<std::string>{"ads on"})) << "only the advert switch before any price";
  EXPECT_TRUE(Shown().empty());

  heard.clear();
  Prices({"cash_300"});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "D", "A", "C"}))
      << "an offer of a product the store did not price is left out";
  ASSERT_EQ(controller.GetLegacyLots().size(), 1U) << "a lot the bank does not have is never kept";
  EXPECT_EQ(controller.GetLegacyLots()[0]->LotId, 8);
  // The prices make the controller announce everything again, the advert switch included, with the
  // lots before the offers.
  EXPECT_EQ(heard, (std::vector<std::string>{"ads on", "legacy 8", "offers B,D,A,C"}));
  ASSERT_NE(controller.GetOffers()[0]->NewPrice(), nullptr);
  EXPECT_EQ(controller.GetOffers()[0]->NewPrice()->SourcePrice, "$0.99");

  // A newer list without the lot or any offer empties both, once each.
  heard.clear();
  Receive({});
  EXPECT_TRUE(controller.GetLegacyLots().empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(heard, (std::vector<std::string>{"ads off", "legacy ", "offers "}));
  heard.clear();
  // The advert switch is announced for every list, but lots and offers only when they change, so a
  // second empty list gives one line instead of three.
  Receive({});
  EXPECT_EQ(heard, (std::vector<std::string>{"ads off"})) << "no change, no announcement";
}

TEST_F(ServerOffersControllerTest, AnOfferPastItsEndIsNotShownAndAShownOneEndsOnTime) {
  // Here the prices come before the offers, the reverse of the previous test, so the list is
  // filled as soon as it is received.
  Prices({"cash_300"});
  Receive({Priced("past", "bottles", "cash_300", 0, "2026-04-01T11:00:00Z"),
           Priced("soon", "bottles", "cash_300", 0, "2026-04-01T12:00:10Z"),
           Priced("later", "bottles", "cash_300", 0, "2026-04-01T13:00:00Z"),
           Priced("always", "ny2021", "")});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"soon", "later", "always"}));
  heard.clear();
  // One second after "soon" ends and well before "later" does. Moving this clock alone removes
  // nothing yet: the controller notices when its routine next runs.
  time.now = generic::DateTime(2026, 4, 1, 12, 0, 11);
  // Three steps move the routine clock 0.75 seconds, enough for a check made every half second.
  // The single line in heard then shows that the later steps did not announce the same change
  // again.
  for (int i = 0; i < 3; ++i) {
    clock.Advance(0.25);
    runner.Step();
  }
  EXPECT_EQ(Shown(), (std::vector<std::string>{"later", "always"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"offers later,always"})) << "within half a second, once";
}

TEST_F(ServerOffersControllerTest, ALockedShopOrAStoreThatCannotSellShowsNothing) {
  store.inited = false;
  Prices({"cash_300"});
  Receive({Legacy("lot8", 8), Priced("A", "bottles", "cash_300")});
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(controller.GetLegacyLots().empty());

  // With the store able to sell again, only the locked account can keep the lists empty in this
  // half.
  store.inited = true;
  networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::PlayerAccountData>>(
      model::PlayerAccountData::Parse(generic::ParseJson(R"({"trump":256})")));
  // Checked on its own, so that a failure here points to the account data and not to the
  // controller.
  ASSERT_TRUE(user.Account().ShopLocked);
  // Prices and offers are sent again, so the empty lists come from fresh input and are not left
  // over from the first half.
  Prices({"cash_300"});
  Receive({Legacy("lot8", 8), Priced("A", "bottles", "cash_300")});
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(controller.GetLegacyLots().empty());
}

// Follows one purchase from start to end: viewing hands the offer to the confirmation and opens
// it, buying sends one request, and the answer issues the loot, takes the price and closes the
// confirmation.
TEST_F(ServerOffersControllerTest, AVoidShardOfferIsBoughtFromTheServerAndItsPriceSpentOnce) {
  // The fake keeps a currency spent by its kind under no id.
  loot.held[-1] = 100;
  Prices({"cash_300"});
  Receive({Priced("voids", "ny2021", "")});
  ASSERT_EQ(Shown().size(), 1U);
  controller.OnViewOffer("voids");
  EXPECT_EQ(confirmation.offers, (std::vector<std::string>{"voids"}));
  EXPECT_EQ(screens.popups, (std::vector<model::ViewType>{model::ViewType::PurchaseConfirmation}));

  offers.Notify<ServerOffersEvents::BuyOffer>(controller.GetOffers()[0]);
  // The purchase counts as under way from the event until the answer; the same check after the
  // answer expects false.
  EXPECT_TRUE(controller.PurchasingOffer());
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/offers/voids/purchase");
  requests.Answer(requests.sent[0], R"({"loot":[{"config_id":37,"amount":50}]})");
  EXPECT_EQ(loot.held[37], 50) << "the loot is issued";
  EXPECT_EQ(loot.held[-1], 70) << "and the offer's 30 void shards spent in the game's copy";
  EXPECT_FALSE(controller.PurchasingOffer());
  EXPECT_TRUE(spinner.owners.empty());
  EXPECT_EQ(popups.shown.size(), 1U) << "the purchased popup";
  EXPECT_EQ(screens.hidden, (std::vector<model::ViewType>{model::ViewType::PurchaseConfirmation}));

  // An offer that left the list meanwhile is gone.
  controller.OnViewOffer("other");
  EXPECT_EQ(popups.shown.size(), 2U) << "the offer-gone popup";
}

// An offer the server turns down other than as gone (the shards short, its own trouble) is told and
// bought nothing: the price is spent only on the answer, the confirmation closes and the spinner goes,
// and the next purchase may be made. A lost connection still stops the game.
TEST_F(ServerOffersControllerTest, ARefusedOfferIsToldAndSpendsNothing) {
  // Gathers the status codes passed on as refusals, in order. The lost connection must not appear
  // among them.
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          &owner, [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  loot.held[-1] = 100;
  Prices({"cash_300"});
  Receive({Priced("voids", "ny2021", "")});
  // Zero stands for the lost connection and has to come last, as it stops the game and the loop
  // leaves before the checks for a purchase that merely failed.
  for (std::int32_t status : {409, 500, 0}) {
    SCOPED_TRACE(status);
    // Cleared each round, so the one hidden confirmation expected below belongs to this refusal
    // and not to the one before.
    screens.hidden.clear();
    // The same offer is bought again each round: a refusal leaves it in the list, so
    // GetOffers()[0] still exists.
    offers.Notify<ServerOffersEvents::BuyOffer>(controller.GetOffers()[0]);
    ASSERT_FALSE(requests.sent.empty());
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    // Checked before the way out of the loop, so the lost connection too must leave the 100 shards
    // whole and issue no loot.
    EXPECT_EQ(loot.held[-1], 100);
    EXPECT_TRUE(loot.issued.empty());
    if (status == 0) break;
    EXPECT_FALSE(controller.PurchasingOffer());
    EXPECT_TRUE(spinner.owners.empty());
    EXPECT_EQ(screens.hidden, (std::vector<model::ViewType>{model::ViewType::PurchaseConfirmation}));
    // Never cleared in this test, so it also shows that no earlier round queued a popup.
    EXPECT_TRUE(popups.shown.empty()) << "no purchased popup";
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 1) << "only the lost connection";
}

}  // namespace
}  // namespace orvik::features::bank
