/*
 * Tests the login controller against a library that keeps its callbacks until the test calls them.
 * Much of the controller's work comes as Steps routines: Run moves one up to the point where it
 * waits, the test calls sdk.login or sdk.graph with an answer, and a second Run lets it finish.
 * InitFinished and LoginInProgress are static and shared by every controller. A token that the
 * network refuses leads to a logout, which clears it in the fake.
 */
#include "features/accounts/facebook_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/split/platform_split.h"

namespace orvik::features::accounts {
namespace {

using model::FacebookLoginResult;

// A login library that answers when the test says so.
class FakeSdk final : public IFacebookSdk {
 public:
  bool IsInitialized() const override { return initialized; }
  // Calls back within the call, and also when the start fails, so the callback alone does not
  // prove success; IsInitialized does.
  void Init(std::function<void()> done) override {
    initialized = initWorks;
    if (done) done();
  }
  void ActivateApp() override { ++activations; }
  bool IsLoggedIn() const override { return token.has_value(); }
  std::optional<FacebookAccessToken> CurrentAccessToken() const override { return token; }
  void LogInWithReadPermissions(const std::string& permission,
                                std::function<void(FacebookAnswer)> done) override {
    permissions.push_back(permission);
    login = std::move(done);
  }
  void LogOut() override {
    ++logOuts;
    token.reset();
  }
  // There is one slot for the callback: a second query would replace the first one's, so a test
  // answers each before the next is sent.
  void GraphGet(const std::string& query, std::function<void(FacebookAnswer)> done) override {
    queries.push_back(query);
    graph = std::move(done);
  }

