#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "model/chess/chess_rules.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"

namespace orvik::local_server::testing {

// The backend and game servers on loopback over a small content folder, with accounts made
// directly in the server's file and requests sent as the game sends them, gzip and all.
class GameServerTest : public ::testing::Test {
 protected:
  struct Player {
    std::string account;
    std::string token;
  };

  // The tables the server reads: the shipped ones unless a test gives its own.
  virtual std::filesystem::path TablesFolder() const { return ShippedTables(); }

  // The game's own tables, as they are before packing.
  static std::filesystem::path ShippedTables() {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    return std::filesystem::path(root != nullptr ? root : ".") / "content" / "tables";
  }

  void SetUp() override {
    _root = std::filesystem::temp_directory_path() /
            ("gloomdelver-game-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_root);
    Write("content/gloomdelver/heroes.bin", "hero table");
    Write("content/gloomdelver/localization.en.bin", "texts");
    Write("content/bundles/total.json", "{\"bundles\":[]}");
    Write("content/bundles/clicker_base", "bundle bytes");
    Write("secret.txt", "outside the content folder");
    StartServer();
  }

  void TearDown() override {
    _direct.reset();
    _server.reset();
    std::filesystem::remove_all(_root);
  }

  void Write(const std::string& relative, const std::string& text) {
    auto path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // The program's whole game server, or the routes a test installs in its place.
  void StartServer(std::function<void(RouteTable&)> install = game::InstallGame) {
    ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    settings.tablesFolder = TablesFolder();
    settings.appToken = "test-app-token";
    settings.clock = &_clock;
    settings.matchPort = _matchPort;
    settings.operatorToken = _operatorToken;
    settings.drawSeed = _drawSeed;
    settings.mostLogPages = _mostLogPages;
    if (_mostGameWritesOfAnAddress) settings.mostGameWritesOfAnAddress = *_mostGameWritesOfAnAddress;
    RouteTable routes;
    backend::InstallBackend(routes);
    install(routes);
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _server->Start();
    _direct = std::make_unique<Database>(settings.dataFolder / "server.sqlite");
  }

  void RestartServer() { RestartServerWith(game::InstallGame); }

  // A restart over the same store, with the routes given.
  void RestartServerWith(std::function<void(RouteTable&)> install) {
    _direct.reset();
    _server.reset();
    StartServer(std::move(install));
  }

  // What a route would see, over a connection of the test's own to the same file.
  RouteContext Direct() { return RouteContext{*_direct, _clock, _server->Settings()}; }

  // The account has played as far as the game opens autochess to it, as its lobby needs.
  void ReachAutochess(const std::string& account) {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, account);
    if (record.maxReachedLevel >= model::chess::ChessConstants::LobbyLevel) return;
    record.maxReachedLevel = model::chess::ChessConstants::LobbyLevel;
    game::SavePlayer(context, record);
  }

  Player NewPlayer() {
    RouteContext context = Direct();
    Player player;
    player.account = backend::CreateAccount(context, "");
    player.token = backend::IssueToken(context, player.account);
    return player;
  }

  platform::HttpResult Send(platform::HttpMethod method, const std::string& path,
                            const std::string& body = "",
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
    platform::HttpRequest request;
    request.method = method;
    request.url = _server->BaseUrl() + path;
    for (const auto& [name, value] : headers) request.headers.Set(name, value);
    if (!body.empty()) {
      request.headers.Set("content-encoding", "gzip");
      request.headers.Set("content-type", "gzip/json");
      request.body = platform::GzipCompress(platform::AsBytes(body));
    }
    auto transfer = _http.Send(std::move(request));
    _http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    EXPECT_TRUE(transfer->IsDone());
    return transfer->Result();
  }

  static std::vector<std::pair<std::string, std::string>> Headers(const Player& player,
                                                                  const std::string& session = "",
                                                                  const std::string& counter = "") {
    std::vector<std::pair<std::string, std::string>> headers{{"x-auth-token", player.token}};
    if (!session.empty()) headers.emplace_back("x-session-id", session);
    if (!counter.empty()) headers.emplace_back("x-request-counter", counter);
    return headers;
  }

  static generic::Json JsonOf(const platform::HttpResult& result) {
    return generic::ParseJson(std::string(result.BodyText()));
  }

  // The player has played `seconds` of the clicker before now, as a client has before its first report:
  // its reports' kills have that time to be made in.
  void HasPlayed(const Player& player, double seconds = 3600) {
    _direct
        ->Prepare(
            "INSERT INTO game_play_clock (account_uid, played_until) VALUES (?, ?)"
            " ON CONFLICT (account_uid) DO UPDATE SET played_until = excluded.played_until")
        .Bind(1, player.account)
        .Bind(2, (_clock.UtcNow() - generic::TimeSpan::FromSeconds(seconds)).Ticks())
        .Run();
  }

  // The account's timed ability of that type was activated now, as its route takes the activation of
  // an unlocked ability that has cooled down (the gold-per-click ability's is 5).
  void HasActivated(const std::string& account, std::int32_t type) {
    _direct
        ->Prepare(
            "INSERT INTO game_abilities (account_uid, type, created_at, expires_at) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (account_uid, type) DO UPDATE SET created_at = excluded.created_at")
        .Bind(1, account)
        .Bind(2, static_cast<std::int64_t>(type))
        .Bind(3, _clock.UtcNow().Ticks())
        .Bind(4, _clock.UtcNow().Ticks())
        .Run();
  }

  // Starts a session and gives its reply.
  generic::Json StartSession(const Player& player) {
    auto result =
        Send(platform::HttpMethod::Post, "/api/session", R"({"meta":{"bundle_id":"test"}})", Headers(player));
    EXPECT_EQ(result.status, 200) << result.BodyText();
    return JsonOf(result);
  }

  std::filesystem::path _root;
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<LocalServer> _server;
  // Set before SetUp for a test that needs the match server.
  std::optional<int> _matchPort;
  // What the operator's notices carry; empty offers no operator route.
  std::string _operatorToken;
  // Set before SetUp for a server whose packs, crafts and offers draw alike on every run.
  std::optional<std::uint64_t> _drawSeed;
  // The most pages the store's log grows to before it is emptied; none keeps the server's own.
  std::optional<std::int64_t> _mostLogPages;
  std::optional<std::int64_t> _mostGameWritesOfAnAddress;
  std::unique_ptr<Database> _direct;
  platform::HttpClient _http;
};

}  // namespace orvik::local_server::testing
