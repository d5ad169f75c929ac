// The server program under load over loopback: simulated players, each on a kept-alive connection of
// its own, sign in with a device account and play a session's sequence against their own accounts
// (progress reports, hero levels, chat read and posted, the mail list, a market search, the league's
// scores), then read only their profile, then only ping. Gives requests a second and the median and
// 99th percentile latency of reads and writes apart at 32, 256 and 1,000 connections, the ratio of an
// authenticated read to a ping, the server's resident memory with every player connected, and the
// processor time the client side took, so that a figure limited by the client shows as such. Every
// reply is checked: a status the sequence does not expect counts as an error and is printed.
//
// GLOOMDELVER_LOAD_SECONDS sets each phase's length (10 by default), GLOOMDELVER_LOAD_THREADS the
// client's threads (4), GLOOMDELVER_SERVER_PROGRAM the server program (the build folder's).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "local_server/load/load_players.h"

namespace orvik::local_server::load {
namespace {

constexpr const char* kAppToken = "bench-app-token";

double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atof(text) > 0 ? std::atof(text) : fallback;
}

void PrintErrors(const char* phase, const Stats& stats) {
  for (const auto& text : stats.errorTexts) std::fprintf(stderr, "  %s error: %s\n", phase, text.c_str());
}

void BM_ServerLoad(benchmark::State& state) {
  const int connections = static_cast<int>(state.range(0));
  const double seconds = EnvNumber("GLOOMDELVER_LOAD_SECONDS", 10);
  const int threads = static_cast<int>(EnvNumber("GLOOMDELVER_LOAD_THREADS", 4));
  const auto program = FindServerProgram();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(("no server program at " + program.string()).c_str());
    return;
  }
  const auto root =
      std::filesystem::temp_directory_path() /
      ("gloomdelver-load-bench-" + std::to_string(::getpid()) + "-" + std::to_string(connections));
  for (auto _ : state) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    ServerProcess server;
    const int port = server.Start(program, {"--match-port", "0", "--data", (root / "data").string()},
                                  {std::string("GLOOMDELVER_APP_TOKEN=") + kAppToken}, root / "server.log");
    if (port <= 0) {
      state.SkipWithError(("the server did not start: " + ReadFileText(root / "server.log")).c_str());
      return;
    }
    World world(kAppToken, connections, FindTables(program));
    world.hold = true;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<Client*> clients;
    for (int i = 0; i < connections; ++i) {
      players.push_back(std::make_unique<Player>(world, i, true));
      clients.push_back(players.back().get());
    }
    DriveOptions options;
    options.threads = threads;
    Driver driver(port, options);

    // Everyone signs in first (for three minutes at most); the players then wait until all have.
    double cpu = 0;
    const auto signInStart = Clock::now();
    std::thread watch([&] {
      while (world.signedIn < connections && Clock::now() - signInStart < std::chrono::minutes(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      driver.Stop();
    });
    Stats signIn = driver.Drive(clients, std::nullopt, &cpu);
    watch.join();
    const double signInSeconds = std::chrono::duration<double>(Clock::now() - signInStart).count();
    PrintErrors("sign-in", signIn);
    world.hold = false;

    double sessionCpu = 0, readCpu = 0, pingCpu = 0;
    Stats session = driver.Drive(clients, seconds, &sessionCpu);
    PrintErrors("session", session);
    auto [residentKb, peakKb] = server.ResidentKb();
    for (auto& player : players) player->mix = Mix::ProfileRead;
    Stats reads = driver.Drive(clients, seconds, &readCpu);
    PrintErrors("profile read", reads);
    for (auto& player : players) player->mix = Mix::Ping;
    Stats pings = driver.Drive(clients, seconds, &pingCpu);
    PrintErrors("ping", pings);
    auto [residentAfterKb, peakAfterKb] = server.ResidentKb();
    server.Stop();

    KindStats& r = session.Of(Kind::Read);
    KindStats& w = session.Of(Kind::Write);
    KindStats& p = reads.Of(Kind::Read);
    KindStats& g = pings.Of(Kind::Ping);
    const double readRate = r.answered / seconds, writeRate = w.answered / seconds;
    const double profileRate = p.answered / seconds, pingRate = g.answered / seconds;
    const std::int64_t errors = signIn.Errors() + session.Errors() + reads.Errors() + pings.Errors();
    state.counters["reads_per_s"] = readRate;
    state.counters["read_p50_ms"] = r.PercentileMs(0.5);
    state.counters["read_p99_ms"] = r.PercentileMs(0.99);
    state.counters["writes_per_s"] = writeRate;
    state.counters["write_p50_ms"] = w.PercentileMs(0.5);
    state.counters["write_p99_ms"] = w.PercentileMs(0.99);
    state.counters["profile_reads_per_s"] = profileRate;
    state.counters["profile_p99_ms"] = p.PercentileMs(0.99);
    state.counters["pings_per_s"] = pingRate;
    state.counters["ping_p99_ms"] = g.PercentileMs(0.99);
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["server_rss_mb"] = std::max(residentKb, residentAfterKb) / 1024.0;
    std::printf(
        "\n%d connections (%d client threads, %.0f s a phase, load %s):\n"
        "  sign-in   %d of %d players in %.1f s, errors %lld\n"
        "  session   reads %.0f/s p50 %.2f ms p99 %.2f ms; writes %.0f/s p50 %.2f ms p99 %.2f ms; errors "
        "%lld;"
        " client cpu %.0f%% of a core\n"
        "  profile   reads %.0f/s p50 %.2f ms p99 %.2f ms; errors %lld; client cpu %.0f%%\n"
        "  ping      %.0f/s p50 %.2f ms p99 %.2f ms; errors %lld; client cpu %.0f%%\n"
        "  ratio     authenticated profile read to ping: 1 : %.1f\n"
        "  server    resident %.1f MB after the session phase, %.1f MB after the pings, peak %.1f MB\n"
        "  sockets   %lld connects, %lld kept-alive connections closed under a request and sent again,"
        " %lld replies of 500 or more\n",
        connections, threads, seconds, ReadFileText("/proc/loadavg").substr(0, 14).c_str(),
        world.signedIn.load(), connections, signInSeconds, static_cast<long long>(signIn.Errors()), readRate,
        r.PercentileMs(0.5), r.PercentileMs(0.99), writeRate, w.PercentileMs(0.5), w.PercentileMs(0.99),
        static_cast<long long>(session.Errors()), 100 * sessionCpu / seconds, profileRate,
        p.PercentileMs(0.5), p.PercentileMs(0.99), static_cast<long long>(reads.Errors()),
        100 * readCpu / seconds, pingRate, g.PercentileMs(0.5), g.PercentileMs(0.99),
        static_cast<long long>(pings.Errors()), 100 * pingCpu / seconds,
        profileRate > 0 ? pingRate / profileRate : 0.0, residentKb / 1024.0, residentAfterKb / 1024.0,
        std::max(peakKb, peakAfterKb) / 1024.0,
        static_cast<long long>(session.connects + reads.connects + pings.connects),
        static_cast<long long>(session.staleReuses + reads.staleReuses + pings.staleReuses),
        static_cast<long long>(session.serverErrors + reads.serverErrors + pings.serverErrors));
    std::fflush(stdout);
    state.SetIterationTime(signInSeconds + 3 * seconds);
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ServerLoad)
    ->Arg(32)
    ->Arg(256)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orvik::local_server::load
