// The match server's rooms, filled from outside by one client with many free accounts: the rooms one
// client address may open are bounded, every loopback address counted as the one machine's, and rooms
// that no player holds give way to an honest player behind the same address.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/game/chess/private_rooms.h"
#include "local_server/match/match_hub.h"
#include "local_server/match/match_server.h"
#include "model/chess/chess_frames.h"
#include "model/networking/chess_queue_records.h"

namespace orvik::local_server::testing {
namespace {

using match::MatchHub;

class MatchRoomsAttackTest : public AttackTest {
 protected:
  MatchRoomsAttackTest() { _matchPort = 0; }

  // A new account with its game session, asking for a random match from `from`.
  OutsideReply QueueFrom(const std::string& from, const SignedIn& player, const std::string& session) {
    return Client(from).Post("/api/autochess/queue_tokens", "{}", Game(player.token, session));
  }
  // A socket of the test's own seated in the token's room, as the game connects.
  void Connect(match::ConnectionId socket, const model::ChessQueueToken& token) {
    MatchHub& hub = _server->Match()->Hub();
    const auto secret = model::chess::Guid::TryParse(token.ConnectId.value_or(""));
    ASSERT_TRUE(secret.has_value());
    hub.Opened(socket);
    hub.Received(socket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::Connect,
                                                   model::chess::ConnectPayload(*secret)));
    ASSERT_TRUE(hub.Seated(socket));
  }
  // A command of the seat's, as a player who plays sends them.
  void Play(match::ConnectionId socket) {
    _server->Match()->Hub().Received(
        socket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::SwitchShopLock));
  }
  // An honest player of the same address asks for a match and is seated in it; his socket.
  model::chess::Guid SeatHonest(match::ConnectionId socket) {
    const SignedIn honest = NewDevicePlayer();
    const OutsideReply reply = QueueFrom("127.0.0.1", honest, OpenChessSession(honest));
    EXPECT_EQ(reply.status, 200) << "the honest player's ask: " << reply.body;
    const auto token = model::ChessQueueToken::Parse(reply.Json());
    if (reply.status != 200 || !token.has_value()) return {};
    Connect(socket, *token);
    return *model::chess::Guid::TryParse(token->RoomId);
  }
  struct Stranger {
    SignedIn account;
    std::string session;
  };
  std::vector<Stranger> Strangers(int count) {
    std::vector<Stranger> strangers;
    for (int i = 0; i < count; ++i) {
      SignedIn account = NewDevicePlayer();
      std::string session = OpenChessSession(account);
      strangers.push_back({std::move(account), std::move(session)});
    }
    return strangers;
  }
  static constexpr match::ConnectionId kHonestSocket = std::uint64_t{1} << 41;
  // The stored rows that name the account, outside the autochess tables a new match writes to and
  // the counts of the new rooms it was given.
  std::vector<std::string> RowsOf(const SignedIn& player) {
    std::vector<std::string> rows;
    for (const auto& [table, lines] : Snapshot()) {
      if (table.rfind("chess_", 0) == 0) continue;
      for (const std::string& line : lines)
        if (line.find(player.account) != std::string::npos &&
            line.find("chess_rooms_bucket") == std::string::npos)
          rows.push_back(table + ": " + line);
    }
    return rows;
  }
};

// Free accounts by the dozen, each opening the three matches an account may hold, each from a loopback
// address of its own: every one of them is this machine's, so the rooms they hold never pass the
// address's share, from any of them. Past it each new room takes the place of one its account does not
// play (an account plays one match at a time), and a player from yet another loopback address is
// seated the same way. Before, each new address opened a share of its own, and eight of them took
// every room the match server holds.
TEST_F(MatchRoomsAttackTest, OneMachineFillsOnlyItsShareOfTheRoomsWhicheverLoopbackAddressItSendsFrom) {
  MatchHub& hub = _server->Match()->Hub();
  std::size_t opened = 0;
  int accounts = 0;
  while (opened < MatchHub::kMaxRoomsPerAddress + 30) {
    const SignedIn account = NewDevicePlayer();
    const std::string session = OpenChessSession(account);
    const std::string flood = "127.0.2." + std::to_string(++accounts);
    for (int i = 0; i < 3; ++i, ++opened) {
      const OutsideReply reply = QueueFrom(flood, account, session);
      ASSERT_EQ(reply.status, 200) << reply.body;
      EXPECT_LE(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress) << "the address's share, and no more";
    }
  }
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);

  const SignedIn other = NewDevicePlayer();
  const OutsideReply seated = QueueFrom("127.0.0.3", other, OpenChessSession(other));
  EXPECT_EQ(seated.status, 200) << "yet another loopback address: " << seated.body;
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress) << "in the place of one";
}

