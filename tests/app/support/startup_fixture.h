#pragma once

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/bootstrap/bootstrap_config.h"
#include "app/wrappers/attribution.h"
#include "engine/settings/build_settings.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "platform/http/http_client.h"
#include "platform/storage/preferences.h"

namespace orvik::app::testing {

// An error handler that counts what it was shown and runs a test's action as the player's OK.
class RecordingErrorHandler final : public model::IErrorHandler {
 public:
  std::vector<std::string> shown;
  std::function<void()> onOk;

  generic::Steps HandleError(model::NetworkingException exc) override { return Show(exc.what()); }
  generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                           std::optional<std::string> text) override {
    return Show(text ? *text : exc ? std::string(exc->what()) : std::string("(none)"));
  }
  generic::Steps ShowBanned(model::NetworkingException exc) override { return Show(exc.what()); }

 private:
  generic::Steps Show(std::string text) {
    shown.push_back(std::move(text));
    co_yield generic::NextFrame();
    if (onOk) onOk();
  }
};

// A port on loopback that takes connections and never answers: a hung server.
class SilentListener {
 public:
  SilentListener() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(_socket, 16);
    socklen_t size = sizeof(address);
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
  }
  ~SilentListener() { ::close(_socket); }
  int Port() const { return _port; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

 private:
  int _socket = -1;
  int _port = 0;
};

// A port on loopback held bound but not listening: a connection to it is refused, as to a server that
// is down, while no other socket of the machine can take it, neither another test's server nor the
// client's own end of a connection, which on a port freed for it could connect to itself.
class RefusingPort {
 public:
  RefusingPort() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t size = sizeof(address);
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  ~RefusingPort() { ::close(_socket); }
  int Port() const { return _port; }

 private:
  int _socket = -1;
  int _port = 0;
};

// The local server over a small content folder, and the client-side services that start-up uses, in a
// fresh data folder; routines are stepped frame by frame with both clocks moved by hand.
class StartupTest : public ::testing::Test {
 protected:
  static constexpr double FrameSeconds = 0.02;

  void SetUp() override {
    _root = std::filesystem::temp_directory_path() /
            ("gloomdelver-startup-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_root);
    WriteContent("gloomdelver/heroes.csv", "id;name\n1;Ayla\n");
    WriteContent("gloomdelver/localization.en.bin", "texts");
    WriteContent("bundles/total.json", "{\"bundles\":[]}");
    _prefs = std::make_unique<platform::Preferences>(_root / "client" / "preferences.txt");
    generic::SetRoutineClock(&_routineClock);
  }

  void TearDown() override {
    _runner.StopAll();
    generic::SetRoutineClock(nullptr);
    _server.reset();
    engine::Settings::OverrideBootstrapUrl.reset();
    // The start-up's tasks start the attribution SDK, which keeps its state for the process.
    AdjustWrapper::Reset();
    std::filesystem::remove_all(_root);
  }

  void WriteContent(const std::string& relative, const std::string& text) {
    auto path = _root / "content" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  void StartServer(std::function<void(local_server::RouteTable&)> install = local_server::game::InstallGame) {
    // A port held down for the server is let go only now that the server starts on it.
    _refusingPort.reset();
    local_server::ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    settings.appToken = "test-app-token";
    settings.port = _port;
    settings.trustStoreTickets = _trustStoreTickets;
    local_server::RouteTable routes;
    local_server::backend::InstallBackend(routes);
    install(routes);
    _server = std::make_unique<local_server::LocalServer>(settings, std::move(routes));
    _port = _server->Start();
  }
  void StopServer() { _server.reset(); }
  // A loopback port on which nothing listens, for a server that is down until it starts there.
  void ChooseClosedPort() {
    _refusingPort = std::make_unique<RefusingPort>();
    _port = _refusingPort->Port();
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

  // The build's bootstrap addresses.
  static void UseBootstrapUrls(const std::vector<std::string>& urls) {
    engine::BuildSettingsRecord record;
    for (const auto& url : urls) record.BootstrapUrl += url + ";";
    record.Branch = "main";
    record.Build = 7;
    record.BundleIdentifier = "gloomdelver.test";
    record.IsValid = true;
    engine::Settings::Use(record);
  }

  // Steps the routine a frame at a time, polling the HTTP client, until it ends; false when it has not
  // ended once both `seconds` of wall time and as many seconds of the frames' time have passed, as
  // the whole game's waits are bounded (`HeadlessGame::RunUntil`).
  bool Drive(const std::shared_ptr<generic::IRoutine>& routine, double seconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    double played = 0;
    while (!routine->IsFinished()) {
      if (played >= seconds && std::chrono::steady_clock::now() > until) return false;
      Frame();
      played += FrameSeconds;
    }
    return true;
  }
  void Frame() {
    _http.Poll();
    _runner.Step();
    _routineClock.Advance(FrameSeconds);
    _clock.Advance(generic::TimeSpan::FromSeconds(FrameSeconds));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::filesystem::path _root;
  int _port = 0;
  // Whether the server takes a store's sign-in ticket as given, for a test whose fake store issues it.
  bool _trustStoreTickets = false;
  std::unique_ptr<RefusingPort> _refusingPort;
  std::unique_ptr<local_server::LocalServer> _server;
  platform::HttpClient _http;
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 1, 12, 0)};
  generic::ManualRoutineClock _routineClock;
  generic::RoutineRunner _runner;
  model::NetworkingParams _params;
  BootstrapConfig _config;
  std::unique_ptr<platform::Preferences> _prefs;
  RecordingErrorHandler _handler;
};

}  // namespace orvik::app::testing
