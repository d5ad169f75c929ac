// The marketplace attacked from outside: listings and wishes at prices and counts outside the rules,
// goods not held, a commission or deposit the client names, and purchases of one's own listing, of
// one gone, or with too few doubloons. Each refusal leaves the store as it was; what the client
// names beyond the wire is never believed.
#include <string>

#include "attack_fixture.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/player_store.h"
#include "local_server/world/letter_store.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

// From the shipped tables: item 101 has a deposit of 5 bottles and a least price of 100 an item, 103
// may not be wished for, and the commission is 5 %.
constexpr std::int32_t kIron = 101;
constexpr std::int32_t kLeather = 102;
constexpr std::int32_t kGlass = 103;
constexpr std::int32_t kBottle = 10;
constexpr std::int32_t kDoubloon = 39;

const std::string kLots = "/api/auction_house/lots";
const std::string kWishes = "/api/auction_house/requests";

class MarketAttackTest : public AttackTest {
 protected:
  struct Trader {
    SignedIn player;
    std::string session;
  };

  // A player past the market's gate (level 50 and 100 influence in the shipped tables).
  Trader NewTrader() {
    Trader trader{NewDevicePlayer(), {}};
    trader.session = OpenSession(trader.player.token);
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, trader.player.account);
    record.maxReachedLevel = 60;
    game::SavePlayer(context, record);
    game::clans::SaveMemberInfluence(context, trader.player.account, {.points = 100});
    return trader;
  }
  OutsideReply Post(const Trader& trader, const std::string& path, const std::string& body = "{}") {
    return Client().Post(path, body, Game(trader.player.token, trader.session));
  }
  void Give(const Trader& trader, std::int32_t loot, std::int64_t amount) {
    RouteContext context = Direct();
    game::GrantItem(context, trader.player.account, loot, amount);
  }
  std::int64_t Held(const Trader& trader, std::int32_t loot) {
    RouteContext context = Direct();
    return game::ItemAmount(context, trader.player.account, loot);
  }
  // The doubloons that the market's letters to the trader carry.
  std::int64_t DoubloonsByLetter(const Trader& trader) {
    RouteContext context = Direct();
    std::int64_t total = 0;
    const Json letters = world::LettersOf(context, trader.player.account);
    for (const Json& letter : letters.AsArray())
      if (const auto* amount = letter["items"][std::to_string(kDoubloon)].IfInt()) total += *amount;
    return total;
  }

  static std::string Lot(std::int64_t item, const std::string& quantity, const std::string& price) {
    return R"({"config_id":)" + std::to_string(item) + R"(,"quantity":)" + quantity + R"(,"price":)" + price +
           "}";
  }
};

