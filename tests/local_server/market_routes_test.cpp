// The auction house against the server's store: listings that take their deposit and goods, searches
// paged by item, purchases settled once by letters (also when the server dies after the payment),
// listings returned when they expire, wishes paid for at once and paid back, the bots' trading, and
// the refusals that the marketplace reads.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "local_server/backend/backend_routes.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/market/market_routes.h"
#include "local_server/game/market/market_store.h"
#include "local_server/world/letter_store.h"
#include "model/records/server_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;
using platform::HttpMethod;

// From the shipped tables: item 101 has a deposit of 5 bottles and a minimum price of 100; 103 may
// not be wished for; the commission is 5 % and a listing stays up 48 hours.
constexpr std::int32_t kIron = 101;
constexpr std::int32_t kLeather = 102;
constexpr std::int32_t kGlass = 103;
constexpr std::int32_t kBottle = 10;
constexpr std::int32_t kDoubloon = 39;

class MarketRoutesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    MakeTrader(_player);
  }

  // The shipped gate is level 50 and 100 influence.
  void MakeTrader(const Player& player, std::int64_t level = 60, std::int64_t influence = 100) {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, player.account);
    record.maxReachedLevel = level;
    game::SavePlayer(context, record);
    game::clans::SaveMemberInfluence(context, player.account, {.points = influence});
  }

  std::filesystem::path TablesFolder() const override { return _tables.empty() ? ShippedTables() : _tables; }
  // The tables the server reads; the shipped ones when empty.
  std::filesystem::path _tables;

  // A fresh token and session, after the clock has moved past the old token's life.
  void Relogin() {
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }

  static std::string Lot(std::int64_t item, std::int64_t quantity, std::int64_t price) {
    return R"({"config_id":)" + std::to_string(item) + R"(,"quantity":)" + std::to_string(quantity) +
           R"(,"price":)" + std::to_string(price) + "}";
  }
  static std::string Wish(std::int64_t item, const std::string& price, std::int64_t quantity) {
    return R"({"config_id":)" + std::to_string(item) + R"(,"price":)" + price + R"(,"quantity":)" +
           std::to_string(quantity) + "}";
  }

  // Letters of the market's kind, oldest first.
  std::vector<Json> MarketLetters(const std::string& account) {
    RouteContext context = Direct();
    std::vector<Json> found;
    const Json letters = world::LettersOf(context, account);
    for (const Json& letter : letters.AsArray())
      if (letter["type"].AsString() == "auction") found.insert(found.begin(), letter);
    return found;
  }
  static std::int64_t Subtype(const Json& letter) {
    return generic::ParseJson(letter["body"].AsString())["subtype"].AsInt();
  }

  // A second player in a session of its own, trading as this test's player does.
  struct Other {
    Player player;
    std::string session;
    int counter = 700;
  };
  Other NewTrader() {
    Other other{NewPlayer(), {}};
    other.session = StartSession(other.player)["session_id"].AsString();
    MakeTrader(other.player);
    return other;
  }
  platform::HttpResult CallAs(Other& other, HttpMethod method, const std::string& path,
                              const std::string& body = "") {
    return Send(method, path, body, Headers(other.player, other.session, std::to_string(++other.counter)));
  }
  void GrantTo(const Player& player, std::int32_t loot, std::int64_t amount) {
    RouteContext context = Direct();
    game::GrantItem(context, player.account, loot, amount);
  }
  std::int64_t HeldBy(const Player& player, std::int32_t loot) {
    RouteContext context = Direct();
    return game::ItemAmount(context, player.account, loot);
  }
};