// The share of loopback, where every client stands behind one address, filled at once by free
// accounts each holding the three matches an account may: an account plays one match at a time, so
// each honest player behind the same address is served at once in the place of a room that is not its
// account's own, while every such account keeps its own room.
TEST_F(MatchRoomsAttackTest, AnAccountsOtherRoomsMakeWayAtOnceForAnHonestPlayer) {
  const std::string loopback = "127.0.0.1";
  MatchHub& hub = _server->Match()->Hub();
  std::vector<std::vector<model::chess::Guid>> roomsOf;
  std::size_t opened = 0;
  while (opened < MatchHub::kMaxRoomsPerAddress) {
    const SignedIn account = NewDevicePlayer();
    const std::string session = OpenChessSession(account);
    roomsOf.emplace_back();
    for (int i = 0; i < 3 && opened < MatchHub::kMaxRoomsPerAddress; ++i, ++opened) {
      const OutsideReply reply = QueueFrom(loopback, account, session);
      ASSERT_EQ(reply.status, 200) << reply.body;
      auto token = model::ChessQueueToken::Parse(reply.Json());
      ASSERT_TRUE(token.has_value());
      roomsOf.back().push_back(*model::chess::Guid::TryParse(token->RoomId));
    }
  }
  for (int i = 0; i < 5; ++i) {
    const SignedIn honest = NewDevicePlayer();
    const std::string session = OpenChessSession(honest);
    const std::vector<std::string> before = RowsOf(honest);
    const OutsideReply seated = QueueFrom(loopback, honest, session);
    ASSERT_EQ(seated.status, 200) << "honest player " << i << ": " << seated.body;
    const auto token = model::ChessQueueToken::Parse(seated.Json());
    ASSERT_TRUE(token.has_value() && token->ConnectId.has_value());
    EXPECT_TRUE(hub.Snapshot(*model::chess::Guid::TryParse(token->RoomId)).has_value());
    EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress) << "one room gave way, no more";
    EXPECT_EQ(RowsOf(honest), before);
  }
  for (const auto& rooms : roomsOf) {
    const auto standing =
        std::ranges::count_if(rooms, [&](const auto& room) { return hub.Snapshot(room).has_value(); });
    EXPECT_GE(standing, 1) << "each account keeps its own room";
  }
}

// The share of loopback filled by as many free accounts as rooms, one each. While the rooms are young
// an honest player is refused; once the game's time to connect has passed, a room nobody is connected
// to makes way, and once a match has gone unplayed past the time a game leaves between its commands,
// so does a room whose player holds a socket in it and sends nothing; a room whose player plays is kept.
TEST_F(MatchRoomsAttackTest, RoomsNobodyPlaysInMakeWayAndAPlayedOneIsKept) {
  const std::string loopback = "127.0.0.1";
  MatchHub& hub = _server->Match()->Hub();
  std::vector<model::ChessQueueToken> tokens;
  while (tokens.size() < MatchHub::kMaxRoomsPerAddress) {
    const SignedIn account = NewDevicePlayer();
    const OutsideReply reply = QueueFrom(loopback, account, OpenChessSession(account));
    ASSERT_EQ(reply.status, 200) << reply.body;
    auto token = model::ChessQueueToken::Parse(reply.Json());
    ASSERT_TRUE(token.has_value() && token->ConnectId.has_value());
    tokens.push_back(*token);
    // The first three rooms, whose players hold a socket and send nothing, play and leave, are the
    // oldest, in that order.
    if (tokens.size() <= 3) _clock.Advance(generic::TimeSpan::FromSeconds(1));
  }
  constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
  auto connect = [&](match::ConnectionId socket, const model::ChessQueueToken& token) {
    const auto secret = model::chess::Guid::TryParse(*token.ConnectId);
    ASSERT_TRUE(secret.has_value());
    hub.Opened(socket);
    hub.Received(socket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::Connect,
                                                   model::chess::ConnectPayload(*secret)));
  };
  auto room = [&](std::size_t i) { return *model::chess::Guid::TryParse(tokens[i].RoomId); };
  // The first room's player stays connected and silent, the second's plays, the third's leaves.
  ASSERT_NO_FATAL_FAILURE(connect(kFirstSocket, tokens[0]));
  ASSERT_NO_FATAL_FAILURE(connect(kFirstSocket + 1, tokens[1]));
  ASSERT_NO_FATAL_FAILURE(connect(kFirstSocket + 2, tokens[2]));
  hub.Closed(kFirstSocket + 2);
  auto play = [&] {
    hub.Received(kFirstSocket + 1,
                 model::chess::EncodeFrame(model::chess::ChessClientCommandType::SwitchShopLock));
  };
  auto honestQueues = [&] {
    const SignedIn honest = NewDevicePlayer();
    return QueueFrom(loopback, honest, OpenChessSession(honest)).status;
  };

  _clock.Advance(MatchHub::kSeatGrace + generic::TimeSpan::FromSeconds(1));
  play();
  hub.Advance();
  EXPECT_EQ(honestQueues(), 200);
  EXPECT_FALSE(hub.Snapshot(room(2)).has_value()) << "the room its player left, the oldest unheld";
  EXPECT_TRUE(hub.Snapshot(room(0)).has_value()) << "a connected player's, not yet unplayed";
  EXPECT_TRUE(hub.Snapshot(room(1)).has_value());

  _clock.Advance(MatchHub::kUnplayedRoomKept);
  play();
  hub.Advance();
  EXPECT_EQ(honestQueues(), 200);
  EXPECT_FALSE(hub.Snapshot(room(0)).has_value()) << "a socket held without play keeps no room";
  EXPECT_TRUE(hub.Snapshot(room(1)).has_value()) << "a played room is kept";
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);
}

