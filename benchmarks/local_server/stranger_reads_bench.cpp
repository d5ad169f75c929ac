// What a stranger's reads of the tables every player shares cost an honest player, over loopback as
// outside clients send them. The first benchmark times each read alone on a store of 200 players who
// entered the league: the median of 30 reads by one player. The second floods one read (its index in
// `kReads`) from 32 connections of a stranger's 18 accounts, while an honest player of the same machine
// sends the same read and a write (his profile's country) every 50 ms (the map's reads by twenty honest
// players in turn, whose accounts were made more than a day before, since the game reads it once every
// few seconds and the address's share past its own goes to accounts of standing); every loopback
// address is the machine's one client, so the two share its address. Gives the honest read's and
// write's median and 95th percentile, how many honest requests were refused, and how many of the
// stranger's reads were answered and refused. A third times a chat's page on a store of 200,000 lines, a busy
// channel's and a quiet one's whose few lines are the oldest; a fourth a league history's page on a store of
// 200,000 fights, half of them against one bot, a busy player's, the bot's and a quiet player's; a fifth the
// clans' list as "Find a clan" opens it, and a search by name, on a store of 5,000 clans.
// GLOOMDELVER_LOAD_SECONDS sets the flood's length (10 by
// default), GLOOMDELVER_FLOOD_CONNECTIONS its connections (32; 0 times the honest player alone).
#include <benchmark/benchmark.h>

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
#include "generic/time/time_span.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "outside_requests.h"

namespace orvik::local_server {
namespace {

using bench_client::Clock;
using bench_client::EnvNumber;
using bench_client::kAppToken;
using bench_client::Percentile;
using bench_client::Player;
using bench_client::Reply;
using bench_client::Send;

// The reads whose cost grows with the store: the rating and score tables, the clans' list and search,
// the market, a reader's own letters, and the realm's map, its castles and its mines.
constexpr const char* kReads[] = {
    "/api/profile/scores?period=0", "/api/battler/scores",
    "/api/boss_sieges/scores",      "/api/royal_hunt/scores",
    "/api/labyrinth/scores",        "/api/autochess/scores",
    "/api/clans?limit=50",          "/api/auction_house/lots?count=50",
    "/api/clans?name=a&limit=50",   "/api/profile/messages",
    "/api/realms/1/entities",       "/api/realms/1/dark_castles",
    "/api/realms/1/clan_mines",
};

// A smoke run (ORVIK_BENCH_SMOKE) fills its stores a hundredth as full: it shows only that the bench runs.
int Filled(int count) {
  return std::getenv("ORVIK_BENCH_SMOKE") != nullptr ? std::max(count / 100, 2) : count;
}

// A new player, entered in the league as the game enters him once he reaches its level.
Player NewPlayer(int port, const std::string& from) {
  Player player = bench_client::NewPlayer(port, from);
  Send(port, from, "POST", "/api/battler/scores", "{}", player.Headers());
  return player;
}

// A server of the game on a fresh store of `players` players; `root` holds its files.
struct Bench {
  std::filesystem::path root;
  std::unique_ptr<LocalServer> server;
  int port = 0;

