// The store's lots, bought from outside: a lot sold only through an offer is paid for and begun only
// while an offer of it runs for the buyer, a listed lot only on its table's conditions, and otherwise
// refused with nothing stored.
#include "attack_fixture.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/loot/loot_config.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/world/calendar.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

constexpr const char* kSword = "gloomdelver.sword_of_doom";
constexpr const char* kTrader = "gloomdelver.trader_bottles";
constexpr const char* kHorns = "gloomdelver.siege_horns";
constexpr const char* kTicket = "gloomdelver.offer_ticket";
constexpr const char* kVoidShards = "gloomdelver.void_shards_50";

class StoreLotAttackTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    _player = NewDevicePlayer();
    _session = OpenSession(_player.token);
  }

  // Moves the server's clock and signs in afresh, as the device does once its token has run out.
  void MoveTo(generic::DateTime when) {
    _clock.Set(when);
    _player = SignIn(_player.device);
    _session = OpenSession(_player.token);
  }

  std::shared_ptr<const config::BankEntry> Lot(const std::string& product) {
    RouteContext context = Direct();
    auto lot = game::bank::StoreLot(context, product);
    EXPECT_NE(lot, nullptr) << product;
    return lot;
  }
  std::int64_t Held(std::int32_t item) {
    RouteContext context = Direct();
    return game::ItemAmount(context, _player.account, item);
  }
  static std::string Product(const std::string& product, const std::string& extra = "") {
    return R"({"platform":"standalone","identifier":")" + product + "\"" + extra + "}";
  }
  OutsideReply Checkout(const std::string& product) {
    return Client().Post("/api/v2/in_app_purchases/checkout", Product(product), Backend(_player.token));
  }
  OutsideReply Begin(const std::string& product) {
    return Client().Post("/api/v2/in_app_purchases/begin", Product(product), Backend(_player.token));
  }
  OutsideReply Validate(const std::string& product, const std::string& order) {
    return Client().Post("/api/v2/in_app_purchases/validate",
                         Product(product, R"(,"order_id":")" + order + "\""), Backend(_player.token));
  }
  // Pays for the product at the store and gives the order's id, failing when the store refuses.
  std::string PaidOrder(const std::string& product) {
    const OutsideReply paid = Checkout(product);
    EXPECT_EQ(paid.status, 200) << product << ": " << paid.body;
    const Json reply = paid.Json();
    const auto* order = reply["order_id"].IfString();
    return order ? *order : std::string();
  }
  // Claims the week's ticket chest with a ticket of his own, so that no ticket offer runs this week.
  void ClaimTicketChest() {
    std::int32_t period = 0;
    {
      RouteContext context = Direct();
      for (const auto& ticket : game::GameData::Of(context).Loot().GetInappTickets())
        if (ticket->InappId() == kTicket) game::GrantItem(context, _player.account, ticket->ID(), 1);
      period = world::Calendar::Period(context);
    }
    const OutsideReply claimed = Client().Post("/api/offers/tickets_" + std::to_string(period) + "/purchase",
                                               "", Game(_player.token, _session));
    ASSERT_EQ(claimed.status, 200) << claimed.body;
  }

  SignedIn _player;
  std::string _session;
};

// On a Tuesday, in no boss siege, with the week's ticket chest claimed, no offer of the trader, the
// horns or the ticket runs: the store neither takes his money for them nor begins the purchase.
TEST_F(StoreLotAttackTest, AHiddenLotIsRefusedWhileNoOfferOfItRuns) {
  MoveTo(generic::DateTime(2026, 3, 3, 12, 0));
  ClaimTicketChest();
  for (const char* product : {kTrader, kHorns, kTicket}) {
    ASSERT_NE(Lot(product), nullptr);
    ASSERT_TRUE(Lot(product)->IsHidden) << product;
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(Checkout(product).status, 404) << product;
    EXPECT_EQ(Begin(product).status, 404) << product;
    EXPECT_FALSE(Validate(product, "pretend-00000000").Json()["status"].AsBool()) << product;
    ExpectStoreUnchanged(before, product);
  }
}

