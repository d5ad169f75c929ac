// The match server's rooms, filled from outside by one client with many free accounts: the rooms one
// client address may open are bounded, so that an honest player on another address is still seated.
#include <string>

#include "attack_fixture.h"
#include "local_server/match/match_hub.h"
#include "local_server/match/match_server.h"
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

}  // namespace
}  // namespace orvik::local_server::testing