// An honest player out of his match, given his place while the others play on, closes his game; the
// share of loopback is then filled by a stranger's free accounts, and his room, which nobody holds any
// more, makes way. The room is cut short, not thrown away: his place and its rating are recorded, and
// the players still in take the places left. Before, the match was recorded with no place and no
// rating, and a losing player could dodge his loss by it.
TEST_F(MatchRoomsAttackTest, ARoomThatMakesWayKeepsThePlacesItGave) {
  const std::string loopback = "127.0.0.1";
  MatchHub& hub = _server->Match()->Hub();
  const SignedIn honest = NewDevicePlayer();
  const std::string session = OpenChessSession(honest);
  const OutsideReply queued = QueueFrom(loopback, honest, session);
  ASSERT_EQ(queued.status, 200) << queued.body;
  const auto token = model::ChessQueueToken::Parse(queued.Json());
  ASSERT_TRUE(token.has_value());
  const model::chess::Guid room = *model::chess::Guid::TryParse(token->RoomId);
  const model::chess::Guid me = *model::chess::Guid::TryParse(honest.account);
  // He never places a card: the bots put him out while they play on.
  std::uint8_t place = 0;
  for (int step = 0; step < 200 && place == 0; ++step) {
    _clock.Advance(generic::TimeSpan::FromSeconds(5));
    hub.Advance();
    const auto snapshot = hub.Snapshot(room);
    ASSERT_TRUE(snapshot.has_value());
    for (const auto& client : snapshot->Clients)
      if (client.Id == me) place = client.Position;
    ASSERT_TRUE(place == 0 || snapshot->State.State != model::chess::RoomState::Closed)
        << "the room should still run once he is out";
  }
  ASSERT_GT(place, 1);
  _clock.Advance(MatchHub::kUnplayedRoomKept);
  hub.Advance();

  while (hub.RoomCount() < MatchHub::kMaxRoomsPerAddress) {
    const SignedIn stranger = NewDevicePlayer();
    ASSERT_EQ(QueueFrom(loopback, stranger, OpenChessSession(stranger)).status, 200);
  }
  const SignedIn stranger = NewDevicePlayer();
  ASSERT_EQ(QueueFrom(loopback, stranger, OpenChessSession(stranger)).status, 200);
  ASSERT_FALSE(hub.Snapshot(room).has_value()) << "his room, the one nobody holds, made way";

  const OutsideReply history =
      Client(loopback).Get("/api/autochess/room_users?user_id=" + honest.account + "&count=5",
                           Game(honest.token, OpenChessSession(honest)));
  ASSERT_EQ(history.status, 200) << history.body;
  const generic::Json rows = history.Json()["room_users"];
  ASSERT_EQ(rows.Size(), 1u) << history.body;
  EXPECT_EQ(rows[0]["position"].AsInt(), place - 1) << history.body;
  EXPECT_GE(rows[0]["rating"].AsInt(), 0) << history.body;
  EXPECT_GE(rows[0]["new_rating"].AsInt(), 0) << history.body;
  const OutsideReply match = Client(loopback).Get("/api/autochess/room_users/" + rows[0]["id"].AsString(),
                                                  Game(honest.token, OpenChessSession(honest)));
  ASSERT_EQ(match.status, 200) << match.body;
  const generic::Json users = match.Json()["room"]["room_users"];
  std::set<std::int64_t> places;
  for (const generic::Json& user : users.AsArray()) places.insert(user["position"].AsInt());
  EXPECT_EQ(places.count(-1), 0u) << "every seat has its place: " << match.body;
}

// A player buys his first round's shop, out-buying the bots while every seat still has its whole
// health, and asks for another match so that the first is no longer his own; the stranger's accounts
// fill the address's share and the next ask cuts his first room short. The players still in take their
// places by their standing at the cut, he the first; a place so given takes a loss as any other but
// wins no rating. Before, he was recorded first with +40, and again at every such round.
TEST_F(MatchRoomsAttackTest, ARoomCutShortWinsItsPlayersNoRating) {
  const std::string loopback = "127.0.0.1";
  MatchHub& hub = _server->Match()->Hub();
  const SignedIn player = NewDevicePlayer();
  const std::string session = OpenChessSession(player);
  const OutsideReply queued = QueueFrom(loopback, player, session);
  ASSERT_EQ(queued.status, 200) << queued.body;
  const auto token = model::ChessQueueToken::Parse(queued.Json());
  ASSERT_TRUE(token.has_value());
  const model::chess::Guid room = *model::chess::Guid::TryParse(token->RoomId);
  ASSERT_NO_FATAL_FAILURE(Connect(kHonestSocket, *token));
  _clock.Advance(generic::TimeSpan::FromSeconds(1));
  hub.Advance();
  for (std::uint8_t slot = 0; slot < 5; ++slot)
    hub.Received(kHonestSocket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::BuyCard,
                                                          model::chess::BuyCardPayload(slot)));
  ASSERT_EQ(QueueFrom(loopback, player, session).status, 200) << "his second match";
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  hub.Advance();

  while (hub.RoomCount() < MatchHub::kMaxRoomsPerAddress) {
    const SignedIn stranger = NewDevicePlayer();
    ASSERT_EQ(QueueFrom(loopback, stranger, OpenChessSession(stranger)).status, 200);
  }
  const SignedIn stranger = NewDevicePlayer();
  ASSERT_EQ(QueueFrom(loopback, stranger, OpenChessSession(stranger)).status, 200);
  ASSERT_FALSE(hub.Snapshot(room).has_value()) << "his first room, no longer his own, made way";

  const std::string later = OpenChessSession(player);
  const OutsideReply history = Client(loopback).Get(
      "/api/autochess/room_users?user_id=" + player.account + "&count=5", Game(player.token, later));
  ASSERT_EQ(history.status, 200) << history.body;
  const generic::Json rows = history.Json()["room_users"];
  bool found = false;
  for (const generic::Json& row : rows.AsArray()) {
    if (row["room"]["id"].AsString() != token->RoomId) continue;
    found = true;
    EXPECT_GE(row["position"].AsInt(), 0) << "his place at the cut: " << history.body;
    EXPECT_LE(row["new_rating"].AsInt(), row["rating"].AsInt()) << history.body;
  }
  ASSERT_TRUE(found) << history.body;
  const OutsideReply profile = Client(loopback).Get("/api/profile", Game(player.token, later));
  ASSERT_EQ(profile.status, 200) << profile.body;
  EXPECT_EQ(profile.Json()["autochess_score_info"]["points"].AsInt(), 0) << profile.body;
}

