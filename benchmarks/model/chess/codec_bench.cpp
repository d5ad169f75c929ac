// The cost of the match protocol's largest record: a whole room of eight players, written and read.
#include <benchmark/benchmark.h>

#include "model/chess/record_codec.h"

namespace orvik::model::chess {
namespace {

// Values follow from the player and card indexes, so apart from the random ids the same room comes
// out in each run. The caller builds it once, before the timed loop.
RoomSnapshot EightPlayerRoom() {
  RoomSnapshot room;
  room.Id = Guid::Random();
  room.ServerTime = DateTime(2026, 12, 30, 8, 0);
  room.State = {RoomState::Preparing, RoomRoundType::RandomPlayer, DateTime(2026, 12, 30, 8, 1),
                room.ServerTime, 9};
  for (int p = 0; p < 8; ++p) {
    ClientSnapshot client;
    client.Id = Guid::Random();
    // Falls by 7 a player: 100 for the first, 51 for the eighth.
    client.Health = static_cast<std::int16_t>(100 - p * 7);
    client.Money = static_cast<std::int16_t>(10 + p);
    client.State = ClientState::Connected;
    client.BonusItems = {1, 4, 9};
    client.ExpInfo = {20, 6, 6, 36, 20};
    for (int s = 0; s < 5; ++s) client.Shop.push_back({1000 + s, 3, Tier::Two, 3});
    ClientCardsSnapshot cards;
    for (std::int16_t c = 0; c < 9; ++c) {
      ChessCard card;
      // The cast assigns the base part alone and leaves the derived members as they were, so those
      // are set one by one below.
      static_cast<ChessCardBase&>(card) = {1000 + c, 6, Tier::Three, 6};
      // Unique across the room while a player holds fewer than 100 cards: player 7's card 8 gets
      // 708.
      card.Id = static_cast<std::int16_t>(p * 100 + c);
      card.Stars = 2;
      card.Rarity = 3;
      // Six cards to a row: card 5 gets (5, 0) and goes to the field, while cards 6 to 8 get (0,
      // 1) to (2, 1) and go to the reserve.
      card.Position = FieldPos(static_cast<std::uint8_t>(c % 6), static_cast<std::uint8_t>(c / 6));
      (c < 6 ? cards.Field : cards.Reserve).push_back(card);
    }
    client.Cards = cards;
    room.Clients.push_back(client);
  }
  // The last battle's decks: two sides of six card dictionaries.
  generic::Json decks = generic::Json::MakeObject();
  for (const char* side : {"first_deck", "second_deck"}) {
    generic::Json deck = generic::Json::MakeArray();
    for (int c = 0; c < 6; ++c) {
      generic::Json card = generic::Json::MakeObject();
      card.Set("config_id", 1000 + c);
      card.Set("stars", 2);
      card.Set("hp", 15000);
      card.Set("atk", 300.5);
      deck.Push(std::move(card));
    }
    decks.Set(side, std::move(deck));
  }
  room.BattleData.FinalDecks = decks;
  return room;
}

void EightPlayerSnapshotEncodeAndDecode(benchmark::State& state) {
  const RoomSnapshot room = EightPlayerRoom();
  std::size_t bytes = 0;
  for (auto _ : state) {
    ByteBuffer packed = Pack(room);
    // Kept outside the loop so that the counter can report the size from the last pass.
    bytes = packed.size();
    RoomSnapshot back = Unpack<RoomSnapshot>(packed, {.maxString = 64 * 1024, .maxElements = 65536});
    // Using the decoded room keeps the compiler from dropping the unpacking as dead work.
    benchmark::DoNotOptimize(back.Clients.size());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EightPlayerSnapshotEncodeAndDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::model::chess
