// One account's writes sent as fast as many connections carry them: past the account's rate they are
// refused, while another account's writes beside them are all taken.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"
#include "local_server/game/game_routes.h"

namespace orvik::local_server::testing {
namespace {

class WriteRateAttackTest : public AttackTest {};

TEST_F(WriteRateAttackTest, OneAccountsFloodIsRefusedPastItsRateAndAnotherAccountsWritesAreTaken) {
  const SignedIn flooder = NewDevicePlayer();
  const std::string flooderSession = OpenSession(flooder.token);
  const SignedIn honest = NewDevicePlayer();
  const std::string honestSession = OpenSession(honest.token);
  const std::int64_t most = ServerSettings{}.mostGameWrites;
  const std::string write = R"({"data":{"device":"phone"}})";
  // The clock stands still: every write falls in one window. The flood's writes go over sixteen
  // connections at once, twice the rate between them, while the other account writes beside them.
  constexpr int kConnections = 16;
  const int each = static_cast<int>(2 * most / kConnections);
  std::atomic<int> taken = 0;
  std::atomic<int> refused = 0;
  std::atomic<int> other = 0;
  std::vector<std::thread> flood;
  for (int i = 0; i < kConnections; ++i) {
    flood.emplace_back([&] {
      for (int n = 0; n < each; ++n) {
        const int status =
            Client().Send("PUT", "/api/session/metadata", write, Game(flooder.token, flooderSession)).status;
        (status == 200 ? taken : status == 429 ? refused : other)++;
      }
    });
  }
  int honestTaken = 0;
  int honestRefused = 0;
  for (int n = 0; n < 40; ++n) {
    const int status =
        Client().Send("PUT", "/api/session/metadata", write, Game(honest.token, honestSession)).status;
    (status == 200 ? honestTaken : honestRefused)++;
  }
  for (std::thread& thread : flood) thread.join();
  // The session's start was the account's first write of the window.
  EXPECT_EQ(taken, most - 1) << "the flood's writes are taken up to the account's rate";
  EXPECT_EQ(refused, kConnections * each - (most - 1)) << "and refused past it";
  EXPECT_EQ(other, 0);
  EXPECT_EQ(honestTaken, 40) << "the other account's writes are every one taken";
  EXPECT_EQ(honestRefused, 0);

  // A large save past the rate is refused from its head, before its body is sent.
  EXPECT_EQ(Client().SendHead("PUT", "/api/session", 100 << 10, Game(flooder.token, flooderSession)).status,
            429);
  EXPECT_EQ(Client().SendHead("PUT", "/api/session", 100 << 10, Game(honest.token, honestSession)).status, 0)
      << "another account's is read";

  // The flooder still reads, and once the window has passed writes again.
  EXPECT_EQ(Client().Get("/api/profile", Game(flooder.token, flooderSession)).status, 200);
  EXPECT_EQ(Client().Send("PUT", "/api/session/metadata", write, Game(flooder.token, flooderSession)).status,
            429);
  _clock.Advance(generic::TimeSpan::FromSeconds(game::kGameWritesWindowSeconds));
  EXPECT_EQ(Client().Send("PUT", "/api/session/metadata", write, Game(flooder.token, flooderSession)).status,
            200);
}

}  // namespace
}  // namespace orvik::local_server::testing