// Two hundred free accounts of one stranger ask for matches again and again from the address that
// every player of this machine shares, so that each account's newest room is young, and held, and
// the share is full of them. An honest player, who has taken no room of late, is seated at his ask in
// the place of one whose account took more, and the flood that goes on never puts him out: each of
// its accounts has taken as many rooms as he has. Before, he was answered 503 at every ask.
TEST_F(MatchRoomsAttackTest, AStrangersAccountsAskingInALoopLeaveAnHonestPlayerSeated) {
  MatchHub& hub = _server->Match()->Hub();
  std::vector<Stranger> strangers = Strangers(200);
  auto flood = [&] {
    for (const Stranger& stranger : strangers) QueueFrom("127.0.0.1", stranger.account, stranger.session);
  };
  flood();
  flood();
  ASSERT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);
  const model::chess::Guid room = SeatHonest(kHonestSocket);
  ASSERT_TRUE(hub.Snapshot(room).has_value());
  for (int pass = 0; pass < 3; ++pass) {
    flood();
    Play(kHonestSocket);
    _clock.Advance(generic::TimeSpan::FromSeconds(2));
    hub.Advance();
  }
  EXPECT_TRUE(hub.Snapshot(room).has_value()) << "the honest player's room stands";
  EXPECT_TRUE(hub.Seated(kHonestSocket));
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);
}

// A stranger's accounts each hold one room of the full share and play it, a socket seated in each and
// a command taken in each, as an honest player's game does. An honest player who has taken no room of
// late is seated at his ask in the place of the room played least recently; the stranger's account
// put out is refused when it asks again, having taken as many rooms as every holder, and the fresh
// accounts the stranger makes after take the places of his own rooms, played less recently than the
// honest player's, never the honest player's. Before, every ask of his was answered 503.
TEST_F(MatchRoomsAttackTest, AStrangersAccountsPlayingEveryRoomLeaveAnHonestPlayerSeated) {
  MatchHub& hub = _server->Match()->Hub();
  std::vector<Stranger> strangers = Strangers(static_cast<int>(MatchHub::kMaxRoomsPerAddress));
  constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
  std::vector<model::chess::Guid> rooms;
  for (std::size_t i = 0; i < strangers.size(); ++i) {
    const OutsideReply reply = QueueFrom("127.0.0.1", strangers[i].account, strangers[i].session);
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto token = model::ChessQueueToken::Parse(reply.Json());
    ASSERT_TRUE(token.has_value());
    ASSERT_NO_FATAL_FAILURE(Connect(kFirstSocket + i, *token));
    rooms.push_back(*model::chess::Guid::TryParse(token->RoomId));
  }
  auto playAll = [&] {
    for (std::size_t i = 0; i < strangers.size(); ++i) Play(kFirstSocket + i);
  };
  playAll();
  _clock.Advance(generic::TimeSpan::FromSeconds(1));
  hub.Advance();
  const model::chess::Guid room = SeatHonest(kHonestSocket);
  ASSERT_TRUE(hub.Snapshot(room).has_value());
  const auto putOut =
      std::ranges::find_if(rooms, [&](const auto& id) { return !hub.Snapshot(id).has_value(); });
  ASSERT_NE(putOut, rooms.end()) << "one of the stranger's rooms made way";
  const Stranger& again = strangers[static_cast<std::size_t>(putOut - rooms.begin())];
  EXPECT_EQ(QueueFrom("127.0.0.1", again.account, again.session).status, 503);

  for (int round = 0; round < 5; ++round) {
    playAll();
    _clock.Advance(generic::TimeSpan::FromSeconds(1));
    Play(kHonestSocket);
    hub.Advance();
    for (const Stranger& fresh : Strangers(10))
      EXPECT_EQ(QueueFrom("127.0.0.1", fresh.account, fresh.session).status, 200) << "a fresh account";
    ASSERT_TRUE(hub.Snapshot(room).has_value()) << "round " << round << ": the honest player's room stands";
  }
  EXPECT_TRUE(hub.Seated(kHonestSocket));
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);
}