TEST_F(MarketRoutesTest, AListingTakesItsDepositAndGoodsAndABotBuysItForProceedsTakenOnce) {
  Grant(kBottle, 7);
  Grant(kIron, 12);
  Json put = Ok(HttpMethod::Post, "/api/auction_house/lots", Lot(kIron, 5, 500));
  const Json& lot = put["lot"];
  EXPECT_EQ(lot["quantity"].AsInt(), 5);
  EXPECT_EQ(lot["price"].AsInt(), 500);
  EXPECT_EQ(lot["deposit"].AsInt(), 5);
  EXPECT_EQ(lot["comission"].AsInt(), 25);
  EXPECT_TRUE(lot["own_lot"].AsBool());
  EXPECT_EQ(Held(kBottle), 2);
  EXPECT_EQ(Held(kIron), 7);

  Json own = Ok(HttpMethod::Get, "/api/profile/auction_lots?count=30");
  ASSERT_EQ(own["lots"].Size(), 1u);
  EXPECT_EQ(own["lots"][0]["id"].AsString(), lot["id"].AsString());
  EXPECT_EQ(model::MarketLot::Parse(own["lots"][0]).ExpiresAt, _clock.UtcNow() + TimeSpan::FromHours(48));

  // The bots buy a listing at no more than twice its minimum price within a few quarters.
  _clock.Advance(TimeSpan::FromHours(6));
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile/auction_lots")["lots"].Size(), 0u);
  std::vector<Json> letters = MarketLetters(_player.account);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(Subtype(letters[0]), 2);
  EXPECT_EQ(letters[0]["items"][std::to_string(kDoubloon)].AsInt(), 475);
  EXPECT_EQ(letters[0]["items"][std::to_string(kBottle)].AsInt(), 5);

  const std::string path = "/api/profile/messages/destroy_many";
  const std::string ids = R"({"ids":[")" + letters[0]["id"].AsString() + R"("]})";
  Ok(HttpMethod::Delete, path, ids);
  Ok(HttpMethod::Delete, path, ids);
  EXPECT_EQ(Held(kDoubloon), 475);
  EXPECT_EQ(Held(kBottle), 7);
}

TEST_F(MarketRoutesTest, ASearchPagesTwentyAtATimeByItemNewestFirst) {
  // The bots' first day of trading comes first; the listings put in after it are the newest.
  Ok(HttpMethod::Get, "/api/auction_house/lots/?count=-20");
  std::vector<std::string> mine;
  {
    RouteContext context = Direct();
    for (int i = 0; i < 45; ++i) {
      game::market::StoredLot lot;
      lot.id = backend::NewGuid();
      lot.seller = "00000000-0000-4000-8000-000000000001";
      lot.configId = i % 3 == 0 ? kGlass : kLeather;
      lot.quantity = 1;
      lot.price = 1000;
      lot.createdAt = _clock.UtcNow();
      lot.expiresAt = _clock.UtcNow() + TimeSpan::FromHours(1);
      mine.insert(mine.begin(), game::market::InsertLot(context, lot).id);
    }
    // One of another item, and one that has expired, never show.
    game::market::StoredLot other;
    other.id = backend::NewGuid();
    other.seller = "00000000-0000-4000-8000-000000000001";
    other.configId = kIron;
    other.quantity = other.price = 1;
    other.createdAt = _clock.UtcNow();
    other.expiresAt = _clock.UtcNow() + TimeSpan::FromHours(1);
    game::market::InsertLot(context, other);
  }
  std::vector<std::string> seen;
  std::string path = "/api/auction_house/lots/?count=-20&filter[]=102&filter[]=103";
  for (int page = 0; page < 2; ++page) {
    Json lots = Ok(HttpMethod::Get, path)["lots"];
    ASSERT_EQ(lots.Size(), 20u);
    for (const Json& lot : lots.AsArray()) {
      seen.push_back(lot["id"].AsString());
      EXPECT_FALSE(lot["own_lot"].AsBool());
    }
    path = "/api/auction_house/lots/?count=-20&ref_event_id=" + seen.back() + "&filter[]=102&filter[]=103";
  }
  Json third = Ok(HttpMethod::Get, path)["lots"];
  ASSERT_GE(third.Size(), 5u);
  for (const Json& lot : third.AsArray()) {
    seen.push_back(lot["id"].AsString());
    EXPECT_NE(lot["config_id"].AsInt(), kIron);
  }
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 45), mine);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "no listing on two pages";

  // An hour on, the search's own listings have expired and are gone from every page.
  _clock.Advance(TimeSpan::FromHours(1));
  const Json later = Ok(HttpMethod::Get, "/api/auction_house/lots/?count=-50&filter[]=102&filter[]=103");
  for (const Json& lot : later["lots"].AsArray())
    EXPECT_EQ(std::find(mine.begin(), mine.end(), lot["id"].AsString()), mine.end());
}