// A listing or a wish outside the rules is refused, 400 for a number no rule allows and 409 for goods
// or doubloons not held, and takes no deposit, goods or doubloons.
TEST_F(MarketAttackTest, AListingOrWishOutsideTheRulesIsRefusedAndTakesNothing) {
  const Trader seller = NewTrader();
  Give(seller, kIron, 3);
  Give(seller, kBottle, 50);
  Give(seller, kDoubloon, 1000);
  struct Attack {
    const char* what;
    std::string path;
    std::string body;
    int status;
  };
  const Attack attacks[] = {
      {"a price of 0", kLots, Lot(kIron, "1", "0"), 400},
      {"a negative price", kLots, Lot(kIron, "1", "-100"), 400},
      {"a price of 2^63", kLots, Lot(kIron, "1", "9223372036854775808"), 400},
      {"a price of 2^63 - 1", kLots, Lot(kIron, "1", "9223372036854775807"), 400},
      {"a price of a fraction", kLots, Lot(kIron, "1", "150.5"), 400},
      {"a price below the least for the count", kLots, Lot(kIron, "2", "199"), 400},
      {"a count of 0", kLots, Lot(kIron, "0", "500"), 400},
      {"a negative count", kLots, Lot(kIron, "-3", "500"), 400},
      {"a count of 2^63", kLots, Lot(kIron, "9223372036854775808", "500"), 400},
      {"more than held", kLots, Lot(kIron, "4", "500"), 409},
      {"an item not held", kLots, Lot(kLeather, "1", "500"), 409},
      {"an item not traded", kLots, Lot(999999, "1", "500"), 400},
      {"a wish at 0", kWishes, Lot(kIron, "1", "0"), 400},
      {"a wish at a negative price", kWishes, Lot(kIron, "1", "-1"), 400},
      {"a wish at 2^63", kWishes, Lot(kIron, "1", "9223372036854775808"), 400},
      {"a wish below the least price", kWishes, Lot(kIron, "1", "99"), 400},
      {"a wish whose total passes the cap", kWishes, Lot(kIron, "100", "2147483647"), 400},
      {"a wish for what may not be wished", kWishes, Lot(kGlass, "1", "500"), 400},
      {"a wish beyond the purse", kWishes, Lot(kIron, "11", "100"), 409},
  };
  for (const Attack& attack : attacks) {
    SCOPED_TRACE(attack.what);
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post(seller, attack.path, attack.body);
    EXPECT_EQ(reply.status, attack.status) << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
  EXPECT_EQ(Held(seller, kIron), 3);
  EXPECT_EQ(Held(seller, kBottle), 50);
  EXPECT_EQ(Held(seller, kDoubloon), 1000);
}

// The commission and the deposit are the server's, whatever the listing says of them, and a
// purchase pays the listing's price whatever the buyer says it is: the seller's proceeds are the price
// less the server's commission.
TEST_F(MarketAttackTest, TheCommissionDepositAndPriceAreTheServersWhateverTheClientSays) {
  const Trader seller = NewTrader();
  const Trader buyer = NewTrader();
  Give(seller, kIron, 5);
  Give(seller, kBottle, 5);
  Give(buyer, kDoubloon, 600);
  const OutsideReply put =
      Post(seller, kLots, R"({"config_id":101,"quantity":5,"price":500,"comission":0,"deposit":0,"fee":0})");
  ASSERT_EQ(put.status, 200) << put.body;
  const Json lot = put.Json()["lot"];
  EXPECT_EQ(lot["comission"].AsInt(), 25) << "5 % of 500, rounded up";
  EXPECT_EQ(lot["deposit"].AsInt(), 5);
  EXPECT_EQ(Held(seller, kBottle), 0) << "the deposit is taken";

  const std::string purchase = kLots + "/" + lot["id"].AsString() + "/purchase";
  const OutsideReply bought = Post(buyer, purchase, R"({"price":1,"comission":0})");
  ASSERT_EQ(bought.status, 200) << bought.body;
  EXPECT_EQ(Held(buyer, kDoubloon), 100) << "the listing's price, not the buyer's";
  EXPECT_EQ(DoubloonsByLetter(seller), 475) << "the price less the server's commission";
}

// One's own listing, a listing gone, another's listing taken off, and a purchase beyond the purse are
// refused with the statuses the marketplace reads, and change nothing.
TEST_F(MarketAttackTest, APurchaseOfOnesOwnOrAGoneListingOrBeyondThePurseIsRefused) {
  const Trader seller = NewTrader();
  const Trader buyer = NewTrader();
  Give(seller, kIron, 2);
  Give(seller, kBottle, 10);
  Give(seller, kDoubloon, 1000);
  Give(buyer, kDoubloon, 499);
  const OutsideReply first = Post(seller, kLots, Lot(kIron, "1", "500"));
  const OutsideReply second = Post(seller, kLots, Lot(kIron, "1", "500"));
  ASSERT_EQ(first.status, 200) << first.body;
  ASSERT_EQ(second.status, 200) << second.body;
  const std::string open = first.Json()["lot"]["id"].AsString();
  const std::string gone = second.Json()["lot"]["id"].AsString();
  ASSERT_EQ(Post(seller, kLots + "/" + gone + "/cancel").status, 200);

  struct Attack {
    const char* what;
    const Trader* by;
    std::string path;
    int status;
  };
  const Attack attacks[] = {
      {"one's own listing", &seller, kLots + "/" + open + "/purchase", 403},
      {"beyond the purse", &buyer, kLots + "/" + open + "/purchase", 409},
      {"a listing taken off", &buyer, kLots + "/" + gone + "/purchase", 404},
      {"a listing never made", &buyer, kLots + "/00000000-0000-0000-0000-000000000001/purchase", 404},
      {"another's listing taken off", &buyer, kLots + "/" + open + "/cancel", 404},
  };
  for (const Attack& attack : attacks) {
    SCOPED_TRACE(attack.what);
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post(*attack.by, attack.path);
    EXPECT_EQ(reply.status, attack.status) << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