// A stranger's fresh accounts, each holding a room of the full share and playing it more recently
// than an honest player plays his, against a player whose account had an hour of its play credited:
// what a free account costs is nothing, so none of the stranger's asks puts the honest player out,
// his own next ask is taken in the place of a stranger's room, and the stranger's accounts that ask
// again are refused with nothing stored. Before, the next fresh account's ask cut the honest player's
// match, the one played least recently of rooms whose holders had each taken one.
TEST_F(MatchRoomsAttackTest, AStrangersFreeAccountsNeverCutTheMatchOfAPlayerWhoseAccountCostPlay) {
  MatchHub& hub = _server->Match()->Hub();
  const std::string loopback = "127.0.0.1";
  const SignedIn honest = NewDevicePlayer();
  OpenChessSession(honest);
  _clock.Advance(generic::TimeSpan::FromHours(2));
  std::string session = OpenChessSession(honest);
  const OutsideReply report =
      Client(loopback).Send("PUT", "/api/clicker/progress",
                            R"({"begin":1,"begp":0,"end":1,"endp":0,"gold":)" +
                                generic::WriteJson(generic::Quad::Zero.ToDict()) + R"(,"mobs":1,"bosses":0})",
                            Game(honest.token, session));
  ASSERT_EQ(report.status, 200) << "his play credited: " << report.body;
  const OutsideReply seated = QueueFrom(loopback, honest, session);
  ASSERT_EQ(seated.status, 200) << seated.body;
  const auto token = model::ChessQueueToken::Parse(seated.Json());
  ASSERT_TRUE(token.has_value());
  ASSERT_NO_FATAL_FAILURE(Connect(kHonestSocket, *token));
  const model::chess::Guid room = *model::chess::Guid::TryParse(token->RoomId);

  std::vector<Stranger> strangers = Strangers(static_cast<int>(MatchHub::kMaxRoomsPerAddress) - 1);
  constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
  for (std::size_t i = 0; i < strangers.size(); ++i) {
    const OutsideReply reply = QueueFrom(loopback, strangers[i].account, strangers[i].session);
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto theirs = model::ChessQueueToken::Parse(reply.Json());
    ASSERT_TRUE(theirs.has_value());
    ASSERT_NO_FATAL_FAILURE(Connect(kFirstSocket + i, *theirs));
  }
  ASSERT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);
  // Every second the honest player plays, and the stranger's every account after him.
  auto second = [&] {
    Play(kHonestSocket);
    _clock.Advance(generic::TimeSpan::FromMilliseconds(500));
    for (std::size_t i = 0; i < strangers.size(); ++i) Play(kFirstSocket + i);
    _clock.Advance(generic::TimeSpan::FromMilliseconds(500));
    hub.Advance();
  };
  for (int round = 0; round < 5; ++round) {
    second();
    for (const Stranger& fresh : Strangers(3)) QueueFrom(loopback, fresh.account, fresh.session);
    ASSERT_TRUE(hub.Snapshot(room).has_value()) << "second " << round << ": the honest player's match stands";
    ASSERT_TRUE(hub.Seated(kHonestSocket));
  }
  second();
  const StoreSnapshot before = Snapshot();
  for (std::size_t i = 0; i < 10; ++i)
    EXPECT_EQ(QueueFrom(loopback, strangers[i].account, strangers[i].session).status, 503)
        << "a stranger's account asking again";
  ExpectStoreUnchanged(before, "the stranger's refused asks");
  EXPECT_TRUE(hub.Snapshot(room).has_value());

  session = OpenChessSession(honest);
  EXPECT_EQ(QueueFrom(loopback, honest, session).status, 200) << "the honest player's next ask";
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress);
}