TEST_F(MarketRoutesTest, BuyingABotsListingSpendsDoubloonsOnceAndTheGoodsArriveByLetter) {
  Json lots = Ok(HttpMethod::Get, "/api/auction_house/lots/?count=-20&filter[]=101")["lots"];
  ASSERT_GT(lots.Size(), 0u) << "the bots have listed iron in their first day";
  const Json lot = lots[0];
  Grant(kDoubloon, lot["price"].AsInt() + 3);
  const std::string buy = "/api/auction_house/lots/" + lot["id"].AsString() + "/purchase";
  Ok(HttpMethod::Post, buy);
  EXPECT_EQ(Held(kDoubloon), 3);
  EXPECT_EQ(Status(HttpMethod::Post, buy), 404) << "a listing is bought once";
  EXPECT_EQ(Held(kDoubloon), 3);
  std::vector<Json> letters = MarketLetters(_player.account);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(Subtype(letters[0]), 1);
  EXPECT_EQ(letters[0]["items"][std::to_string(kIron)].AsInt(), lot["quantity"].AsInt());
}

TEST_F(MarketRoutesTest, OwnersAloneReachTheirListingsAndWishes) {
  Other other = NewTrader();
  GrantTo(other.player, kBottle, 10);
  GrantTo(other.player, kIron, 3);
  GrantTo(other.player, kDoubloon, 1000);
  Json lot = JsonOf(CallAs(other, HttpMethod::Post, "/api/auction_house/lots", Lot(kIron, 1, 100)))["lot"];
  Json wish = JsonOf(
      CallAs(other, HttpMethod::Post, "/api/auction_house/requests", Wish(kLeather, "150", 2)))["request"];
  const std::string lotPath = "/api/auction_house/lots/" + lot["id"].AsString();
  const std::string wishPath = "/api/auction_house/requests/" + wish["id"].AsString();

  EXPECT_EQ(Status(HttpMethod::Post, lotPath + "/cancel"), 404);
  EXPECT_EQ(Status(HttpMethod::Delete, wishPath), 404);
  EXPECT_EQ(CallAs(other, HttpMethod::Post, lotPath + "/purchase").status, 403);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/lots/" + backend::NewGuid() + "/purchase"), 404);
  // Ids are GUIDs in their lower-case form and nothing else.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/lots/1%27%20OR%201=1/purchase"), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/auction_house/lots/?ref_event_id=x%27--"), 400);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/auction_house/lots/?filter[]=1%20OR%201"), 400);

  // The seller takes the goods back without the deposit; the wish pays back what it has not received.
  Json back = JsonOf(CallAs(other, HttpMethod::Post, lotPath + "/cancel"));
  EXPECT_EQ(back["items"][std::to_string(kIron)].AsInt(), 1);
  EXPECT_EQ(HeldBy(other.player, kIron), 3);
  EXPECT_EQ(HeldBy(other.player, kBottle), 5);
  EXPECT_EQ(CallAs(other, HttpMethod::Post, lotPath + "/cancel").status, 404);
  EXPECT_EQ(HeldBy(other.player, kDoubloon), 700);
  Json refund = JsonOf(CallAs(other, HttpMethod::Delete, wishPath));
  EXPECT_EQ(refund["items"][std::to_string(kDoubloon)].AsInt(), 300);
  EXPECT_EQ(HeldBy(other.player, kDoubloon), 1000);
  EXPECT_EQ(CallAs(other, HttpMethod::Delete, wishPath).status, 404);
}