// While its offer runs the same lot is sold, and an order paid then is granted once after the offer
// ends: the trader paid on Sunday night and validated on Monday, the day's sword on any day, the ticket
// while the week's chest waits. A lot the bank lists is sold on any day.
TEST_F(StoreLotAttackTest, AHiddenLotIsSoldWhileItsOfferRunsAndPaidOrdersOutliveIt) {
  MoveTo(generic::DateTime(2026, 3, 1, 23, 50));
  const auto trader = Lot(kTrader);
  ASSERT_NE(trader, nullptr);
  const std::int32_t bottles = trader->PackFormats().SimpleId();
  const std::string traderOrder = PaidOrder(kTrader);
  EXPECT_EQ(Begin(kTrader).status, 200);

  MoveTo(generic::DateTime(2026, 3, 2, 12, 0));
  EXPECT_EQ(Checkout(kTrader).status, 404) << "the trader left at the week's end";
  const std::int64_t held = Held(bottles);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(Validate(kTrader, traderOrder).Json()["status"].AsBool());
  EXPECT_EQ(Held(bottles), held + trader->PackFormats().SimpleCount()) << "paid while it ran, granted once";

  for (const char* product : {kSword, kTicket, "gloomdelver.bottles_100"}) {
    const std::string order = PaidOrder(product);
    EXPECT_EQ(Begin(product).status, 200) << product;
    EXPECT_TRUE(Validate(product, order).Json()["status"].AsBool()) << product;
  }
}

// A lot the bank lists is sold on the conditions its table gives: the void shards of the thousandth
// level and up are refused to a level-1 player at the checkout and the begin, with nothing stored, and
// sold once his highest level reaches them.
TEST_F(StoreLotAttackTest, AListedLotIsRefusedToAPlayerItsConditionsLeaveOut) {
  const auto shards = Lot(kVoidShards);
  ASSERT_NE(shards, nullptr);
  ASSERT_FALSE(shards->IsHidden);
  ASSERT_FALSE(shards->Restrictions.empty());
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Checkout(kVoidShards).status, 404);
  EXPECT_EQ(Begin(kVoidShards).status, 404);
  ExpectStoreUnchanged(before, "a lot of the thousandth level bought at level 1");
  {
    RouteContext context = Direct();
    context.db.Prepare("UPDATE game_progress SET max_reached_level = 1000 WHERE account_uid = ?")
        .Bind(1, _player.account)
        .Run();
  }
  const std::string order = PaidOrder(kVoidShards);
  EXPECT_TRUE(Validate(kVoidShards, order).Json()["status"].AsBool());
}

// The horns are sold to a fighter of a boss siege whose attacks are spent and who holds no horn; once
// they are his, their offer ends and the store sells no more of them.
TEST_F(StoreLotAttackTest, TheHornsAreSoldWhileTheirSiegeIsShortOfThemAndNoLonger) {
  namespace sieges = game::sieges;
  const auto horns = Lot(kHorns);
  ASSERT_NE(horns, nullptr);
  const generic::DateTime now = _clock.UtcNow();
  {
    RouteContext context = Direct();
    sieges::Siege siege;
    siege.id = "siege-1";
    siege.bossId = 1;
    siege.battleConfigId = 1;
    siege.hp = siege.maxHp = 1000;
    siege.createdAt = siege.updatedAt = now;
    siege.expiresAt = now + generic::TimeSpan::FromMinutes(30);
    siege.playersLimit = 10;
    sieges::SaveSiege(context, siege);
    sieges::AddMember(context, siege.id, _player.account);
  }
  EXPECT_EQ(Checkout(kHorns).status, 404) << "every attack is still there";
  {
    RouteContext context = Direct();
    sieges::Refill refill = sieges::LoadRefill(context, _player.account, sieges::SiegeKind::Boss);
    sieges::SpendAttacks(refill, 3, sieges::RulesOf(sieges::SiegeKind::Boss).maxAttacks, now);
    sieges::SaveRefill(context, _player.account, sieges::SiegeKind::Boss, refill);
  }
  const std::string order = PaidOrder(kHorns);
  EXPECT_TRUE(Validate(kHorns, order).Json()["status"].AsBool());
  EXPECT_EQ(Held(horns->PackFormats().SimpleId()), horns->PackFormats().SimpleCount());
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Checkout(kHorns).status, 404) << "the horns he holds end the offer";
  ExpectStoreUnchanged(before);
}

