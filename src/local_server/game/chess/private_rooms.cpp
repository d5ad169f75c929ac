/*
 * Keeps private rooms as rows of the store, one for the room and one for each member, and answers
 * each member's token by the state of its room. An empty match_room marks a waiting room; the
 * start writes the match's id there, and from then on the same tokens lead to the match. Creating
 * and joining both go through AddMember, which first takes the account out of the rooms it still
 * waits in. Every reply is built from the rows, so a change must be written before
 * PrivateTokenReply is asked. Only the count of wrong keys lives in memory.
 */
#include "local_server/game/chess/private_rooms.h"

#include <map>
#include <mutex>
#include <random>

#include "local_server/game/chess/chess_queue.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/match/match_hub.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/calendar.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;
using model::chess::Guid;

struct Room {
  std::string id;
  std::string key;
  std::string owner;
  // The owner only watches: his member row is a spectator's, and he takes no seat in the match.
  bool commentator = false;
  std::string matchRoom;  // empty until the owner starts it
};

// One account's place in a room. The token is what the client holds, and for a player it becomes
// the token of the match at the start.
struct Member {
  std::string token;
  std::string account;
  bool spectator = false;
};

// The column name is pasted into the statement, so `where` must be a literal of this code, while
// the value is bound. Both columns in use, id and room_key, are unique, so the first row is the
// only one.
std::optional<Room> ReadRoom(RouteContext& context, const char* where, const std::string& value) {
  auto read = context.db.Prepare(std::string("SELECT id, room_key, owner, commentator, match_room"
                                             " FROM chess_private_rooms WHERE ") +
                                 where + " = ?");
  read.Bind(1, value);
  if (!read.Step()) return std::nullopt;
  return Room{read.Text(0), read.Text(1), read.Text(2), read.Int(3) != 0, read.Text(4)};
}

// Seat order is the order of joining, and the start hands the players to the match in this order.
std::vector<Member> MembersOf(RouteContext& context, const std::string& room) {
  auto read = context.db.Prepare(
      "SELECT token, account, spectator FROM chess_private_members WHERE room = ? ORDER BY seat");
  read.Bind(1, room);
  std::vector<Member> members;
  while (read.Step()) members.push_back({read.Text(0), read.Text(1), read.Int(2) != 0});
  return members;
}

struct Membership {
  Room room;
  Member member;
};

// Token and account must belong together: another account's token gives none, just as an unknown
// one does.
std::optional<Membership> MembershipOf(RouteContext& context, const std::string& account,
                                       const std::string& token) {
  auto read =
      context.db.Prepare("SELECT room, spectator FROM chess_private_members WHERE token = ? AND account = ?");
  read.Bind(1, token).Bind(2, account);
  if (!read.Step()) return std::nullopt;
  auto room = ReadRoom(context, "id", read.Text(0));
  if (!room) return std::nullopt;
  return Membership{*room, Member{token, account, read.Int(1) != 0}};
}

void AddMember(RouteContext& context, const Room& room, const Member& member) {
  // A player waits in one room at a time: joining another leaves the one that has not started.
  auto old = context.db.Prepare(
      "SELECT token FROM chess_private_members JOIN chess_private_rooms ON chess_private_rooms.id = room"
      " WHERE account = ? AND match_room = ''");
  old.Bind(1, member.account);
  // The tokens are collected before any leaving, because LeavePrivateRoom deletes from the table
  // this statement reads.
  std::vector<std::string> tokens;
  while (old.Step()) tokens.push_back(old.Text(0));
  // Leaving a room the account owns closes it for everyone in it. A room just created is not among
  // these, since its owner has no member row yet.
  for (const std::string& token : tokens) LeavePrivateRoom(context, member.account, token);
  // The seat is one above the highest taken: the first member gets 1, and after members 1 and 3
  // the next gets 4.
  context.db
      .Prepare(
          "INSERT INTO chess_private_members (token, room, account, seat, spectator)"
          " VALUES (?, ?, ?, (SELECT COALESCE(MAX(seat), 0) + 1 FROM chess_private_members WHERE room = ?), "
          "?)")
      .Bind(1, member.token)
      .Bind(2, room.id)
      .Bind(3, member.account)
      .Bind(4, room.id)
      .Bind(5, std::int64_t{member.spectator ? 1 : 0})
      .Run();
  // An account has one remembered token, so the new one is stored after the old ones were
  // forgotten.
  RememberToken(context, member.account, member.token);
}

