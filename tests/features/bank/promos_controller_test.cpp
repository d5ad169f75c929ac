/*
 * Drives the controller's promo code redemption against fakes: a test starts the routine on a
 * runner, steps it until a request sits in the fake's sent list, then answers or fails that
 * request and steps again so the routine can end. The outcome shows in three places: results,
 * filled by the caller's callback; told, filled by a RequestRefused subscription; and the stops
 * counter of the fake requests. This state carries over between redemptions within one test, so a
 * test that redeems more than once must clear what it compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/bank/promos_controller.h"
#include "features/bank/purchase_fakes.h"
#include "features/loot/loot_fakes.h"
#include "features/support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "model/events/request_events.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::bank {
namespace {

using model::PromoUseResult;

class PromosControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller.RequestController = &requests;
    controller.LootController = &loot;
    controller.LootConfig = &lootConfig;
    controller.Spinner = &spinner;
    controller.NetworkingNotifier = &networking;
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        model::RequestEvents::RequestRefused::Handler::Closure(
            &owner, [this](std::shared_ptr<const net::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
  }
  // Starts a silent redemption and steps it until it has sent its request.
  void Redeem(const std::string& code) {
    runner.StartRoutine(controller.TryToUsePromoCode(
        code, [this](PromoUseResult result) { results.push_back(result); }, true));
    runner.Step();
  }
  // Gives the newest request, or null when none was sent. After a dropped second code it is still
  // the first code's request.
  net::TaskPtr Sent() { return requests.sent.empty() ? nullptr : requests.sent.back(); }
  // Call it only after a redemption has sent its request. The failure is set before it is
  // dispatched, and the step lets the waiting routine carry on with it.
  void Refuse(int status) {
    auto task = Sent();
    task->Fail(model::NetworkingException("refused", net::HttpMethod::POST, task->ShortUrl, status));
    task->DispatchFailed();
    runner.Step();
  }

  PromosController controller;
  features::testing::FakeRequests requests;
  loot::testing::HeldLoot loot;
  loot::testing::FewChests lootConfig;
  ui::testing::FakeSpinner spinner;
  generic::RoutineRunner runner;
  std::vector<PromoUseResult> results;
  generic::Tracked owner;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<int> told;
};

TEST_F(PromosControllerTest, AnAcceptedCodeIssuesItsLootAndReportsSuccess) {
  Redeem("GLOOMGIFT");
  ASSERT_NE(Sent(), nullptr);
  EXPECT_EQ(Sent()->ShortUrl, "/promo_codes/redeem");
  EXPECT_EQ(Sent()->Params["code"].AsString(), "GLOOMGIFT") << "the code goes as the caller gave it";
  EXPECT_TRUE(spinner.IsActive());
  // Each config_id becomes a key of held and its amount the count there.
  requests.Answer(Sent(), R"({"loot":[{"config_id":10,"amount":300},{"config_id":37,"amount":5}]})");
  runner.Step();
  EXPECT_EQ(results, std::vector{PromoUseResult::UsedSuccessfully});
  EXPECT_EQ(loot.held[10], 300);
  EXPECT_EQ(loot.held[37], 5);
  EXPECT_FALSE(spinner.IsActive());
}

// The statuses that say why a code cannot be used are results; any other the server answered is told
// and the game goes on, and only a lost connection stops it. None issues anything.
TEST_F(PromosControllerTest, TheServersRefusalsBecomeResultsOrAreToldAndALostConnectionStopsTheGame) {
  // An empty result means the callback must stay silent. Status 0 has neither a result nor a
  // telling, which leaves the stop as its sign.
  struct Case {
    int status;
    std::optional<PromoUseResult> result;
    bool told;
  };
  const std::vector<Case> cases{
      {403, PromoUseResult::AlreadyUsed, false},
      {404, PromoUseResult::DoesntExist, false},
      {410, PromoUseResult::CantUse, false},
      {400, std::nullopt, true},
      {429, std::nullopt, true},
      {500, std::nullopt, true},
      {0, std::nullopt, false},
  };
  // The rows share one controller, so each redemption must have ended before the next begins, or
  // the next would be dropped. The issued loot is not cleared: one stray issue fails the later
  // rows too.
  for (const auto& [status, expected, isTold] : cases) {
    results.clear();
    told.clear();
    requests.stops = 0;
    Redeem("CODE");
    Refuse(status);
    EXPECT_EQ(results.size(), expected ? 1U : 0U) << status;
    if (expected && !results.empty()) EXPECT_EQ(results[0], *expected) << status;
    EXPECT_EQ(told, isTold ? std::vector{status} : std::vector<int>{}) << status;
    EXPECT_EQ(requests.stops, status == 0 ? 1 : 0) << status;
    EXPECT_FALSE(spinner.IsActive()) << status;
    EXPECT_TRUE(loot.issued.empty()) << status;
  }
}

TEST_F(PromosControllerTest, ASecondCodeWhileOneRunsIsDroppedUnanswered) {
  Redeem("FIRST");
  Redeem("SECOND");
  EXPECT_EQ(requests.sent.size(), 1U);
  requests.Answer(Sent(), R"({"loot":[]})");
  runner.Step();
  EXPECT_EQ(results, std::vector{PromoUseResult::UsedSuccessfully});
  Redeem("THIRD");
  EXPECT_EQ(requests.sent.size(), 2U) << "once the first has ended another may run";
}

TEST_F(PromosControllerTest, ACodeLongerThanAnyIsAnsweredWithoutAsking) {
  Redeem(std::string(64, 'A'));
  EXPECT_EQ(requests.sent.size(), 1U) << "64 characters may be a code";
  requests.Answer(Sent(), R"({"loot":[]})");
  runner.Step();
  results.clear();
  // The suffix is one accented letter in UTF-8, two bytes long, so this code is 65 characters or
  // 66 bytes and past the limit by either count. The sent count stays at 1 from the code before.
  Redeem(std::string(64, 'A') + "\xC3\xA9");
  EXPECT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(results, std::vector{PromoUseResult::DoesntExist});
  EXPECT_FALSE(spinner.IsActive());
}

}  // namespace
}  // namespace orvik::features::bank
