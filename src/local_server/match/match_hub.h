// The match server's rooms and connections: binds each web-socket connection to a seat by the
// seat's connect secret, answers pings at once, and hands every other frame to the seat's room.
// Thread-safe: the socket thread and the game server's routes share it.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "generic/time/clock.h"
#include "local_server/match/match_journal.h"
#include "local_server/match/match_room.h"

namespace orvik::local_server::match {

using ConnectionId = std::uint64_t;

// One player's ticket to a room. The connect secret is a bearer secret for this room alone: it is
// never the player's id, and never logged.
struct MatchTicket {
  Guid roomId;
  Guid clientId;
  Guid connectSecret;
};

// A new room asked for while the hub holds `MatchHub::kMaxRooms`.
class RoomsFull : public std::runtime_error {
 public:
  RoomsFull() : std::runtime_error("The match server holds all the rooms it may") {}
};

// A new room asked for by a client address that holds `MatchHub::kMaxRoomsPerAddress` already.
class AddressRoomsFull : public std::runtime_error {
 public:
  AddressRoomsFull() : std::runtime_error("The match server holds all the rooms one address may open") {}
};

// A room that its journal could not keep: nothing of what was asked is taken.
class JournalRefused : public std::runtime_error {
 public:
  JournalRefused() : std::runtime_error("The match journal cannot be written") {}
};

class MatchHub {
 public:
  // Each room deals from a seed of its own drawn from the system's random source, which no player
  // sees and which its journal keeps for a restart. With `dealSecret` the seeds come from it and the
  // seed a room is opened with instead, so that the same seed deals the same match: for tests and
  // tools, never for a server players reach.
  explicit MatchHub(const generic::IClock& clock, MatchTimings timings = {},
                    std::optional<std::uint64_t> dealSecret = std::nullopt);

