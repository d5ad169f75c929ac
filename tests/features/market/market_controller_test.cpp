// The marketplace controller over a recording request controller: the searches it sends and those it
// answers from its last result, the lists it keeps, what each trade spends locally, and the popups,
// events and aborts that the server's refusals bring.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/market/marketplace_config.h"
#include "features/market/market_controller.h"
#include "features/market/requests/market_requests.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/events/marketplace_events.h"
#include "model/events/request_events.h"
#include "model/events/validation_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::market {
namespace {

using config::LootType;
using config::MarketplaceLootType;
using generic::Json;

// Each text is its own key, so the tests can compare popups with keys. Format drops its arguments,
// so these tests cannot see the values put into a text.
class KeyTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return std::string(key); }
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>&) const override {
    return std::string(key);
  }
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }
};

// Items named as the describer titles them; names are lowered by the marketplace.
class NamedLoot final : public model::ILootDescriber {
 public:
  // Filled by SetUp. The lookup uses operator[], so an id without an entry gets an empty title and
  // no error.
  std::map<std::int32_t, std::string> titles;
  void ShowStarsNotEnoughLootPopup() override {}
  void ShowLootHintPopup(std::int32_t, bool, bool) override {}
  void ShowDeadClanMedal() override {}
  void ShowChestInfoPopup(std::int32_t) override {}
  std::shared_ptr<model::LootHintPopupArgs> Describe(std::int32_t) override { return nullptr; }
  std::shared_ptr<model::LootUIItemData> GetLootUIItemData(std::int32_t id, generic::Quad count,
                                                           bool) override {
    auto data = std::make_shared<model::LootUIItemData>();
    data->Id = id;
    data->Count = count;
    data->Title = titles[id];
    return data;
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetLootUIItemData(
      const model::IIssuedLootCollection*) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetMedals(const std::vector<config::LootData>&,
                                                                config::LootType) override {
    return {};
  }
  std::vector<std::shared_ptr<model::LootUIItemData>> GetAdditions() override { return {}; }
  model::ShortLootUIData GetShortDescription(std::int32_t) override { return {}; }
};

// Records every spend as "type:id:amount".
class SpentLoot final : public model::ILootHelper {
 public:
  std::vector<std::string> spent;
  // Reports success whatever the amount, so a purse that falls short can come only from a refusal
  // by the server. The -1 in a record marks the part that was not given: "28:-1:60" is a spend by
  // type, "-1:101:5" a spend by item id.
  bool Spend(LootType type, generic::Quad count, std::int32_t id) override {
    spent.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(id) + ":" +
                    count.ToString());
    return true;
  }
  // The player appears to own nothing, yet the trades below are still sent; what the player can
  // afford is answered by the server's status.
  generic::Quad Count(LootType, std::int32_t, model::LootStorageType) const override {
    return generic::Quad(0);
  }
  std::int64_t SpendInteger(LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
};

// These ids must match the rows of the item table and the titles in SetUp. LotText writes 101
// directly, so its listings are always for the sword.
constexpr std::int32_t kSword = 101;
constexpr std::int32_t kShield = 102;
constexpr std::int32_t kScroll = 11;

class MarketControllerTest : public ::testing::Test {
 protected:
  // The order matters: the configuration is loaded and the pointers are set before OnInjected,
  // which may use them. The event listeners are added after it, so anything raised during
  // injection would not show up in the log.
  void SetUp() override {
    config::testing::FixtureTables tables;
    // Semicolon-separated tables with a header row. The literals join without a gap, so the
    // scroll's row is "11;2;50;Summons;1". Two of the items are of type Loot and one is of type
    // Summons, which the category tests rely on; the request limit of 7 shows up again as the
    // count when wishes are asked for.
    tables
        .Add(config::tables::ConstantsConfigTable,
             "key;value\nmarketplace_comission;5\nmarketplace_request_limit;7\n")
        .Add(config::tables::MarketplaceMainConfigTable,
             "itemid;depositprice;minprice;type;includetowishes\n101;5;100;Loot;1\n102;3;150;Loot;1\n11;2;50;"
             "Summons;1\n");
    config::testing::ConfigurePass(market, tables);
    describer.titles = {{kSword, "Iron Sword"}, {kShield, "Wooden Shield"}, {kScroll, "Sword Scroll"}};
    // The routine clock is a global pointer to a member of this fixture, so TearDown has to reset
    // it before the member is destroyed.
    generic::SetRoutineClock(&routineClock);
    controller.LootHelper = &loot;
    controller.RoutineExecutor = &runner;
    controller.DtProvider = &clock;
    controller.RequestController = &requests;
    controller.LootDescr = &describer;
    controller.PopupManager = &popups;
    controller.MarketConfig = &market;
    controller.Localization = &texts;
    controller.GlobalNotifier = &global;
    controller.MarketNotifier = &events;
    controller.ValidationNotifier = &validation;
    controller.NetworkingNotifier = &networking;
    // Collects the statuses that reach the player through the general notice. Refusals with a
    // popup of their own are expected to be absent here.
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const net::NetworkingException>>::Closure(
            [this](std::shared_ptr<const net::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
    controller.OnInjected();
    using E = model::MarketplaceEvents;
    // All the listeners below write to one log, so a test can check the order between different
    // kinds of event. Lists are recorded by their size only.
    events.Subscribe<E::LotsChanged>(generic::Handler<std::shared_ptr<const LotList>>::Closure(
        [this](std::shared_ptr<const LotList> lots) {
          seen.push_back("lots " + std::to_string(lots->size()));
        }));
    events.Subscribe<E::PlayerLotsChanged>(generic::Handler<std::shared_ptr<const LotList>>::Closure(
        [this](std::shared_ptr<const LotList> lots) {
          seen.push_back("own " + std::to_string(lots->size()));
        }));
    events.Subscribe<E::WishListChanged>(generic::Handler<std::shared_ptr<const WishList>>::Closure(
        [this](std::shared_ptr<const WishList> wishes) {
          seen.push_back("wishes " + std::to_string(wishes->size()));
        }));
    events.Subscribe<E::MarketClosed>(generic::Handler<>::Closure([this] { seen.push_back("closed"); }));
    events.Subscribe<E::LotPurchased>(generic::Handler<std::shared_ptr<const model::MarketLot>>::Closure(
        [this](std::shared_ptr<const model::MarketLot> lot) { seen.push_back("bought " + lot->Id); }));
    events.Subscribe<E::WishCreated>(generic::Handler<std::shared_ptr<const model::MarketWish>>::Closure(
        [this](std::shared_ptr<const model::MarketWish>) { seen.push_back("wish made"); }));
    events.Subscribe<E::LotCreated>(generic::Handler<std::shared_ptr<const model::MarketLot>>::Closure(
        [this](std::shared_ptr<const model::MarketLot>) { seen.push_back("lot made"); }));
    // Writes one entry per item handed back, as "back id:amount".
    validation.Subscribe<model::ValidationEvents::LootDelted>(
        generic::Handler<std::vector<config::LootData>>::Closure([this](std::vector<config::LootData> items) {
          for (const auto& item : items)
            seen.push_back("back " + std::to_string(item.Id()) + ":" + item.Count().ToString());
        }));
  }
  // Disposes of the controller while the notifiers and services it points to still exist.
  void TearDown() override {
    controller.OnDispose();
    generic::SetRoutineClock(nullptr);
  }

  void Step() { runner.Step(); }
  // Needs at least one request to have been sent, since back() on an empty vector is undefined.
  net::TaskPtr Last() { return requests.sent.back(); }
  // Replies to the newest request only; an older one still open stays open. The step lets the
  // controller's routine take in the result before the test looks at it.
  void Answer(const std::string& text) {
    requests.Answer(Last(), text);
    Step();
  }
  // The status is set on the exception before the task takes it, because the controller picks its
  // popup by that number. The handlers run next, and the step then resumes the waiting routine.
  void Refuse(int status) {
    auto error = Last()->MakeException("refused");
    error.StatusCode = status;
    Last()->Fail(error);
    Last()->DispatchFailed();
    Step();
  }
  // Expiry is written as an hour of the day, counted from 12:00 on the fake server clock: 2 hours
  // left gives 14:00, and -1 gives 11:00, already past. Quantity, price and commission are fixed
  // at 4, 500 and 25.
  static std::string LotText(const std::string& id, int hoursLeft, bool own = false) {
    return R"({"id":")" + id +
           R"(","config_id":101,"quantity":4,"price":500,"comission":25,"expires_at":"2026-04-01T)" +
           std::to_string(12 + hoursLeft) + R"(:00:00.000Z","own_lot":)" + (own ? "true" : "false") + "}";
  }
  // Adding 10 keeps the ending at two digits for n from 0 to 89, so the last group has the 12
  // digits of a UUID. Id(1) ends in 11.
  static std::string Id(int n) { return "00000000-0000-4000-8000-0000000000" + std::to_string(10 + n); }
  // The index counts from the start of the test, as the popups are not cleared between steps.
  std::string Popup(std::size_t i) { return popups.Args<ui::MessagePopupArgs>(i)->Text; }

