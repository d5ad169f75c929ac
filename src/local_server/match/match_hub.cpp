#include "local_server/match/match_hub.h"

#include <algorithm>
#include <limits>
#include <random>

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

ByteBuffer SeedBytes(std::uint64_t seed) {
  ByteBuffer bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(seed >> (8 * i)));
  return bytes;
}

// Plays the journal's entries into the room, as they came.
void PlayBack(MatchRoom& room, const std::vector<MatchJournal::Entry>& entries) {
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
      case Kind::Stop:
        room.Stop(entry.at);
        break;
      case Kind::Open:
        break;
    }
  }
}

std::optional<std::uint64_t> SeedOf(const ByteBuffer& bytes) {
  if (bytes.size() != 8) return std::nullopt;
  std::uint64_t seed = 0;
  for (int i = 0; i < 8; ++i) seed |= std::uint64_t{bytes[static_cast<std::size_t>(i)]} << (8 * i);
  return seed;
}
}  // namespace

bool MatchHub::CommandBudget::Open(DateTime now) {
  if (now < since || now - since >= TimeSpan::FromSeconds(1)) {
    since = now;
    taken = 0;
    refused = 0;
  }
  return taken < kCommandsPerSecond;
}

MatchHub::MatchHub(const generic::IClock& clock, MatchTimings timings,
                   std::optional<std::uint64_t> dealSecret)
    : _clock(clock), _timings(timings), _dealSecret(dealSecret), _lastAdvance(clock.UtcNow()) {}

std::uint64_t MatchHub::DealSeed(std::uint64_t seed) {
  if (_dealSecret) return battle::BattleRandom(*_dealSecret ^ seed).Next();
  std::random_device device;
  return (std::uint64_t{device()} << 32) ^ device();
}