  static constexpr std::size_t kRoomSize = 8;
  // The rooms held at once, running or ended and not yet dropped; a new one past them is refused with
  // `RoomsFull`. A room holds some 80 KB. A room resumed from the journal is always taken: its match
  // was given to its players before the restart.
  static constexpr std::size_t kMaxRooms = 1024;
  // The rooms opened for one client address that the hub holds at once, running or ended and not yet
  // dropped: a player holds at most three, so this is some forty players behind one address, while one
  // client with many free accounts takes at most an eighth of the rooms and leaves the rest to others.
  static constexpr std::size_t kMaxRoomsPerAddress = kMaxRooms / 8;
  // What one seat's connects and commands may add to its room's journal over the match: a player at
  // the command rate's bound for a whole match of forty rounds writes some 1.7 MB, one who plays as a
  // person does a tenth of that. Past it the seat's commands and connects are refused.
  static constexpr std::size_t kJournalBytesPerSeat = 1024 * 1024;
  // The largest frame a client may send.
  static constexpr std::size_t kMaxFrame = 64 * 1024;
  // The commands a seat may have taken in a second of the clock, over whichever connections its player
  // speaks through; past them the rest are dropped unread, so that what a room keeps of its commands
  // (its journal) grows no faster than a player can play. Refused commands are not kept, and not
  // counted. A connect to the seat counts as one, since the room keeps each: past them a connect is
  // closed with a policy close, and the seat stays with the connection that held it (the game
  // reconnects at most every three seconds).
  static constexpr int kCommandsPerSecond = 20;
  // The refusals a seat is answered in a second of the clock, beside the commands it had taken; past
  // them its commands are dropped unread until the next second, as past the commands taken, so that a
  // client sending nothing but what is refused costs the loop, and every other room, no more than one
  // that plays. A game is all but never refused, and a refusal's correction carries the seat's whole
  // state, so the next one answered corrects all it predicted.
  static constexpr int kRefusalsPerSecond = 20;
  // A connection that has not taken a seat this long after it opened is closed: the game sends its
  // Connect as soon as the socket opens, and gives up on its own after twelve seconds.
  static constexpr TimeSpan kSeatDeadline{10 * TimeSpan::TicksPerSecond};
  // A connection from which nothing came for this long is closed: the game pings every three seconds.
  static constexpr TimeSpan kIdleTimeout{20 * TimeSpan::TicksPerSecond};
  // When a new room is asked for and its address's share or the hub is full, a room that nobody
  // plays in makes way for it: the one played least long ago is closed with its journal, and its
  // accounts' match ends with no place at their next request. A room is held only by a player for
  // whom it is his room (the one he last had a command taken in, or was last seated in: an account
  // plays one match at a time, so the others it holds make way first), who is connected to it or was
  // within `kSeatGrace` (since it opened, or since he left: the game connects within seconds of its
  // queue answer and reconnects every three seconds), and who had a command taken in it within
  // `kUnplayedRoomKept` (or it opened that recently). A room resumed from its journal is always kept.
  static constexpr TimeSpan kSeatGrace{10 * TimeSpan::TicksPerSecond};
  // The game sends the watching flag every 5.5 s of each battle and once at its end, so at least once
  // in each round of 55 s, the first some 45 s after its room opens, beside the player's own taps.
  static constexpr TimeSpan kUnplayedRoomKept{90 * TimeSpan::TicksPerSecond};
  // When every room of the full share or hub is held, the rooms are shared by accounts, not by the
  // address that every player of this machine sends from: a room whose every holder was given more new
  // rooms within `kRoomsTakenWindow` than any player of the room asked for makes way, the holders who
  // took the most first and of those the room played least recently, so that however many accounts one
  // client makes, a player who has taken no room in that time is seated, and none who took one is put
  // out by accounts that took as many. What a player took is counted up to `kRoomsTakenCounted`, the
  // room he holds always among them.
  // Before that count, a room is weighed by what its holders' accounts cost: the minutes of play the
  // game server credited each (`OpenRoom`'s `costs`), the heaviest holder's. A player whose account
  // cost more than the room's heaviest holder's puts it out, the lightest room first; one whose
  // account cost no more is refused, so that accounts made a minute ago never put out a player who
  // played, and among accounts that cost as much the rooms taken decide as above.
  static constexpr TimeSpan kRoomsTakenWindow{10 * 60 * TimeSpan::TicksPerSecond};
  static constexpr std::size_t kRoomsTakenCounted = 64;
  // The most of the clock's progress between two passes of the loop that counts toward those deadlines;
  // a jump beyond it counts nothing.
  static constexpr TimeSpan kLoopStepCounted{TimeSpan::TicksPerSecond};
  // The close statuses the hub closes with, beside a normal close; the game reconnects after any.
  static constexpr std::uint16_t kCloseNormal = 1000;
  static constexpr std::uint16_t kCloseGoingAway = 1001;
  static constexpr std::uint16_t kClosePolicy = 1008;

  // Keeps what every room is asked to do in the folder, so that a room opened again after a restart
  // resumes where it stood; without it a restart loses the rooms. Called before any room opens.
  void KeepJournal(const std::filesystem::path& folder);
  // What the hub learns of the store's syncs to the disk. The store commits without waiting for the
  // disk, so a result it shows may still be lost with the machine's power: a journal the store's
  // results take the place of goes only once they are on the disk, or the match would be gone with
  // nothing to play it again from.
  struct StoreSyncs {
    // The store's syncs begun so far.
    std::function<std::int64_t()> begun;
    // The latest sync (counted as `begun` counts) after which everything committed before it began
    // is on the disk.
    std::function<std::int64_t()> durable;
    // Asks for a sync soon, though nothing new was committed; it never waits.
    std::function<void()> ask;
  };
  // Without them a journal goes as soon as the store is seen to hold what it was kept for.
  void FollowStoreSyncs(StoreSyncs syncs);