  explicit Bench(const std::string& name) {
    root = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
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
    server = std::make_unique<LocalServer>(settings, std::move(routes));
    port = server->Start();
  }
  ~Bench() {
    server->Stop();
    server.reset();
    std::filesystem::remove_all(root);
  }
};

void BM_ReadCostOnAFilledStore(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench("gloomdelver-read-cost-bench");
    std::vector<Player> players;
    for (int i = 0; i < Filled(200); ++i) players.push_back(NewPlayer(bench.port, "127.0.0.3"));
    for (std::size_t r = 0; r < std::size(kReads); ++r) {
      std::vector<double> times;
      for (int i = 0; i < 30; ++i) {
        const auto sent = Clock::now();
        const int status = Send(bench.port, "127.0.0.3", "GET", kReads[r], "", players[0].Headers()).status;
        if (status == 200)
          times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      }
      state.counters["ms_" + std::to_string(r)] = Percentile(times, 0.5);
    }
  }
}
BENCHMARK(BM_ReadCostOnAFilledStore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HonestBesideAStrangersReads(benchmark::State& state) {
  const double seconds = EnvNumber("GLOOMDELVER_LOAD_SECONDS", 10);
  const char* read = kReads[state.range(0)];
  const char* named = std::getenv("GLOOMDELVER_FLOOD_CONNECTIONS");
  const int connections = named != nullptr ? std::atoi(named) : 32;
  for (auto _ : state) {
    Bench bench("gloomdelver-stranger-reads-bench");
    std::vector<Player> strangers;
    for (int i = 0; i < 18; ++i) strangers.push_back(NewPlayer(bench.port, "127.0.0.2"));
    std::int64_t lastStranger = 0;
    {
      Database db(bench.root / "server" / "server.sqlite");
      Statement last = db.Prepare("SELECT MAX(rowid) FROM accounts");
      if (last.Step()) lastStranger = last.Int(0);
    }
    const Player honest = NewPlayer(bench.port, "127.0.0.3");
    // The map is bounded to what the game asks of it, once every few seconds: its honest reads go round
    // twenty players of the machine, each reading once a second, where one player's read every 50 ms
    // would pass his own bound.
    std::vector<Player> honestReaders{honest};
    if (std::string(read).rfind("/api/realms/", 0) == 0)
      while (honestReaders.size() < 20) honestReaders.push_back(NewPlayer(bench.port, "127.0.0.3"));
    for (int i = 0; i < Filled(180); ++i) NewPlayer(bench.port, "127.0.0.4");
    if (honestReaders.size() > 1) {
      // The honest players have played from their address for more than a day; the stranger's accounts
      // are new there.
      Database db(bench.root / "server" / "server.sqlite");
      db.Prepare(
            "UPDATE address_shares SET first_seen = first_seen - ? WHERE who IN (SELECT uid FROM accounts"
            " WHERE rowid > ?)")
          .Bind(1, generic::TimeSpan::FromDays(2).Ticks())
          .Bind(2, lastStranger)
          .Run();
    }

    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> answered{0};
    std::atomic<std::int64_t> refused{0};
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> flood;
    for (int t = 0; t < connections; ++t) {
      flood.emplace_back([&] {
        while (!stop.load()) {
          const Player& stranger = strangers[next.fetch_add(1) % strangers.size()];
          const int status = Send(bench.port, "127.0.0.2", "GET", read, "", stranger.Headers()).status;
          (status == 200 ? answered : refused).fetch_add(1);
        }
      });
    }
    std::vector<double> reads;
    std::vector<double> writes;
    std::int64_t honestRefused = 0;
    const auto began = Clock::now();
    for (std::size_t round = 0; std::chrono::duration<double>(Clock::now() - began).count() < seconds;
         ++round) {
      auto sent = Clock::now();
      const Player& reader = honestReaders[round % honestReaders.size()];
      if (Send(bench.port, "127.0.0.3", "GET", read, "", reader.Headers()).status == 200)
        reads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      else
        ++honestRefused;
      sent = Clock::now();
      if (Send(bench.port, "127.0.0.3", "PUT", "/api/profile", R"({"country":"FRA"})", honest.Headers())
              .status == 200)
        writes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      else
        ++honestRefused;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    stop = true;
    for (auto& thread : flood) thread.join();
    state.counters["read_p50_ms"] = Percentile(reads, 0.5);
    state.counters["read_p95_ms"] = Percentile(reads, 0.95);
    state.counters["write_p50_ms"] = Percentile(writes, 0.5);
    state.counters["write_p95_ms"] = Percentile(writes, 0.95);
    state.counters["honest_refused"] = static_cast<double>(honestRefused);
    state.counters["stranger_answered"] = static_cast<double>(answered.load());
    state.counters["stranger_refused"] = static_cast<double>(refused.load());
  }
}
BENCHMARK(BM_HonestBesideAStrangersReads)
    ->DenseRange(0, static_cast<int>(std::size(kReads)) - 1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_ChatPageOnAFullStore(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench("gloomdelver-chat-read-bench");
    const std::vector<std::pair<std::string, std::string>> app{{"x-app-token", kAppToken}};
    const generic::Json device =
        generic::ParseJson(Send(bench.port, "127.0.0.3", "POST", "/api/v2/profile/register", "{}", app).body);
    generic::Json login = generic::Json::MakeObject();
    login.Set("device_data", *device["uid"].IfString());
    login.Set("device_token", *device["token"].IfString());
    const generic::Json signedIn = generic::ParseJson(
        Send(bench.port, "127.0.0.3", "POST", "/api/v2/profile", generic::WriteJson(login), app).body);
    const std::vector<std::pair<std::string, std::string>> reader{
        {"x-app-token", kAppToken}, {"x-auth-token", *signedIn["authentication_token"].IfString()}};
    {
      // The lines of many players over a long while, written as the chat keeps them.
      Database db(bench.root / "server" / "server.sqlite");
      db.Exec("BEGIN");
      for (int i = 0; i < Filled(200'000); ++i) {
        Statement line = db.Prepare(
            "INSERT INTO chat_messages (chat_id, uid, account_uid, message, created_at) VALUES (?, ?, ?, ?, "
            "?)");
        line.Bind(1, i < 10 ? std::string("quiet") : std::string("busy"))
            .Bind(2, "line-" + std::to_string(i))
            .Bind(3, "account-" + std::to_string(i % 500))
            .Bind(4, std::string(100, 'x'))
            .Bind(5, "2027-01-01T00:00:00Z")
            .Run();
      }
      db.Exec("COMMIT");
    }
    for (const char* chat : {"busy", "quiet"}) {
      std::vector<double> times;
      for (int i = 0; i < 30; ++i) {
        const auto sent = Clock::now();
        const int status = Send(bench.port, "127.0.0.3", "GET",
                                std::string("/api/v2/chats/") + chat + "/messages?limit=20", "", reader)
                               .status;
        if (status == 200)
          times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      }
      state.counters[std::string(chat) + "_ms"] = Percentile(times, 0.5);
      state.counters[std::string(chat) + "_answered"] = static_cast<double>(times.size());
    }
  }
}
BENCHMARK(BM_ChatPageOnAFullStore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_HistoryPageOnAFullStore(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench("gloomdelver-history-read-bench");
    const Player reader = NewPlayer(bench.port, "127.0.0.3");
    {
      // The fights of a league's many players over a long while, stored as the league keeps them.
      Database db(bench.root / "server" / "server.sqlite");
      db.Exec("BEGIN");
      for (int i = 0; i < Filled(200'000); ++i) {
        Statement fight = db.Prepare(
            "INSERT INTO battler_attacks (id, attacker, defender, created_at, training, match, battles, loot,"
            " reward_taken) VALUES (?, ?, ?, ?, 0, '{}', '[]', '[]', 0)");
        fight.Bind(1, std::to_string(i + 1))
            .Bind(2, i == 0 ? std::string("quiet-player") : "player-" + std::to_string(i % 2000))
            .Bind(3, i % 2 == 1 ? std::string("league-bot") : "player-" + std::to_string((i + 7) % 2000))
            .Bind(4, static_cast<std::int64_t>(i))
            .Run();
      }
      db.Exec("COMMIT");
    }
    for (const char* player : {"player-5", "league-bot", "quiet-player"}) {
      std::vector<double> times;
      for (int i = 0; i < 30; ++i) {
        const auto sent = Clock::now();
        const int status =
            Send(bench.port, "127.0.0.3", "GET",
                 std::string("/api/users/") + player + "/battler/attacks?count=-25", "", reader.Headers())
                .status;
        if (status == 200)
          times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
      }
      state.counters[std::string(player) + "_ms"] = Percentile(times, 0.5);
    }
  }
}
BENCHMARK(BM_HistoryPageOnAFullStore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_ClanSearchOnAFullStore(benchmark::State& state) {
  for (auto _ : state) {
    Bench bench("gloomdelver-clan-search-bench");
    const Player reader = NewPlayer(bench.port, "127.0.0.3");
    {
      // The clans that players founded over a long while, stored as the clans keep them.
      Database db(bench.root / "server" / "server.sqlite");
      db.Exec("BEGIN");
      for (int i = 0; i < Filled(5'000); ++i) {
        Statement clan = db.Prepare(
            "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
            " min_influence, min_science, max_users, created_at) VALUES (?, ?, 'TAG', '', 'FRA', '', 0, 0,"
            " 0, 0, 30, 0)");
        clan.Bind(1, "00000000-0000-4000-8000-" + std::string(12 - std::to_string(i).size(), '0') +
                         std::to_string(i))
            .Bind(2, "Clan of the " + std::to_string(i * 7919 % 5000) + " Stars")
            .Run();
      }
      db.Exec("COMMIT");
    }
    int listed = 0;
    for (const char* query : {"/api/clans?limit=50", "/api/clans?name=of+the+12&limit=50"}) {
      std::vector<double> times;
      for (int i = 0; i < 30; ++i) {
        const auto sent = Clock::now();
        const Reply reply = Send(bench.port, "127.0.0.3", "GET", query, "", reader.Headers());
        if (reply.status != 200) continue;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        listed = static_cast<int>(generic::ParseJson(reply.body).Size());
      }
      state.counters[std::string(query).find("name=") == std::string::npos ? "list_ms" : "search_ms"] =
          Percentile(times, 0.5);
      state.counters[std::string(query).find("name=") == std::string::npos ? "list_rows" : "search_rows"] =
          listed;
    }
  }
}
BENCHMARK(BM_ClanSearchOnAFullStore)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace orvik::local_server
