#include "features/accounts/stand_in_facebook_sdk.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>

#include "backend_sdk/standalone/oauth_loopback.h"
#include "local_server/backend_fixture.h"

namespace orvik::features::accounts {
namespace {

// The desktop's login against the local server's stand-in page: a browser of the test's own signs in
// and follows the page back, and the graph then knows the token.
class StandInFacebookSdkTest : public local_server::testing::BackendTest {
 protected:
  // The opener is global and captures this fixture, so it is cleared before the base class takes
  // the server down.
  void TearDown() override {
    ostrel::BrowserOpener() = {};
    BackendTest::TearDown();
  }
  void UseBrowser(const std::string& login) {
    ostrel::BrowserOpener() = [this, login](const std::string& uri) {
      httplib::Client browser(_server->BaseUrl());
      // The redirect address is still percent-encoded in the opened link. It is decoded here
      // because posting the form encodes it again.
      const httplib::Params form = {
          {"login", login},
          {"secret", SecretOf(login)},
          {"redirect_uri", httplib::detail::decode_url(QueryOf(uri, "redirect_uri"), false)},
          {"state", QueryOf(uri, "state")}};
      auto signedIn = browser.Post("/oauth/authorize", form);
      ASSERT_TRUE(signedIn);
      // The client does not follow redirects by itself, so the 302 is visible here and its target
      // is requested by hand below.
      ASSERT_EQ(signedIn->status, 302);
      const std::string back = signedIn->get_header_value("Location");
      // The search starts behind the seven characters of the scheme, so the slash it finds begins
      // the path. The text before it names the host to connect to, the rest is the request.
      const std::size_t path = back.find('/', std::string("http://").size());
      httplib::Client game(back.substr(0, path));
      ASSERT_TRUE(game.Get(back.substr(path).c_str()));
    };
  }
  // Waits for the answer, so a caller can check it like a return value. An empty result means that
  // none came.
  std::optional<FacebookAnswer> Graph(StandInFacebookSdk& sdk, const std::string& token) {
    std::optional<FacebookAnswer> answer;
    sdk.GraphGet("/me?fields=id&access_token=" + token,
                 [&](FacebookAnswer given) { answer = std::move(given); });
    RunUntil([&] { return answer.has_value(); });
    return answer;
  }
};

TEST_F(StandInFacebookSdkTest, TheLoginBringsATokenTheGraphKnowsAndLogOutDropsIt) {
  StartDevice("desktop");
  Wait(Authenticate());
  StandInFacebookSdk sdk(_clock);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_FALSE(sdk.IsLoggedIn());
  UseBrowser("Morwen");
  std::optional<FacebookAnswer> login;
  sdk.LogInWithReadPermissions("email", [&](FacebookAnswer answer) { login = std::move(answer); });
  RunUntil([&] { return login.has_value(); });
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->Error) << *login->Error;
  ASSERT_TRUE(sdk.IsLoggedIn());
  const std::string token = sdk.CurrentAccessToken()->TokenString;
  EXPECT_EQ(sdk.CurrentAccessToken()->ExpirationTime, _clock.UtcNow() + generic::TimeSpan::FromHours(1));

  auto known = Graph(sdk, token);
  ASSERT_TRUE(known);
  EXPECT_FALSE(known->Error);
  // An unknown token still gets an answer, one with Error set, so a caller is not left waiting.
  auto forged = Graph(sdk, "forged");
  ASSERT_TRUE(forged);
  EXPECT_TRUE(forged->Error);
  EXPECT_FALSE(_log->Contains(token)) << "the token was logged: " << _log->Find(token).value_or("");
  sdk.LogOut();
  EXPECT_FALSE(sdk.IsLoggedIn());
}

}  // namespace
}  // namespace orvik::features::accounts
