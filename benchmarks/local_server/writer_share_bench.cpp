// What a stranger's floods cost an honest player's writes, over loopback as outside clients send them:
// an honest player writes his session's metadata every 50 ms while a stranger floods the writer one
// way, and the benchmark gives the honest writes' median and 95th percentile and how many of the
// flood's requests a second were taken and refused. The floods: one account's progress reports of
// 960 KB from eight connections; the same gzipped to a kilobyte from sixteen; sixty accounts starting
// sessions from three hundred connections; six devices signing in from three hundred connections; three
// hundred accounts of one address starting sessions from 48 connections, each within its own rate; the
// same accounts writing their metadata from 48 connections; 50 and 200 accounts of standing, made and
// written from the address a day before, writing theirs from 48 connections, beside which the honest
// player's profile writes and progress reports are timed as well. The honest player began a day before
// the flood's accounts, which are made as it starts but for those of standing.
// Beside them, the honest writes alone, and beside 32 honest accounts writing as fast as they are
// answered, whose writes a second are what the group commit is for. GLOOMDELVER_LOAD_SECONDS sets
// each run's length (10 by default).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"
#include "outside_requests.h"
#include "platform/storage/gzip.h"

namespace orvik::local_server {
namespace {

using namespace bench_client;

enum class Flood : std::int64_t {
  None,
  HonestCrowd,
  LargeReports,
  GzipReports,
  SessionStarts,
  DeviceLogins,
  ManyAccountsStarts,
  ManyAccountsWrites,
  // The same metadata flood from 50 and from 200 accounts of standing, made and written from the
  // address a day before the flood.
  StandingAccountsWrites50,
  StandingAccountsWrites200
};

// How many accounts of standing a flood writes from; none for the other floods.
int StandingAccounts(Flood flood) {
  if (flood == Flood::StandingAccountsWrites50) return 50;
  if (flood == Flood::StandingAccountsWrites200) return 200;
  return 0;
}

// A device's credentials, as its registration hands them out.
struct Device {
  std::string uid;
  std::string secret;
};

Device NewDevice(int port, const std::string& from) {
  const generic::Json device = generic::ParseJson(
      Send(port, from, "POST", "/api/v2/profile/register", "{}", {{"x-app-token", kAppToken}}).body);
  return {*device["uid"].IfString(), *device["token"].IfString()};
}

// A player who began a day before now: his device registered and signed in, the clock moved on a day
// and an hour, and signed in again to a session of today.
// A device's login body.
std::string LoginOf(const Device& device) {
  generic::Json body = generic::Json::MakeObject();
  body.Set("device_data", device.uid);
  body.Set("device_token", device.secret);
  return generic::WriteJson(body);
}

// The device signed in again and its session started: a player of today.
Player SignedIn(int port, const std::string& from, const Device& device) {
  const std::vector<std::pair<std::string, std::string>> app{{"x-app-token", kAppToken}};
  Player player;
  player.token =
      *generic::ParseJson(
           Send(port, from, "POST", "/api/v2/profile", LoginOf(device), app).body)["authentication_token"]
           .IfString();
  player.session =
      *generic::ParseJson(Send(port, from, "POST", "/api/session", R"({"meta":{"bundle_id":"bench"}})",
                               {{"x-auth-token", player.token}})
                              .body)["session_id"]
           .IfString();
  return player;
}

// A player who began a day before now: his device registered, signed in and his session started (a
// game write counted at its address) with the strangers' `before`, the clock moved on a day and an
// hour, and signed in again to a session of today.
Player PlayerOfStanding(int port, const std::string& from, generic::ForwardClock& clock,
                        const std::vector<Device>& before = {}) {
  const Device device = NewDevice(port, from);
  SignedIn(port, from, device);
  for (const Device& stranger : before) SignedIn(port, "127.0.0.2", stranger);
  clock.Forward(generic::TimeSpan::FromHours(25));
  return SignedIn(port, from, device);
}

// A progress report whose packs are the largest a stranger sent: some 960 KB as written.
std::string HugeReport() {
  std::string packs;
  for (int i = 0; i < 320'000; ++i) packs += i == 0 ? "0" : ",0";
  return R"({"begin":1,"end":1,"mobs":1,"packs":[)" + packs + "]}";
}

struct Counts {
  std::atomic<std::int64_t> taken{0};
  std::atomic<std::int64_t> refused{0};
};

// The flood's requests, each connection's thread sending one after another until `stop`.
std::vector<std::thread> StartFlood(Flood flood, int port, std::atomic<bool>& stop, Counts& counts,
                                    const std::vector<Device>& standing) {
  const std::string from = "127.0.0.2";
  std::vector<std::thread> threads;
  const auto run = [&](int connections, const std::function<int(int)>& one) {
    for (int t = 0; t < connections; ++t) {
      threads.emplace_back([&stop, &counts, one, t] {
        while (!stop.load()) {
          const int status = one(t);
          (status >= 200 && status < 300 ? counts.taken : counts.refused).fetch_add(1);
        }
      });
    }
  };
  switch (flood) {
    case Flood::None:
      break;
    case Flood::HonestCrowd: {
      auto crowd = std::make_shared<std::vector<Player>>();
      for (int i = 0; i < 32; ++i) crowd->push_back(NewPlayer(port, "127.0.0.3"));
      run(32, [=](int t) {
        return Send(port, "127.0.0.3", "PUT", "/api/session/metadata", R"({"data":{"device":"phone"}})",
                    (*crowd)[static_cast<std::size_t>(t)].Headers())
            .status;
      });
      break;
    }
    case Flood::LargeReports:
    case Flood::GzipReports: {
      const Player stranger = NewPlayer(port, from);
      const bool gzip = flood == Flood::GzipReports;
      std::string report = HugeReport();
      auto headers = stranger.Headers();
      if (gzip) {
        const platform::Bytes packed = platform::GzipCompress(platform::AsBytes(report));
        report.assign(packed.begin(), packed.end());
        headers.emplace_back("Content-Encoding", "gzip");
      }
      run(gzip ? 16 : 8,
          [=](int) { return Send(port, from, "PUT", "/api/clicker/progress", report, headers).status; });
      break;
    }
    case Flood::SessionStarts: {
      auto strangers = std::make_shared<std::vector<Player>>();
      for (int i = 0; i < 60; ++i) strangers->push_back(NewPlayer(port, from));
      run(300, [=](int t) {
        const Player& stranger = (*strangers)[static_cast<std::size_t>(t) % strangers->size()];
        return Send(port, from, "POST", "/api/session", R"({"meta":{"bundle_id":"flood"}})",
                    {{"x-auth-token", stranger.token}})
            .status;
      });
      break;
    }
    case Flood::ManyAccountsStarts:
    case Flood::ManyAccountsWrites: {
      auto strangers = std::make_shared<std::vector<Player>>();
      for (int i = 0; i < 300; ++i) strangers->push_back(NewPlayer(port, from));
      auto next = std::make_shared<std::atomic<std::size_t>>(0);
      const bool starts = flood == Flood::ManyAccountsStarts;
      run(48, [=](int) {
        const Player& stranger = (*strangers)[next->fetch_add(1) % strangers->size()];
        if (starts)
          return Send(port, from, "POST", "/api/session", R"({"meta":{"bundle_id":"flood"}})",
                      {{"x-auth-token", stranger.token}})
              .status;
        return Send(port, from, "PUT", "/api/session/metadata", R"({"data":{"device":"flood"}})",
                    stranger.Headers())
            .status;
      });
      break;
    }
    case Flood::StandingAccountsWrites50:
    case Flood::StandingAccountsWrites200: {
      auto strangers = std::make_shared<std::vector<Player>>();
      for (const Device& device : standing) strangers->push_back(SignedIn(port, from, device));
      auto next = std::make_shared<std::atomic<std::size_t>>(0);
      run(48, [=](int) {
        const Player& stranger = (*strangers)[next->fetch_add(1) % strangers->size()];
        return Send(port, from, "PUT", "/api/session/metadata", R"({"data":{"device":"flood"}})",
                    stranger.Headers())
            .status;
      });
      break;
    }
    case Flood::DeviceLogins: {
      auto logins = std::make_shared<std::vector<std::string>>();
      for (int i = 0; i < 6; ++i) {
        const Device device = NewDevice(port, from);
        generic::Json body = generic::Json::MakeObject();
        body.Set("device_data", device.uid);
        body.Set("device_token", device.secret);
        logins->push_back(generic::WriteJson(body));
      }
      run(300, [=](int t) {
        return Send(port, from, "POST", "/api/v2/profile",
                    (*logins)[static_cast<std::size_t>(t) % logins->size()], {{"x-app-token", kAppToken}})
            .status;
      });
      break;
    }
  }
  return threads;
}

void BM_HonestWritesBesideAFlood(benchmark::State& state) {
  const auto flood = static_cast<Flood>(state.range(0));
  // A smoke run only shows that it runs.
  const double seconds =
      std::getenv("ORVIK_BENCH_SMOKE") != nullptr ? 1 : EnvNumber("GLOOMDELVER_LOAD_SECONDS", 10);
  const auto root = std::filesystem::temp_directory_path() /
                    ("gloomdelver-writer-share-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(root);
    ServerSettings settings;
    settings.dataFolder = root / "server";
    settings.contentFolder = root / "content";
    settings.appToken = kAppToken;
    generic::SystemClock system;
    generic::ForwardClock clock(system);
    settings.clock = &clock;
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
    // No account's flood ends at its rate of writes: what the floods cost while they are taken is what
    // is measured, and the crowd writes faster than the rate.
    settings.mostGameWrites = 1'000'000'000;
    // Nor does the honest crowd's, which measures the writes a second the group commit takes.
    if (flood == Flood::HonestCrowd) settings.mostGameWritesOfAnAddress = 1'000'000'000;
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    auto server = std::make_unique<LocalServer>(settings, std::move(routes));
    const int port = server->Start();
    std::vector<Device> standing;
    for (int i = 0; i < StandingAccounts(flood); ++i) standing.push_back(NewDevice(port, "127.0.0.2"));
    const Player honest = PlayerOfStanding(port, "127.0.0.4", clock, standing);
    std::atomic<bool> stop{false};
    Counts counts;
    std::vector<std::thread> threads = StartFlood(flood, port, stop, counts, standing);
    // Beside the floods of standing the honest player also writes his profile and reports his progress
    // in turn, each timed apart; a report the game's bounds refuse (409) runs on the writer as a taken
    // one does.
    const bool more = StandingAccounts(flood) > 0;
    std::vector<double> latencies;
    std::vector<double> profiles;
    std::vector<double> reports;
    std::int64_t honestRefused = 0;
    int counter = 0;
    const std::string report = R"({"begin":1,"begp":0,"end":1,"endp":4,"gold":)" +
                               generic::WriteJson(generic::Quad::FromUnsigned(12345).ToDict()) +
                               R"(,"mobs":3,"bosses":0})";
    const auto timed = [&](const char* method, const char* path, const std::string& body,
                           std::vector<std::pair<std::string, std::string>> headers,
                           std::vector<double>& into) {
      const auto sent = Clock::now();
      const int status = Send(port, "127.0.0.4", method, path, body, headers).status;
      if (status >= 200 && status < 500 && status != 429)
        into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      else
        ++honestRefused;
    };
    const auto began = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - began).count() < seconds) {
      if (more && counter % 3 == 1) {
        timed("PUT", "/api/profile", R"({"country":"FIN"})", honest.Headers(), profiles);
      } else if (more && counter % 3 == 2) {
        auto headers = honest.Headers();
        headers.emplace_back("x-request-counter", std::to_string(counter));
        timed("PUT", "/api/clicker/progress", report, headers, reports);
      } else {
        timed("PUT", "/api/session/metadata", R"({"data":{"device":"phone"}})", honest.Headers(), latencies);
      }
      ++counter;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    stop = true;
    for (auto& thread : threads) thread.join();
    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p95_ms"] = Percentile(latencies, 0.95);
    if (more) {
      state.counters["profile_p50_ms"] = Percentile(profiles, 0.5);
      state.counters["profile_p95_ms"] = Percentile(profiles, 0.95);
      state.counters["report_p50_ms"] = Percentile(reports, 0.5);
      state.counters["report_p95_ms"] = Percentile(reports, 0.95);
    }
    state.counters["honest_refused"] = static_cast<double>(honestRefused);
    state.counters["flood_taken_per_s"] = static_cast<double>(counts.taken.load()) / took;
    state.counters["flood_refused_per_s"] = static_cast<double>(counts.refused.load()) / took;
    server->Stop();
    server.reset();
    std::filesystem::remove_all(root);
  }
}
BENCHMARK(BM_HonestWritesBesideAFlood)
    ->ArgName("flood")
    ->DenseRange(static_cast<std::int64_t>(Flood::None),
                 static_cast<std::int64_t>(Flood::StandingAccountsWrites200))
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace orvik::local_server
