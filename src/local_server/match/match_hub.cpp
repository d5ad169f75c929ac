#include "local_server/match/match_hub.h"

#include <algorithm>

#include "generic/debug/errors.h"
#include "model/chess/record_codec.h"

namespace orvik::local_server::match {

using namespace model::chess;

namespace {
// Rooms stay this long after they end, so that their last frames reach the players.
const TimeSpan kEndedRoomKept = TimeSpan::FromSeconds(30);

Guid GuidFrom(battle::BattleRandom& random) {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 16; i += 8) {
    std::uint64_t word = random.Next();
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  return Guid(bytes);
}
}  // namespace

MatchHub::MatchHub(const generic::IClock& clock, MatchTimings timings) : _clock(clock), _timings(timings) {}

std::vector<MatchTicket> MatchHub::OpenRoom(const std::vector<Guid>& players, const std::vector<Guid>& bots,
                                            std::uint64_t seed, std::shared_ptr<const MatchContent> content) {
  if (players.empty() || players.size() > kRoomSize) throw generic::ArgumentError("players");
  battle::BattleRandom random(seed);
  std::vector<MatchSeat> seats;
  std::vector<MatchTicket> tickets;
  // The room's id comes from its seed, so that a session played again gives the same frames; the
  // seats' secrets never do.
  Guid roomId = GuidFrom(random);
  for (const Guid& player : players) {
    MatchSeat seat{player, Guid::Random(), false};
    tickets.push_back({roomId, player, seat.connectSecret});
    seats.push_back(seat);
  }
  for (const Guid& bot : bots) {
    if (seats.size() < kRoomSize) seats.push_back({bot, Guid(), true});
  }
  // Bots of the room's own take the seats left, their ids drawn from the room's seed.
  while (seats.size() < kRoomSize) seats.push_back({GuidFrom(random), Guid(), true});
  std::lock_guard lock(_lock);
  auto room = std::make_unique<MatchRoom>(roomId, std::move(seats), std::move(content), _timings,
                                          random.Next(), _clock.UtcNow());
  for (const MatchTicket& ticket : tickets) _secrets[ticket.connectSecret] = {roomId, ticket.clientId};
  _rooms[roomId] = {std::move(room), std::nullopt};
  return tickets;
}

void MatchHub::Opened(ConnectionId connection) {
  std::lock_guard lock(_lock);
  _connections[connection] = std::nullopt;
}

void MatchHub::Send(ConnectionId connection, ChessResponseType type, ByteBuffer payload) {
  _out.emplace_back(connection, EncodeFrame(type, payload));
}

void MatchHub::Received(ConnectionId connection, ByteSpan message) {
  std::lock_guard lock(_lock);
  auto known = _connections.find(connection);
  if (known == _connections.end()) return;
  // A frame whose length or type does not read is dropped; the connection stays.
  auto frame = ParseFrame(message, kMaxFrame);
  if (!frame) return;
  auto type = static_cast<ChessClientCommandType>(frame->type);
  if (type == ChessClientCommandType::Ping) {
    Send(connection, ChessResponseType::Pong, {});
    return;
  }
  if (type == ChessClientCommandType::Connect) {
    auto secret = ReadConnectPayload(frame->payload);
    auto seat = secret ? _secrets.find(*secret) : _secrets.end();
    auto room = seat != _secrets.end() ? _rooms.find(seat->second.roomId) : _rooms.end();
    if (room == _rooms.end() || room->second.room->Ended()) {
      Send(connection, ChessResponseType::Error, Pack(ChessErrorDTO{ChessErrorType::NoRoom, "No open room"}));
      _closing.push_back(connection);
      return;
    }
    const Binding binding = seat->second;
    // A reconnect takes the seat over from the connection before it.
    if (auto previous = _seatConnection.find(binding.clientId);
        previous != _seatConnection.end() && previous->second != connection) {
      _connections[previous->second] = std::nullopt;
      _closing.push_back(previous->second);
    }
    // A connection that held another seat lets it go.
    if (known->second && known->second->clientId != binding.clientId) {
      if (auto held = _seatConnection.find(known->second->clientId);
          held != _seatConnection.end() && held->second == connection) {
        _seatConnection.erase(held);
        if (auto left = _rooms.find(known->second->roomId); left != _rooms.end()) {
          left->second.room->Disconnected(known->second->clientId, _clock.UtcNow());
          Route(*left->second.room);
        }
      }
    }
    known->second = binding;
    _seatConnection[binding.clientId] = connection;
    room->second.room->Connected(binding.clientId, _clock.UtcNow());
    Route(*room->second.room);
    return;
  }
  if (!known->second) {
    // Only a connected seat may command, and spectating is not offered.
    if (type == ChessClientCommandType::SpectatorConnect) {
      Send(connection, ChessResponseType::Error,
           Pack(ChessErrorDTO{ChessErrorType::Forbidden, "No spectators"}));
    }
    return;
  }
  auto room = _rooms.find(known->second->roomId);
  if (room == _rooms.end()) return;
  if (static_cast<std::uint8_t>(type) > static_cast<std::uint8_t>(ChessClientCommandType::ChooseBonusItem2) ||
      type == ChessClientCommandType::None) {
    return;
  }
  room->second.room->Command(known->second->clientId, type, frame->payload, _clock.UtcNow());
  Route(*room->second.room);
}

void MatchHub::Closed(ConnectionId connection) {
  std::lock_guard lock(_lock);
  auto known = _connections.find(connection);
  if (known == _connections.end()) return;
  std::optional<Binding> binding = known->second;
  _connections.erase(known);
  if (!binding) return;
  auto seat = _seatConnection.find(binding->clientId);
  if (seat == _seatConnection.end() || seat->second != connection) return;
  _seatConnection.erase(seat);
  if (auto room = _rooms.find(binding->roomId); room != _rooms.end()) {
    room->second.room->Disconnected(binding->clientId, _clock.UtcNow());
    Route(*room->second.room);
  }
}

void MatchHub::Route(MatchRoom& room) {
  for (Outgoing& out : room.TakeOutgoing()) {
    auto seat = _seatConnection.find(out.clientId);
    if (seat != _seatConnection.end()) _out.emplace_back(seat->second, std::move(out.frame));
  }
}

void MatchHub::Advance() {
  std::lock_guard lock(_lock);
  DateTime now = _clock.UtcNow();
  for (auto it = _rooms.begin(); it != _rooms.end();) {
    RoomEntry& entry = it->second;
    entry.room->Advance(now);
    Route(*entry.room);
    if (entry.room->Ended() && !entry.endedAt) {
      entry.endedAt = now;
      if (_finished.size() >= kFinishedKept) _finished.erase(_finished.begin());
      _finished.push_back(entry.room->Snapshot(now));
    }
    if (entry.endedAt && now - *entry.endedAt >= kEndedRoomKept) {
      for (const MatchSeat& seat : entry.room->Seats()) {
        if (seat.bot) continue;
        _secrets.erase(seat.connectSecret);
        if (auto connection = _seatConnection.find(seat.clientId); connection != _seatConnection.end()) {
          _closing.push_back(connection->second);
          _connections[connection->second] = std::nullopt;
          _seatConnection.erase(connection);
        }
      }
      std::erase_if(_tokens, [&](const auto& token) { return token.second.ticket.roomId == it->first; });
      it = _rooms.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<RoomSnapshot> MatchHub::TakeFinished(const Guid& roomId) {
  std::lock_guard lock(_lock);
  auto found = std::find_if(_finished.begin(), _finished.end(),
                            [&](const RoomSnapshot& room) { return room.Id == roomId; });
  if (found == _finished.end()) return std::nullopt;
  RoomSnapshot room = std::move(*found);
  _finished.erase(found);
  return room;
}

std::vector<std::pair<ConnectionId, ByteBuffer>> MatchHub::TakeOutgoing() {
  std::lock_guard lock(_lock);
  return std::exchange(_out, {});
}

std::vector<ConnectionId> MatchHub::TakeClosing() {
  std::lock_guard lock(_lock);
  return std::exchange(_closing, {});
}

void MatchHub::KeepToken(QueueToken token) {
  std::lock_guard lock(_lock);
  _tokens[token.id] = std::move(token);
}

std::optional<MatchHub::QueueToken> MatchHub::Token(const std::string& id, const std::string& account) const {
  std::lock_guard lock(_lock);
  auto found = _tokens.find(id);
  if (found == _tokens.end() || found->second.account != account) return std::nullopt;
  if (_rooms.find(found->second.ticket.roomId) == _rooms.end()) return std::nullopt;
  return found->second;
}

bool MatchHub::DropToken(const std::string& id, const std::string& account) {
  std::lock_guard lock(_lock);
  auto found = _tokens.find(id);
  if (found == _tokens.end() || found->second.account != account) return false;
  _tokens.erase(found);
  return true;
}

std::size_t MatchHub::RoomCount() const {
  std::lock_guard lock(_lock);
  return _rooms.size();
}

std::optional<RoomSnapshot> MatchHub::Snapshot(const Guid& roomId) const {
  std::lock_guard lock(_lock);
  auto found = _rooms.find(roomId);
  if (found == _rooms.end()) return std::nullopt;
  return found->second.room->Snapshot(_clock.UtcNow());
}

}  // namespace orvik::local_server::match