  // Opens a room for the players, filled with the given bots and then with bots of its own to eight;
  // the same seed deals the same match. A room of that seed in the journal resumes from it, played
  // again to where it stood, its players' connections counted as lost and the step under way given
  // back the time it had left; with `resumeOnly` a room the journal lacks is not opened at all and no
  // ticket comes back. `opener` is the client address that asked for a new room, whose rooms are
  // bounded (`AddressRoomsFull`); a room resumed, or asked for by no known address, counts for none.
  // `costs` are what each player's account cost, in the order of `players` (none counts as nothing),
  // in minutes of play the game server credited it: what the room is weighed by when a full share
  // must make way.
  std::vector<MatchTicket> OpenRoom(const std::vector<Guid>& players, const std::vector<Guid>& bots,
                                    std::uint64_t seed, std::shared_ptr<const MatchContent> content,
                                    bool resumeOnly = false, const std::string& opener = "",
                                    const std::vector<std::int64_t>& costs = {});
  // The room's results are kept in the store: its last snapshot goes, and its journal once the
  // store's commits seen so far are on the disk (`FollowStoreSyncs`).
  void Settled(const Guid& roomId);
  // Whether the room's journal waits for the store's sync before it goes.
  bool LettingGo(const Guid& roomId) const;
  // Whether the hub runs the room, or holds it for a while after its end.
  bool Holds(const Guid& roomId) const;
  // Journals on disk of rooms the hub holds no more, running or ended, nor keeps the last snapshot
  // of (those of the folder as a restart found it, and those let go since): at most `most` of them,
  // for the game server to say of each whether anyone will read it. Only the store knows: a room it
  // recorded as running is played again from its journal by its player's next session, or at once
  // when the hub let it go after its end, so that it is recorded; one it never recorded (its opening
  // request rolled back) or recorded the end of is read by nobody.
  struct UnheldJournal {
    Guid room;
    // The hub let the room go after its end; false for one a restart found, which may still run.
    bool ended = false;
  };
  std::vector<UnheldJournal> UnheldJournals(std::size_t most) const;
  // Nobody will read the room's journal: it goes, unless the hub holds the room again, once what the
  // store was seen to hold is on the disk.
  void NobodyReads(const Guid& roomId);
  // The room's journal will be read: it stays, and is not given by `UnheldJournals` again.
  void WillBeRead(const Guid& roomId);

  // A player's place in the queue, kept while its room runs.
  struct QueueToken {
    std::string id;
    std::string account;
    MatchTicket ticket;
  };
  void KeepToken(QueueToken token);
  // The account's own token while its room is open; none for another account's.
  std::optional<QueueToken> Token(const std::string& id, const std::string& account) const;
  bool DropToken(const std::string& id, const std::string& account);

  void Opened(ConnectionId connection);
  // What became of a frame received, for the socket that reads it: dropped unanswered, answered
  // without being played (a pong, a refusal), taken, or a connect taken, which is answered with the
  // room's whole snapshot.
  enum class Heard : std::uint8_t { Nothing, Answered, Taken, Connected };
  Heard Received(ConnectionId connection, ByteSpan message);
  void Closed(ConnectionId connection);
  // Brings every room up to the clock and drops rooms that ended a while ago.
  void Advance();

  // Frames to send, in order, and the connections to close once their frames are out.
  struct Frame {
    ConnectionId connection = 0;
    ByteBuffer bytes;
    // The room it tells of; empty for the hub's own answers.
    Guid room;
    // The seat's whole state after a refusal: it makes an earlier correction still unsent needless.
    bool correction = false;
  };
  std::vector<Frame> TakeFrames();
  std::vector<std::pair<ConnectionId, ByteBuffer>> TakeOutgoing();
  struct Close {
    ConnectionId connection = 0;
    std::uint16_t code = kCloseNormal;
    std::string reason;
  };
  std::vector<Close> TakeCloses();
  // Whether the last pass of the loop saw the clock as it stands now and left nothing to send or
  // close: with the clock held, nothing more comes from the rooms until a client speaks.
  bool CaughtUp() const;
  std::vector<ConnectionId> TakeClosing();
  // The connections the hub knows, seated or not.
  std::size_t ConnectionCount() const;
  // Whether the connection has taken its seat or a spectator's place: one that has not yet is closed at
  // `kSeatDeadline`, and sooner when a newcomer needs its place.
  bool Seated(ConnectionId connection) const;