TEST_F(MarketRoutesTest, PuttingUpNeedsTheLevelAndTheInfluenceWhileSearchingDoesNot) {
  Grant(kBottle, 10);
  Grant(kIron, 3);
  Grant(kDoubloon, 1000);
  struct Case {
    std::int64_t level, influence;
    int status;
  };
  for (const Case& gate : {Case{49, 100, 403}, Case{60, 99, 403}, Case{50, 100, 200}}) {
    SCOPED_TRACE(std::to_string(gate.level) + " " + std::to_string(gate.influence));
    MakeTrader(_player, gate.level, gate.influence);
    EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/lots", Lot(kIron, 1, 100)), gate.status);
    EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/requests", Wish(kLeather, "150", 1)), gate.status);
    EXPECT_EQ(Status(HttpMethod::Get, "/api/auction_house/lots/?count=-20"), 200);
  }
  // Refused, nothing was taken; let through once, one listing and one wish were paid for.
  EXPECT_EQ(Held(kIron), 2);
  EXPECT_EQ(Held(kBottle), 5);
  EXPECT_EQ(Held(kDoubloon), 850);
  // The game reads the same influence from the session to gate its screen.
  EXPECT_EQ(StartSession(_player)["profile"]["influence"]["points"].AsInt(), 100);
}

TEST_F(MarketRoutesTest, AWishSpendsPriceTimesCountAndIsCappedWhereTotalsWouldOverflow) {
  Grant(kDoubloon, 1000);
  Json wish = Ok(HttpMethod::Post, "/api/auction_house/requests", Wish(kLeather, "150", 5))["request"];
  EXPECT_EQ(wish["price"].AsInt(), 150);
  EXPECT_EQ(wish["items_left"].AsInt(), 5);
  EXPECT_EQ(Held(kDoubloon), 250);
  ASSERT_EQ(Ok(HttpMethod::Get, "/api/auction_house/requests?count=10")["requests"].Size(), 1u);

  struct Case {
    std::string body;
    int status;
  };
  const Case refused[] = {
      {Wish(kLeather, "9223372036854775807", 2), 400},  // a typed 19-digit price
      {Wish(kIron, "2147483647", 2), 400},              // a total past the 32-bit cap
      {Wish(kIron, "-5", 1), 400},
      {Wish(kIron, "99", 1), 400},    // under the minimum price
      {Wish(kGlass, "500", 1), 400},  // not wished for
      {Wish(kIron, "100", 0), 400},
      {Wish(kIron, "100", 1001), 400},  // past the listing item limit
      {Wish(kLeather, "150", 1), 409},  // one wish an item
      {Wish(kIron, "100", 3), 409},     // 300 doubloons, and 250 held
  };
  for (const Case& c : refused)
    EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/requests", c.body), c.status) << c.body;
  EXPECT_EQ(Held(kDoubloon), 250);

  const Case lots[] = {
      {Lot(kIron, 1, 99), 400},            // under the minimum price times the count
      {Lot(kIron, 1, 2147483648LL), 400},  // past the cap
      {Lot(7777, 1, 500), 400},            // not traded
      {Lot(kIron, 0, 500), 400},          {Lot(kIron, 1, 100), 409},  // no iron and no bottles
  };
  for (const Case& c : lots)
    EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/lots", c.body), c.status) << c.body;
}

TEST_F(MarketRoutesTest, TheBestDealIsTheHighestPriceOfAnotherPlayersWishThatTakesTheCount) {
  Other other = NewTrader();
  GrantTo(other.player, kDoubloon, 10000);
  ASSERT_EQ(CallAs(other, HttpMethod::Post, "/api/auction_house/requests", Wish(kLeather, "170", 4)).status,
            200);
  EXPECT_EQ(Ok(HttpMethod::Get,
               "/api/auction_house/requests/best_deal?config_id=102&quantity=4")["best_deal"]["price"]
                .AsInt(),
            170);
  EXPECT_FALSE(Ok(HttpMethod::Get, "/api/auction_house/requests/best_deal?config_id=102&quantity=5")
                   .Contains("best_deal"));
  EXPECT_FALSE(
      JsonOf(CallAs(other, HttpMethod::Get, "/api/auction_house/requests/best_deal?config_id=102&quantity=1"))
          .Contains("best_deal"))
      << "one's own wish is no deal";
}

