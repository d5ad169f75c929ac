// The paid advert impressions the game reports: stored with the caller, in the form the game sends
// them, and refused whole when a field is missing, of the wrong kind or not a short name.
#include <gtest/gtest.h>

#include <string>

#include "local_server/game/offers/ad_impression_routes.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using platform::HttpMethod;

constexpr const char* kPath = "/api/max_sdk_impressions";

class AdImpressionsTest : public PlayTest {
 protected:
  std::int64_t Stored() {
    RouteContext context = Direct();
    return game::offers::ImpressionsOf(context, _player.account);
  }
};

TEST_F(AdImpressionsTest, AnImpressionIsStoredWithItsPlayerWithOrWithoutItsOptionalNames) {
  Ok(HttpMethod::Post, kPath,
     R"({"ad_unit":"u1","ad_type":"REWARDED","net_name":"pretend","revenue":0.012,)"
     R"("revenue_precision":"exact","placement":"offers","net_placement":"p","country":"FRA"})");
  Ok(HttpMethod::Post, kPath,
     R"({"ad_unit":"u1","ad_type":"REWARDED","net_name":"pretend","revenue":0,"revenue_precision":"exact"})");
  EXPECT_EQ(Stored(), 2);
  RouteContext context = Direct();
  auto row = context.db.Prepare("SELECT revenue, placement, country FROM ad_impressions ORDER BY id");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Text(1), "offers");
  EXPECT_EQ(row.Text(2), "FRA");
}

TEST_F(AdImpressionsTest, AReportThatIsNotAnImpressionIsRefusedAndStoresNothing) {
  const std::string names =
      R"("ad_unit":"u1","ad_type":"REWARDED","net_name":"pretend","revenue_precision":"e")";
  for (const std::string& body : {std::string(R"({"revenue":0.5})"), "{" + names + "}",
                                  "{" + names + R"(,"revenue":-1})", "{" + names + R"(,"revenue":"1"})",
                                  "{" + names + R"(,"revenue":1,"country":")" + std::string(200, 'x') + "\"}",
                                  "{" + names + R"(,"revenue":1,"placement":"a\nb"})"}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(Status(HttpMethod::Post, kPath, body), 400);
  }
  EXPECT_EQ(Stored(), 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