// Spectators are left out, so a commentator neither fills the room nor counts towards the two
// players a start needs.
std::size_t PlayersOf(const std::vector<Member>& members) {
  std::size_t players = 0;
  for (const Member& member : members) players += member.spectator ? 0 : 1;
  return players;
}

// A waiting room's token: its members in the order they came, the key, and no room or seat yet, so
// the lobby keeps waiting.
Json WaitingReply(RouteContext& context, const Room& room, const Member& member) {
  Json queue = Json::MakeArray();
  // Spectators are listed too, each marked as one.
  for (const Member& other : MembersOf(context, room.id))
    queue.Push(AccountPlayerJson(context, other.account, other.spectator));
  Json body = Json::MakeObject();
  body.Set("id", member.token);
  body.Set("queue", std::move(queue));
  body.Set("room_key", room.key);
  body.Set("spectator", member.spectator);
  Json reply = Json::MakeObject();
  reply.Set("queue_token", std::move(body));
  return reply;
}

// The commentator's token once the match runs: the room to watch and its players, no seat.
Json WatchingReply(RouteContext& context, const Room& room, const Member& member) {
  std::vector<std::string> accounts;
  for (const Member& other : MembersOf(context, room.id)) accounts.push_back(other.account);
  Json body = Json::MakeObject();
  body.Set("id", member.token);
  // Only for a started room: match_room then holds an id written by StartPrivateRoom, so it
  // parses. An empty one would leave nothing to dereference.
  body.Set("queue", RoomPlayers(context, *Guid::TryParse(room.matchRoom), accounts));
  body.Set("room_id", room.matchRoom);
  body.Set("room_key", room.key);
  body.Set("spectator", true);
  Json reply = Json::MakeObject();
  reply.Set("queue_token", std::move(body));
  return reply;
}

// Wrong keys by account and day. A refused join rolls its request back, so the count is kept
// beside the store rather than in it.
class WrongKeys {
 public:
  std::int64_t Count(const std::string& account, std::int64_t day) {
    std::lock_guard guard(_lock);
    auto found = _tries.find(account);
    // A count from another day reads as 0, so nothing has to clear the map at a change of day.
    return found == _tries.end() || found->second.first != day ? 0 : found->second.second;
  }
  void Add(const std::string& account, std::int64_t day) {
    std::lock_guard guard(_lock);
    auto& entry = _tries[account];
    // The first wrong key of a new day starts afresh: ten tries on day 5 become one on day 6.
    if (entry.first != day) entry = {day, 0};
    ++entry.second;
  }

 private:
  std::mutex _lock;
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> _tries;
};

WrongKeys& TheWrongKeys() {
  // One instance serves the whole process, which is why the class locks. A restart empties it.
  static WrongKeys keys;
  return keys;
}

}  // namespace

// The empty default of match_room is what makes a new room a waiting one. Keys are unique among
// started rooms as well, since a start keeps the row.
void AddPrivateRoomSchemas(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_private_rooms (id TEXT PRIMARY KEY, room_key TEXT NOT NULL "
          "UNIQUE,"
          " owner TEXT NOT NULL, commentator INTEGER NOT NULL, match_room TEXT NOT NULL DEFAULT '')")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_private_members (token TEXT PRIMARY KEY, room TEXT NOT NULL,"
          " account TEXT NOT NULL, seat INTEGER NOT NULL, spectator INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_account_tokens (account TEXT PRIMARY KEY, token TEXT NOT NULL)");
}

std::string NewRoomKey() {
  // A room's key admits whoever holds it, so it comes from the system's random source, never from the
  // server's seeded draws, whose streams a seed (or the draws seen) would foretell.
  std::random_device device;
  std::string key;
  while (key.size() < kRoomKeyLength) {
    // One byte gives 0 to 255, and 234 is 9 times 26: 233 becomes 'z', while 240 is drawn again.
    // Without the limit 'a' to 'v' would each have ten values and the last four letters nine.
    unsigned value = device() & 0xff;
    // Values past the last whole run of 26 would favour the first letters.
    if (value < 234) key.push_back(static_cast<char>('a' + value % 26));
  }
  return key;
}

