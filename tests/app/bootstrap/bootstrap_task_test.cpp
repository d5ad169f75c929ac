/*
 * Runs the bootstrap task over HTTP on this machine against the full local server, scripted
 * replies, a listener that stays silent, or a closed port. Addresses are tried in order, and when
 * a whole pass fails the handler shows an error, whose OK starts a new pass; several tests change
 * the server or the address in that onOk hook. A success stores the index of the address in the
 * preferences, and a later run starts from it until its date is more than two days old.
 */
#include "app/bootstrap/bootstrap_task.h"

#include <gtest/gtest.h>

#include "app/support/startup_fixture.h"
#include "generic/routines/routine.h"

namespace orvik::app::testing {
namespace {

using local_server::RouteContext;
using local_server::RouteTable;
using local_server::ServerRequest;
using local_server::ServerResponse;

class BootstrapTaskTest : public StartupTest {
 protected:
  BootstrapServices Services() {
    BootstrapServices services;
    services.Http = &_http;
    services.Params = &_params;
    services.Prefs = _prefs.get();
    services.Clock = &_clock;
    services.Config = &_config;
    // Only the state and the value are kept; the text between them is dropped.
    services.Track = [this](const std::string& state, const std::string&, float value) {
      _tracked.emplace_back(state, value);
    };
    return services;
  }

  bool Run() { return Drive(_runner.StartRoutine(BootstrapTask::RunStatic(Services(), &_handler))); }

  // A bootstrap route that counts its calls, keeps their queries and answers with `reply`, before
  // the server's own routes.
  void ServeBootstrap(std::function<ServerResponse(const ServerRequest&)> reply) {
    // The reply function is copied into the route, since the server goes on calling it after this
    // method has returned.
    StartServer([this, reply](RouteTable& routes) {
      routes.Add("POST", "/bootstrap(?:/.*)?", [this, reply](const ServerRequest& request, RouteContext&) {
        _paths.push_back(request.path +
                         (request.Query("newbie") ? "?newbie=" + *request.Query("newbie") : ""));
        return reply(request);
      });
      local_server::game::InstallGame(routes);
    });
  }

