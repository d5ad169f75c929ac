// The auction house's search on the local server over loopback: a page of 20 among 2,000 open
// listings, unfiltered, by two items, and deep in the pages, as the marketplace asks for them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/market/market_store.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"

namespace orvik::local_server {
namespace {

using generic::TimeSpan;

// Spread evenly over four items, this makes 500 listings of each.
constexpr int kListings = 2000;

// A running server with a filled auction house and a signed-in account, reached through Send. The
// constructor's order matters: the server starts first, then the account and token are made, then
// the session is opened, and the listings come last.
class Market {
 public:
  Market() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    // The process id keeps two runs at the same time out of each other's folder.
    _root =
        std::filesystem::temp_directory_path() / ("gloomdelver-market-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "content");
    ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
    settings.appToken = "bench-app-token";
    // The server gets a pointer to this member, so _clock is declared before _server and outlives
    // it. Nothing here moves the clock forward, so the 48-hour listings stay open however long the
    // bench runs.
    settings.clock = &_clock;
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _server->Start();
    // Opens the server's own database file, so the account and the listings are written directly
    // and not through requests.
    Database db(settings.dataFolder / "server.sqlite");
    RouteContext context{db, _clock, _server->Settings()};
    const std::string account = backend::CreateAccount(context, "");
    _token = backend::IssueToken(context, account);
    // Send puts _token in its headers, so the token is issued first; _session is still empty here
    // and its header is left out.
    _session = generic::ParseJson(std::string(
        Send(platform::HttpMethod::Post, "/api/session", R"({"meta":{"bundle_id":"bench"}})")
            .BodyText()))["session_id"]
                   .AsString();
    // The bots' first day comes first, then the listings of many sellers.
    Send(platform::HttpMethod::Get, "/api/auction_house/lots/?count=-20");
    // One transaction for all the inserts, since SQLite would otherwise commit each one
    // separately. The request above must finish before it begins, as SQLite allows one writer at a
    // time.
    db.Exec("BEGIN");
    const std::int32_t items[] = {101, 102, 103, 11};
    for (int i = 0; i < kListings; ++i) {
      game::market::StoredLot lot;
      lot.id = backend::NewGuid();
      lot.seller = backend::NewGuid();
      // For example, i = 5 gives item 102, quantity 6 and price 1005.
      lot.configId = items[i % 4];
      lot.quantity = 1 + i % 7;
      lot.price = 1000 + i;
      lot.createdAt = _clock.UtcNow();
      lot.expiresAt = _clock.UtcNow() + TimeSpan::FromHours(48);
      const auto stored = game::market::InsertLot(context, lot);
      // Taken at i = 1000, a listing of item 101, which is one of the two items the deep page
      // filters by.
      if (i == kListings / 2) _middle = stored.id;
    }
    db.Exec("COMMIT");
  }
  ~Market() {
    // The server goes before its folder is deleted, because its database lies there.
    _server.reset();
    std::filesystem::remove_all(_root);
  }

  // Sends one request and waits for its answer on the calling thread, so a timed call covers the
  // whole round trip. Only a request with a body is compressed and given content headers.
  platform::HttpResult Send(platform::HttpMethod method, const std::string& path,
                            const std::string& body = "") {
    platform::HttpRequest request;
    request.method = method;
    request.url = _server->BaseUrl() + path;
    request.headers.Set("x-auth-token", _token);
    if (!_session.empty()) request.headers.Set("x-session-id", _session);
    if (!body.empty()) {
      request.headers.Set("content-encoding", "gzip");
      request.headers.Set("content-type", "gzip/json");
      request.body = platform::GzipCompress(platform::AsBytes(body));
    }
    auto transfer = _http.Send(std::move(request));
    _http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    return transfer->Result();
  }

  const std::string& Middle() const { return _middle; }

 private:
  std::filesystem::path _root;
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<LocalServer> _server;
  platform::HttpClient _http;
  std::string _token;
  std::string _session;
  std::string _middle;
};

// Built on first use and shared by the three benchmarks, so the listings are inserted once.
Market& Shared() {
  static Market market;
  return market;
}

// The query is appended to an existing parameter, so it must be empty or start with "&". Shared()
// is called ahead of the loop to keep the setup out of the timing.
void Search(benchmark::State& state, const std::string& query) {
  Market& market = Shared();
  for (auto _ : state) {
    auto result = market.Send(platform::HttpMethod::Get, "/api/auction_house/lots/?count=-20" + query);
    if (result.status != 200) state.SkipWithError("the search failed");
    benchmark::DoNotOptimize(result);
  }
}

void MarketSearchAll(benchmark::State& state) { Search(state, ""); }
// Items 101 and 103 match 1,000 of the 2,000 inserted listings.
void MarketSearchTwoItems(benchmark::State& state) { Search(state, "&filter[]=101&filter[]=103"); }
void MarketSearchDeepPage(benchmark::State& state) {
  Search(state, "&ref_event_id=" + Shared().Middle() + "&filter[]=101&filter[]=103");
}

BENCHMARK(MarketSearchAll)->Unit(benchmark::kMillisecond);
BENCHMARK(MarketSearchTwoItems)->Unit(benchmark::kMillisecond);
BENCHMARK(MarketSearchDeepPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::local_server
