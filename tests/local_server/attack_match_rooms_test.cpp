// The match server's rooms, filled from outside by one client with many free accounts: the rooms one
// client address may open are bounded, so that an honest player on another address is still seated.
#include <string>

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

// Free accounts by the dozen, each opening the three matches an account may hold, all from one
// address: past the address's share of the rooms the next is refused 503 and stores nothing, while a
// player on another address is seated in a room of his own.
TEST_F(MatchRoomsAttackTest, OneAddressFillsOnlyItsShareOfTheRoomsAndAnotherIsStillSeated) {
  const std::string flood = "127.0.0.2";
  std::size_t opened = 0;
  OutsideReply refused;
  while (refused.status == 0 && opened <= MatchHub::kMaxRoomsPerAddress) {
    const SignedIn account = NewDevicePlayer();
    const std::string session = OpenSession(account.token);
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

  // An honest player from another address gets a seat, with its secret, in a room of its own.
  const SignedIn honest = NewDevicePlayer();
  const OutsideReply seated = QueueFrom("127.0.0.3", honest, OpenSession(honest.token));
  ASSERT_EQ(seated.status, 200) << seated.body;
  const auto token = model::ChessQueueToken::Parse(seated.Json());
  ASSERT_TRUE(token.has_value());
  EXPECT_TRUE(token->ConnectId.has_value());
  EXPECT_EQ(_server->Match()->Hub().RoomCount(), MatchHub::kMaxRoomsPerAddress + 1);
}

// The share of loopback, where every client stands behind one address, filled with rooms whose players
// never connect: once they have waited past the time the game takes to connect, an honest player
// behind the same address is served in their stead, with nothing else of his stored changed, while a
// room whose player did connect is kept.
TEST_F(MatchRoomsAttackTest, RoomsNobodyConnectsToGiveWayAndAConnectedOneIsKept) {
  const std::string loopback = "127.0.0.1";
  MatchHub& hub = _server->Match()->Hub();
  std::optional<model::ChessQueueToken> connected;
  std::size_t opened = 0;
  while (opened < MatchHub::kMaxRoomsPerAddress) {
    const SignedIn account = NewDevicePlayer();
    const std::string session = OpenSession(account.token);
    for (int i = 0; i < 3 && opened < MatchHub::kMaxRoomsPerAddress; ++i) {
      const OutsideReply reply = QueueFrom(loopback, account, session);
      ASSERT_EQ(reply.status, 200) << reply.body;
      if (!connected) connected = model::ChessQueueToken::Parse(reply.Json());
      ++opened;
    }
  }
  // The first room's player connects, as the game does after its queue answer.
  ASSERT_TRUE(connected.has_value() && connected->ConnectId.has_value());
  const auto secret = model::chess::Guid::TryParse(*connected->ConnectId);
  const auto keptRoom = model::chess::Guid::TryParse(connected->RoomId);
  ASSERT_TRUE(secret.has_value() && keptRoom.has_value());
  constexpr match::ConnectionId kSocket = std::uint64_t{1} << 40;
  hub.Opened(kSocket);
  hub.Received(kSocket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::Connect,
                                                  model::chess::ConnectPayload(*secret)));

  const SignedIn honest = NewDevicePlayer();
  const std::string session = OpenSession(honest.token);
  EXPECT_EQ(QueueFrom(loopback, honest, session).status, 503) << "the share is full, its rooms still young";

  _clock.Advance(MatchHub::kUnclaimedRoomKept + generic::TimeSpan::FromSeconds(1));
  hub.Advance();
  const std::vector<std::string> before = RowsOf(honest);
  const OutsideReply seated = QueueFrom(loopback, honest, session);
  ASSERT_EQ(seated.status, 200) << seated.body;
  const auto token = model::ChessQueueToken::Parse(seated.Json());
  ASSERT_TRUE(token.has_value());
  EXPECT_TRUE(token->ConnectId.has_value());
  EXPECT_EQ(RowsOf(honest), before);
  EXPECT_EQ(hub.RoomCount(), 2u) << "the connected room and the honest player's";
  EXPECT_TRUE(hub.Snapshot(*keptRoom).has_value());
}

}  // namespace
}  // namespace orvik::local_server::testing
