// Counts, pages and limits attacked from outside: every query that sizes a page answers a count at
// either end of its range, zero, the ends of 32 and 64 bits, text that is no number and a number past
// any, each either read as the page its route documents or refused 400, never 500, and a read stores
// nothing.
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "local_server/game/player_store.h"

namespace orvik::local_server::testing {
namespace {

class CountAttackTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    _player = NewDevicePlayer();
    _session = OpenSession(_player.token);
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _player.account);
    record.maxReachedLevel = 1000;
    game::SavePlayer(context, record);
  }

  int Get(const std::string& path, bool backend) {
    const HeaderList headers = backend ? Backend(_player.token) : Game(_player.token, _session);
    return Client().Get(path, headers).status;
  }

  SignedIn _player;
  std::string _session;
};

// A route's count, with the values it reads as a page (200) and refuses (400).
struct CountedRoute {
  const char* path;  // the query's value follows it
  bool backend;
  std::vector<const char*> read;
  std::vector<const char*> refused;
};

// What no count of any route is: zero aside, which some routes read as their least page.
const std::vector<const char*> kNoCount = {
    "abc", "1e3", "0x10", "12abc", "5.0", "99999999999999999999", "-99999999999999999999",
};

TEST_F(CountAttackTest, EveryCountIsReadWithinItsRangeOrRefused) {
  const std::string realm = "/api/realms/1";
  const std::string chronicle = realm + "/chronicle_events?count=";
  const std::string attacks = "/api/users/" + _player.account + "/battler/attacks?count=";
  const std::vector<CountedRoute> routes = {
      // The market's page: a negative count is the game's own (the newest, older than the reference).
      {"/api/auction_house/lots?count=",
       false,
       {"-1", "1", "-20", "-50", "50"},
       {"0", "51", "-51", "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808"}},
      {"/api/profile/auction_lots?count=",
       false,
       {"1", "100"},
       {"0", "-1", "101", "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808"}},
      {"/api/auction_house/requests?count=",
       false,
       {"1", "1000"},
       {"0", "-1", "1001", "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808"}},
      // The realm's chronicle reads a page of 1 to 100 for any whole count, the game's own negative.
      {chronicle.c_str(),
       false,
       {"-20", "-1", "0", "1", "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808"},
       {}},
      {attacks.c_str(),
       false,
       {"-25", "-1", "1", "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808"},
       {"0"}},
      {"/api/autochess/room_users?count=",
       false,
       {"-25", "-1", "1", "2147483647", "-2147483648"},
       {"9223372036854775807", "-9223372036854775808"}},
      {"/api/clans?limit=",
       false,
       {"-1", "0", "1", "2147483647", "9223372036854775807", "-9223372036854775808"},
       {}},
      // A backend chat's page: a positive limit, at most the page size whatever it asks.
      {"/api/v2/chats/tavern/messages?limit=",
       true,
       {"1", "20", "2147483647", "9223372036854775807"},
       {"0", "-1", "-2147483648", "-9223372036854775808"}},
  };
  // What a read brings up of the world (the market's clock, the realm's bots) stands before the snapshot.
  for (const CountedRoute& route : routes) Get(route.path + std::string(route.read.front()), route.backend);
  const StoreSnapshot before = Snapshot();
  for (const CountedRoute& route : routes) {
    for (const char* value : route.read)
      EXPECT_EQ(Get(route.path + std::string(value), route.backend), 200) << route.path << value;
    std::vector<const char*> refused = route.refused;
    refused.insert(refused.end(), kNoCount.begin(), kNoCount.end());
    for (const char* value : refused)
      EXPECT_EQ(Get(route.path + std::string(value), route.backend), 400)
          << route.path << "'" << value << "'";
  }
  ExpectOnlyCounted(before);
}

}  // namespace
}  // namespace orvik::local_server::testing