// A stranger's accounts asking again and again from the address every player of this machine shares,
// each round's rooms left unplayed so that the next round's asks cut them: past what an account may be
// given, or the address's shares and the part each account keeps of its own, an ask is refused as a
// full server's is, with nothing stored and no room cut, while a player who played here the day before
// and one who came to autochess's level today are each seated at their asks, and seated again when
// they leave the match and ask for another at once. Before, every ask was taken in the place of a room
// it cut, some hundred rooms a second each recorded; and then, past the address's share, the player of
// standing was refused once the stranger's accounts of standing divided its part into nothing, and the
// player of today was refused whatever the stranger's accounts were. `mostTaken` is what the flood may
// be given; with `ofStanding` the stranger's accounts were each given a room the day before as well.
class MatchRoomRatesAttackTest : public MatchRoomsAttackTest {
 protected:
  void FloodBesideAnHonestPlayer(int accounts, std::size_t mostTaken, bool ofStanding = false) {
    MatchHub& hub = _server->Match()->Hub();
    const SignedIn yesterday = NewDevicePlayer();
    ASSERT_EQ(QueueFrom("127.0.0.1", yesterday, OpenChessSession(yesterday)).status, 200)
        << "his match of yesterday";
    std::vector<Stranger> strangers = ofStanding ? Strangers(accounts) : std::vector<Stranger>{};
    if (ofStanding) {
      // Each of the stranger's accounts is given a room the day before, the hub's share at a time, and
      // an hour later again once the address's share is spent.
      std::set<std::size_t> given;
      for (int round = 0; round < 20 && given.size() < strangers.size(); ++round) {
        const std::size_t before = given.size();
        for (std::size_t i = 0; i < strangers.size(); ++i)
          if (!given.contains(i) &&
              QueueFrom("127.0.0.1", strangers[i].account, strangers[i].session).status == 200)
            given.insert(i);
        _clock.Advance(given.size() == before ? generic::TimeSpan::FromHours(1)
                                              : MatchHub::kSeatGrace + generic::TimeSpan::FromSeconds(1));
        hub.Advance();
      }
      ASSERT_EQ(given.size(), strangers.size()) << "every stranger's account played here the day before";
    }
    _clock.Advance(generic::TimeSpan::FromHours(25));
    hub.Advance();
    const SignedIn honest = SignIn(yesterday.device);
    const std::string session = OpenSession(honest.token);
    if (ofStanding) {
      // A day on, each signs in again as the game does.
      for (Stranger& stranger : strangers) {
        stranger.account = SignIn(stranger.account.device);
        stranger.session = OpenSession(stranger.account.token);
      }
    } else {
      strangers = Strangers(accounts);
    }

    std::size_t taken = 0;
    int refusedRounds = 0;
    for (int round = 0; round < 40 && refusedRounds < 2; ++round) {
      const StoreSnapshot before = Snapshot();
      const std::size_t rooms = hub.RoomCount();
      std::size_t takenThisRound = 0;
      for (const Stranger& stranger : strangers) {
        const OutsideReply reply = QueueFrom("127.0.0.1", stranger.account, stranger.session);
        if (reply.status == 200) ++takenThisRound;
        // Refused as a full server, or as an account that holds the matches it may.
        if (reply.status != 200) EXPECT_TRUE(reply.status == 503 || reply.status == 403) << reply.body;
      }
      taken += takenThisRound;
      if (takenThisRound == 0) {
        ExpectStoreUnchanged(before, "a round of refused asks");
        EXPECT_EQ(hub.RoomCount(), rooms) << "no room cut for a refused ask";
        ++refusedRounds;
      }
      // Past the time the game takes to connect: nobody holds the rooms, and the next asks cut them.
      _clock.Advance(MatchHub::kSeatGrace + generic::TimeSpan::FromSeconds(1));
      hub.Advance();
    }
    EXPECT_EQ(refusedRounds, 2) << "the flood is refused at last";
    EXPECT_LE(taken, mostTaken);
    EXPECT_GE(taken, MatchHub::kMaxRoomsPerAddress) << "the flood's first asks are taken";

    // A player who reached autochess's level today, on an account made today.
    const SignedIn newcomer = NewDevicePlayer();
    const std::string newcomerSession = OpenChessSession(newcomer);
    for (const auto& [player, playerSession, who] :
         {std::tuple{honest, session, "of standing"}, std::tuple{newcomer, newcomerSession, "of today"}}) {
      for (int again = 0; again < 3; ++again) {
        const OutsideReply seated = QueueFrom("127.0.0.1", player, playerSession);
        ASSERT_EQ(seated.status, 200)
            << "the honest player " << who << "'s ask " << again << " beside the flood: " << seated.body;
        const auto token = model::ChessQueueToken::Parse(seated.Json());
        ASSERT_TRUE(token.has_value());
        EXPECT_TRUE(hub.Snapshot(*model::chess::Guid::TryParse(token->RoomId)).has_value());
        // He leaves it, and asks for the next at once.
        ASSERT_EQ(Client("127.0.0.1")
                      .Send("DELETE", "/api/autochess/queue_tokens/" + token->Id, "",
                            Game(player.token, playerSession))
                      .status,
                  200);
      }
    }
    // The rooms cut before anyone played them are no matches: what stays recorded is the rooms the
    // hub still holds, the honest player's match of yesterday and the few cut for the honest asks,
    // which the next request lets go.
    const StoreSnapshot now = Snapshot();
    const auto matches = now.find("chess_matches");
    ASSERT_NE(matches, now.end());
    EXPECT_LE(matches->second.size(), hub.RoomCount() + 16 + (ofStanding ? strangers.size() : 0))
        << "of " << taken << " rooms given";
  }
};

// Sixty accounts, each asking as soon as its rooms are cut: together they are held to the address's
// share, 256 rooms at once and 256 an hour after, and the four each keeps of its own past it.
TEST_F(MatchRoomRatesAttackTest, AccountsAskingWithoutEndAreHeldToTheAddresssShareOfNewRooms) {
  FloodBesideAnHonestPlayer(60, 256 + 60 * 4 + 20);
}

// Three hundred accounts that each played here the day before, so that past the address's share they
// divide its part among more than it holds: the honest players still keep their own four rooms an hour.
TEST_F(MatchRoomRatesAttackTest, AccountsOfStandingAskingWithoutEndLeaveAnHonestPlayerHisRooms) {
  FloodBesideAnHonestPlayer(300, 256 + 256 + 300 * 4 + 40, true);
}

// One account asking again each time its rooms have been cut, beside players who hold and play every
// other room of the share: each of its asks cuts its own room played least recently, and it is given
// ten, what an account may be given at once; its next ask is refused as a full server's is, nothing
// stored, though the address has share left.
TEST_F(MatchRoomRatesAttackTest, AnAccountAskingWithoutEndIsHeldToTheRoomsAnAccountMayBeGiven) {
  MatchHub& hub = _server->Match()->Hub();
  const std::vector<Stranger> players = Strangers(static_cast<int>(MatchHub::kMaxRoomsPerAddress) - 1);
  constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const OutsideReply reply = QueueFrom("127.0.0.1", players[i].account, players[i].session);
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto token = model::ChessQueueToken::Parse(reply.Json());
    ASSERT_TRUE(token.has_value());
    ASSERT_NO_FATAL_FAILURE(Connect(kFirstSocket + i, *token));
  }
  const Stranger asker = Strangers(1).front();
  int taken = 0;
  for (int ask = 0; ask < 30; ++ask) {
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = QueueFrom("127.0.0.1", asker.account, asker.session);
    if (reply.status != 200) {
      ASSERT_EQ(reply.status, 503) << "ask " << ask << ": " << reply.body;
      ExpectStoreUnchanged(before, "the refused ask");
      break;
    }
    ++taken;
    // Past the time the game takes to connect: nobody holds his rooms, while the players play theirs.
    for (std::size_t i = 0; i < players.size(); ++i) Play(kFirstSocket + i);
    _clock.Advance(MatchHub::kSeatGrace + generic::TimeSpan::FromSeconds(1));
    hub.Advance();
  }
  EXPECT_EQ(taken, 10);
}