  config::MarketplaceConfig market;
  NamedLoot describer;
  SpentLoot loot;
  KeyTexts texts;
  loot::testing::RecordingPopups popups;
  features::testing::FakeRequests requests;
  features::testing::FakeServerClock clock;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner runner;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IMarketplaceEvent> events;
  framework::Notifier<model::IValidationEvent> validation;
  framework::Notifier<model::INetworkingEvent> networking;
  // The statuses of the refusals told to the player.
  std::vector<int> told;
  // Declared after the services it points to, so it is destroyed before them.
  MarketController controller;
  std::vector<std::string> seen;
};

TEST(MarketRequests, BuildThePathsAndReadTheRepliesTheAuctionHouseSpeaks) {
  using namespace market_requests;
  // The page size is sent as a negative count, and without ids the filter is left out altogether.
  EXPECT_EQ(GetLots({}, 20, std::nullopt)->ShortUrl, "/auction_house/lots/?count=-20");
  EXPECT_EQ(GetLots({1, 2}, 20, "00000000-0000-4000-8000-000000000001")->ShortUrl,
            "/auction_house/lots/"
            "?count=-20&ref_event_id=00000000-0000-4000-8000-000000000001&filter[]=1&filter[]=2");
  EXPECT_EQ(BuyLot("abc")->Sync, net::RequestSync::Mails);
  EXPECT_EQ(BuyLot("abc")->ShortUrl, "/auction_house/lots/abc/purchase");
  // The written text is compared whole, so the order of the keys counts too: a listing puts
  // quantity before price, a wish the other way round.
  EXPECT_EQ(generic::WriteJson(PutUpLot(5, 2, 300)->Params), R"({"config_id":5,"quantity":2,"price":300})");
  EXPECT_EQ(generic::WriteJson(CreateWish(5, 2, 300)->Params), R"({"config_id":5,"price":300,"quantity":2})");

  features::testing::FakeRequests answer;
  auto lot = PutUpLot(5, 2, 300);
  answer.Answer(lot, R"({"lot":{"id":"x","config_id":5}})");
  ASSERT_TRUE(lot->Result);
  // The reply does not say whose listing it is; the request sets the flag itself.
  EXPECT_TRUE(lot->Result->Own) << "a listing put up is the player's own";
  auto price = GetBestWishPrice(5, 2);
  answer.Answer(price, "{}");
  // A reply without a price still succeeds and reads as zero, unlike the two malformed replies
  // below.
  EXPECT_EQ(price->Result, 0);
  auto lots = GetLots({}, 20, std::nullopt);
  answer.Answer(lots, R"({"lots":[{"id":"a"},3]})");
  EXPECT_FALSE(lots->Success()) << "an element that is no object fails the page";
  auto back = TakeOffLot("a");
  // Valid JSON is not enough: the reply lacks what the request reads, so the task must not count
  // as a success.
  answer.Answer(back, R"({"other":1})");
  EXPECT_FALSE(back->Success());
}

