// The match server's cost: one round's eight battles of a room, fifty rooms of bots played through a
// whole match at the listener's twenty steps a second, and the players' commands a second.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "config/battler/battler_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "generic/csv/csv.h"
#include "generic/time/clock.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/match/match_hub.h"
#include "model/chess/chess_frames.h"
#include "model/chess/record_codec.h"

namespace orvik::local_server::match {
namespace {

using namespace model::chess;

void Card(battle::BattleCatalogue& c, std::int32_t id, std::int64_t hp, std::int32_t atk, std::int32_t agi) {
  auto entry = std::make_shared<config::BattlerHeroEntry>(id, hp, "");
  entry->Type = battle_engine::CardType::Hero;
  entry->Attack = atk;
  entry->Defense = 20;
  entry->Agility = agi;
  entry->Wisdom = atk;
  entry->Class = {10};
  entry->Race = {20};
  c.AddCard(entry);
}

struct World {
  World() {
    auto klass = std::make_shared<config::BattlerHeroClassEntry>();
    klass->Stat = {battle_engine::StatType::ATK};
    catalogue.Classes().Add(10, klass);
    for (std::int32_t id = 1; id <= 6; ++id) Card(catalogue, id, 2000 + 400 * id, 40 + 5 * id, 10 + 3 * id);
    std::string rows = "round;gold;win;add_damage;draw_damage\n";
    for (int round = 1; round <= 40; ++round) {
      rows += std::to_string(round) + ";" + std::to_string(std::min(round + 1, 5)) + ";1;" +
              std::to_string(2 + round / 2) + ";" + std::to_string(1 + round / 4) + "\n";
    }
    table.LoadData(generic::CsvUtils::LoadTable(rows, false));
    table.Process();
    content->heroes = {{1, Tier::One}, {2, Tier::One},   {3, Tier::Two},
                       {4, Tier::Two}, {5, Tier::Three}, {6, Tier::Four}};
    content->creatures = {{1, {1}}, {2, {2, 1}}, {3, {3, 2}}};
    content->money = &giver;
    content->damage = &table;
    content->catalogue = &catalogue;
  }
  battle::BattleCatalogue catalogue;
  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<MatchContent> content = std::make_shared<MatchContent>();
};

World& TheWorld() {
  static World world;
  return world;
}

// A room of eight bots, its seats all played by the server.
std::vector<MatchSeat> Bots(std::uint64_t seed) {
  std::vector<MatchSeat> seats;
  battle::BattleRandom random(seed);
  for (int i = 0; i < 8; ++i) {
    std::array<std::uint8_t, 16> bytes{};
    std::uint64_t a = random.Next();
    std::uint64_t b = random.Next();
    for (int k = 0; k < 8; ++k) {
      bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(a >> (8 * k));
      bytes[static_cast<std::size_t>(8 + k)] = static_cast<std::uint8_t>(b >> (8 * k));
    }
    seats.push_back({Guid(bytes), Guid(), true});
  }
  return seats;
}

void RoundOfEightBattles(benchmark::State& state) {
  const MatchTimings timings;
  const DateTime start(2026, 12, 30, 8, 0);
  const TimeSpan round = timings.prepare + timings.battle;
  for (auto _ : state) {
    state.PauseTiming();
    MatchRoom room(Guid::Random(), Bots(9), TheWorld().content, timings, 17, start);
    // Into the sixth round's preparing, where the bots stand on boards of their own.
    DateTime at = start + timings.connectWait + TimeSpan(round.Ticks() * 5);
    room.Advance(at);
    state.ResumeTiming();
    room.Advance(at + timings.prepare);
    benchmark::DoNotOptimize(room.TakeOutgoing().size());
    if (room.State() != RoomState::Battling) state.SkipWithError("the room is not battling");
  }
}
BENCHMARK(RoundOfEightBattles)->Unit(benchmark::kMillisecond);

// A smoke run (ORVIK_BENCH_SMOKE) plays two rooms' whole match once: it shows only that the bench runs.
bool Smoke() { return std::getenv("ORVIK_BENCH_SMOKE") != nullptr; }

// Fifty rooms stepped twenty times a second through a whole match; "core_share" is the share of one
// core that the work of one second of match time takes.
void FiftyRoomsOfBotsForAWholeMatch(benchmark::State& state) {
  const std::uint64_t roomCount = Smoke() ? 2 : 50;
  const MatchTimings timings;
  const TimeSpan tick = TimeSpan::FromMilliseconds(50);
  double simulated = 0;
  double spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DateTime now(2026, 12, 30, 8, 0);
    std::vector<std::unique_ptr<MatchRoom>> rooms;
    for (std::uint64_t r = 0; r < roomCount; ++r) {
      rooms.push_back(
          std::make_unique<MatchRoom>(Guid::Random(), Bots(r), TheWorld().content, timings, r, now));
    }
    state.ResumeTiming();
    auto begun = std::chrono::steady_clock::now();
    std::int64_t ticks = 0;
    for (bool open = true; open && ticks < 20 * 60 * 60; ++ticks) {
      now += tick;
      open = false;
      for (auto& room : rooms) {
        room->Advance(now);
        benchmark::DoNotOptimize(room->TakeOutgoing().size());
        open = open || !room->Ended();
      }
    }
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    simulated += static_cast<double>(ticks) * 0.05;
  }
  state.counters["core_share"] = spent / simulated;
  state.counters["match_seconds"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(FiftyRoomsOfBotsForAWholeMatch)->Unit(benchmark::kMillisecond)->Iterations(Smoke() ? 1 : 2);

// Commands of players seated in fifty rooms, each moving a card between its bench and its board in
// the preparation, as fast as the hub takes them (ten a second of the match's clock for each player,
// under the cap of twenty): frames read, checked against the seat, applied and answered, the replies
// framed for sending. The journal on disk is left out. "commands/s" is what one core takes.
void CommandsOfFiftyPlayers(benchmark::State& state) {
  constexpr int kRooms = 50;
  generic::VirtualClock clock{DateTime(2026, 12, 30, 8, 0)};
  std::unique_ptr<MatchHub> hub;
  std::vector<std::int16_t> cards(kRooms);
  int pass = 0;
  auto open = [&] {
    hub = std::make_unique<MatchHub>(clock);
    for (int r = 0; r < kRooms; ++r) {
      const auto connection = static_cast<ConnectionId>(r + 1);
      const std::vector<MatchSeat> seats = Bots(static_cast<std::uint64_t>(r) + 1000);
      MatchTicket ticket =
          hub->OpenRoom({seats[0].clientId}, {}, static_cast<std::uint64_t>(r), TheWorld().content).at(0);
      hub->Opened(connection);
      hub->Received(connection,
                    EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
      hub->Received(connection, EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    }
    cards.assign(kRooms, 0);
    for (auto& [to, bytes] : hub->TakeOutgoing()) {
      auto frame = ParseFrame(bytes, SIZE_MAX);
      if (!frame) continue;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        if (type != ChessResponseType::CardBought) return;
                        auto bought = Unpack<CardBoughtDTO>(payload);
                        if (bought.Card) cards[static_cast<std::size_t>(to - 1)] = bought.Card->Id;
                      });
    }
    pass = 0;
  };
  std::int64_t commands = 0;
  std::size_t frames = 0;
  for (auto _ : state) {
    if (!hub || pass == 200) {  // twenty seconds of the thirty-second preparation
      state.PauseTiming();
      open();
      state.ResumeTiming();
      if (std::find(cards.begin(), cards.end(), 0) != cards.end()) {
        state.SkipWithError("a seat bought no card");
        return;
      }
    }
    const MoveTarget target = pass % 2 == 0 ? MoveTarget::Party : MoveTarget::Reserve;
    const FieldPos cell = pass % 2 == 0 ? FieldPos(2, 2) : FieldPos(1, 0);
    for (int r = 0; r < kRooms; ++r) {
      hub->Received(static_cast<ConnectionId>(r + 1),
                    EncodeFrame(ChessClientCommandType::MoveCard,
                                Pack(MoveCardDTO{cards[static_cast<std::size_t>(r)], target, cell})));
    }
    frames += hub->TakeOutgoing().size();
    commands += kRooms;
    ++pass;
    clock.Advance(TimeSpan::FromMilliseconds(100));
  }
  // The moves were taken, not refused: the next one is answered with the card moved.
  const bool back = pass % 2 == 0;
  hub->Received(1, EncodeFrame(ChessClientCommandType::MoveCard,
                               Pack(MoveCardDTO{cards[0], back ? MoveTarget::Party : MoveTarget::Reserve,
                                                back ? FieldPos(2, 2) : FieldPos(1, 0)})));
  bool moved = false;
  for (auto& [to, bytes] : hub->TakeOutgoing()) {
    auto frame = ParseFrame(bytes, SIZE_MAX);
    if (to != 1 || !frame) continue;
    ForEachResponse(
        static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
        [&](ChessResponseType type, ByteSpan) { moved = moved || type == ChessResponseType::CardMove; });
  }
  if (!moved) state.SkipWithError("a move was refused");
  state.counters["commands/s"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
  state.counters["replies/command"] = static_cast<double>(frames) / static_cast<double>(commands);
}
BENCHMARK(CommandsOfFiftyPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::local_server::match