// An address's every room played out to its end, an hour of clock later, before the pass that drops
// ended rooms has come: each ended room holds no place, and an honest player of the address is seated
// at his ask, while a player of an ended match still reads its results. Before, the ended rooms kept
// their places and the ask was refused as a full server's.
TEST_F(MatchRoomsAttackTest, RoomsWhoseMatchesEndedMakeWayForAnHonestPlayer) {
  MatchHub& hub = _server->Match()->Hub();
  const std::vector<Stranger> players = Strangers(static_cast<int>(MatchHub::kMaxRoomsPerAddress));
  std::string endedRoom;
  for (const Stranger& player : players) {
    const OutsideReply reply = QueueFrom("127.0.0.1", player.account, player.session);
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto token = model::ChessQueueToken::Parse(reply.Json());
    ASSERT_TRUE(token.has_value());
    endedRoom = token->RoomId;
  }
  _clock.Advance(generic::TimeSpan::FromHours(1));
  hub.Advance();
  ASSERT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress) << "the ended rooms are still held";
  ASSERT_EQ(hub.FinishedRooms().size(), MatchHub::kMaxRoomsPerAddress) << "every match has ended";
  ASSERT_NO_FATAL_FAILURE(SeatHonest(kHonestSocket));
  EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress) << "one ended room made way";
  const OutsideReply results = Client("127.0.0.1")
                                   .Send("GET", "/api/autochess/rooms/" + endedRoom, "",
                                         Game(players.back().account.token, players.back().session));
  EXPECT_EQ(results.status, 200) << "the ended match's results: " << results.body;
}

// The store keeps what its players hold secret from each other, a private room's key among them, and
// every user of this machine reaches the server's folder: the store, its log and its shared memory are
// readable by the server's own user alone, whatever the mask it was started under, and a store made
// before under a looser one is narrowed at the next start with nothing in it lost. Before, they were
// made readable by everyone (0644 under the usual mask of 022), and another user of the machine read
// the key of an honest player's waiting room from the file and joined it, as done against the release
// server program.
TEST_F(MatchRoomsAttackTest, AnotherUserOfTheMachineReadsNoRoomsKeyFromTheStore) {
  // The mask most systems start a program under.
  struct Mask {
    mode_t kept = ::umask(022);
    ~Mask() { ::umask(kept); }
  } mask;
  RestartServer();
  const SignedIn owner = NewDevicePlayer();
  const std::string ownerSession = OpenChessSession(owner);
  OutsideReply opened =
      Client().Post("/api/autochess/queue_tokens", R"({"private": true})", Game(owner.token, ownerSession));
  ASSERT_EQ(opened.status, 200) << opened.body;
  const generic::Json openedJson = opened.Json();
  const auto* key = openedJson["queue_token"]["room_key"].IfString();
  ASSERT_NE(key, nullptr) << opened.body;
  const std::filesystem::path store = _root / "server" / "server.sqlite";
  auto othersMayReach = [&] {
    std::vector<std::string> reached;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      struct stat status{};
      const std::string file = store.string() + suffix;
      if (::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        reached.push_back(file);
    }
    return reached;
  };
  EXPECT_TRUE(std::filesystem::exists(store.string() + "-wal"));
  EXPECT_EQ(othersMayReach(), std::vector<std::string>{});

  // A store of an older build, its files open to everyone.
  for (const char* suffix : {"", "-wal", "-shm"})
    if (std::filesystem::exists(store.string() + suffix)) ::chmod((store.string() + suffix).c_str(), 0644);
  const StoreSnapshot before = Snapshot();
  RestartServer();
  EXPECT_EQ(othersMayReach(), std::vector<std::string>{});
  ExpectStoreUnchanged(before, "a restart that narrows the store's files");
  const SignedIn guest = NewDevicePlayer();
  OutsideReply joined = Client().Post("/api/autochess/queue_tokens", R"({"room_key": ")" + *key + R"("})",
                                      Game(guest.token, OpenChessSession(guest)));
  EXPECT_EQ(joined.status, 200) << joined.body;
  const generic::Json joinedJson = joined.Json();
  EXPECT_EQ(joinedJson["queue_token"]["queue"].Size(), 2U) << joined.body;
}

