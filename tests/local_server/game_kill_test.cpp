// The server killed at random moments, in the middle of requests or between them, restarts with every
// change it acknowledged: each round runs it in a child process that is killed while reports keep
// coming, and the gold that the last start shows lies between what was acknowledged and what was sent.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "model/session/clicker_session_data.h"
#include "platform/http/http_client.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

ServerSettings Settings(const std::filesystem::path& root) {
  ServerSettings settings;
  settings.dataFolder = root / "server";
  settings.contentFolder = root / "content";
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
  settings.appToken = "test-app-token";
  // One client's writes as fast as they go, which no account's play sends.
  settings.mostGameWrites = std::numeric_limits<std::int64_t>::max();
  return settings;
}

// A child process serving the data folder until it is killed; gives its pid and port.
std::pair<pid_t, int> StartChild(const std::filesystem::path& root) {
  int pipes[2];
  if (::pipe(pipes) != 0) return {-1, 0};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipes[0]);
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    LocalServer server(Settings(root), std::move(routes));
    int port = server.Start();
    if (::write(pipes[1], &port, sizeof port) != sizeof port) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(pipes[1]);
  int port = 0;
  if (::read(pipes[0], &port, sizeof port) != sizeof port) port = 0;
  ::close(pipes[0]);
  return {child, port};
}

struct Client {
  platform::HttpClient http;
  std::string token;

  platform::HttpResult Send(int port, platform::HttpMethod method, const std::string& path,
                            const std::string& body, const std::string& session = "",
                            const std::string& counter = "") {
    platform::HttpRequest request;
    request.method = method;
    request.url = "http://127.0.0.1:" + std::to_string(port) + path;
    request.headers.Set("x-auth-token", token);
    if (!session.empty()) request.headers.Set("x-session-id", session);
    if (!counter.empty()) request.headers.Set("x-request-counter", counter);
    request.headers.Set("content-type", "application/json");
    request.body = platform::Bytes(body.begin(), body.end());
    auto transfer = http.Send(std::move(request));
    http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    return transfer->Result();
  }
};

TEST(KilledServer, RestartsWithEveryAcknowledgedChange) {
  auto root = std::filesystem::temp_directory_path() / ("gloomdelver-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "content");
  Client client;
  std::mt19937 random(20261228);
  const std::string report = R"({"begin":1,"begp":0,"end":2,"endp":0,"tgold":)" +
                             generic::WriteJson(generic::Quad(1).ToDict()) + R"(,"mobs":0,"bosses":0})";
  std::int64_t acknowledged = 0;
  std::int64_t sent = 0;
  int counter = 0;
  for (int round = 0; round < 6; ++round) {
    auto [child, port] = StartChild(root);
    ASSERT_GT(child, 0);
    ASSERT_GT(port, 0);
    if (client.token.empty()) {
      Database direct(root / "server" / "server.sqlite");
      generic::SystemClock clock;
      ServerSettings settings = Settings(root);
      RouteContext context{direct, clock, settings};
      const std::string account = backend::CreateAccount(context, "");
      client.token = backend::IssueToken(context, account);
      // The gold-per-click ability runs, whose touches' gold the reports carry.
      direct
          .Prepare(
              "INSERT INTO game_abilities (account_uid, type, created_at, expires_at) VALUES (?, 5, ?, ?)")
          .Bind(1, account)
          .Bind(2, clock.UtcNow().Ticks())
          .Bind(3, clock.UtcNow().Ticks())
          .Run();
    }
    auto started = client.Send(port, platform::HttpMethod::Post, "/api/session", "{}");
    ASSERT_EQ(started.status, 200) << started.BodyText();
    std::string session = generic::ParseJson(std::string(started.BodyText()))["session_id"].AsString();
    // The kill lands after a random while: between two requests, or while one is being applied; in
    // the last rounds past the store's first checkpoints too, which run beside the requests.
    const int most = round < 4 ? 80'000 : 2'500'000;
    std::atomic<bool> killed = false;
    std::thread killer([&, child = child] {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(most / 16, most)(random)));
      ::kill(child, SIGKILL);
      killed = true;
    });
    for (;;) {
      ++sent;
      auto result = client.Send(port, platform::HttpMethod::Put, "/api/clicker/progress", report, session,
                                std::to_string(++counter));
      if (result.status == 200) {
        ++acknowledged;
      } else {
        EXPECT_FALSE(result.status >= 400 && result.status < 600) << result.BodyText();
        if (killed) break;
      }
    }
    killer.join();
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  auto [child, port] = StartChild(root);
  ASSERT_GT(port, 0);
  auto started = client.Send(port, platform::HttpMethod::Post, "/api/session", "{}");
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_EQ(started.status, 200);
  auto session = model::ClickerSessionData::Parse(generic::ParseJson(std::string(started.BodyText())));
  ASSERT_NE(session, nullptr);
  EXPECT_GT(acknowledged, 0);
  // Every acknowledged report is kept; a report applied whose reply the kill cut off may be too.
  EXPECT_GE(session->Gold.Gold, generic::Quad(acknowledged));
  EXPECT_LE(session->Gold.Gold, generic::Quad(sent));
  {
    Database store(root / "server" / "server.sqlite");
    auto check = store.Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvik::local_server::testing