TEST_F(MarketControllerTest, NameWordsMatchInOrderWithinTheCategory) {
  struct Case {
    MarketplaceLootType type;
    std::string name;
    std::optional<std::vector<std::int32_t>> ids;
  };
  // No value and an empty list mean different things: blank text with no category sets no filter,
  // while an empty list means that nothing matches. Letter case and outer spaces are ignored.
  // "sword iron" fails on word order, yet "sword sword" finds "Iron Sword", so a repeated word may
  // match the same title word. Ids come in ascending order, not in table order.
  const Case cases[] = {
      {MarketplaceLootType::None, "  ", std::nullopt},
      {MarketplaceLootType::Loot, "", std::vector{kSword, kShield}},
      {MarketplaceLootType::None, " IRON sword ", std::vector{kSword}},
      {MarketplaceLootType::None, "sword iron", std::vector<std::int32_t>{}},
      {MarketplaceLootType::None, "sword sword", std::vector{kScroll, kSword}},
      {MarketplaceLootType::Loot, "sword", std::vector{kSword}},
      {MarketplaceLootType::Units, "", std::vector<std::int32_t>{}},
  };
  for (const Case& c : cases) EXPECT_EQ(controller.Candidates(c.type, c.name), c.ids) << c.name;
}

TEST_F(MarketControllerTest, ASearchIsSentOnlyWhenItsItemsChangeOrItIsForced) {
  controller.RequestLots(MarketplaceLootType::Units, "", std::nullopt, false);
  EXPECT_TRUE(requests.sent.empty()) << "no item, no request";
  // The listeners still get an empty list, so results of an earlier search do not stay on the
  // screen.
  EXPECT_EQ(seen, std::vector<std::string>{"lots 0"});

  controller.RequestLots(MarketplaceLootType::None, "sword", std::nullopt, false);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(Last()->ShortUrl, "/auction_house/lots/?count=-20&filter[]=11&filter[]=101");
  // One listing already expired is never shown.
  Answer(R"({"lots":[)" + LotText(Id(1), 2) + "," + LotText(Id(2), -1) + "]}");
  ASSERT_EQ(controller.SearchedLots().size(), 1u);
  // The title comes from the describer; the reply holds only the config id, 101.
  EXPECT_EQ(controller.SearchedLots()[0].LootData->Title, "Iron Sword");

  // The comparison is by matching items, not by typed text: both searches give 11 and 101.
  controller.RequestLots(MarketplaceLootType::None, "sword sword", std::nullopt, false);
  EXPECT_EQ(requests.sent.size(), 1u) << "the same items answer from the last result";
  // Forcing skips that comparison. This request is left unanswered, and the next reply goes to the
  // page request sent after it.
  controller.RequestLots(MarketplaceLootType::None, "sword", std::nullopt, true);
  ASSERT_EQ(requests.sent.size(), 2u);

  // A further page keeps the first and adds only what is new.
  controller.RequestLots(MarketplaceLootType::None, "sword", Id(1), true);
  // The page repeats Id(1) and brings Id(3). Two listings in the end means that the repeated one
  // was dropped and the earlier one was not replaced.
  Answer(R"({"lots":[)" + LotText(Id(1), 2) + "," + LotText(Id(3), 3) + "]}");
  EXPECT_EQ(controller.SearchedLots().size(), 2u);
  // A refused search is told and stops nothing; it stands for no items, so that the same items ask
  // again rather than show the last search's lots as theirs.
  seen.clear();
  controller.RequestLots(MarketplaceLootType::Loot, "", std::nullopt, false);
  Refuse(500);
  EXPECT_EQ(requests.stops, 0);
  EXPECT_EQ(told, std::vector<int>{500});
  EXPECT_TRUE(seen.empty());
  const std::size_t sent = requests.sent.size();
  // Not forced, so it would be answered locally if the refused search had been remembered as the
  // last one. The extra request shows that it was not.
  controller.RequestLots(MarketplaceLootType::Loot, "", std::nullopt, false);
  EXPECT_EQ(requests.sent.size(), sent + 1);
  Refuse(0);
  EXPECT_EQ(requests.stops, 1) << "a lost connection still stops the game";
}

