// What a stranger's large saves cost an honest player's save, over loopback as outside clients send
// them: a stranger with many accounts floods saves of a 900 KB part from eight connections, while an
// honest player saves a state of the game's size (800 bytes) every 50 ms. Every loopback address is the
// machine's one client to the server, so the two share the address's share. Gives the median and 95th
// percentile latency of the honest saves stored in the flood's first seconds, while the stranger's
// shares still take his saves, and after them; how many honest saves were refused; and how many of the
// stranger's saves were stored and refused in each. GLOOMDELVER_LOAD_SECONDS sets each phase's length
// (10 by default). A second benchmark floods statistics batches in place of saves.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"
#include "outside_requests.h"

namespace orvik::local_server {
namespace {

using namespace bench_client;

std::string Save(std::int64_t seq, const std::string& part, std::size_t bytes) {
  return R"([{"seq_num":)" + std::to_string(seq) + R"(,"state":{")" + part + R"(":")" +
         std::string(bytes, 's') + R"("}}])";
}

void BM_HonestSaveBesideAStrangersSaves(benchmark::State& state) {
  const double seconds = EnvNumber("GLOOMDELVER_LOAD_SECONDS", 10);
  const auto root = std::filesystem::temp_directory_path() /
                    ("gloomdelver-stranger-saves-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(root);
    ServerSettings settings;
    settings.dataFolder = root / "server";
    settings.contentFolder = root / "content";
    settings.appToken = kAppToken;
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    auto server = std::make_unique<LocalServer>(settings, std::move(routes));
    const int port = server->Start();

    // Enough accounts that the address's share, not theirs, ends the flood.
    std::vector<Player> strangers;
    for (int i = 0; i < 40; ++i) strangers.push_back(NewPlayer(port, "127.0.0.2"));
    const Player honest = NewPlayer(port, "127.0.0.3");

    std::atomic<bool> stop{false};
    std::atomic<int> phase{0};
    std::atomic<std::int64_t> stored[2]{0, 0};
    std::atomic<std::int64_t> refused[2]{0, 0};
    std::vector<std::thread> flood;
    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> seq{1};
    for (int t = 0; t < 8; ++t) {
      flood.emplace_back([&] {
        while (!stop.load()) {
          const Player& stranger = strangers[next.fetch_add(1) % strangers.size()];
          const int status = Send(port, "127.0.0.2", "PUT", "/api/session",
                                  Save(seq.fetch_add(1), "a", 900'000), stranger.Headers())
                                 .status;
          (status == 200 ? stored : refused)[phase.load()].fetch_add(1);
        }
      });
    }
    std::vector<double> latencies[2];
    const auto began = Clock::now();
    std::int64_t honestSeq = 1;
    std::int64_t honestRefused = 0;
    while (true) {
      const double since = std::chrono::duration<double>(Clock::now() - began).count();
      if (since >= 2 * seconds) break;
      phase = since < seconds ? 0 : 1;
      const auto sent = Clock::now();
      const int status =
          Send(port, "127.0.0.3", "PUT", "/api/session", Save(honestSeq++, "progress", 800), honest.Headers())
              .status;
      // A refusal comes back at once: only the saves stored tell what the flood costs them.
      if (status != 200)
        ++honestRefused;
      else
        latencies[since < seconds ? 0 : 1].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    for (auto& thread : flood) thread.join();
    state.counters["first_p50_ms"] = Percentile(latencies[0], 0.5);
    state.counters["first_p95_ms"] = Percentile(latencies[0], 0.95);
    state.counters["later_p50_ms"] = Percentile(latencies[1], 0.5);
    state.counters["later_p95_ms"] = Percentile(latencies[1], 0.95);
    state.counters["first_stored"] = static_cast<double>(stored[0].load());
    state.counters["first_refused"] = static_cast<double>(refused[0].load());
    state.counters["later_stored"] = static_cast<double>(stored[1].load());
    state.counters["later_refused"] = static_cast<double>(refused[1].load());
    state.counters["honest_refused"] = static_cast<double>(honestRefused);
    server->Stop();
    server.reset();
    std::filesystem::remove_all(root);
  }
}
BENCHMARK(BM_HonestSaveBesideAStrangersSaves)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// A statistics batch of `count` records padded to some `pad` bytes each, as the body the game sends.
std::string Batch(int count, std::size_t pad) {
  generic::Json records = generic::Json::MakeArray();
  for (int i = 0; i < count; ++i) {
    generic::Json record = generic::Json::MakeObject();
    record.Set("event", "flood");
    record.Set("pad", std::string(pad, 'p'));
    records.Push(std::move(record));
  }
  generic::Json body = generic::Json::MakeObject();
  body.Set("data", generic::WriteJson(records));
  return generic::WriteJson(body);
}

// The same honest saves beside a stranger with no account who floods the largest statistics batches
// the route takes (some 900 KB each) from eight connections of the same machine.
void BM_HonestSaveBesideAStrangersStatistics(benchmark::State& state) {
  const double seconds = EnvNumber("GLOOMDELVER_LOAD_SECONDS", 10);
  const auto root = std::filesystem::temp_directory_path() /
                    ("gloomdelver-stranger-statistics-bench-" + std::to_string(::getpid()));
  const std::string batch = Batch(60, 15'000);
  const std::vector<std::pair<std::string, std::string>> app{{"x-app-token", kAppToken}};
  for (auto _ : state) {
    std::filesystem::remove_all(root);
    ServerSettings settings;
    settings.dataFolder = root / "server";
    settings.contentFolder = root / "content";
    settings.appToken = kAppToken;
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    auto server = std::make_unique<LocalServer>(settings, std::move(routes));
    const int port = server->Start();
    const Player honest = NewPlayer(port, "127.0.0.3");

    std::atomic<bool> stop{false};
    std::atomic<int> phase{0};
    std::atomic<std::int64_t> stored[2]{0, 0};
    std::atomic<std::int64_t> refused[2]{0, 0};
    std::vector<std::thread> flood;
    for (int t = 0; t < 8; ++t) {
      flood.emplace_back([&] {
        while (!stop.load()) {
          const int status = Send(port, "127.0.0.2", "POST", "/api/v2/statistics", batch, app).status;
          (status == 204 ? stored : refused)[phase.load()].fetch_add(1);
        }
      });
    }
    std::vector<double> latencies[2];
    const auto began = Clock::now();
    std::int64_t honestSeq = 1;
    std::int64_t honestRefused = 0;
    while (true) {
      const double since = std::chrono::duration<double>(Clock::now() - began).count();
      if (since >= 2 * seconds) break;
      phase = since < seconds ? 0 : 1;
      const auto sent = Clock::now();
      const int status =
          Send(port, "127.0.0.3", "PUT", "/api/session", Save(honestSeq++, "progress", 800), honest.Headers())
              .status;
      if (status != 200)
        ++honestRefused;
      else
        latencies[since < seconds ? 0 : 1].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    for (auto& thread : flood) thread.join();
    state.counters["first_p50_ms"] = Percentile(latencies[0], 0.5);
    state.counters["first_p95_ms"] = Percentile(latencies[0], 0.95);
    state.counters["later_p50_ms"] = Percentile(latencies[1], 0.5);
    state.counters["later_p95_ms"] = Percentile(latencies[1], 0.95);
    state.counters["first_stored"] = static_cast<double>(stored[0].load());
    state.counters["first_refused"] = static_cast<double>(refused[0].load());
    state.counters["later_stored"] = static_cast<double>(stored[1].load());
    state.counters["later_refused"] = static_cast<double>(refused[1].load());
    state.counters["honest_refused"] = static_cast<double>(honestRefused);
    server->Stop();
    server.reset();
    std::filesystem::remove_all(root);
  }
}
BENCHMARK(BM_HonestSaveBesideAStrangersStatistics)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// What a stranger's kept state costs an honest player's write: ten accounts of a stranger, each keeping
// a state of two parts of `range(0)` bytes (0 keeps the game's own size), send a write that reads
// their player (a profile's country) from eight connections as fast as their shares take, while an
// honest player sends the same write every 50 ms. Gives the honest writes' median and 95th percentile
// and how many of the stranger's writes were taken.
void BM_HonestWriteBesideAStrangersLargeStates(benchmark::State& state) {
  const double seconds = EnvNumber("GLOOMDELVER_LOAD_SECONDS", 10);
  const auto part = static_cast<std::size_t>(state.range(0) > 0 ? state.range(0) : 400);
  const auto root = std::filesystem::temp_directory_path() /
                    ("gloomdelver-stranger-states-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(root);
    ServerSettings settings;
    settings.dataFolder = root / "server";
    settings.contentFolder = root / "content";
    settings.appToken = kAppToken;
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    auto server = std::make_unique<LocalServer>(settings, std::move(routes));
    const int port = server->Start();
    std::vector<Player> strangers;
    for (int i = 0; i < 10; ++i) {
      strangers.push_back(NewPlayer(port, "127.0.0.2"));
      Send(port, "127.0.0.2", "PUT", "/api/session", Save(1, "a", part), strangers.back().Headers());
      Send(port, "127.0.0.2", "PUT", "/api/session", Save(2, "b", part), strangers.back().Headers());
    }
    const Player honest = NewPlayer(port, "127.0.0.3");
    const std::string write = R"({"country":"FRA"})";
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> taken{0};
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> flood;
    for (int t = 0; t < 8; ++t) {
      flood.emplace_back([&] {
        while (!stop.load()) {
          const Player& stranger = strangers[next.fetch_add(1) % strangers.size()];
          if (Send(port, "127.0.0.2", "PUT", "/api/profile", write, stranger.Headers()).status == 200)
            taken.fetch_add(1);
        }
      });
    }
    std::vector<double> latencies;
    const auto began = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - began).count() < seconds) {
      const auto sent = Clock::now();
      if (Send(port, "127.0.0.3", "PUT", "/api/profile", write, honest.Headers()).status == 200)
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    for (auto& thread : flood) thread.join();
    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p95_ms"] = Percentile(latencies, 0.95);
    state.counters["stranger_taken"] = static_cast<double>(taken.load());
    state.counters["honest_taken"] = static_cast<double>(latencies.size());
    server->Stop();
    server.reset();
    std::filesystem::remove_all(root);
  }
}
BENCHMARK(BM_HonestWriteBesideAStrangersLargeStates)
    ->Arg(0)
    ->Arg(950'000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace orvik::local_server