// "AbCdEfGh" becomes "abcdefgh"; a key with a digit, a space or another length gives none. Stored
// keys are lower case, so a typed key must pass through here before it is looked up.
std::optional<std::string> NormalizeRoomKey(const std::string& key) {
  if (key.size() != kRoomKeyLength) return std::nullopt;
  std::string normal;
  for (char c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return std::nullopt;
    normal.push_back(c);
  }
  return normal;
}

Json CreatePrivateRoom(RouteContext& context, const std::string& account, bool commentator) {
  Room room{Guid::Random().ToString(), "", account, commentator, ""};
  // A key already held by any room, waiting or started, is drawn again, as the column is unique.
  do {
    room.key = NewRoomKey();
  } while (ReadRoom(context, "room_key", room.key));
  context.db.Prepare("INSERT INTO chess_private_rooms (id, room_key, owner, commentator) VALUES (?, ?, ?, ?)")
      .Bind(1, room.id)
      .Bind(2, room.key)
      .Bind(3, account)
      .Bind(4, std::int64_t{commentator ? 1 : 0})
      .Run();
  // The owner is a member like the others, with a token of his own and the first seat.
  Member owner{Guid::Random().ToString(), account, commentator};
  AddMember(context, room, owner);
  return WaitingReply(context, room, owner);
}

Json JoinPrivateRoom(RouteContext& context, const std::string& account, const std::string& typed,
                     const std::function<void()>& admit) {
  const std::int64_t day = world::Calendar::Day(context);
  // Checked before the key is looked at, so once the tries are spent even the right key is refused
  // until the next day.
  if (TheWrongKeys().Count(account, day) >= kWrongKeyTries) Forbidden("Too many wrong room keys today");
  std::optional<std::string> key = NormalizeRoomKey(typed);
  std::optional<Room> room = key ? ReadRoom(context, "room_key", *key) : std::nullopt;
  if (!room) {
    // Counted before the refusal ends the request. A malformed key counts as a wrong one too.
    TheWrongKeys().Add(account, day);
    NotFound("No room has this key");
  }
  std::vector<Member> members = MembersOf(context, room->id);
  for (const Member& member : members) {
    // Comes before the checks for a started or full room, so a member who types the key again gets
    // his own token's reply instead of a refusal or a second seat.
    if (member.account == account) return *PrivateTokenReply(context, account, member.token);
  }
  if (!room->matchRoom.empty()) {
    // The match has begun: the player may watch it, from the owner's board when he plays.
    Json data = Json::MakeObject();
    data.Set("room_id", room->matchRoom);
    // An owner who only commentates has no board to watch, so the id is left empty.
    data.Set("user_id", room->commentator ? std::string() : ClientIdOf(room->owner).ToString());
    RefuseWith(410, std::move(data));
  }
  if (PlayersOf(members) >= match::MatchHub::kRoomSize) Conflict("The room is full");
  // Runs after the room's own checks and before the first write, so a refusal here leaves the
  // account in the room it waited in.
  if (admit) admit();
  Member member{Guid::Random().ToString(), account, false};
  AddMember(context, *room, member);
  return WaitingReply(context, *room, member);
}

// None means only that the token belongs to no private room. A member whose match is over gets a
// 404 from here instead, so a caller does not go on to look for the token elsewhere.
std::optional<Json> PrivateTokenReply(RouteContext& context, const std::string& account,
                                      const std::string& token) {
  auto membership = MembershipOf(context, account, token);
  if (!membership) return std::nullopt;
  const Room& room = membership->room;
  if (room.matchRoom.empty()) return WaitingReply(context, room, membership->member);
  if (membership->member.spectator) {
    // A spectator has no token in the match, so the hub is asked for the room itself.
    if (!HubOf(context).Snapshot(*Guid::TryParse(room.matchRoom))) NotFound("The match has ended");
    return WatchingReply(context, room, membership->member);
  }
  auto running = RunningToken(context, token, account);
  if (!running) NotFound("The match has ended");
  return RunningTokenReply(context, *running, room.key);
}

