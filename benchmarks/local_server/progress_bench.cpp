/*
 * Times a progress report sent to a LocalServer that runs in the benchmark's own process on a
 * fresh temporary folder. An account and its token are written straight into the server's
 * database, the token opens a session over HTTP, and the session then goes with each timed report.
 * The server and the benchmark share one virtual clock, which the loop moves between reports.
 * Packing the body, the loopback trip and the wait for the result all fall inside the timing.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"

namespace orvik::local_server {
namespace {

// One progress report over loopback HTTP, gzip body and all, from the request to the committed reply.
void ProgressReport(benchmark::State& state) {
  // The process id keeps benchmarks running side by side apart, and clearing the folder drops what
  // an earlier process with the same id may have left.
  auto root =
      std::filesystem::temp_directory_path() / ("gloomdelver-progress-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  generic::VirtualClock clock{generic::DateTime(2026, 3, 1, 12, 0)};
  ServerSettings settings;
  settings.dataFolder = root / "server";
  settings.contentFolder = root / "content";
  settings.clock = &clock;
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
  RouteTable routes;
  backend::InstallBackend(routes);
  game::InstallGame(routes);
  auto server = std::make_unique<LocalServer>(settings, std::move(routes));
  server->Start();
  std::string token;
  {
    // The block closes this second connection before the first request is sent.
    Database direct(settings.dataFolder / "server.sqlite");
    RouteContext context{direct, clock, server->Settings()};
    token = backend::IssueToken(context, backend::CreateAccount(context, ""));
  }
  platform::HttpClient http;
  auto send = [&](platform::HttpMethod method, const std::string& path, const std::string& body,
                  const std::string& session, const std::string& counter) {
    platform::HttpRequest request;
    request.method = method;
    request.url = server->BaseUrl() + path;
    request.headers.Set("x-auth-token", token);
    // An empty session or counter leaves its header out, as the request that opens the session
    // needs, having neither yet.
    if (!session.empty()) request.headers.Set("x-session-id", session);
    if (!counter.empty()) request.headers.Set("x-request-counter", counter);
    request.headers.Set("content-encoding", "gzip");
    request.headers.Set("content-type", "gzip/json");
    request.body = platform::GzipCompress(platform::AsBytes(body));
    auto transfer = http.Send(std::move(request));
    http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    return transfer->Result();
  };
  auto started = send(platform::HttpMethod::Post, "/api/session", "{}", "", "");
  std::string session = generic::ParseJson(std::string(started.BodyText()))["session_id"].AsString();
  // A batch the client makes on a level it has reached, a second after the last, which its kills fit.
  std::string report = R"({"begin":1,"begp":0,"end":1,"endp":4,"gold":)" +
                       generic::WriteJson(generic::Quad::FromUnsigned(12345).ToDict()) +
                       R"(,"mobs":30,"bosses":1})";
  int counter = 0;
  for (auto _ : state) {
    // Moves the server's time on by the second that the report's kills have to fit in.
    clock.Advance(generic::TimeSpan::FromSeconds(1));
    auto result =
        send(platform::HttpMethod::Put, "/api/clicker/progress", report, session, std::to_string(++counter));
    if (result.status != 200) state.SkipWithError("the report was refused");
  }
  // The server goes first because its data folder lies under the root that is deleted next.
  server.reset();
  std::filesystem::remove_all(root);
}
// Each run enters ProgressReport from the top and so builds its own server and store. Only the
// aggregates over the five repetitions are printed.
BENCHMARK(ProgressReport)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace orvik::local_server