// Fresh accounts at level 1, where the game shows no autochess, ask for a random match, open a private
// room and join an open one by its key: each is refused 403 with nothing opened, seated or stored, and a
// player of autochess's level is seated at his ask. Before, every one of them was given a room.
TEST_F(MatchRoomsAttackTest, AccountsBelowTheLevelOpenAndJoinNothingAndAPlayerOfItIsSeated) {
  MatchHub& hub = _server->Match()->Hub();
  const SignedIn host = NewDevicePlayer();
  const std::string hostSession = OpenChessSession(host);
  const OutsideReply hosted =
      Client().Post("/api/autochess/queue_tokens", R"({"private":true})", Game(host.token, hostSession));
  ASSERT_EQ(hosted.status, 200) << hosted.body;
  const auto room = model::ChessQueueToken::Parse(hosted.Json());
  ASSERT_TRUE(room.has_value() && room->Key.has_value());

  const std::vector<std::string> asks = {"{}", R"({"private":true})", R"({"private":true,"spectator":true})",
                                         R"({"room_key":")" + *room->Key + R"("})"};
  for (int i = 0; i < 5; ++i) {
    const SignedIn fresh = NewDevicePlayer();
    const std::string session = OpenSession(fresh.token);
    for (const std::string& body : asks) {
      const StoreSnapshot before = Snapshot();
      const std::size_t rooms = hub.RoomCount();
      const OutsideReply refused =
          Client().Post("/api/autochess/queue_tokens", body, Game(fresh.token, session));
      EXPECT_EQ(refused.status, 403) << body << ": " << refused.body;
      ExpectStoreUnchanged(before, body);
      EXPECT_EQ(hub.RoomCount(), rooms) << body;
    }
  }
  const SignedIn player = NewDevicePlayer();
  const OutsideReply seated = QueueFrom("127.0.0.1", player, OpenChessSession(player));
  ASSERT_EQ(seated.status, 200) << seated.body;
  const auto token = model::ChessQueueToken::Parse(seated.Json());
  ASSERT_TRUE(token.has_value());
  EXPECT_TRUE(hub.Snapshot(*model::chess::Guid::TryParse(token->RoomId)).has_value());
}

// A key holder who has spent the new rooms his account may be given, beside players who hold and play
// every other room of the address, joined to a private room: the host's start opens the match for them
// both, counted among the host's new rooms alone, and the key
// holder is seated in it, his own next ask still refused. Before, his spent rate made the host's start
// 503 for everyone in the room, the host's ticket kept and nobody's match begun.
TEST_F(MatchRoomsAttackTest, AKeyHolderWhoseRoomsAreSpentKeepsNoHostFromStartingHisRoom) {
  MatchHub& hub = _server->Match()->Hub();
  const SignedIn guest = NewDevicePlayer();
  const std::string guestSession = OpenChessSession(guest);
  const auto ask = [&](const std::string& body) {
    return Client().Post("/api/autochess/queue_tokens", body, Game(guest.token, guestSession));
  };
  // Players who hold and play every other room of the address's share, so that each of his asks cuts
  // his own room nobody plays, and he holds no more matches than an account may.
  const std::vector<Stranger> players = Strangers(static_cast<int>(MatchHub::kMaxRoomsPerAddress) - 1);
  constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
  for (std::size_t i = 0; i < players.size(); ++i) {
    const OutsideReply reply = QueueFrom("127.0.0.1", players[i].account, players[i].session);
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto token = model::ChessQueueToken::Parse(reply.Json());
    ASSERT_TRUE(token.has_value());
    ASSERT_NO_FATAL_FAILURE(Connect(kFirstSocket + i, *token));
  }
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(ask("{}").status, 200) << "ask " << i;
    for (std::size_t p = 0; p < players.size(); ++p) Play(kFirstSocket + p);
    _clock.Advance(MatchHub::kSeatGrace + generic::TimeSpan::FromSeconds(1));
    hub.Advance();
  }
  ASSERT_EQ(ask("{}").status, 503) << "his rooms are spent";

  const SignedIn host = NewDevicePlayer();
  const std::string hostSession = OpenChessSession(host);
  {
    RouteContext context = Direct();
    game::GrantItem(context, host.account, game::chess::kPlayTicketLootId, 1);
  }
  const OutsideReply hosted =
      Client().Post("/api/autochess/queue_tokens", R"({"private":true})", Game(host.token, hostSession));
  ASSERT_EQ(hosted.status, 200) << hosted.body;
  const auto own = model::ChessQueueToken::Parse(hosted.Json());
  ASSERT_TRUE(own.has_value() && own->Key.has_value());
  const OutsideReply joined = ask(R"({"room_key":")" + *own->Key + R"("})");
  ASSERT_EQ(joined.status, 200) << joined.body;
  const auto seat = model::ChessQueueToken::Parse(joined.Json());
  ASSERT_TRUE(seat.has_value());

  const OutsideReply started =
      Client().Post("/api/autochess/queue_tokens/" + own->Id + "/start", "", Game(host.token, hostSession));
  ASSERT_EQ(started.status, 200) << started.body;
  const auto match = model::ChessQueueToken::Parse(started.Json());
  ASSERT_TRUE(match.has_value() && !match->RoomId.empty());
  EXPECT_TRUE(hub.Snapshot(*model::chess::Guid::TryParse(match->RoomId)).has_value());
  const OutsideReply guestsMatch =
      Client().Send("GET", "/api/autochess/queue_tokens/" + seat->Id, "", Game(guest.token, guestSession));
  ASSERT_EQ(guestsMatch.status, 200) << guestsMatch.body;
  const auto guestsToken = model::ChessQueueToken::Parse(guestsMatch.Json());
  ASSERT_TRUE(guestsToken.has_value());
  EXPECT_EQ(guestsToken->RoomId, match->RoomId) << "the key holder is seated in the host's match";
  EXPECT_TRUE(guestsToken->ConnectId.has_value());
  EXPECT_EQ(ask("{}").status, 503) << "the key holder's own rooms stay spent";
}

}  // namespace
}  // namespace orvik::local_server::testing