TEST_F(MarketControllerTest, TradesSpendLocallyAndRefusalsShowTheirPopups) {
  controller.CreateWish(kSword, 5, 12);
  Answer(R"({"request":{"id":")" + Id(1) + R"(","config_id":101,"price":12,"quantity":5,"items_left":5}})");
  // A wish's price is per piece: 5 pieces at 12 each make 60.
  EXPECT_EQ(loot.spent, std::vector<std::string>{"28:-1:60"});
  EXPECT_EQ(controller.PlayerWishes().size(), 1u);

  loot.spent.clear();
  controller.PutUpOffer(kSword, 5, 600);
  // The reply marks the listing as not the player's own, yet it is expected below as Own, since
  // putting it up is what makes it theirs.
  Answer(R"({"lot":)" + LotText(Id(2), 48) + "}");
  // Two spends in this order: 5 of type 1, the sword's deposit price in the table, then the 5
  // swords that leave the player's stock.
  EXPECT_EQ(loot.spent, (std::vector<std::string>{"1:-1:5", "-1:101:5"}));
  ASSERT_EQ(controller.PlayerLots().size(), 1u);
  EXPECT_TRUE(controller.PlayerLots()[0].Own);

  loot.spent.clear();
  model::MarketLot bought = model::MarketLot::Parse(generic::ParseJson(LotText(Id(3), 5)));
  controller.BuyLot(bought);
  EXPECT_EQ(Last()->Sync, net::RequestSync::Mails);
  Answer("{}");
  // A listing's price covers the whole lot: 500 is spent, not 4 times 500.
  EXPECT_EQ(loot.spent, std::vector<std::string>{"28:-1:500"});
  // Being popup 0, it also shows that the wish and the listing before it succeeded without a
  // popup.
  EXPECT_EQ(Popup(0), "TRADE_SUCCESS_PURCHASE_DESCR");

  // Refusals that the marketplace reads show their own popups and never stop the game.
  seen.clear();
  controller.BuyLot(bought);
  Refuse(404);
  controller.TakeOffOffer(controller.PlayerLots()[0]);
  Refuse(404);
  controller.CreateWish(kShield, 1, 200);
  Refuse(429);
  controller.PutUpOffer(kShield, 1, 200);
  Refuse(429);
  controller.RemoveWish(Id(1));
  Refuse(404);
  EXPECT_EQ(requests.stops, 0);
  EXPECT_EQ(Popup(1), "TRADE_OFFERS_ERROR_BUY_DESCR");
  EXPECT_EQ(Popup(2), "TRADE_OFFERS_ERROR_LOT_RETURN_FORBIDDEN");
  EXPECT_EQ(Popup(3), "TRADE_CREATE_WISH_LIMIT_REACHED");
  EXPECT_EQ(Popup(4), "TRADE_CREATE_YOUR_DESCR_LIMIT_REACHED");
  // One popup for the successful purchase and four for the refusals make five.
  EXPECT_EQ(popups.shown.size(), 5u) << "a wish gone from the server is dropped without a popup";
  EXPECT_TRUE(controller.PlayerLots().empty());
  EXPECT_TRUE(controller.PlayerWishes().empty());
  // Only the removals answered with 404 change a list. The refused purchase, wish and listing
  // raise no event.
  EXPECT_EQ(seen, (std::vector<std::string>{"own 0", "wishes 0"}));

  // A purchase the server finds the purse short for says so, spends nothing and keeps the listing.
  loot.spent.clear();
  seen.clear();
  controller.BuyLot(bought);
  Refuse(409);
  EXPECT_EQ(requests.stops, 0);
  ASSERT_EQ(popups.shown.size(), 6u);
  EXPECT_EQ(Popup(5), "TRADE_OFFERS_ERROR_NOMONEY_DESCR");
  EXPECT_TRUE(loot.spent.empty());
  EXPECT_TRUE(seen.empty());

  // A wish or a listing the server finds its purse short for says so too, spends nothing and adds nothing.
  controller.CreateWish(kShield, 1, 200);
  Refuse(409);
  controller.PutUpOffer(kShield, 1, 200);
  Refuse(409);
  EXPECT_EQ(requests.stops, 0);
  ASSERT_EQ(popups.shown.size(), 8u);
  // The same status 409 leads to different texts, depending on whether a wish or a listing was
  // refused.
  EXPECT_EQ(Popup(6), "TRADE_CREATE_WISH_DESCR_NODOUBLOONS");
  EXPECT_EQ(Popup(7), "TRADE_CREATE_YOUR_DESCR_NOBOTTLES");
  EXPECT_TRUE(loot.spent.empty());
  EXPECT_TRUE(seen.empty());

  // A closed marketplace closes the screen on any request, and a refusal none of them reads is told.
  controller.RequestWishes();
  Refuse(421);
  EXPECT_EQ(Popup(8), "TRADE_OFFERS_ERROR_CLOSE_DESCR");
  EXPECT_EQ(seen.back(), "closed");
  // Not one refusal so far was told in the general way, as each was dealt with by its own request
  // or by the closing.
  EXPECT_TRUE(told.empty());
  controller.RequestPlayerOffers();
  // The meaning of 404 depends on the request: a purchase has a popup for it, but asking for the
  // player's own offers does not, so the general notice takes over.
  Refuse(404);
  controller.BuyLot(bought);
  Refuse(500);
  EXPECT_EQ(told, (std::vector<int>{404, 500}));
  EXPECT_TRUE(loot.spent.empty());
  EXPECT_EQ(requests.stops, 0);
}