  // The last snapshot of a room that has ended, which the game server records the match from. It is
  // kept until `Settled`: a request that recorded it may yet be rolled back, by a refusal after it or
  // a kill before its commit, and the next must find it again. Rooms nobody settles are forgotten
  // oldest first past `kFinishedKept`.
  std::optional<model::chess::RoomSnapshot> Finished(const Guid& roomId) const;
  // The rooms whose last snapshot is kept, in the order they ended.
  std::vector<Guid> FinishedRooms() const;
  static constexpr std::size_t kFinishedKept = 256;
  // Whether the room was cut short to make way before its first round was over and before any of its
  // players had a command taken: a match nobody played, which leaves nothing to record. Known until
  // `Settled`.
  bool CutUnplayed(const Guid& roomId) const;

  std::size_t RoomCount() const;
  // A copy of a room's snapshot, for tests and tools.
  std::optional<model::chess::RoomSnapshot> Snapshot(const Guid& roomId) const;
  // Runs `action` on the room under the hub's lock.
  template <class F>
  void WithRoom(const Guid& roomId, F&& action) {
    std::lock_guard lock(_lock);
    if (auto found = _rooms.find(roomId); found != _rooms.end()) action(*found->second.room);
  }

 private:
  struct Binding {
    Guid roomId;
    Guid clientId;
  };
  // What a seat has had taken, and been refused, in its current second of the clock.
  struct CommandBudget {
    DateTime since;
    int taken = 0;
    int refused = 0;
    // What the seat's connects and commands have added to the room's journal.
    std::size_t journaled = 0;
    // When it last had a command taken, and when it last connected or left; none yet when empty.
    std::optional<DateTime> playedAt;
    std::optional<DateTime> liveAt;
    // Whether one more may be taken now; a new second starts afresh.
    bool Open(DateTime now);
  };
  struct RoomEntry {
    std::unique_ptr<MatchRoom> room;
    std::optional<DateTime> endedAt;
    // By seat, so that a player who reconnects finds his second's commands already counted.
    std::map<Guid, CommandBudget> budgets;
    // What the room was made of, to make it again from its journal when a write of it fails.
    std::vector<MatchSeat> seats;
    std::shared_ptr<const MatchContent> content;
    std::uint64_t seed = 0;
    DateTime start;
    // Its journal could not be read back after a failed write: it takes and says nothing until it is.
    bool stalled = false;
    // The client address it was opened for; empty for a room resumed from its journal.
    std::string opener;
    DateTime openedAt;
    // What each player's account cost when the room was given to him (`OpenRoom`'s `costs`).
    std::map<Guid, std::int64_t> costs;
  };
  // A room and the player in it; a player may sit in more than one room.
  using SeatKey = std::pair<Guid, Guid>;

