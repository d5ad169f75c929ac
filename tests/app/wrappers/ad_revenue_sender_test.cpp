// The ad revenue sender: impressions kept in arrival order and sent one request each at the next
// advert that pays out, a negative revenue ignored, and empty names left out of the report.
#include <gtest/gtest.h>

#include <string>

#include "../../features/support/service_fakes.h"
#include "app/wrappers/ad_revenue_sender.h"
#include "model/offers/ad_mediation.h"
#include "model/offers/ads_controller.h"

namespace orvik::app {
namespace {

// The revenue event comes from the interface itself; the tests raise it by hand, and the rest
// answers with fixed values.
struct Network final : model::IAdMediation {
  void InitializeSdk() override {}
  bool IsInitialized() const override { return true; }
  void SetVerboseLogging(bool) override {}
  void SetCreativeDebuggerEnabled(bool) override {}
  void LoadRewardedAd(const std::string&) override {}
  bool IsRewardedAdReady(const std::string&) const override { return false; }
  void ShowRewardedAd(const std::string&) override {}
  std::string CountryCode() const override { return country; }
  std::string country = "FRA";
};

// AdWatched hands out a reference to `watched`, so invoking that field reaches whatever the sender
// subscribed.
struct Adverts final : model::IAdsController {
  bool ShowingAd() const override { return false; }
  generic::Enevt<std::int32_t, bool>& AdWatched() override { return watched; }
  bool IsAdAvailable(bool) override { return false; }
  void ShowAd(bool, std::int32_t, bool) override {}
  generic::Enevt<std::int32_t, bool> watched;
};

// Placement and network placement stay unset here, which lets the report test show that empty
// names are left out.
model::AdImpression Impression(std::string unit, double revenue) {
  model::AdImpression impression;
  impression.adUnitId = std::move(unit);
  impression.adFormat = "REWARDED";
  impression.networkName = "pretend";
  impression.revenue = revenue;
  impression.revenuePrecision = "exact";
  return impression;
}

class AdRevenueSenderTest : public ::testing::Test {
 protected:
  // The three dependencies are set before OnInjected, because the sender gets no later call before
  // the tests expect it to react to their events.
  void SetUp() override {
    sender.RequestController = &requests;
    sender.AdsController = &adverts;
    sender.AdMediation = &network;
    sender.OnInjected();
  }
  void TearDown() override { sender.OnDispose(); }

  // The sender is declared after the fakes it points to, so it is destroyed before them.
  features::testing::FakeRequests requests;
  Adverts adverts;
  Network network;
  AdRevenueAttributionSender sender;
};

TEST_F(AdRevenueSenderTest, ImpressionsWaitForTheNextPayoutAndGoOneRequestEachInArrivalOrder) {
  network.RewardedRevenuePaid.Invoke("a", Impression("a", 0.01));
  network.RewardedRevenuePaid.Invoke("b", Impression("b", 0));
  // Three impressions arrive but only two are kept: -1 is dropped, while 0 still counts.
  network.RewardedRevenuePaid.Invoke("c", Impression("c", -1));
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_EQ(sender.Pending(), 2U) << "a negative revenue is no impression; nothing is a revenue all the same";
  // Any payout sends them, the clan science's as well.
  adverts.watched.Invoke(0, true);
  // This must be an ASSERT, since the lines below index the first two requests.
  ASSERT_EQ(requests.sent.size(), 2U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, AdRevenueAttributionSender::ImpressionsPath);
  EXPECT_EQ(requests.sent[0]->Params["ad_unit"].AsString(), "a");
  EXPECT_EQ(requests.sent[1]->Params["ad_unit"].AsString(), "b");
  EXPECT_EQ(sender.Pending(), 0U);
  // Sending emptied the queue, so a second payout finds nothing and the total stays at two.
  adverts.watched.Invoke(3, false);
  EXPECT_EQ(requests.sent.size(), 2U);
}

TEST(AdRevenueReport, HoldsItsFieldsInOrderAndLeavesOutEmptyNames) {
  model::AdImpression impression = Impression("u", 0.5);
  // The empty country is left out just like the empty placements. Comparing the whole text also
  // pins the order of the keys, which a lookup by key would miss.
  generic::Json bare = AdRevenueAttributionSender::ImpressionParams("", impression);
  EXPECT_EQ(
      generic::WriteJson(bare),
      R"({"ad_unit":"u","ad_type":"REWARDED","net_name":"pretend","revenue":0.5,"revenue_precision":"exact"})");
  impression.placement = "offers";
  impression.networkPlacement = "np";
  generic::Json full = AdRevenueAttributionSender::ImpressionParams("FRA", impression);
  // With every name filled in, the network placement is reported under the shorter key
  // net_placement.
  EXPECT_EQ(full["placement"].AsString(), "offers");
  EXPECT_EQ(full["net_placement"].AsString(), "np");
  EXPECT_EQ(full["country"].AsString(), "FRA");
}

}  // namespace
}  // namespace orvik::app
