// The match server's rooms, filled from outside by one client with many free accounts: the rooms one
// client address may open are bounded, every loopback address counted as the one machine's, and rooms
// that no player holds give way to an honest player behind the same address.
#include <string>
#include <vector>

#include "attack_fixture.h"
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
  // The stored rows that name the account, outside the autochess tables a new match writes to.
  std::vector<std::string> RowsOf(const SignedIn& player) {
    std::vector<std::string> rows;
    for (const auto& [table, lines] : Snapshot()) {
      if (table.rfind("chess_", 0) == 0) continue;
      for (const std::string& line : lines)
        if (line.find(player.account) != std::string::npos) rows.push_back(table + ": " + line);
    }
    return rows;
  }
};

// Free accounts by the dozen, each opening the three matches an account may hold, each from a loopback
// address of its own: every one of them is this machine's, so past the address's share of the rooms the
// next is refused 503 and stores nothing, from any of them. Before, each new address opened a share of
// its own, and eight of them took every room the match server holds.
TEST_F(MatchRoomsAttackTest, OneMachineFillsOnlyItsShareOfTheRoomsWhicheverLoopbackAddressItSendsFrom) {
  std::size_t opened = 0;
  int accounts = 0;
  OutsideReply refused;
  while (refused.status == 0 && opened <= MatchHub::kMaxRoomsPerAddress) {
    const SignedIn account = NewDevicePlayer();
    const std::string session = OpenSession(account.token);
    const std::string flood = "127.0.2." + std::to_string(++accounts);
    for (int i = 0; i < 3 && refused.status == 0; ++i) {
      const StoreSnapshot before = Snapshot();
      const OutsideReply reply = QueueFrom(flood, account, session);
      if (reply.status == 200) {
        ++opened;
        continue;
      }
      refused = reply;
      ExpectStoreUnchanged(before, "a room past the address's share");
    }
  }
  EXPECT_EQ(opened, MatchHub::kMaxRoomsPerAddress) << "the address's share, and no more";
  EXPECT_EQ(refused.status, 503) << refused.body;
  EXPECT_EQ(_server->Match()->Hub().RoomCount(), MatchHub::kMaxRoomsPerAddress);

  const SignedIn other = NewDevicePlayer();
  const std::string session = OpenSession(other.token);
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(QueueFrom("127.0.0.3", other, session).status, 503) << "yet another loopback address";
  ExpectStoreUnchanged(before, "a room past the machine's share");
  EXPECT_EQ(_server->Match()->Hub().RoomCount(), MatchHub::kMaxRoomsPerAddress);
}

// The share of loopback, where every client stands behind one address, filled with rooms that no
// player holds: each connected to once and left at once, as a client would to make them look played. Once
// they have stood idle past the time the game takes to connect, each honest player behind the same address is
// served in the place of the one idle longest, with nothing else of his stored changed; a room whose player
// is still connected is kept, and so is the honest players' own, young as it is.
TEST_F(MatchRoomsAttackTest, RoomsNoPlayerIsConnectedToGiveWayAndAConnectedOneIsKept) {
  const std::string loopback = "127.0.0.1";
  MatchHub& hub = _server->Match()->Hub();
  std::vector<model::ChessQueueToken> tokens;
  while (tokens.size() < MatchHub::kMaxRoomsPerAddress) {
    const SignedIn account = NewDevicePlayer();
    const std::string session = OpenSession(account.token);
    for (int i = 0; i < 3 && tokens.size() < MatchHub::kMaxRoomsPerAddress; ++i) {
      const OutsideReply reply = QueueFrom(loopback, account, session);
      ASSERT_EQ(reply.status, 200) << reply.body;
      auto token = model::ChessQueueToken::Parse(reply.Json());
      ASSERT_TRUE(token.has_value() && token->ConnectId.has_value());
      tokens.push_back(*token);
    }
  }
  // The first room's player stays connected; every other room's connects and leaves at once.
  constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
  auto connect = [&](match::ConnectionId socket, const model::ChessQueueToken& token) {
    const auto secret = model::chess::Guid::TryParse(*token.ConnectId);
    ASSERT_TRUE(secret.has_value());
    hub.Opened(socket);
    hub.Received(socket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::Connect,
                                                   model::chess::ConnectPayload(*secret)));
  };
  ASSERT_NO_FATAL_FAILURE(connect(kFirstSocket, tokens.front()));
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(connect(kFirstSocket + i, tokens[i]));
    hub.Closed(kFirstSocket + i);
  }
  const auto keptRoom = model::chess::Guid::TryParse(tokens.front().RoomId);
  ASSERT_TRUE(keptRoom.has_value());

  const SignedIn honest = NewDevicePlayer();
  const std::string session = OpenSession(honest.token);
  EXPECT_EQ(QueueFrom(loopback, honest, session).status, 503) << "the share is full, its rooms still young";

  _clock.Advance(MatchHub::kIdleRoomKept + generic::TimeSpan::FromSeconds(1));
  hub.Advance();
  const std::vector<std::string> before = RowsOf(honest);
  std::vector<model::chess::Guid> seatedIn;
  // The honest account, and two more behind the same address, each take one idle room's place.
  std::vector<SignedIn> players{honest, NewDevicePlayer(), NewDevicePlayer()};
  for (const SignedIn& player : players) {
    const std::string own = player.token == honest.token ? session : OpenSession(player.token);
    const OutsideReply seated = QueueFrom(loopback, player, own);
    ASSERT_EQ(seated.status, 200) << seated.body;
    const auto token = model::ChessQueueToken::Parse(seated.Json());
    ASSERT_TRUE(token.has_value());
    EXPECT_TRUE(token->ConnectId.has_value());
    const auto room = model::chess::Guid::TryParse(token->RoomId);
    ASSERT_TRUE(room.has_value());
    seatedIn.push_back(*room);
    EXPECT_EQ(hub.RoomCount(), MatchHub::kMaxRoomsPerAddress) << "one idle room gave way, no more";
  }
  EXPECT_EQ(RowsOf(honest), before);
  EXPECT_TRUE(hub.Snapshot(*keptRoom).has_value()) << "the room with a connected player";
  for (const auto& room : seatedIn) EXPECT_TRUE(hub.Snapshot(room).has_value()) << "a young room is kept";
}

}  // namespace
}  // namespace orvik::local_server::testing