// A lot bought while the login plays another realm is the player's there, whose game shows it at once;
// it went to the home realm's player, and the player who paid had nothing of it.
TEST_F(StoreLotAttackTest, ALotBoughtOnAnotherRealmIsGrantedToThePlayerThere) {
  const OutsideReply moved =
      Client().Send("PUT", "/api/account", R"({"active_realm_id":2})", Game(_player.token, _session));
  ASSERT_EQ(moved.status, 200) << moved.body;
  _session = OpenSession(_player.token);
  const std::string order = PaidOrder("gloomdelver.bottles_100");
  ASSERT_EQ(Validate("gloomdelver.bottles_100", order).status, 200);
  RouteContext context = Direct();
  const auto there = game::realm::PlayerOn(context, _player.account, 2, false);
  ASSERT_TRUE(there.has_value());
  EXPECT_EQ(game::ItemAmount(context, *there, 10), 100) << "the player of the realm he plays";
  EXPECT_EQ(game::ItemAmount(context, _player.account, 10), 0) << "the home realm's player";
}

// Orders left waiting do not pile up: one account's checkouts paid later, asked as fast as it can,
// stop at a bucket's worth with 429 and store nothing more, where tens of thousands were stored in
// seconds; once the bucket refills, orders waiting past the game's few are refused as well, until he
// takes them.
TEST_F(StoreLotAttackTest, AnAccountsWaitingOrdersAndItsCheckoutsAreBounded) {
  std::string product;
  {
    RouteContext context = Direct();
    product = game::GameData::Of(context).Bank().GetEntry(2)->ProductID();
  }
  const auto later = [&] {
    return Client()
        .Post("/api/v2/in_app_purchases/checkout", Product(product, R"(,"outcome":"later")"),
              Backend(_player.token))
        .status;
  };
  int taken = 0;
  while (taken < 100 && later() == 200) ++taken;
  EXPECT_GT(taken, 3) << "a few orders are the game's own";
  EXPECT_LT(taken, 100) << "checkouts have no rate";
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(later(), 429);
  ExpectStoreUnchanged(before);

  // Each minute refills the bucket; the orders still waiting bound the account whatever its rate.
  int waiting = taken;
  for (int minute = 0; minute < 10 && waiting < 100; ++minute) {
    _clock.Advance(generic::TimeSpan::FromMinutes(1));
    _player = SignIn(_player.device);
    for (int i = 0; i < 30 && later() == 200; ++i) ++waiting;
  }
  EXPECT_LT(waiting, 100) << "waiting orders are not bounded";
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  _player = SignIn(_player.device);
  before = Snapshot();
  EXPECT_EQ(later(), 429);
  ExpectStoreUnchanged(before);

  // Taking his paid orders frees their places.
  const OutsideReply unfinished = Client().Get("/api/v2/in_app_purchases/unfinished", Backend(_player.token));
  ASSERT_EQ(unfinished.status, 200);
  const Json orders = unfinished.Json();
  for (const Json& order : orders.AsArray())
    EXPECT_EQ(Validate(product, order["order_id"].AsString()).status, 200);
  EXPECT_EQ(later(), 200);
}

}  // namespace
}  // namespace orvik::local_server::testing