  std::vector<std::pair<std::string, float>> _tracked;
  std::vector<std::string> _paths;
};

TEST_F(BootstrapTaskTest, LoadsFromTheLocalServerAndRemembersTheAddress) {
  StartServer();
  UseBootstrapUrls({BaseUrl() + "/bootstrap"});
  // Emptied first, so that the prefix checked below can only have come from the reply.
  _config.TinyChat.Prefix.clear();
  ASSERT_TRUE(Run());

  EXPECT_EQ(_params.BackendUrl, BaseUrl());
  EXPECT_EQ(_config.TinyChat.Prefix, "REALM_0_") << "the first-run game's channels of the local server";
  EXPECT_EQ(_config.Networking.AssetsUrl, BaseUrl() + "/content/");
  EXPECT_EQ(_config.XEL.ApiToken, "test-app-token");
  EXPECT_EQ(_config.Networking.HttpLogLevel, 3);
  EXPECT_EQ(BootstrapTask::BootstrapUrl, BaseUrl() + "/bootstrap/main/7");
  // The index of the address that worked; the default of -1 tells a stored 0 from no entry.
  EXPECT_EQ(_prefs->GetInt(BootstrapTask::PrefsKey, -1), 0);
  EXPECT_TRUE(_handler.shown.empty());
}

TEST_F(BootstrapTaskTest, TheOnboardingChatReadsTheChannelsTheBootstrapNames) {
  ServeBootstrap([](const ServerRequest&) {
    return ServerResponse{200,
                          R"({"networking_settings":{"backend_url":"http://127.0.0.1:1"},"xel_settings":{},)"
                          R"("autochess_settings":{},"tiny_chat_settings":{"chat_key":"REALM_7_",)"
                          R"("local_chats":["de","fr"]},"social":{}})"};
  });
  UseBootstrapUrls({BaseUrl() + "/bootstrap"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(_config.TinyChat.Prefix, "REALM_7_");
  EXPECT_EQ(_config.TinyChat.LocalChatList, (std::vector<std::string>{"de", "fr"}));
}

TEST_F(BootstrapTaskTest, OnlyTheFirstLaunchIsMarkedNewbie) {
  ServeBootstrap([](const ServerRequest&) {
    return ServerResponse{200,
                          R"({"networking_settings":{"backend_url":"http://127.0.0.1:1"},"xel_settings":{},)"
                          R"("autochess_settings":{},"tiny_chat_settings":{},"social":{}})"};
  });
  UseBootstrapUrls({BaseUrl() + "/bootstrap"});
  ASSERT_TRUE(Run());
  _params.BackendUrl.reset();
  ASSERT_TRUE(Run());
  EXPECT_EQ(_paths, (std::vector<std::string>{"/bootstrap/main/7?newbie=1", "/bootstrap/main/7"}));
}

TEST_F(BootstrapTaskTest, AllAddressesFailingShowTheErrorAndOkStartsAgainFromTheFirst) {
  // Rubbish from every address; the player's second OK finds a good server on the third address.
  bool good = false;
  ServeBootstrap([&](const ServerRequest& request) {
    if (good && request.path.starts_with("/bootstrap/c")) {
      return ServerResponse{
          200, R"({"networking_settings":{"backend_url":"http://127.0.0.1:1"},"xel_settings":{},)"
               R"("autochess_settings":{},"tiny_chat_settings":{},"social":{}})"};
    }
    // Status 200 is not enough: a body that is not the expected JSON makes the task go on to the
    // next address.
    return ServerResponse{200, "<html>rubbish</html>", "text/html"};
  });
  engine::BuildSettingsRecord record;
  record.BootstrapUrl =
      BaseUrl() + "/bootstrap/a;" + BaseUrl() + "/bootstrap/b;" + BaseUrl() + "/bootstrap/c";
  // A blank branch is written as null, so these two fields give the path ending /null/3.
  record.Branch = " ";
  record.Build = 3;
  engine::Settings::Use(record);
  // False at the first OK, true at the second. The passes are a b c, a b c, and a, b, then a good
  // c: nine requests, two messages and the stored index 2. None before the last succeeded, so each
  // still carries the newbie mark.
  _handler.onOk = [&] { good = _handler.shown.size() == 2; };
  ASSERT_TRUE(Run());

  std::vector<std::string> expected;
  for (int pass = 0; pass < 3; ++pass)
    for (const char* name : {"a", "b", "c"})
      expected.push_back(std::string("/bootstrap/") + name + "/null/3?newbie=1");
  EXPECT_EQ(_paths, expected);
  ASSERT_EQ(_handler.shown.size(), 2u);
  EXPECT_EQ(_prefs->GetInt(BootstrapTask::PrefsKey, -1), 2);
}

TEST_F(BootstrapTaskTest, ARememberedAddressThatFailsFallsBackToTheFirst) {
  ServeBootstrap([](const ServerRequest&) { return ServerResponse{503, "{}"}; });
  engine::BuildSettingsRecord record;
  record.BootstrapUrl =
      BaseUrl() + "/bootstrap/a;" + BaseUrl() + "/bootstrap/b;" + BaseUrl() + "/bootstrap/c";
  engine::Settings::Use(record);
  _prefs->SetInt(BootstrapTask::PrefsKey, 5);  // reduced modulo three: c
  // 47 hours is inside the two days, so the remembered c is tried first; when it fails, a full
  // pass from a follows, which makes four requests before the error. The failures leave the stored
  // date as it was.
  std::string remembered = _clock.UtcNow().AddHours(-47).ToString();
  _prefs->SetString(BootstrapTask::DateKey, remembered);
  auto routine = _runner.StartRoutine(BootstrapTask::RunStatic(Services(), &_handler));
  // No reply ever succeeds, so the frames are played by hand until the first error instead of
  // waiting for the routine to end.
  for (int frame = 0; frame < 5000 && _handler.shown.empty() && !routine->IsFinished(); ++frame) Frame();

  ASSERT_EQ(_paths.size(), 4u);
  EXPECT_TRUE(_paths[0].starts_with("/bootstrap/c/"));
  EXPECT_TRUE(_paths[1].starts_with("/bootstrap/a/"));
  EXPECT_TRUE(_paths[2].starts_with("/bootstrap/b/"));
  EXPECT_TRUE(_paths[3].starts_with("/bootstrap/c/"));
  EXPECT_EQ(_prefs->GetString(BootstrapTask::DateKey), remembered);
}

TEST_F(BootstrapTaskTest, ARememberedAddressExpiresAfterTwoDays) {
  StartServer();
  UseBootstrapUrls({BaseUrl() + "/bootstrap", "http://127.0.0.1:1/never"});
  // The remembered index points at the dead second address. At 49 hours it is forgotten, so the
  // run begins at the first and ends without an error shown.
  _prefs->SetInt(BootstrapTask::PrefsKey, 1);
  _prefs->SetString(BootstrapTask::DateKey, _clock.UtcNow().AddHours(-49).ToString());
  ASSERT_TRUE(Run());
  EXPECT_EQ(BootstrapTask::BootstrapUrl, BaseUrl() + "/bootstrap/main/7");
  EXPECT_NE(
      std::find(_tracked.begin(), _tracked.end(), std::pair<std::string, float>{"load_bootstrap_reset", 2}),
      _tracked.end());
  EXPECT_TRUE(_handler.shown.empty());
}

TEST_F(BootstrapTaskTest, AReplyWithoutAGameServerAddressIsAFailedAttempt) {
  bool named = false;
  ServeBootstrap([&](const ServerRequest& request) {
    std::string base = "http://" + request.host;
    // The other sections are all there, so the lack of this key alone fails the attempt. Building
    // it from request.host makes the address equal BaseUrl once it is named.
    std::string backend = named ? R"("backend_url":")" + base + R"(",)" : "";
    return ServerResponse{200, R"({"networking_settings":{)" + backend +
                                   R"("assets_url":"x"},"xel_settings":{},)"
                                   R"("autochess_settings":{},"tiny_chat_settings":{},"social":{}})"};
  });
  UseBootstrapUrls({BaseUrl() + "/bootstrap"});
  _handler.onOk = [&] { named = true; };
  ASSERT_TRUE(Run());
  ASSERT_EQ(_handler.shown.size(), 1u);
  EXPECT_EQ(_handler.shown[0], "Bootstrap restoring unsuccess");
  EXPECT_EQ(_params.BackendUrl, BaseUrl());
}

TEST_F(BootstrapTaskTest, AHungServerTimesOutAfterFiveSecondsAndOkRetries) {
  SilentListener hung;
  StartServer();
  engine::Settings::OverrideBootstrapUrl = hung.BaseUrl() + "/bootstrap";
  // Changing the setting works because the retry after OK reads the address again.
  _handler.onOk = [&] { engine::Settings::OverrideBootstrapUrl = BaseUrl() + "/bootstrap"; };
  generic::DateTime start = _clock.UtcNow();
  ASSERT_TRUE(Run());
  ASSERT_EQ(_handler.shown.size(), 1u);
  EXPECT_EQ(_handler.shown[0], "Breaked by connection timeout");
  EXPECT_GE((_clock.UtcNow() - start).TotalSeconds(), 5.0);
  EXPECT_EQ(_params.BackendUrl, BaseUrl());
}

TEST_F(BootstrapTaskTest, AServerThatIsDownShowsTheErrorWithAPauseBetweenAttempts) {
  ChooseClosedPort();
  engine::Settings::OverrideBootstrapUrl = BaseUrl() + "/bootstrap";
  _handler.onOk = [&] {
    // BaseUrl already names the port picked above, so the server that starts here answers at the
    // address the task is retrying.
    if (_handler.shown.size() == 3 && !_server) StartServer();
  };
  double start = _routineClock.UnscaledTime();
  ASSERT_TRUE(Run());
  // With a single address each failed attempt is a whole pass and shows its own message.
  EXPECT_EQ(_handler.shown.size(), 3u);
  // Three failed attempts, each followed by its pause.
  EXPECT_GE(_routineClock.UnscaledTime() - start, 3.0);
  EXPECT_EQ(_params.BackendUrl, BaseUrl());
}

}  // namespace
}  // namespace orvik::app::testing
