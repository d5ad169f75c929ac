// Feeds arbitrary bytes to a connected seat as web-socket messages: the hub may refuse or ignore a
// frame, but never fails, and the player keeps his seat with money that never goes below zero.
#include <cstdint>

#include "generic/csv/csv.h"
#include "generic/time/clock.h"
#include "local_server/match/match_hub.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvik;
  using namespace orvik::local_server::match;
  using namespace orvik::model::chess;
  static RoundMoneyAndDmgConfigTbl table;
  static SimpleMoneyGiver giver(table);
  static auto content = [] {
    table.LoadData(generic::CsvUtils::LoadTable(
        std::string("round;gold;win;add_damage;draw_damage\n1;1;1;1;1\n"), false));
    table.Process();
    auto made = std::make_shared<MatchContent>();
    made->heroes = {{1001, Tier::One}, {1003, Tier::Two}};
    made->money = &giver;
    made->damage = &table;
    return made;
  }();
  generic::VirtualClock clock(DateTime(2026, 12, 30, 8, 0));
  MatchHub hub(clock);
  MatchTicket ticket =
      hub.OpenRoom({Guid::Parse("01234567-89ab-cdef-0123-456789abcdef")}, {}, 1, content).at(0);
  hub.Opened(1);
  hub.Received(1, EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
  // The input is cut into messages at each 0xff byte, so one input sends several frames.
  const uint8_t* start = data;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0xff) {
      hub.Received(1, ByteSpan(start, static_cast<size_t>(data + i - start)));
      start = data + i + 1;
    }
  }
  hub.Advance();
  auto room = hub.Snapshot(ticket.roomId);
  if (!room || room->Clients[0].Money < 0 || room->Clients[0].State != ClientState::Connected)
    __builtin_trap();
  if (!hub.TakeClosing().empty()) __builtin_trap();
  for (auto& [connection, frame] : hub.TakeOutgoing()) {
    if (connection != 1 || !ParseFrame(frame, SIZE_MAX)) __builtin_trap();
  }
  return 0;
}