std::vector<Guid> MatchHub::Commit(std::size_t outMark) {
  if (!_journal) return {};
  std::vector<Guid> refused = _journal->Write();
  for (const Guid& roomId : refused) {
    // Nothing leaves that the journal does not hold.
    for (std::size_t i = outMark; i < _out.size();) {
      if (_out[i].room == roomId) {
        _out.erase(_out.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    if (auto found = _rooms.find(roomId); found != _rooms.end()) Rebuild(roomId, found->second);
  }
  return refused;
}

bool MatchHub::Refused(const std::vector<Guid>& refused, const Guid& roomId) const {
  return std::find(refused.begin(), refused.end(), roomId) != refused.end();
}

bool MatchHub::Rebuild(const Guid& roomId, RoomEntry& entry) {
  using Kind = MatchJournal::Entry::Kind;
  entry.stalled = true;
  bool readable = false;
  std::size_t whole = 0;
  std::vector<MatchJournal::Entry> entries = _journal->Load(roomId, &readable, &whole);
  if (!readable || entries.empty() || entries.front().kind != Kind::Open) return false;
  _journal->GoOnFrom(roomId, whole);
  auto room =
      std::make_unique<MatchRoom>(roomId, entry.seats, entry.content, _timings, entry.seed, entry.start);
  PlayBack(*room, entries);
  room->TakeOutgoing();
  entry.room = std::move(room);
  entry.stalled = false;
  // A seat whose connect was refused loses its connection; one whose leaving was not kept leaves
  // again, to be written with the next write.
  const DateTime now = _clock.UtcNow();
  const std::vector<Guid> connected = entry.room->ConnectedPlayers();
  for (auto it = _seatConnection.begin(); it != _seatConnection.end();) {
    if (it->first.first == roomId &&
        std::find(connected.begin(), connected.end(), it->first.second) == connected.end()) {
      _connections[it->second].binding = std::nullopt;
      _closing.push_back({it->second, kCloseGoingAway, "The match could not keep the connect"});
      it = _seatConnection.erase(it);
    } else {
      ++it;
    }
  }
  for (const Guid& player : connected) {
    if (_seatConnection.contains({roomId, player})) continue;
    entry.room->Disconnected(player, now);
    Seen(entry, player, now);
    Journal(roomId, {.kind = Kind::Disconnected, .at = now, .client = player});
  }
  entry.room->TakeOutgoing();
  return true;
}

void MatchHub::KeepJournal(const std::filesystem::path& folder) {
  std::lock_guard lock(_lock);
  _journal = std::make_unique<MatchJournal>(folder);
  // Every room of the folder was the process's before; the store tells which are still to be read.
  for (const Guid& room : _journal->Rooms()) _unheld.emplace(room, false);
}

void MatchHub::FollowStoreSyncs(StoreSyncs syncs) {
  std::lock_guard lock(_lock);
  _syncs = std::move(syncs);
}

void MatchHub::LetGo(const Guid& roomId) {
  if (!_journal) return;
  if (!_syncs.begun) {
    _journal->Forget(roomId);
    return;
  }
  // A sync that begins after this has what the store was seen to hold: the first mark stays.
  _lettingGo.emplace(roomId, _syncs.begun());
}

void MatchHub::ForgetSynced() {
  if (_lettingGo.empty() || !_journal) return;
  const std::int64_t durable = _syncs.durable();
  for (auto it = _lettingGo.begin(); it != _lettingGo.end();) {
    if (it->second < durable) {
      _journal->Forget(it->first);
      it = _lettingGo.erase(it);
    } else {
      ++it;
    }
  }
  if (!_lettingGo.empty()) _syncs.ask();
}

bool MatchHub::LettingGo(const Guid& roomId) const {
  std::lock_guard lock(_lock);
  return _lettingGo.contains(roomId);
}

void MatchHub::NoteUnheld(const Guid& roomId, bool ended) {
  if (!_journal || _rooms.contains(roomId) || _lettingGo.contains(roomId)) return;
  if (std::ranges::any_of(_finished, [&](const RoomSnapshot& room) { return room.Id == roomId; })) return;
  // A room settled while the hub still held it has let its journal go already.
  if (_journal->Has(roomId)) _unheld[roomId] = ended;
}

bool MatchHub::Holds(const Guid& roomId) const {
  std::lock_guard lock(_lock);
  return _rooms.contains(roomId);
}

std::vector<MatchHub::UnheldJournal> MatchHub::UnheldJournals(std::size_t most) const {
  std::lock_guard lock(_lock);
  std::vector<UnheldJournal> rooms;
  for (auto it = _unheld.begin(); it != _unheld.end() && rooms.size() < most; ++it)
    rooms.push_back({it->first, it->second});
  return rooms;
}

void MatchHub::NobodyReads(const Guid& roomId) {
  std::lock_guard lock(_lock);
  if (!_unheld.erase(roomId) || _rooms.contains(roomId)) return;
  if (std::ranges::any_of(_finished, [&](const RoomSnapshot& room) { return room.Id == roomId; })) return;
  LetGo(roomId);
}

void MatchHub::WillBeRead(const Guid& roomId) {
  std::lock_guard lock(_lock);
  _unheld.erase(roomId);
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
  PlayBack(room, entries);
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
                                            bool resumeOnly, const std::string& opener,
                                            const std::vector<std::int64_t>& costs) {
  using Kind = MatchJournal::Entry::Kind;
  if (players.empty() || players.size() > kRoomSize) throw generic::ArgumentError("players");
  battle::BattleRandom random(seed);
  std::vector<MatchSeat> seats;
  std::vector<MatchTicket> tickets;
  // The room's id comes from its seed, so that the game server finds the room again after a restart;
  // the seats' secrets and the seed the room deals from never do.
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
  // What the journals of older builds dealt from.
  const std::uint64_t olderSeed = random.Next();
  auto giveSeats = [&] {
    for (const MatchTicket& ticket : tickets) _secrets[ticket.connectSecret] = {roomId, ticket.clientId};
  };
  // Under the lock: whether the opener may have one room more.
  auto refuseTheOpenersNext = [&] {
    if (opener.empty()) return;
    auto held = [&] {
      return static_cast<std::size_t>(
          std::ranges::count_if(_rooms, [&](const auto& room) { return room.second.opener == opener; }));
    };
    // A room whose match has ended holds no place: it makes way before any that is played.
    if (held() >= kMaxRoomsPerAddress && !DropEndedRoom(opener, _clock.UtcNow()))
      CloseIdleRoom(opener, _clock.UtcNow(), players, costs);
    if (held() >= kMaxRoomsPerAddress) throw AddressRoomsFull();
  };
  // Under the lock: whether the hub may hold one room more.
  auto refuseWhenFull = [&] {
    if (_rooms.size() >= kMaxRooms && !DropEndedRoom("", _clock.UtcNow()))
      CloseIdleRoom("", _clock.UtcNow(), players, costs);
    if (_rooms.size() >= kMaxRooms) throw RoomsFull();
  };
  {
    std::lock_guard lock(_lock);
    if (_rooms.contains(roomId)) {
      // The room runs already: its seats are given again, each under a new secret.
      giveSeats();
      return tickets;
    }
    if (!resumeOnly) refuseWhenFull();
    if (!resumeOnly) refuseTheOpenersNext();
    // A settled room's journal waiting for the store's sync is not played again: a room of the same
    // seed opened now is a new one.
    if (_lettingGo.erase(roomId) != 0 && _journal) _journal->Forget(roomId);
  }
  // The journal is read outside the lock: the other rooms go on meanwhile.
  std::vector<MatchJournal::Entry> entries;
  bool readable = true;
  std::size_t whole = 0;
  if (_journal) entries = _journal->Load(roomId, &readable, &whole);
  if (!entries.empty() && entries.front().kind != Kind::Open) entries.clear();
  std::lock_guard lock(_lock);
  if (_rooms.contains(roomId)) {
    giveSeats();
    return tickets;
  }
  // A journal that cannot be read now (the process out of file descriptors) is not taken for none: the
  // match its players were told of is neither ended nor dealt anew.
  if (!readable && entries.empty() && resumeOnly) throw JournalRefused();
  if (_journal && !entries.empty()) _journal->GoOnFrom(roomId, whole);
  if (entries.empty() && resumeOnly) return {};
  if (entries.empty()) refuseWhenFull();
  if (entries.empty()) refuseTheOpenersNext();
  const DateTime start = entries.empty() ? _clock.UtcNow() : entries.front().at;
  std::uint64_t roomSeed = 0;
  if (entries.empty()) {
    roomSeed = DealSeed(olderSeed);
  } else {
    roomSeed = SeedOf(entries.front().payload).value_or(olderSeed);
  }
  RoomEntry entry;
  if (entries.empty()) entry.opener = opener;
  entry.openedAt = _clock.UtcNow();
  for (std::size_t i = 0; i < players.size() && i < costs.size(); ++i) entry.costs[players[i]] = costs[i];
  entry.seats = seats;
  entry.content = content;
  entry.seed = roomSeed;
  entry.start = start;
  entry.room =
      std::make_unique<MatchRoom>(roomId, std::move(seats), std::move(content), _timings, roomSeed, start);
  if (entries.empty()) {
    Journal(roomId, {.kind = Kind::Open, .at = start, .payload = SeedBytes(roomSeed)});
  } else {
    for (const MatchJournal::Entry& kept : entries) {
      if (kept.kind == Kind::Connected)
        entry.budgets[kept.client].journaled += 2 * MatchJournal::SizeOf(kept);
      if (kept.kind == Kind::Command) entry.budgets[kept.client].journaled += MatchJournal::SizeOf(kept);
    }
    Replay(*entry.room, entries);
  }
  // A room its journal could not take is not opened: nobody is told of it.
  if (Refused(Commit(_out.size()), roomId)) throw JournalRefused();
  // A room that ended before the restart and was not recorded then ends again as its journal is
  // played: the request that opened it records it at once.
  if (entry.room->Ended()) NoteEnded(entry, _clock.UtcNow());
  giveSeats();
  _unheld.erase(roomId);
  _rooms[roomId] = std::move(entry);
  if (entries.empty()) NoteTaken(players, _clock.UtcNow());
  return tickets;
}

std::map<Guid, MatchHub::RoomEntry>::iterator MatchHub::DropRoom(std::map<Guid, RoomEntry>::iterator it) {
  const RoomEntry& entry = it->second;
  for (const MatchSeat& seat : entry.room->Seats()) {
    if (seat.bot) continue;
    _secrets.erase(seat.connectSecret);
    if (auto connection = _seatConnection.find({it->first, seat.clientId});
        connection != _seatConnection.end()) {
      _closing.push_back({connection->second});
      _connections[connection->second].binding = std::nullopt;
      _seatConnection.erase(connection);
    }
  }
  std::erase_if(_tokens, [&](const auto& token) { return token.second.ticket.roomId == it->first; });
  return _rooms.erase(it);
}

DateTime MatchHub::PlayedAt(const RoomEntry& entry, const Guid& player) {
  auto budget = entry.budgets.find(player);
  if (budget == entry.budgets.end() || !budget->second.playedAt) return entry.openedAt;
  return std::max(entry.openedAt, *budget->second.playedAt);
}

void MatchHub::Seen(RoomEntry& entry, const Guid& player, DateTime now) {
  entry.budgets[player].liveAt = now;
}

std::size_t MatchHub::TakenRecently(const Guid& player, DateTime now) const {
  const auto found = _taken.find(player);
  if (found == _taken.end()) return 0;
  return static_cast<std::size_t>(std::ranges::count_if(
      found->second, [&](DateTime at) { return at <= now && now - at < kRoomsTakenWindow; }));
}

void MatchHub::NoteTaken(const std::vector<Guid>& players, DateTime now) {
  auto past = [&](DateTime at) { return at > now || now - at >= kRoomsTakenWindow; };
  for (const Guid& player : players) {
    std::deque<DateTime>& taken = _taken[player];
    std::erase_if(taken, past);
    taken.push_back(now);
    while (taken.size() > kRoomsTakenCounted) taken.pop_front();
  }
  // What is past the window goes once the players counted have doubled since it last went.
  if (_taken.size() <= 2 * _takenSwept + 1024) return;
  for (auto it = _taken.begin(); it != _taken.end();) {
    std::erase_if(it->second, past);
    it = it->second.empty() ? _taken.erase(it) : std::next(it);
  }
  _takenSwept = _taken.size();
}

bool MatchHub::DropEndedRoom(const std::string& opener, DateTime now) {
  auto first = _rooms.end();
  for (auto it = _rooms.begin(); it != _rooms.end(); ++it) {
    const RoomEntry& entry = it->second;
    if (entry.stalled || !entry.room->Ended()) continue;
    if (!opener.empty() && entry.opener != opener) continue;
    if (first == _rooms.end() || (entry.endedAt.value_or(now) < first->second.endedAt.value_or(now)))
      first = it;
  }
  if (first == _rooms.end()) return false;
  // Its end is kept for the game server first, as the pass keeps it.
  if (!first->second.endedAt) NoteEnded(first->second, now);
  const Guid id = first->first;
  DropRoom(first);
  NoteUnheld(id, true);
  return true;
}

bool MatchHub::CloseIdleRoom(const std::string& opener, DateTime now, const std::vector<Guid>& askers,
                             const std::vector<std::int64_t>& costs) {
  // Each player's own room: the one he last played in, or was last given, of those that run.
  std::map<Guid, std::pair<DateTime, Guid>> own;
  for (const auto& [id, entry] : _rooms) {
    if (entry.stalled || entry.room->Ended()) continue;
    for (const MatchSeat& seat : entry.room->Seats()) {
      if (seat.bot) continue;
      const DateTime played = PlayedAt(entry, seat.clientId);
      auto [held, fresh] = own.try_emplace(seat.clientId, played, id);
      if (!fresh &&
          (played > held->second.first ||
           (played == held->second.first && entry.openedAt > _rooms.at(held->second.second).openedAt)))
        held->second = {played, id};
    }
  }
  auto since = [&](DateTime at) { return now < at ? TimeSpan::Zero() : now - at; };
  auto holds = [&](const Guid& id, const RoomEntry& entry, const MatchSeat& seat) {
    if (seat.bot || own.at(seat.clientId).second != id) return false;
    auto budget = entry.budgets.find(seat.clientId);
    const DateTime liveAt =
        budget != entry.budgets.end() && budget->second.liveAt ? *budget->second.liveAt : entry.openedAt;
    const bool live = _seatConnection.contains({id, seat.clientId}) || since(liveAt) < kSeatGrace;
    return live && since(PlayedAt(entry, seat.clientId)) < kUnplayedRoomKept;
  };
  auto held = [&](const Guid& id, const RoomEntry& entry) {
    return std::ranges::any_of(entry.room->Seats(),
                               [&](const MatchSeat& seat) { return holds(id, entry, seat); });
  };
  // When a room was last played in by any of its players.
  auto lastPlayed = [&](const RoomEntry& entry) {
    DateTime last = entry.openedAt;
    for (const MatchSeat& seat : entry.room->Seats())
      if (!seat.bot) last = std::max(last, PlayedAt(entry, seat.clientId));
    return last;
  };
  auto idlest = _rooms.end();
  DateTime idlestPlayed;
  for (auto it = _rooms.begin(); it != _rooms.end(); ++it) {
    const RoomEntry& entry = it->second;
    // A room resumed from its journal counts for no address and is always kept.
    if (entry.opener.empty() || (!opener.empty() && entry.opener != opener)) continue;
    if (entry.stalled || entry.room->Ended() || held(it->first, entry)) continue;
    const DateTime played = lastPlayed(entry);
    if (idlest == _rooms.end() || played < idlestPlayed) {
      idlest = it;
      idlestPlayed = played;
    }
  }
  if (idlest == _rooms.end()) {
    // Every room is held: the rooms go by the accounts that hold them, not by the address. A player
    // weighs what his account cost, and of equal cost the fewer rooms he took of late the more; a room
    // weighs what its heaviest holder does, and the lightest makes way if it weighs less than the
    // lightest asker, of equal weight the one played least recently.
    using Weight = std::pair<std::int64_t, std::int64_t>;
    Weight asking{std::numeric_limits<std::int64_t>::max(), 0};
    for (std::size_t i = 0; i < askers.size(); ++i) {
      const std::int64_t cost = i < costs.size() ? std::max<std::int64_t>(0, costs[i]) : 0;
      asking = std::min(asking, Weight{cost, -static_cast<std::int64_t>(TakenRecently(askers[i], now))});
    }
    std::optional<Weight> lightest;
    for (auto it = _rooms.begin(); it != _rooms.end(); ++it) {
      const RoomEntry& entry = it->second;
      if (entry.opener.empty() || (!opener.empty() && entry.opener != opener)) continue;
      if (entry.stalled || entry.room->Ended()) continue;
      std::optional<Weight> weight;
      for (const MatchSeat& seat : entry.room->Seats()) {
        if (!holds(it->first, entry, seat)) continue;
        const auto cost = entry.costs.find(seat.clientId);
        // The room he holds counts among what he took, however long ago it opened.
        const Weight his{
            cost == entry.costs.end() ? 0 : std::max<std::int64_t>(0, cost->second),
            -static_cast<std::int64_t>(std::max<std::size_t>(1, TakenRecently(seat.clientId, now)))};
        weight = weight ? std::max(*weight, his) : his;
      }
      if (!weight || *weight >= asking) continue;
      const DateTime played = lastPlayed(entry);
      if (!lightest || *weight < *lightest || (*weight == *lightest && played < idlestPlayed)) {
        idlest = it;
        lightest = weight;
        idlestPlayed = played;
      }
    }
  }
  if (idlest == _rooms.end()) return false;
  // The room is cut short, not thrown away: the places it gave, and those its players still in take
  // now, are recorded as an ended room's are, and its journal stays until they are.
  RoomEntry& closing = idlest->second;
  const bool played =
      std::ranges::any_of(closing.budgets, [](const auto& seat) { return seat.second.playedAt.has_value(); });
  AdvanceRoom(*closing.room, now);
  closing.room->Stop(now);
  Journal(idlest->first, {.kind = MatchJournal::Entry::Kind::Stop, .at = now});
  // A stop the journal did not take is not made: the room stands as its journal holds it.
  if (Refused(Commit(_out.size()), idlest->first)) return false;
  Route(*closing.room);
  NoteEnded(closing, now);
  if (!played && closing.room->Step().Round <= 1) _cutUnplayed.insert(idlest->first);
  DropRoom(idlest);
  return true;
}

void MatchHub::Settled(const Guid& roomId) {
  std::lock_guard lock(_lock);
  std::erase_if(_finished, [&](const RoomSnapshot& room) { return room.Id == roomId; });
  _cutUnplayed.erase(roomId);
  _unheld.erase(roomId);
  LetGo(roomId);
}

bool MatchHub::CutUnplayed(const Guid& roomId) const {
  std::lock_guard lock(_lock);
  return _cutUnplayed.contains(roomId);
}

void MatchHub::Opened(ConnectionId connection) {
  std::lock_guard lock(_lock);
  _connections[connection] = {std::nullopt, _loopTime, _loopTime, false, false};
}

void MatchHub::Send(ConnectionId connection, ChessResponseType type, ByteBuffer payload) {
  _out.push_back({connection, EncodeFrame(type, payload)});
}

MatchHub::Heard MatchHub::Received(ConnectionId connection, ByteSpan message) {
  using Kind = MatchJournal::Entry::Kind;
  std::lock_guard lock(_lock);
  auto known = _connections.find(connection);
  if (known == _connections.end()) return Heard::Nothing;
  known->second.heardAt = _loopTime;
  // A frame whose length or type does not read is dropped; the connection stays.
  auto frame = ParseFrame(message, kMaxFrame);
  if (!frame) return Heard::Nothing;
  auto type = static_cast<ChessClientCommandType>(frame->type);
  if (type == ChessClientCommandType::Ping) {
    Send(connection, ChessResponseType::Pong, {});
    return Heard::Answered;
  }
  const std::size_t outMark = _out.size();
  if (type == ChessClientCommandType::Connect) {
    auto secret = ReadConnectPayload(frame->payload);
    auto seat = secret ? _secrets.find(*secret) : _secrets.end();
    auto room = seat != _secrets.end() ? _rooms.find(seat->second.roomId) : _rooms.end();
    if (room == _rooms.end() || room->second.room->Ended()) {
      Send(connection, ChessResponseType::Error, Pack(ChessErrorDTO{ChessErrorType::NoRoom, "No open room"}));
      _closing.push_back({connection});
      return Heard::Answered;
    }
    const Binding binding = seat->second;
    const SeatKey key{binding.roomId, binding.clientId};
    const DateTime now = _clock.UtcNow();
    // Every connect is kept in the room's journal, and the leaving that follows it: a seat takes no
    // more of them than of commands, and no more than its share of the journal.
    CommandBudget& budget = room->second.budgets[binding.clientId];
    const MatchJournal::Entry connected{.kind = Kind::Connected, .at = now, .client = binding.clientId};
    const std::size_t cost = 2 * MatchJournal::SizeOf(connected);
    if (room->second.stalled) {
      known->second.closing = true;
      _closing.push_back({connection, kCloseGoingAway, "The match cannot take connects now"});
      return Heard::Nothing;
    }
    if (!budget.Open(now) || budget.journaled + cost > kJournalBytesPerSeat) {
      known->second.closing = true;
      _closing.push_back({connection, kClosePolicy, "Too many connects"});
      return Heard::Nothing;
    }
    ++budget.taken;
    budget.journaled += cost;
    // A reconnect takes the seat over from the connection before it.
    if (auto previous = _seatConnection.find(key);
        previous != _seatConnection.end() && previous->second != connection) {
      _connections[previous->second].binding = std::nullopt;
      _closing.push_back({previous->second});
    }
    // A connection that held another seat, of this room or another, lets it go.
    if (known->second.binding && (known->second.binding->clientId != binding.clientId ||
                                  known->second.binding->roomId != binding.roomId)) {
      const Binding held = *known->second.binding;
      if (auto holding = _seatConnection.find({held.roomId, held.clientId});
          holding != _seatConnection.end() && holding->second == connection) {
        _seatConnection.erase(holding);
        if (auto left = _rooms.find(held.roomId); left != _rooms.end()) {
          left->second.room->Disconnected(held.clientId, now);
          Seen(left->second, held.clientId, now);
          Journal(left->first, {.kind = Kind::Disconnected, .at = now, .client = held.clientId});
          Route(*left->second.room);
        }
      }
    }
    known->second.binding = binding;
    _seatConnection[key] = connection;
    Seen(room->second, binding.clientId, now);
    room->second.room->Connected(binding.clientId, now);
    Journal(room->first, connected);
    Route(*room->second.room);
    if (Refused(Commit(outMark), binding.roomId)) {
      // The connect is not kept: the client is closed, and comes back as after any close.
      budget.journaled -= cost;
      if (auto still = _seatConnection.find(key);
          still != _seatConnection.end() && still->second == connection)
        _seatConnection.erase(still);
      known->second.binding = std::nullopt;
      known->second.closing = true;
      _closing.push_back({connection, kCloseGoingAway, "The match could not keep the connect"});
      return Heard::Nothing;
    }
    return Heard::Connected;
  }
  if (!known->second.binding) {
    // Only a connected seat may command, and spectating is not offered: a socket is told so once, and
    // what it asks again is dropped unanswered, so that one with no seat costs nothing more to answer
    // until its seat deadline closes it.
    if (type == ChessClientCommandType::SpectatorConnect && !known->second.toldNoSpectators) {
      known->second.toldNoSpectators = true;
      Send(connection, ChessResponseType::Error,
           Pack(ChessErrorDTO{ChessErrorType::Forbidden, "No spectators"}));
      return Heard::Answered;
    }
    return Heard::Nothing;
  }
  const Binding binding = *known->second.binding;
  auto room = _rooms.find(binding.roomId);
  if (room == _rooms.end()) return Heard::Nothing;
  if (static_cast<std::uint8_t>(type) > static_cast<std::uint8_t>(ChessClientCommandType::ChooseBonusItem2) ||
      type == ChessClientCommandType::None) {
    return Heard::Nothing;
  }
  const DateTime now = _clock.UtcNow();
  CommandBudget& budget = room->second.budgets[binding.clientId];
  // Past the second's commands taken, or its refusals answered, the seat's commands are dropped unread:
  // a client sending nothing but what is refused costs the loop no more than one that plays.
  if (!budget.Open(now) || budget.refused >= kRefusalsPerSecond) return Heard::Nothing;
  if (room->second.stalled) {
    ++budget.refused;
    Send(connection, ChessResponseType::Error,
         Pack(ChessErrorDTO{ChessErrorType::InternalError, "The match cannot take commands now"}));
    return Heard::Answered;
  }
  MatchJournal::Entry command{.kind = Kind::Command,
                              .at = now,
                              .client = binding.clientId,
                              .command = static_cast<std::uint8_t>(type),
                              .payload = ByteBuffer(frame->payload.begin(), frame->payload.end())};
  if (budget.journaled + MatchJournal::SizeOf(command) > kJournalBytesPerSeat) {
    ++budget.refused;
    Send(connection, ChessResponseType::Error,
         Pack(ChessErrorDTO{ChessErrorType::Forbidden, "The seat has sent all the commands a match takes"}));
    return Heard::Answered;
  }
  MatchRoom& playing = *room->second.room;
  AdvanceRoom(playing, now);
  const bool taken = playing.Command(binding.clientId, type, frame->payload, now);
  if (!taken) ++budget.refused;
  if (taken) {
    ++budget.taken;
    budget.playedAt = now;
    budget.journaled += MatchJournal::SizeOf(command);
    Journal(room->first, std::move(command));
  }
  Route(playing);
  // What the room was asked is on disk before its answer leaves; what the disk refused is refused.
  if (Refused(Commit(outMark), binding.roomId)) {
    if (taken) budget.journaled -= MatchJournal::SizeOf(MatchJournal::Entry{.payload = frame->payload});
    Send(connection, ChessResponseType::Error,
         Pack(ChessErrorDTO{ChessErrorType::InternalError, "The match could not keep the command"}));
    if (auto again = _rooms.find(binding.roomId); again != _rooms.end() && !again->second.stalled) {
      // The state as the journal holds it undoes what the client predicted.
      if (_seatConnection.contains({binding.roomId, binding.clientId}))
        Send(connection, ChessResponseType::Snapshot,
             Pack(again->second.room->SnapshotFor(binding.clientId, now)));
    }
    return Heard::Answered;
  }
  return taken ? Heard::Taken : Heard::Answered;
}

void MatchHub::Closed(ConnectionId connection) {
  std::lock_guard lock(_lock);
  auto known = _connections.find(connection);
  if (known == _connections.end()) return;
  std::optional<Binding> binding = known->second.binding;
  _connections.erase(known);
  if (!binding) return;
  auto seat = _seatConnection.find({binding->roomId, binding->clientId});
  if (seat == _seatConnection.end() || seat->second != connection) return;
  _seatConnection.erase(seat);
  if (auto room = _rooms.find(binding->roomId); room != _rooms.end() && !room->second.stalled) {
    const std::size_t outMark = _out.size();
    const DateTime now = _clock.UtcNow();
    room->second.room->Disconnected(binding->clientId, now);
    Seen(room->second, binding->clientId, now);
    Journal(room->first,
            {.kind = MatchJournal::Entry::Kind::Disconnected, .at = now, .client = binding->clientId});
    Route(*room->second.room);
    // A leaving the disk refused is taken again by the room made again from its journal.
    Commit(outMark);
  }
}

void MatchHub::Route(MatchRoom& room) {
  for (Outgoing& out : room.TakeOutgoing()) {
    auto seat = _seatConnection.find({room.Id(), out.clientId});
    if (seat != _seatConnection.end())
      _out.push_back({seat->second, std::move(out.frame), room.Id(), out.correction});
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
  const std::size_t outMark = _out.size();
  for (auto& [id, entry] : _rooms) {
    // A room whose journal could not be read back tries again each pass, and meanwhile stands still.
    if (entry.stalled && !Rebuild(id, entry)) continue;
    AdvanceRoom(*entry.room, now);
    Route(*entry.room);
  }
  // A step the journal did not take is taken again at a later pass.
  Commit(outMark);
  for (auto it = _rooms.begin(); it != _rooms.end();) {
    RoomEntry& entry = it->second;
    if (entry.stalled) {
      ++it;
      continue;
    }
    if (entry.room->Ended() && !entry.endedAt) NoteEnded(entry, now);
    if (entry.endedAt && now - *entry.endedAt >= kEndedRoomKept) {
      const Guid id = it->first;
      it = DropRoom(it);
      NoteUnheld(id, true);
    } else {
      ++it;
    }
  }
  ForgetSynced();
  if (_journal) _journal->SyncIfDue(now);
}

void MatchHub::NoteEnded(RoomEntry& entry, DateTime now) {
  entry.endedAt = now;
  const Guid id = entry.room->Id();
  std::erase_if(_finished, [&](const RoomSnapshot& room) { return room.Id == id; });
  if (_finished.size() >= kFinishedKept) {
    const Guid oldest = _finished.front().Id;
    _finished.erase(_finished.begin());
    _cutUnplayed.erase(oldest);
    NoteUnheld(oldest, true);
  }
  // The room ended at the end of its last battle, which a clock moved on in one jump, or a restart
  // that played the room again from its journal, leaves behind now: the match counts in the season
  // of its end.
  _finished.push_back(entry.room->Snapshot(std::min(now, entry.room->Step().NextStepTime)));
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

bool MatchHub::Seated(ConnectionId connection) const {
  std::lock_guard lock(_lock);
  const auto found = _connections.find(connection);
  return found != _connections.end() && found->second.binding.has_value();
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