TEST_F(MarketRoutesTest, ListingsLimitedAndReturnedByLetterWhenTheyExpire) {
  Grant(kBottle, 100);
  Grant(kGlass, 100);
  // Glass priced at ten times its minimum: no bot buys it.
  for (int i = 0; i < 5; ++i) Ok(HttpMethod::Post, "/api/auction_house/lots", Lot(kGlass, 2, 4000));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/lots", Lot(kGlass, 2, 4000)), 429);
  EXPECT_EQ(Held(kGlass), 90);
  _clock.Advance(TimeSpan::FromHours(48));
  Relogin();
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile/auction_lots")["lots"].Size(), 0u);
  std::vector<Json> letters = MarketLetters(_player.account);
  ASSERT_EQ(letters.size(), 5u);
  for (const Json& letter : letters) {
    EXPECT_EQ(Subtype(letter), 3);
    EXPECT_EQ(letter["items"][std::to_string(kGlass)].AsInt(), 2);
  }
  EXPECT_EQ(Held(kBottle), 50) << "an expired listing's deposit is kept";
}

// The listing's clock ends it whichever route its seller calls next: with only the mail open, its
// return letter is in the mail list, the reply's counts and the store alike, and the market's own list
// agrees afterwards.
TEST_F(MarketRoutesTest, AnExpiredListingsLetterComesWithTheMailAloneOpen) {
  Grant(kBottle, 100);
  Grant(kGlass, 10);
  Ok(HttpMethod::Post, "/api/auction_house/lots", Lot(kGlass, 2, 4000));
  _clock.Advance(TimeSpan::FromHours(48));
  Relogin();
  const Json mail = Ok(HttpMethod::Get, "/api/profile/messages");
  ASSERT_EQ(mail["inbox"].Size(), 1u) << generic::WriteJson(mail).substr(0, 400);
  EXPECT_EQ(Subtype(mail["inbox"][0]), 3);
  EXPECT_EQ(mail["inbox"][0]["items"][std::to_string(kGlass)].AsInt(), 2);
  EXPECT_EQ(mail["mail"]["unread"].AsInt(), 1);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/profile/auction_lots")["lots"].Size(), 0u);
  EXPECT_EQ(MarketLetters(_player.account).size(), 1u) << "one letter, however many reads";
}

TEST_F(MarketRoutesTest, TheBotsTradeTheSameWhenTheClockIsTheSame) {
  auto listings = [&] {
    std::vector<std::pair<std::string, std::int64_t>> found;
    const Json reply = Ok(HttpMethod::Get, "/api/auction_house/lots/?count=-50");
    for (const Json& lot : reply["lots"].AsArray())
      found.emplace_back(lot["id"].AsString(), lot["price"].AsInt());
    return found;
  };
  const auto first = listings();
  EXPECT_GT(first.size(), 20u);
  // A fresh store read at the same moment holds the same market.
  _direct.reset();
  _server.reset();
  std::filesystem::remove_all(_root / "server");
  StartServer();
  _player = NewPlayer();
  _session = StartSession(_player)["session_id"].AsString();
  EXPECT_EQ(listings(), first);
}