  void Route(MatchRoom& room);
  // Keeps the last snapshot of a room that has ended, once, for the game server to record it from.
  void NoteEnded(RoomEntry& entry, DateTime now);
  // Forgets the room, its seats' secrets, connections and tokens; the next entry comes back.
  std::map<Guid, RoomEntry>::iterator DropRoom(std::map<Guid, RoomEntry>::iterator it);
  // Drops the room opened for `opener` (for any address when empty) whose match ended first, as the
  // pass drops an ended room once `kEndedRoomKept` has gone by: its last snapshot stays among the
  // finished rooms for the game server to record and answer from. Whether there was one.
  bool DropEndedRoom(const std::string& opener, DateTime now);
  // Closes, with its journal, the room opened for `opener` (for any address when empty) that nobody
  // holds and that was played least long ago (`kUnplayedRoomKept`), or else the held one that weighs
  // least, if it weighs less than the `askers` (whose accounts cost `costs`): by the cost of its
  // heaviest holder's account, and of equal cost by the rooms taken (`kRoomsTakenWindow`); whether
  // there was one.
  bool CloseIdleRoom(const std::string& opener, DateTime now, const std::vector<Guid>& askers,
                     const std::vector<std::int64_t>& costs);
  // The new rooms the player was given within `kRoomsTakenWindow` before `now`.
  std::size_t TakenRecently(const Guid& player, DateTime now) const;
  // Counts a new room given to each of the players, and forgets what is past the window.
  void NoteTaken(const std::vector<Guid>& players, DateTime now);
  // When the player last played in the room, or when it opened.
  static DateTime PlayedAt(const RoomEntry& entry, const Guid& player);
  // Marks the player connected to, or gone from, the room at `now`.
  static void Seen(RoomEntry& entry, const Guid& player, DateTime now);
  void Journal(const Guid& roomId, MatchJournal::Entry entry);
  // The room's journal goes once the store's commits seen so far are on the disk.
  void LetGo(const Guid& roomId);
  // The journals whose store's sync has come go; a sync is asked for those still waiting.
  void ForgetSynced();
  // Brings the room up to now, and journals it when a step was taken.
  void AdvanceRoom(MatchRoom& room, DateTime now);
  void Replay(MatchRoom& room, const std::vector<MatchJournal::Entry>& entries);
  // Writes what was journaled. The rooms whose write failed say nothing of what they were asked since
  // `outMark` (their frames from there go) and are made again from their journals as they stand.
  std::vector<Guid> Commit(std::size_t outMark);
  // Makes the room again from its journal: true once it stands as its journal does.
  bool Rebuild(const Guid& roomId, RoomEntry& entry);
  bool Refused(const std::vector<Guid>& refused, const Guid& roomId) const;
  std::uint64_t DealSeed(std::uint64_t seed);
  void Send(ConnectionId connection, model::chess::ChessResponseType type, ByteBuffer payload);

  const generic::IClock& _clock;
  MatchTimings _timings;
  std::optional<std::uint64_t> _dealSecret;
  mutable std::mutex _lock;
  std::map<Guid, RoomEntry> _rooms;
  std::map<Guid, Binding> _secrets;
  struct ConnectionEntry {
    std::optional<Binding> binding;
    // On the loop's own time.
    TimeSpan openedAt;
    TimeSpan heardAt;
    bool closing = false;
    // Whether it was told that spectating is not offered, which it is once.
    bool toldNoSpectators = false;
  };
  std::map<ConnectionId, ConnectionEntry> _connections;
  DateTime _lastAdvance;
  TimeSpan _loopTime;
  // The connection each seat speaks through now, by room and player.
  std::map<SeatKey, ConnectionId> _seatConnection;
  std::vector<Frame> _out;
  std::unique_ptr<MatchJournal> _journal;
  StoreSyncs _syncs;
  // Journals that go once the store's sync passes the mark: the syncs begun when the store was seen
  // to need them no more.
  std::map<Guid, std::int64_t> _lettingGo;
  std::vector<Close> _closing;
  std::map<std::string, QueueToken> _tokens;
  // When each player was given a new room, within `kRoomsTakenWindow`, oldest first.
  std::map<Guid, std::deque<DateTime>> _taken;
  // The players counted in `_taken` when it was last cleared of what is past the window.
  std::size_t _takenSwept = 0;
  // Ended rooms' last snapshots, in the order they ended.
  std::vector<model::chess::RoomSnapshot> _finished;
  // The ended rooms among them that were cut short unplayed (`CutUnplayed`).
  std::set<Guid> _cutUnplayed;
  // The rooms whose journals are on disk that the hub neither holds nor keeps the last snapshot of,
  // and that the game server has not said will be read.
  // Whether each ended when the hub let it go.
  std::map<Guid, bool> _unheld;
  // Counts the room among `_unheld` when the hub neither holds it nor keeps its last snapshot.
  void NoteUnheld(const Guid& roomId, bool ended);
};

}  // namespace orvik::local_server::match