bool HostsAWaitingRoom(RouteContext& context, const std::string& account, const std::string& token) {
  auto membership = MembershipOf(context, account, token);
  return membership && membership->room.owner == account && membership->room.matchRoom.empty();
}

// None lets the route treat the token as a random match's.
std::optional<Json> StartPrivateRoom(RouteContext& context, const std::string& account,
                                     const std::string& token) {
  auto membership = MembershipOf(context, account, token);
  if (!membership) return std::nullopt;
  Room room = membership->room;
  if (room.owner != account) Forbidden("Only the room's owner starts it");
  if (!room.matchRoom.empty()) Conflict("The room has started");
  std::vector<Member> members = MembersOf(context, room.id);
  // The two lists run in step: the same index is the same player in both.
  std::vector<std::string> accounts;
  std::vector<std::string> tokens;
  for (const Member& member : members) {
    if (member.spectator) continue;
    accounts.push_back(member.account);
    tokens.push_back(member.token);
  }
  if (accounts.size() < 2) Conflict("Two players are needed");
  // The room is the host's to open, and counts among his new rooms alone: a member who joined by its
  // key asked for no room of his own, so one whose rates are spent is seated all the same and never
  // keeps the host's start, and everyone's, from its match.
  TakeNewRoomRates(context, account);
  // The ticket goes in this request's transaction: a refused start keeps it.
  SpendItem(context, account, kPlayTicketLootId, 1);
  // The id was made by Guid::Random, so it parses.
  Guid roomGuid = *Guid::TryParse(room.id);
  std::uint64_t seed = context.settings.worldSeed;
  // Mixes the id's bytes into the world's seed one by one: multiply, then xor, with the unsigned
  // overflow wrapping. The same world seed and room always give the same match seed, and the order
  // of the bytes matters.
  for (std::uint8_t byte : roomGuid.Bytes()) seed = seed * 1099511628211ULL ^ byte;
  auto opened = OpenRecordedMatch(context, accounts, tokens, seed, true);
  room.matchRoom = opened.at(0).ticket.roomId.ToString();
  // Must be written before the reply below, which reads the room again and would otherwise still
  // find it waiting.
  context.db.Prepare("UPDATE chess_private_rooms SET match_room = ? WHERE id = ?")
      .Bind(1, room.matchRoom)
      .Bind(2, room.id)
      .Run();
  return PrivateTokenReply(context, account, token);
}

bool LeavePrivateRoom(RouteContext& context, const std::string& account, const std::string& token) {
  auto membership = MembershipOf(context, account, token);
  if (!membership) return false;
  const Room& room = membership->room;
  ForgetToken(context, account, token);
  // In a started room the member's row stays and only the hub's token is dropped, so the match and
  // the other members keep their room.
  if (!room.matchRoom.empty()) {
    if (context.match != nullptr) HubOf(context).DropToken(token, account);
    return true;
  }
  if (room.owner == account) {
    // The members are read before their rows go, since their remembered tokens can be found only
    // through them.
    for (const Member& member : MembersOf(context, room.id))
      ForgetToken(context, member.account, member.token);
    context.db.Prepare("DELETE FROM chess_private_members WHERE room = ?").Bind(1, room.id).Run();
    context.db.Prepare("DELETE FROM chess_private_rooms WHERE id = ?").Bind(1, room.id).Run();
    return true;
  }
  // Anyone else takes only his own row along; the room waits on under the same key.
  context.db.Prepare("DELETE FROM chess_private_members WHERE token = ?").Bind(1, token).Run();
  return true;
}

void LeaveEveryPrivateRoom(RouteContext& context, const std::string& account) {
  std::vector<std::string> tokens;
  {
    // The block ends the statement before the leaving starts to delete from the same table.
    // Started rooms are included, unlike in AddMember.
    auto rows =
        context.db.Prepare("SELECT token FROM chess_private_members WHERE account = ? ORDER BY token");
    rows.Bind(1, account);
    while (rows.Step()) tokens.push_back(rows.Text(0));
  }
  for (const std::string& token : tokens) LeavePrivateRoom(context, account, token);
}

}  // namespace orvik::local_server::game::chess