TEST_F(MarketControllerTest, RemovingAWishHandsBackItsDoubloonsAndARefusedRemovalKeepsIt) {
  controller.RequestWishes();
  // Checked before the answer: the flag marks that the wishes were asked for, not that they have
  // arrived.
  EXPECT_TRUE(controller.WishesRequestedOnce);
  EXPECT_EQ(Last()->ShortUrl, "/auction_house/requests");
  // The count is the marketplace_request_limit from the constants table.
  EXPECT_EQ(generic::WriteJson(Last()->Params), R"({"count":7})");
  Answer(R"({"requests":[{"id":")" + Id(1) +
         R"(","config_id":101,"price":12,"quantity":5,"items_left":3},{"id":")" + Id(2) +
         R"(","config_id":102,"price":150,"quantity":1,"items_left":1}]})");
  controller.RemoveWish(Id(1));
  // The amount comes from the reply. It equals the 3 pieces still open at 12 each, 36, and not the
  // 60 that the full wish of 5 would cost.
  Answer(R"({"items":{"39":36}})");
  // The server keeps a wish whose removal it turned down: so does the list.
  controller.RemoveWish(Id(2));
  Refuse(500);
  ASSERT_EQ(controller.PlayerWishes().size(), 1u);
  EXPECT_EQ(controller.PlayerWishes()[0].Id, Id(2));
  EXPECT_EQ(told, std::vector<int>{500});
  // One it no longer knows is dropped.
  controller.RemoveWish(Id(2));
  Refuse(404);
  EXPECT_TRUE(controller.PlayerWishes().empty());
  // The goods are handed back before the shortened list is announced. The removal refused with 500
  // leaves no entry, since the list did not change.
  EXPECT_EQ(seen, (std::vector<std::string>{"wishes 2", "back 39:36", "wishes 1", "wishes 0"}));
  EXPECT_EQ(requests.stops, 0);
}