  bool initialized = false;
  bool initWorks = true;
  int activations = 0;
  int logOuts = 0;
  std::optional<FacebookAccessToken> token;
  std::vector<std::string> permissions, queries;
  std::function<void(FacebookAnswer)> login, graph;
};

class FacebookControllerTest : public ::testing::Test {
 protected:
  // Both flags are references to static state and would carry over from the test before.
  void SetUp() override {
    FacebookController::InitFinished() = false;
    FacebookController::LoginInProgress() = false;
  }
  void TearDown() override { engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone); }
  // Takes no more steps than the given limit, as a routine that waits for an unanswered callback
  // might never end. The limit is tested first, so MoveNext is not called once it is reached.
  static void Run(generic::Steps& steps, int most = 5) {
    for (int step = 0; step < most && steps.MoveNext(); ++step) {
    }
  }
  FakeSdk sdk;
  FacebookController controller{sdk};
};

TEST_F(FacebookControllerTest, TheTokenIsOnlyARealOneOnceTheLoginIsReady) {
  sdk.token = FacebookAccessToken{"T-1", generic::DateTime(2026, 3, 1, 13, 0)};
  // A token alone is not enough: the library must be initialised and InitFinished set.
  EXPECT_FALSE(controller.AuthToken()) << "before the initialisation";
  sdk.initialized = true;
  FacebookController::InitFinished() = true;
  EXPECT_EQ(controller.AuthToken(), std::optional<std::string>("T-1"));
  EXPECT_TRUE(controller.IsAuthorizedAndHasToken());
  EXPECT_EQ(controller.TokenExpirationTime(), generic::DateTime(2026, 3, 1, 13, 0));
  // Placeholders and blank text count as no token, although the fake's IsLoggedIn stays true.
  for (const char* placeholder : {"UNKNOWN", "NOT_USED_ON_IOS_FACEBOOK", "  "}) {
    sdk.token->TokenString = placeholder;
    EXPECT_FALSE(controller.AuthToken()) << placeholder;
    EXPECT_FALSE(controller.IsAuthorizedAndHasToken()) << placeholder;
  }
  sdk.token.reset();
  EXPECT_EQ(controller.TokenExpirationTime(), generic::DateTime::MinValue());
}

TEST_F(FacebookControllerTest, TheInitialisationChecksTheStoredTokenAndDropsOneTheNetworkRefuses) {
  // Ready already and no token: finished and logged out within the call.
  sdk.initialized = true;
  controller.InitializeAsync(true);
  EXPECT_TRUE(FacebookController::InitFinished());
  EXPECT_EQ(sdk.logOuts, 1);
  EXPECT_EQ(sdk.activations, 1);

  // A stored token is asked about; a refused one is let go, and the initialisation still ends.
  sdk.token = FacebookAccessToken{"T-2", {}};
  controller.InitializeAsync(true);
  // Running it again puts InitFinished back to false until the network has answered.
  EXPECT_FALSE(FacebookController::InitFinished());
  ASSERT_EQ(sdk.queries, (std::vector<std::string>{"/me?fields=id&access_token=T-2"}));
  sdk.graph(FacebookAnswer{std::string("expired"), false});
  EXPECT_TRUE(FacebookController::InitFinished());
  EXPECT_FALSE(sdk.token);

  // A library that fails to start ends the initialisation logged out.
  FakeSdk broken;
  broken.initWorks = false;
  FacebookController other(broken);
  other.InitializeAsync(true);
  // This is the same static flag that the first controller set. A failed start still has to leave
  // it true, or a routine waiting for it would not end.
  EXPECT_TRUE(FacebookController::InitFinished());
  EXPECT_EQ(broken.logOuts, 1);
  EXPECT_FALSE(other.IsInitialized());
}

TEST_F(FacebookControllerTest, OnTheDesktopWaitingRunsTheFinishingStepWithoutWaitingForTheLibrary) {
  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  sdk.token = FacebookAccessToken{"T-3", {}};
  generic::Steps wait = controller.WaitForInit();
  // Two steps are enough to reach the query, though sdk.initialized is still false.
  Run(wait, 2);
  ASSERT_EQ(sdk.queries.size(), 1U) << "the check of the token started without the library";
  // An answer with no error accepts the token.
  sdk.graph(FacebookAnswer{});
  Run(wait);
  EXPECT_FALSE(wait.MoveNext());
  EXPECT_TRUE(FacebookController::InitFinished());
  EXPECT_TRUE(sdk.token) << "a good token stays";
}

TEST_F(FacebookControllerTest, TheLoginReportsItsAnswerAndASecondOneWhileItIsOpenIsIgnored) {
  sdk.initialized = true;
  struct Case {
    FacebookAnswer answer;
    FacebookLoginResult result;
    std::optional<std::string> error;
  };
  // An error text means failure and the flag means cancellation; with neither, the login has
  // succeeded.
  const Case cases[] = {
      {{std::nullopt, false}, FacebookLoginResult::LoginSucceeded, std::nullopt},
      {{std::nullopt, true}, FacebookLoginResult::LoginCancelled, std::nullopt},
      {{std::string("denied"), false}, FacebookLoginResult::LoginFailed, std::string("denied")}};
  for (const Case& c : cases) {
    std::vector<std::pair<FacebookLoginResult, std::optional<std::string>>> reports;
    generic::Steps login = controller.LoginToFacebook(
        [&](FacebookLoginResult result, std::optional<std::string> error) {
          reports.emplace_back(result, error);
        },
        {});
    // Leaves the first login waiting for its answer while the second is started.
    Run(login, 2);
    int ignored = 0;
    generic::Steps second =
        controller.LoginToFacebook([&](FacebookLoginResult, std::optional<std::string>) { ++ignored; }, {});
    Run(second);
    EXPECT_EQ(ignored, 0);
    ASSERT_TRUE(sdk.login);
    sdk.login(c.answer);
    Run(login);
    // The second login ended without a report and without asking the library, which is why
    // permissions holds three entries for six calls. Each round can log in again, so the end of a
    // login also lifts the block on the next.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].first, c.result);
    EXPECT_EQ(reports[0].second, c.error);
  }
  EXPECT_EQ(sdk.permissions, (std::vector<std::string>{"email", "email", "email"}));
}

TEST_F(FacebookControllerTest, TheTokenCheckAsksTheNetworkAndLogsOutOnARefusal) {
  std::vector<std::pair<bool, std::optional<std::string>>> checks;
  auto record = [&](bool valid, std::optional<std::string> error) { checks.emplace_back(valid, error); };
  // With no token the check reports at once, without waiting for an answer from the network.
  generic::Steps none = controller.CheckAccessToken(record);
  Run(none);
  ASSERT_EQ(checks.size(), 1U);
  EXPECT_EQ(checks[0], std::make_pair(false, std::optional<std::string>("IsAuthorizedAndHasToken == false")));

  sdk.initialized = true;
  FacebookController::InitFinished() = true;
  sdk.token = FacebookAccessToken{"T-4", {}};
  generic::Steps good = controller.CheckAccessToken(record);
  Run(good, 2);
  sdk.graph(FacebookAnswer{});
  Run(good);
  EXPECT_EQ(checks.back(), std::make_pair(true, std::optional<std::string>()));
  generic::Steps bad = controller.CheckAccessToken(record);
  Run(bad, 2);
  sdk.graph(FacebookAnswer{std::string("invalid"), false});
  Run(bad);
  // The network's own error text is handed on with the refusal.
  EXPECT_EQ(checks.back(), std::make_pair(false, std::optional<std::string>("invalid")));
  EXPECT_FALSE(sdk.token) << "a refused token is logged out";
}

}  // namespace
}  // namespace orvik::features::accounts
