// What a flood of frames from strangers' seats costs an honest seat on the same address: a real
// match server on loopback, sixty seats each sending refused commands or pings as fast as their
// sockets take them (reading their answers), or two hundred sockets that take no seat sending empty
// pongs (each read and counted against its socket's share of frames), beside a few honest seats that
// ping as the game does but more often, for samples. Gives the honest pings' round trip at the median
// and the 95th percentile, the pings sent, answered and lost (no pong within 2 s), and the frames the
// server read and wrote a second.
//
// GLOOMDELVER_FLOOD_SECONDS sets each run's length (10 by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "../../../tests/local_server/match/web_socket_client.h"
#include "generic/csv/csv.h"
#include "generic/time/clock.h"
#include "local_server/match/match_server.h"
#include "model/chess/chess_frames.h"
#include "model/chess/record_codec.h"

namespace orvik::local_server::match {
namespace {

using namespace model::chess;
using Steady = std::chrono::steady_clock;

struct Content {
  Content() {
    std::string rows = "round;gold;win;add_damage;draw_damage\n";
    for (int round = 1; round <= 40; ++round) rows += std::to_string(round) + ";3;1;5;5\n";
    table.LoadData(generic::CsvUtils::LoadTable(rows, false));
    table.Process();
    content->heroes = {{1001, Tier::One}, {1003, Tier::Two}};
    content->money = &giver;
    content->damage = &table;
  }
  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<MatchContent> content = std::make_shared<MatchContent>();
};

Guid PlayerId(int index) {
  std::array<std::uint8_t, 16> bytes{};
  bytes[0] = 0x5a;
  bytes[1] = static_cast<std::uint8_t>(index);
  bytes[2] = static_cast<std::uint8_t>(index >> 8);
  return Guid(bytes);
}

double Seconds() {
  const char* text = std::getenv("GLOOMDELVER_FLOOD_SECONDS");
  if (std::getenv("ORVIK_BENCH_SMOKE") != nullptr) return 1;
  return text != nullptr && std::atof(text) > 0 ? std::atof(text) : 10;
}

// Seated in a room of its own, its first answers read.
std::unique_ptr<testing::WebSocketClient> Seat(MatchHub& hub, int port, const Content& content, int index) {
  const MatchTicket ticket =
      hub.OpenRoom({PlayerId(index)}, {}, static_cast<std::uint64_t>(index) + 1, content.content).at(0);
  auto client = std::make_unique<testing::WebSocketClient>(port);
  if (!client->Open()) return nullptr;
  client->Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
  while (client->Receive(100)) {
  }
  return client;
}

// range(0): 0 for refused commands, 1 for pings as fast as the socket takes them, 2 for pings a
// millisecond apart, which a reader keeps up with, 3 for empty pongs from sockets that take no seat;
// range(1): the flooding seats or sockets.
void HonestPingBesideAFlood(benchmark::State& state) {
  const bool pings = state.range(0) == 1 || state.range(0) == 2;
  const bool paced = state.range(0) == 2;
  const bool pongs = state.range(0) == 3;
  const int flooders = static_cast<int>(state.range(1));
  constexpr int kHonest = 4;
  Content content;
  generic::SystemClock clock;
  // The rooms stay in their first preparation, so that only the frames cost anything.
  MatchHub hub(clock, {.connectWait = TimeSpan::FromHours(2), .prepare = TimeSpan::FromHours(2)});
  MatchServer server(hub, 0);
  const int port = server.Start();
  std::vector<std::unique_ptr<testing::WebSocketClient>> flood;
  std::vector<std::unique_ptr<testing::WebSocketClient>> honest;
  for (int i = 0; i < flooders; ++i) {
    if (!pongs) {
      flood.push_back(Seat(hub, port, content, i));
      continue;
    }
    auto socket = std::make_unique<testing::WebSocketClient>(port);
    flood.push_back(socket->Open() ? std::move(socket) : nullptr);
  }
  for (int i = 0; i < kHonest; ++i) honest.push_back(Seat(hub, port, content, 1000 + i));
  auto missing = [](const auto& client) { return client == nullptr; };
  if (std::ranges::any_of(flood, missing) || std::ranges::any_of(honest, missing)) {
    state.SkipWithError("a seat was not taken");
    return;
  }
  const ByteBuffer frame = pings ? EncodeFrame(ChessClientCommandType::Ping)
                                 : EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(9));
  std::vector<double> samples;
  for (auto _ : state) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (auto& client : flood) {
      threads.emplace_back([&, socket = client.get()] {
        while (!stop && pongs) {
          // A socket past its seat's deadline is closed by the hub: its flood ends there.
          for (int i = 0; i < 64 && !stop; ++i)
            if (!socket->SendFrame(0xA, true, {})) return;
        }
        while (!stop) {
          for (int i = 0; i < (paced ? 1 : 64) && !stop; ++i) socket->Send(frame);
          while (!stop && socket->Receive(1)) {
          }
          if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      });
    }
    const std::uint64_t readBefore = server.MessagesRead();
    const std::uint64_t writtenBefore = server.MessagesWritten();
    const auto begun = Steady::now();
    // Each honest seat pings every 400 ms, the four a tenth of a second apart: the k-th ping goes at
    // a tenth of a second times k from the start, or at once when the one before it came back later,
    // so that a slow answer or a late wake of this thread on a loaded machine shifts no ping after it
    // and every run sends the same count. Each ping is counted as sent, and as answered or lost (no
    // pong within 2 s), so that pings the server never answered are told from pings never sent.
    const int toSend = static_cast<int>(Seconds() * 10);
    std::vector<int> overdue(kHonest, 0);
    int sentCount = 0;
    int lost = 0;
    for (int turn = 0; turn < toSend; ++turn) {
      std::this_thread::sleep_until(begun + std::chrono::milliseconds(100) * turn);
      const auto index = static_cast<std::size_t>(turn % kHonest);
      testing::WebSocketClient& socket = *honest[index];
      const auto sent = Steady::now();
      socket.Send(EncodeFrame(ChessClientCommandType::Ping));
      ++sentCount;
      bool pong = false;
      while (!pong) {
        auto message = socket.Receive(2000);
        if (!message) break;
        auto parsed = ParseFrame(*message, SIZE_MAX);
        if (!parsed || parsed->type != static_cast<std::uint8_t>(ChessResponseType::Pong)) continue;
        // The pong of a ping given up as lost comes first, on the same socket.
        if (overdue[index] > 0) {
          --overdue[index];
          continue;
        }
        pong = true;
      }
      if (pong) {
        samples.push_back(std::chrono::duration<double, std::milli>(Steady::now() - sent).count());
      } else {
        ++lost;
        ++overdue[index];
      }
    }
    const double elapsed = std::chrono::duration<double>(Steady::now() - begun).count();
    stop = true;
    for (auto& thread : threads) thread.join();
    state.counters["sent"] = sentCount;
    state.counters["lost"] = lost;
    state.counters["read/s"] = static_cast<double>(server.MessagesRead() - readBefore) / elapsed;
    state.counters["written/s"] = static_cast<double>(server.MessagesWritten() - writtenBefore) / elapsed;
  }
  if (samples.empty()) {
    state.SkipWithError("no honest ping was answered");
    return;
  }
  std::ranges::sort(samples);
  state.counters["ping_p50_ms"] = samples[samples.size() / 2];
  state.counters["ping_p95_ms"] = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
  state.counters["answered"] = static_cast<double>(samples.size());
  server.Stop();
}
BENCHMARK(HonestPingBesideAFlood)
    ->ArgsProduct({{0, 1, 2}, {0, 60}})
    ->Args({3, 200})
    ->ArgNames({"pings", "flooders"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace orvik::local_server::match
