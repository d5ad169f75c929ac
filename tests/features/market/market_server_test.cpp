// The marketplace's requests against the local server's auction house: what the game sends is what the
// server reads, and what the server answers is what the game's readers take, for every operation.
#include <gtest/gtest.h>

#include "../../local_server/play_fixture.h"
#include "features/market/requests/market_requests.h"
#include "local_server/game/clans/influence_store.h"

namespace orvik::local_server::testing {
namespace {

namespace requests = features::market::market_requests;
using generic::TimeSpan;

constexpr std::int32_t kIron = 101;
constexpr std::int32_t kLeather = 102;
constexpr std::int32_t kBottle = 10;
constexpr std::int32_t kDoubloon = 39;

// Each test starts with a player whose record says level 200 and who has 100 influence points.
// Both are written straight to the stores through Direct(), without a request to the server.
class MarketServerTest : public PlayTest {
 protected:
  // The base set-up has to run first, because the lines after it use its context and
  // _player.account.
  void SetUp() override {
    PlayTest::SetUp();
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _player.account);
    record.maxReachedLevel = 200;
    game::SavePlayer(context, record);
    game::clans::SaveMemberInfluence(context, _player.account, {.points = 100});
  }
  // A task without a reply to read, sent as the transport would: its status.
  int Sent(const net::RequestTask& task) {
    // Only the method and the path are passed on, so whatever the server needs must already be in
    // the task's ShortUrl.
    return Status(platform::HttpMethod::Post, "/api" + task.ShortUrl);
  }
};

TEST_F(MarketServerTest, EveryRequestOfTheGameIsReadAndAnsweredAsTheGameReadsIt) {
  Grant(kBottle, 10);
  Grant(kIron, 4);
  Grant(kDoubloon, 5000);

  auto put = requests::PutUpLot(kIron, 4, 400);
  auto lot = SendTask(*put);
  ASSERT_TRUE(lot) << _lastStatus;
  EXPECT_TRUE(lot->Own);
  EXPECT_EQ(lot->Deposit, 5);
  auto own = requests::GetPlayerLots();
  auto lots = SendTask(*own);
  ASSERT_TRUE(lots);
  ASSERT_EQ(lots->size(), 1u);
  EXPECT_EQ(lots->front().Id, lot->Id);
  // The match is exact, so the clock must read the same here as when the lot was put up.
  EXPECT_EQ(lots->front().ExpiresAt, _clock.UtcNow() + TimeSpan::FromHours(48));

  // A page of the bots' iron and leather, then the page after its last listing.
  auto first = requests::GetLots({kIron, kLeather}, 20, std::nullopt);
  auto page = SendTask(*first);
  ASSERT_TRUE(page);
  ASSERT_FALSE(page->empty());
  // The id of the last lot shown is the cursor for the next page. No lot of the first page may
  // appear again after it.
  auto next = requests::GetLots({kIron, kLeather}, 20, page->back().Id);
  auto more = SendTask(*next);
  ASSERT_TRUE(more);
  for (const auto& each : *more)
    EXPECT_EQ(std::ranges::count_if(*page, [&](const auto& shown) { return shown.Id == each.Id; }), 0);

  // The pointer leads into page, which must stay unchanged until the purchase is checked. Lots of
  // the player's own are skipped, since buying one is refused with 403 below.
  const model::MarketLot* bots = nullptr;
  for (const auto& each : *page)
    if (!each.Own) bots = &each;
  ASSERT_NE(bots, nullptr);
  auto buy = requests::BuyLot(bots->Id);
  EXPECT_EQ(Sent(*buy), 200);
  // Measured against the full 5000 granted, so this also checks that putting up the iron took no
  // doubloons.
  EXPECT_EQ(Held(kDoubloon), 5000 - bots->Price);
  // A bought lot is gone, so a second purchase finds nothing and gets 404. The player's own lot
  // still exists and gets 403 instead.
  auto again = requests::BuyLot(bots->Id);
  EXPECT_EQ(Sent(*again), 404);
  auto mine = requests::BuyLot(lot->Id);
  EXPECT_EQ(Sent(*mine), 403);

  auto back = requests::TakeOffLot(lot->Id);
  auto items = SendTask(*back);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().Id(), kIron);
  EXPECT_EQ(items->front().Count(), generic::Quad(4));

  // Read again here because the purchase above lowered the balance by a price the test does not
  // fix.
  const std::int64_t before = Held(kDoubloon);
  auto make = requests::CreateWish(kLeather, 3, 160);
  auto wish = SendTask(*make);
  ASSERT_TRUE(wish) << _lastStatus;
  EXPECT_EQ(wish->ItemsLeft, 3);
  // The whole wish is paid for in advance: 3 pieces at 160 make 480.
  EXPECT_EQ(Held(kDoubloon), before - 480);
  auto listed = requests::GetPlayerWishes(10);
  auto wishes = SendTask(*listed);
  ASSERT_TRUE(wishes);
  ASSERT_EQ(wishes->size(), 1u);
  auto best = requests::GetBestWishPrice(kLeather, 1);
  EXPECT_EQ(SendTask(*best), std::optional<std::int64_t>(0)) << "one's own wish is no deal";
  auto remove = requests::RemoveWish(wish->Id);
  auto refund = SendTask(*remove);
  ASSERT_TRUE(refund);
  // None of the 3 pieces was delivered, so removing the wish gives back the full 480.
  EXPECT_EQ(Held(kDoubloon), before);
}

}  // namespace
}  // namespace orvik::local_server::testing
