#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/server/local_server.h"
#include "platform/http/http_client.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"

namespace orvik::local_server::testing {

// Everything a line of any log said during a test, so that a test can show what never appears.
class LogCapture final : public platform::LogSink {
 public:
  void Write(const platform::LogMessage& message) override { Add(message.text); }
  void Add(const std::string& line) {
    std::lock_guard lock(_lock);
    _lines.push_back(line);
  }
  // The first line that holds the text, or none.
  std::optional<std::string> Find(const std::string& text) const {
    std::lock_guard lock(_lock);
    for (const auto& line : _lines) {
      if (line.find(text) != std::string::npos) return line;
    }
    return std::nullopt;
  }
  bool Contains(const std::string& text) const { return Find(text).has_value(); }
  int Count(const std::string& text) const {
    std::lock_guard lock(_lock);
    int count = 0;
    for (const auto& line : _lines) count += line.find(text) != std::string::npos;
    return count;
  }

 private:
  mutable std::mutex _lock;
  std::vector<std::string> _lines;
};

// A backend server on loopback with a virtual clock, and the standalone client on a device of its
// own: its data folder and preferences, restartable as if the process were killed.
class BackendTest : public ::testing::Test {
 protected:
  static constexpr const char* kAppToken = "test-app-token";

  void SetUp() override {
    _root = std::filesystem::temp_directory_path() /
            ("gloomdelver-backend-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_root);
    _log = std::make_shared<LogCapture>();
    platform::EngineLog::AddSink(_log);
    ostrel::Log::SetThreshold(ostrel::LogLevel::Verbose);
    auto log = _log;
    ostrel::Log::SetSink([log](ostrel::LogLevel, const std::string& line) { log->Add(line); });
    StartServer();
  }

  void TearDown() override {
    ostrel::SdkStub::ResetInstance();
    _server.reset();
    _folders.reset();
    ostrel::Log::SetSink({});
    ostrel::Log::SetThreshold(ostrel::LogLevel::Info);
    platform::EngineLog::RemoveSink(_log);
    std::filesystem::remove_all(_root);
  }

  void StartServer(int chatPageSize = 10) {
    ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.appToken = kAppToken;
    settings.clock = &_clock;
    settings.chatPageSize = chatPageSize;
    // The deployment serves every sign-in of the stand-in page.
    settings.signIns = _signIns;
    // The tests read which requests were served from the log.
    settings.requestLog = RequestLog::Requests;
    RouteTable routes;
    backend::InstallBackend(routes);
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _server->Start();
  }

  void StopServer() { _server.reset(); }

  // Starts the client of device `name` afresh: what a killed process finds on its next start.
  void StartDevice(const std::string& name) {
    ostrel::SdkStub::ResetInstance();
    _folders.reset();
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root / name));
    _preferences = std::make_unique<platform::Preferences>(platform::Folders::Current().PreferencesFile());
    ASSERT_TRUE(_preferences->Load().Ok());
    ostrel::SdkStub& sdk = ostrel::SdkStub::Instance();
    sdk.SetHttpClient(&_http);
    sdk.SetPreferences(_preferences.get());
    sdk.SetTimeout(10);
    sdk.Init(nullptr, 7);
  }

  std::shared_ptr<ostrel::ITask> Authenticate() {
    return ostrel::SdkStub::Instance().Authenticate(kAppToken, _server->BaseUrl(), false);
  }

  // Frames until the task has been notified (or the time runs out).
  template <class Task>
  void Wait(const std::shared_ptr<Task>& task, std::chrono::seconds limit = std::chrono::seconds(10)) {
    bool notified = false;
    task->NotifyWhenFinished([&notified](ostrel::ITask&) { notified = true; });
    RunUntil([&] { return notified; }, limit);
    ASSERT_TRUE(notified) << "the task did not finish";
  }

  template <class Done>
  void RunUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) Frame();
  }

  void Frame() {
    _http.Poll();
    ostrel::MessageQueue::Instance().Step(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // Signs in on the stand-in login provider's page as `login`, as a browser would, and gives back the
  // token from the address the page leads to (empty when it leads nowhere).
  std::string ProviderToken(const std::string& login, const std::string& state = "s-42") {
    return ProviderToken(login, SecretOf(login), state);
  }
  std::string ProviderToken(const std::string& login, const std::string& secret, const std::string& state) {
    httplib::Client browser(_server->BaseUrl());
    const httplib::Params form = {
        {"login", login}, {"secret", secret}, {"redirect_uri", kProviderRedirect}, {"state", state}};
    auto reply = browser.Post("/oauth/authorize", form);
    if (!reply || reply->status != 302) return {};
    const std::string location = reply->get_header_value("Location");
    EXPECT_EQ(location.rfind(std::string(kProviderRedirect) + "?", 0), 0U) << location;
    EXPECT_EQ(QueryOf(location, "state"), state);
    return QueryOf(location, "access_token");
  }
  // The secret that the tests' sign-ins give for a name.
  static std::string SecretOf(const std::string& login) { return "secret of " + login; }
  // The provider's id of the token's user, as its check answers.
  std::string ProviderUser(const std::string& token) {
    httplib::Client browser(_server->BaseUrl());
    auto reply = browser.Get(("/oauth/me?fields=id&access_token=" + token).c_str());
    if (!reply || reply->status != 200) return {};
    const generic::Json answer = generic::ParseJson(reply->body);
    const auto* id = answer["id"].IfString();
    return id ? *id : std::string();
  }
  static std::string QueryOf(const std::string& address, const std::string& key) {
    const std::string marker = key + "=";
    for (std::size_t at = address.find(marker); at != std::string::npos; at = address.find(marker, at + 1)) {
      if (at == 0 || (address[at - 1] != '?' && address[at - 1] != '&')) continue;
      const std::size_t start = at + marker.size();
      return address.substr(start, address.find('&', start) - start);
    }
    return {};
  }
  static constexpr const char* kProviderRedirect = "http://127.0.0.1:5123/callback";
  // The sign-ins that the deployment serves: by default every one of the stand-in page.
  std::vector<std::string> _signIns = {"facebook", "vkontakte", "odnoklassniki", "mailru", "discord"};

  ostrel::AccountManager& Accounts() { return ostrel::SdkStub::Instance().GetAccountManager(); }
  std::shared_ptr<ostrel::Account> Main() { return Accounts().MainDeviceAccount(); }

  // No secret of the device or the account reached any log.
  void ExpectNoSecretsLogged() {
    auto main = Main();
    if (auto token = main->AuthToken()) EXPECT_FALSE(_log->Contains(*token)) << "an auth token was logged";
    auto& sdk = ostrel::SdkStub::Instance();
    EXPECT_EQ(_log->Find(kAppToken), std::nullopt) << "the application token was logged";
    (void)sdk;
  }

  std::filesystem::path _root;
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<LocalServer> _server;
  std::unique_ptr<platform::ScopedFolders> _folders;
  std::unique_ptr<platform::Preferences> _preferences;
  platform::HttpClient _http;
  std::shared_ptr<LogCapture> _log;
};

}  // namespace orvik::local_server::testing
