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

bool MatchHub::CommandBudget::Open(DateTime now) {
  if (now < since || now - since >= TimeSpan::FromSeconds(1)) {
    since = now;
    taken = 0;
  }
  return taken < kCommandsPerSecond;
}

MatchHub::MatchHub(const generic::IClock& clock, MatchTimings timings)
    : _clock(clock), _timings(timings), _lastAdvance(clock.UtcNow()) {}

void MatchHub::KeepJournal(const std::filesystem::path& folder) {
  std::lock_guard lock(_lock);
  _journal = std::make_unique<MatchJournal>(folder);
}

void MatchHub::Journal(const Guid& roomId, MatchJournal::Entry entry) {
  if (_journal) _journal->Append(roomId, std::move(entry));
}

void MatchHub::AdvanceRoom(MatchRoom& room, DateTime now) {
  const RoomStateDTO before = room.Step();
  room.Advance(now);
  const RoomStateDTO& after = room.Step();
  if (before.State != after.State || before.Round != after.Round || before.NextStepTime != after.NextStepTime)
    Journal(room.Id(), {.kind = MatchJournal::Entry::Kind::Advance, .at = now});
}

void MatchHub::Replay(MatchRoom& room, const std::vector<MatchJournal::Entry>& entries) {
  using Kind = MatchJournal::Entry::Kind;
  for (const MatchJournal::Entry& entry : entries) {
    switch (entry.kind) {
      case Kind::Connected:
        room.Connected(entry.client, entry.at);
        break;
      case Kind::Disconnected:
        room.Disconnected(entry.client, entry.at);
        break;
      case Kind::Command:
        room.Command(entry.client, static_cast<ChessClientCommandType>(entry.command), entry.payload,
                     entry.at);
        break;
      case Kind::Advance:
        room.Advance(entry.at);
        break;
      case Kind::Resume:
        room.Resume(entry.shift);
        break;
      case Kind::Open:
        break;
    }
  }
  // What the room said while it was played again was heard before the restart.
  room.TakeOutgoing();
  const DateTime last = entries.back().at;
  // The players' connections ended with the server that held them.
  for (const Guid& player : room.ConnectedPlayers()) {
    room.Disconnected(player, last);
    Journal(room.Id(), {.kind = Kind::Disconnected, .at = last, .client = player});
  }
  room.TakeOutgoing();
  const DateTime now = _clock.UtcNow();
  if (now > last && !room.Ended()) {
    room.Resume(now - last);
    Journal(room.Id(), {.kind = Kind::Resume, .at = now, .shift = now - last});
  }
}

std::vector<MatchTicket> MatchHub::OpenRoom(const std::vector<Guid>& players, const std::vector<Guid>& bots,
                                            std::uint64_t seed, std::shared_ptr<const MatchContent> content,
                                            bool resumeOnly) {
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
  if (auto open = _rooms.find(roomId); open != _rooms.end()) {
    // The room runs already: its seats are given again, each under a new secret.
    for (const MatchTicket& ticket : tickets) _secrets[ticket.connectSecret] = {roomId, ticket.clientId};
    return tickets;
  }
  std::vector<MatchJournal::Entry> entries;
  if (_journal) entries = _journal->Load(roomId);
  if (!entries.empty() && entries.front().kind != MatchJournal::Entry::Kind::Open) entries.clear();
  if (entries.empty() && resumeOnly) return {};
  const DateTime start = entries.empty() ? _clock.UtcNow() : entries.front().at;
  auto room = std::make_unique<MatchRoom>(roomId, std::move(seats), std::move(content), _timings,
                                          random.Next(), start);
  if (entries.empty()) {
    Journal(roomId, {.kind = MatchJournal::Entry::Kind::Open, .at = start});
  } else {
    Replay(*room, entries);
  }
  if (_journal) _journal->Write();
  for (const MatchTicket& ticket : tickets) _secrets[ticket.connectSecret] = {roomId, ticket.clientId};
  _rooms[roomId] = {std::move(room), std::nullopt};
  return tickets;
}