// Each realm trades by its own row's switch, as the game shows or closes its marketplace by it: the home
// realm's closed, then the second realm's.
TEST_F(MarketRoutesTest, ARealmWhoseMarketplaceIsClosedAnswersEveryRouteWith421) {
  // A player of the second realm, with a session there.
  Other second{NewPlayer(), {}};
  second.session = StartSession(second.player)["session_id"].AsString();
  ASSERT_EQ(Send(HttpMethod::Put, "/api/account", R"({"active_realm_id":2})",
                 Headers(second.player, second.session))
                .status,
            200);
  for (const int closed : {0, 1}) {
    SCOPED_TRACE(closed);
    // The shipped tables, with one realm's marketplace switched off.
    const std::filesystem::path tables = _root / ("tables" + std::to_string(closed));
    std::filesystem::copy(ShippedTables(), tables);
    std::ifstream in(tables / "realms.main.csv");
    std::string header, realms[2], rest;
    std::getline(in, header);
    std::getline(in, realms[0]);
    std::getline(in, realms[1]);
    rest.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::vector<std::string> cells;
    const std::string& realm = realms[closed];
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = realm.find(';', start);
      cells.push_back(realm.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    cells.at(11) = "0";
    std::string edited;
    for (std::size_t i = 0; i < cells.size(); ++i) edited += (i ? ";" : "") + cells[i];
    realms[closed] = edited;
    std::ofstream(tables / "realms.main.csv") << header << "\n"
                                              << realms[0] << "\n"
                                              << realms[1] << "\n"
                                              << rest;
    _tables = tables;
    RestartServer();
    second.session = StartSession(second.player)["session_id"].AsString();
    Resume();
    const int home = closed == 0 ? 421 : 200, other = closed == 1 ? 421 : 200;
    EXPECT_EQ(Status(HttpMethod::Get, "/api/auction_house/lots/?count=-20"), home);
    if (closed == 0)
      EXPECT_EQ(Status(HttpMethod::Post, "/api/auction_house/requests", Wish(kLeather, "150", 1)), 421);
    EXPECT_EQ(CallAs(second, HttpMethod::Get, "/api/auction_house/lots/?count=-20").status, other);
    EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/messages"), 200) << "the mail is not the market";
  }
}

// The server dies after the buyer has paid and before the letters are posted: the purchase is rolled
// back whole, and buying again settles it once.
TEST_F(MarketRoutesTest, AServerKilledBetweenThePaymentAndTheLettersLosesNeither) {
  Other seller = NewTrader();
  GrantTo(seller.player, kBottle, 10);
  GrantTo(seller.player, kGlass, 1);
  Json lot = JsonOf(CallAs(seller, HttpMethod::Post, "/api/auction_house/lots", Lot(kGlass, 1, 4000)))["lot"];
  Grant(kDoubloon, 4000);
  const std::string buy = "/api/auction_house/lots/" + lot["id"].AsString() + "/purchase";

  ServerSettings settings = _server->Settings();
  _direct.reset();
  _server.reset();
  int pipes[2];
  ASSERT_EQ(::pipe(pipes), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipes[0]);
    game::market::SetPaymentProbe([] { ::raise(SIGKILL); });
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    LocalServer server(settings, std::move(routes));
    int port = server.Start();
    if (::write(pipes[1], &port, sizeof port) != sizeof port) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(pipes[1]);
  int port = 0;
  ASSERT_EQ(::read(pipes[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  ::close(pipes[0]);
  platform::HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = "http://127.0.0.1:" + std::to_string(port) + buy;
  for (const auto& [name, value] : Headers(_player, _session, std::to_string(++_counter)))
    request.headers.Set(name, value);
  auto transfer = _http.Send(std::move(request));
  _http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_NE(transfer->Result().status, 200);

  StartServer();
  EXPECT_EQ(Held(kDoubloon), 4000);
  EXPECT_TRUE(MarketLetters(_player.account).empty());
  EXPECT_TRUE(MarketLetters(seller.player.account).empty());
  Ok(HttpMethod::Post, buy);
  EXPECT_EQ(Held(kDoubloon), 0);
  EXPECT_EQ(MarketLetters(_player.account).size(), 1u);
  EXPECT_EQ(MarketLetters(seller.player.account).size(), 1u);
}

}  // namespace
}  // namespace orvik::local_server::testing