TEST_F(MarketControllerTest, OwnListingsSortLatestFirstVanishAsTheyExpireAndClearWhenTheGameStops) {
  controller.StartExpireCheck();
  controller.RequestPlayerOffers();
  EXPECT_TRUE(controller.PlayerLotsRequestedOnce);
  Answer(R"({"lots":[)" + LotText(Id(1), 1, true) + "," + LotText(Id(2), 3, true) + "]}");
  ASSERT_EQ(controller.PlayerLots().size(), 2u);
  // The reply lists the one expiring at 13:00 first; the controller puts the one expiring at 15:00
  // ahead of it.
  EXPECT_EQ(controller.PlayerLots()[0].Id, Id(2));
  // Runs 3601 seconds, one second past the expiry of the first listing, moving both clocks and the
  // routines together. The second still has about two hours left.
  features::testing::Frames{clock, routineClock, runner}.Run(3600.0 + 1, 0.2);
  ASSERT_EQ(controller.PlayerLots().size(), 1u);
  EXPECT_EQ(controller.PlayerLots()[0].Id, Id(2));
  controller.StopExpireCheck();

  // Set by hand, since this test never asks for wishes; otherwise the last check could not tell a
  // kept flag from one never set.
  controller.WishesRequestedOnce = true;
  // A stop clears the player's listings and their flag, so they are asked for again, while the
  // flag for wishes survives.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(controller.PlayerLots().empty());
  EXPECT_FALSE(controller.PlayerLotsRequestedOnce);
  EXPECT_TRUE(controller.WishesRequestedOnce);
}

}  // namespace
}  // namespace orvik::features::market