void MatchHub::Settled(const Guid& roomId) {
  std::lock_guard lock(_lock);
  std::erase_if(_finished, [&](const RoomSnapshot& room) { return room.Id == roomId; });
  if (_journal) _journal->Forget(roomId);
}

void MatchHub::Opened(ConnectionId connection) {
  std::lock_guard lock(_lock);
  _connections[connection] = {std::nullopt, _loopTime, _loopTime, false};
}

void MatchHub::Send(ConnectionId connection, ChessResponseType type, ByteBuffer payload) {
  _out.push_back({connection, EncodeFrame(type, payload)});
}

void MatchHub::Received(ConnectionId connection, ByteSpan message) {
  std::lock_guard lock(_lock);
  auto known = _connections.find(connection);
  if (known == _connections.end()) return;
  known->second.heardAt = _loopTime;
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
      _closing.push_back({connection});
      return;
    }
    const Binding binding = seat->second;
    const DateTime now = _clock.UtcNow();
    // Every connect is kept in the room's journal: a seat takes no more of them than of commands.
    CommandBudget& budget = room->second.budgets[binding.clientId];
    if (!budget.Open(now)) {
      known->second.closing = true;
      _closing.push_back({connection, kClosePolicy, "Too many connects"});
      return;
    }
    ++budget.taken;
    // A reconnect takes the seat over from the connection before it.
    if (auto previous = _seatConnection.find(binding.clientId);
        previous != _seatConnection.end() && previous->second != connection) {
      _connections[previous->second].binding = std::nullopt;
      _closing.push_back({previous->second});
    }
    // A connection that held another seat lets it go.
    if (known->second.binding && known->second.binding->clientId != binding.clientId) {
      if (auto held = _seatConnection.find(known->second.binding->clientId);
          held != _seatConnection.end() && held->second == connection) {
        _seatConnection.erase(held);
        if (auto left = _rooms.find(known->second.binding->roomId); left != _rooms.end()) {
          left->second.room->Disconnected(known->second.binding->clientId, now);
          Journal(left->first, {.kind = MatchJournal::Entry::Kind::Disconnected,
                                .at = now,
                                .client = known->second.binding->clientId});
          Route(*left->second.room);
        }
      }
    }
    known->second.binding = binding;
    _seatConnection[binding.clientId] = connection;
    room->second.room->Connected(binding.clientId, now);
    Journal(room->first,
            {.kind = MatchJournal::Entry::Kind::Connected, .at = now, .client = binding.clientId});
    if (_journal) _journal->Write();
    Route(*room->second.room);
    return;
  }
  if (!known->second.binding) {
    // Only a connected seat may command, and spectating is not offered.
    if (type == ChessClientCommandType::SpectatorConnect) {
      Send(connection, ChessResponseType::Error,
           Pack(ChessErrorDTO{ChessErrorType::Forbidden, "No spectators"}));
    }
    return;
  }
  auto room = _rooms.find(known->second.binding->roomId);
  if (room == _rooms.end()) return;
  if (static_cast<std::uint8_t>(type) > static_cast<std::uint8_t>(ChessClientCommandType::ChooseBonusItem2) ||
      type == ChessClientCommandType::None) {
    return;
  }
  const DateTime now = _clock.UtcNow();
  CommandBudget& budget = room->second.budgets[known->second.binding->clientId];
  if (!budget.Open(now)) return;
  MatchRoom& playing = *room->second.room;
  AdvanceRoom(playing, now);
  if (playing.Command(known->second.binding->clientId, type, frame->payload, now)) {
    ++budget.taken;
    Journal(room->first, {.kind = MatchJournal::Entry::Kind::Command,
                          .at = now,
                          .client = known->second.binding->clientId,
                          .command = static_cast<std::uint8_t>(type),
                          .payload = ByteBuffer(frame->payload.begin(), frame->payload.end())});
  }
  // What the room was asked is on disk before its answer leaves.
  if (_journal) _journal->Write();
  Route(playing);
}

void MatchHub::Closed(ConnectionId connection) {
  std::lock_guard lock(_lock);
  auto known = _connections.find(connection);
  if (known == _connections.end()) return;
  std::optional<Binding> binding = known->second.binding;
  _connections.erase(known);
  if (!binding) return;
  auto seat = _seatConnection.find(binding->clientId);
  if (seat == _seatConnection.end() || seat->second != connection) return;
  _seatConnection.erase(seat);
  if (auto room = _rooms.find(binding->roomId); room != _rooms.end()) {
    const DateTime now = _clock.UtcNow();
    room->second.room->Disconnected(binding->clientId, now);
    Journal(room->first,
            {.kind = MatchJournal::Entry::Kind::Disconnected, .at = now, .client = binding->clientId});
    if (_journal) _journal->Write();
    Route(*room->second.room);
  }
}

void MatchHub::Route(MatchRoom& room) {
  for (Outgoing& out : room.TakeOutgoing()) {
    auto seat = _seatConnection.find(out.clientId);
    if (seat != _seatConnection.end()) _out.push_back({seat->second, std::move(out.frame), out.correction});
  }
}

void MatchHub::Advance() {
  std::lock_guard lock(_lock);
  DateTime now = _clock.UtcNow();
  // The loop's own time: the clock's progress since the last pass when it is a pass's worth; a clock
  // that jumped further (a process woken from a pause, a test that ends a step at once) counts nothing,
  // so that no client is cut for time it never had to answer in.
  if (now > _lastAdvance && now - _lastAdvance <= kLoopStepCounted) _loopTime += now - _lastAdvance;
  _lastAdvance = now;
  for (auto& [id, connection] : _connections) {
    if (connection.closing) continue;
    if (!connection.binding && _loopTime - connection.openedAt >= kSeatDeadline) {
      connection.closing = true;
      _closing.push_back({id, kClosePolicy, "No seat was taken in time"});
    } else if (_loopTime - connection.heardAt >= kIdleTimeout) {
      connection.closing = true;
      _closing.push_back({id, kCloseGoingAway, "Nothing was heard from the client"});
    }
  }
  for (auto it = _rooms.begin(); it != _rooms.end();) {
    RoomEntry& entry = it->second;
    AdvanceRoom(*entry.room, now);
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
          _closing.push_back({connection->second});
          _connections[connection->second].binding = std::nullopt;
          _seatConnection.erase(connection);
        }
      }
      std::erase_if(_tokens, [&](const auto& token) { return token.second.ticket.roomId == it->first; });
      it = _rooms.erase(it);
    } else {
      ++it;
    }
  }
  if (_journal) {
    _journal->Write();
    _journal->SyncIfDue(now);
  }
}

std::optional<RoomSnapshot> MatchHub::Finished(const Guid& roomId) const {
  std::lock_guard lock(_lock);
  auto found = std::find_if(_finished.begin(), _finished.end(),
                            [&](const RoomSnapshot& room) { return room.Id == roomId; });
  if (found == _finished.end()) return std::nullopt;
  return *found;
}

std::vector<Guid> MatchHub::FinishedRooms() const {
  std::lock_guard lock(_lock);
  std::vector<Guid> rooms;
  for (const RoomSnapshot& room : _finished) rooms.push_back(room.Id);
  return rooms;
}

std::vector<MatchHub::Frame> MatchHub::TakeFrames() {
  std::lock_guard lock(_lock);
  return std::exchange(_out, {});
}

std::vector<std::pair<ConnectionId, ByteBuffer>> MatchHub::TakeOutgoing() {
  std::vector<std::pair<ConnectionId, ByteBuffer>> frames;
  for (Frame& frame : TakeFrames()) frames.emplace_back(frame.connection, std::move(frame.bytes));
  return frames;
}

bool MatchHub::CaughtUp() const {
  std::lock_guard lock(_lock);
  return _lastAdvance >= _clock.UtcNow() && _out.empty() && _closing.empty();
}

std::vector<MatchHub::Close> MatchHub::TakeCloses() {
  std::lock_guard lock(_lock);
  return std::exchange(_closing, {});
}

std::vector<ConnectionId> MatchHub::TakeClosing() {
  std::vector<ConnectionId> closing;
  for (const Close& close : TakeCloses()) closing.push_back(close.connection);
  return closing;
}

std::size_t MatchHub::ConnectionCount() const {
  std::lock_guard lock(_lock);
  return _connections.size();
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
