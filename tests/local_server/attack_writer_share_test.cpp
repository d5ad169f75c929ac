// What one stranger's writes cost an honest player's, attacked from outside: the writer takes the
// accounts that wait for it in turn, a large or inflated body is refused before it reaches a route, and
// floods of logins and session starts are held to their rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/chess/private_rooms.h"
#include "local_server/game/game_routes.h"
#include "local_server/match/match_hub.h"
#include "local_server/match/match_server.h"
#include "model/chess/chess_frames.h"
#include "model/networking/chess_queue_records.h"
#include "platform/storage/gzip.h"

namespace orvik::local_server::testing {
namespace {

class WriterShareAttackTest : public AttackTest {};

// A progress report whose packs are the largest a stranger sent: some 960 KB as written.
std::string HugeReport() {
  std::string packs;
  for (int i = 0; i < 320'000; ++i) packs += i == 0 ? "0" : ",0";
  return R"({"begin":1,"end":1,"mobs":1,"packs":[)" + packs + "]}";
}

TEST_F(WriterShareAttackTest, ABodyPastItsRoutesBoundIsRefusedFromItsHeadOrAsItInflates) {
  const SignedIn player = NewDevicePlayer();
  HeaderList game = Game(player.token, OpenSession(player.token));
  const std::string report = HugeReport();
  const StoreSnapshot before = Snapshot();
  // Its length tells: refused before a byte of the body is sent.
  EXPECT_EQ(Client("127.0.0.2").SendHead("PUT", "/api/clicker/progress", report.size(), game).status, 413);
  // Gzipped to a kilobyte, it tells only once inflated: refused as it passes the bound, never parsed.
  const platform::Bytes packed = platform::GzipCompress(platform::AsBytes(report));
  ASSERT_LT(packed.size(), 4u << 10);
  HeaderList gzip = game;
  gzip.emplace_back("Content-Encoding", "gzip");
  const OutsideReply inflated =
      Client("127.0.0.2")
          .Send("PUT", "/api/clicker/progress", std::string(packed.begin(), packed.end()), gzip);
  EXPECT_EQ(inflated.status, 413) << inflated.body;
  ExpectStoreUnchanged(before, "a body past its route's bound");
  // The game's own writes, gzipped as it sends them, are taken.
  const std::string write = R"({"data":{"device":"phone"}})";
  const platform::Bytes small = platform::GzipCompress(platform::AsBytes(write));
  EXPECT_EQ(Client("127.0.0.2")
                .Send("PUT", "/api/session/metadata", std::string(small.begin(), small.end()), gzip)
                .status,
            200);
}

// A write of the test's own that holds the writer until the test lets it go, and records whose turn
// each write was.
struct Held {
  std::mutex lock;
  std::condition_variable changed;
  bool holding = true;
  std::vector<std::string> served;
};

TEST_F(WriterShareAttackTest, AnHonestWriteWaitsBehindOneOfAFloodsQueuedWritesNotTheWholeQueue) {
  auto held = std::make_shared<Held>();
  RestartServerWith([held](RouteTable& routes) {
    routes.Add("POST", "/test/held", [held](const ServerRequest& request, RouteContext&) {
      std::unique_lock hold(held->lock);
      held->served.push_back(request.body);
      held->changed.wait(hold, [&] { return !held->holding; });
      return ServerResponse::NoContent();
    });
    game::InstallGame(routes);
  });
  const SignedIn flooder = NewDevicePlayer();
  const SignedIn honest = NewDevicePlayer();
  std::vector<std::thread> sent;
  const auto send = [&](const SignedIn& who, const std::string& label) {
    const std::size_t waiting = _server->WritesWaiting();
    sent.emplace_back(
        [this, token = who.token, label] { Client().Post("/test/held", label, Backend(token)); });
    // Each write is in the writer or waits for it before the next is sent, so that they queue in the
    // order sent.
    const auto arrived = [&] {
      std::lock_guard hold(held->lock);
      return held->served.empty() ? false : sent.size() == 1 || _server->WritesWaiting() > waiting;
    };
    for (int tries = 0; !arrived() && tries < 10'000; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // The flood's first write holds the writer, twenty more of the same account wait, and then the
  // honest player's one comes.
  for (int i = 0; i < 21; ++i) send(flooder, "flood");
  send(honest, "honest");
  EXPECT_EQ(_server->WritesWaiting(), 21u);
  {
    std::lock_guard hold(held->lock);
    held->holding = false;
  }
  held->changed.notify_all();
  for (std::thread& thread : sent) thread.join();
  ASSERT_EQ(held->served.size(), 22u);
  // The honest write waits behind one of the flood's queued writes, whose turn came first, and is
  // served before the rest of them, where it waited behind all twenty.
  EXPECT_EQ(held->served[1], "flood");
  EXPECT_EQ(held->served[2], "honest");
}

// A stranger's many accounts made today each queue a write behind one that holds the writer, and an
// honest player who began yesterday writes after them: his write is served next, where it waited behind
// one write of every fresh account, all twenty.
TEST_F(WriterShareAttackTest, AWriteOfStandingIsServedBeforeManyFreshAccountsQueuedWrites) {
  auto held = std::make_shared<Held>();
  RestartServerWith([held](RouteTable& routes) {
    routes.Add("POST", "/test/held", [held](const ServerRequest& request, RouteContext&) {
      std::unique_lock hold(held->lock);
      held->served.push_back(request.body);
      held->changed.wait(hold, [&] { return !held->holding; });
      return ServerResponse::NoContent();
    });
    game::InstallGame(routes);
  });
  const Device device = RegisterDevice();
  SignIn(device);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const SignedIn honest = SignIn(device);
  std::vector<SignedIn> fresh;
  for (int i = 0; i < 21; ++i) fresh.push_back(NewDevicePlayer());
  std::vector<std::thread> sent;
  const auto send = [&](const SignedIn& who, const std::string& label) {
    const std::size_t waiting = _server->WritesWaiting();
    sent.emplace_back(
        [this, token = who.token, label] { Client("127.0.0.2").Post("/test/held", label, Backend(token)); });
    const auto arrived = [&] {
      std::lock_guard hold(held->lock);
      return held->served.empty() ? false : sent.size() == 1 || _server->WritesWaiting() > waiting;
    };
    for (int tries = 0; !arrived() && tries < 10'000; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // The first fresh account's write holds the writer, twenty others' wait, then the honest one comes.
  for (const SignedIn& stranger : fresh) send(stranger, "fresh");
  send(honest, "honest");
  EXPECT_EQ(_server->WritesWaiting(), 21u);
  {
    std::lock_guard hold(held->lock);
    held->holding = false;
  }
  held->changed.notify_all();
  for (std::thread& thread : sent) thread.join();
  ASSERT_EQ(held->served.size(), 22u);
  EXPECT_EQ(held->served[1], "honest") << ::testing::PrintToString(held->served);
  EXPECT_EQ(std::count(held->served.begin(), held->served.end(), "fresh"), 21)
      << "every fresh account's write is served after it";
}

// A token past its time names no account's turn: twenty writes sent with an honest player's expired
// token wait as their address, not in his account's queue, so that his next write with his live token
// is served within the round, where it waited behind all twenty.
TEST_F(WriterShareAttackTest, AnExpiredTokenTakesNoTurnOfItsAccount) {
  auto held = std::make_shared<Held>();
  RestartServerWith([held](RouteTable& routes) {
    routes.Add("POST", "/test/held", [held](const ServerRequest& request, RouteContext&) {
      std::unique_lock hold(held->lock);
      held->served.push_back(request.body);
      held->changed.wait(hold, [&] { return !held->holding; });
      return ServerResponse::NoContent();
    });
    game::InstallGame(routes);
  });
  const Device device = RegisterDevice();
  SignIn(device);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const SignedIn expired = SignIn(device);
  _clock.Advance(generic::TimeSpan::FromHours(24) - generic::TimeSpan::FromSeconds(1));
  const SignedIn honest = SignIn(device);
  // Made before the old token dies, since a login clears the tokens past their time.
  const SignedIn holder = NewDevicePlayer();
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  ASSERT_EQ(Client().Get("/api/v2/profile", Backend(expired.token)).status, 401) << "the old token is dead";
  std::vector<std::thread> sent;
  const auto send = [&](const std::string& token, const std::string& label) {
    const std::size_t waiting = _server->WritesWaiting();
    sent.emplace_back([this, token, label] { Client().Post("/test/held", label, Backend(token)); });
    const auto arrived = [&] {
      std::lock_guard hold(held->lock);
      return held->served.empty() ? false : sent.size() == 1 || _server->WritesWaiting() > waiting;
    };
    for (int tries = 0; !arrived() && tries < 10'000; ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  send(holder.token, "holder");
  for (int i = 0; i < 20; ++i) send(expired.token, "dead");
  send(honest.token, "honest");
  EXPECT_EQ(_server->WritesWaiting(), 21u);
  {
    std::lock_guard hold(held->lock);
    held->holding = false;
  }
  held->changed.notify_all();
  for (std::thread& thread : sent) thread.join();
  ASSERT_EQ(held->served.size(), 22u);
  const auto at = std::find(held->served.begin(), held->served.end(), "honest") - held->served.begin();
  EXPECT_LE(at, 3) << ::testing::PrintToString(held->served);
}

TEST_F(WriterShareAttackTest, ADevicesLoginFloodIsRefusedPastItsRateAndAnotherDevicesLoginIsTaken) {
  const Device flooder = RegisterDevice();
  const Device honest = RegisterDevice();
  generic::Json body = generic::Json::MakeObject();
  body.Set("device_data", flooder.uid);
  body.Set("device_token", flooder.password);
  const std::string login = generic::WriteJson(body);
  int taken = 0;
  for (int i = 0; i < 20; ++i) taken += Client().Post("/api/v2/profile", login, Backend()).status == 200;
  EXPECT_EQ(taken, 20) << "a device's logins are taken up to its burst";
  for (int i = 0; i < 5; ++i) {
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(Client().Post("/api/v2/profile", login, Backend()).status, 429);
    ExpectStoreUnchanged(before, "a login past the device's rate");
  }
  EXPECT_FALSE(SignIn(honest).token.empty()) << "another device signs in beside the flood";
  // The bucket refills: one login every ten seconds.
  _clock.Advance(generic::TimeSpan::FromSeconds(10));
  EXPECT_EQ(Client().Post("/api/v2/profile", login, Backend()).status, 200);
  EXPECT_EQ(Client().Post("/api/v2/profile", login, Backend()).status, 429);
}

TEST_F(WriterShareAttackTest, AnAccountsSessionStartsAreHeldToTheirRateAndAnotherAccountStarts) {
  const SignedIn flooder = NewDevicePlayer();
  const SignedIn honest = NewDevicePlayer();
  const std::string start = R"({"meta":{"bundle_id":"flood"}})";
  int taken = 0;
  for (int i = 0; i < 30; ++i)
    taken += Client().Post("/api/session", start, Game(flooder.token)).status == 200;
  EXPECT_EQ(taken, 30) << "an account's starts are taken up to its burst";
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Client().Post("/api/session", start, Game(flooder.token)).status, 429);
  ExpectStoreUnchanged(before, "a session start past the account's rate");
  EXPECT_FALSE(OpenSession(honest.token).empty()) << "another account starts beside the flood";
  _clock.Advance(generic::TimeSpan::FromSeconds(10));
  EXPECT_EQ(Client().Post("/api/session", start, Game(flooder.token)).status, 200);
}

// The writer held by a write of the test's own until the hold is let go: a request answered meanwhile
// took no turn of the writer's.
class HeldWriterTest : public WriterShareAttackTest {
 protected:
  void SetUp() override {
    WriterShareAttackTest::SetUp();
    RestartServerWith([held = _held](RouteTable& routes) {
      routes.Add("POST", "/test/held", [held](const ServerRequest&, RouteContext&) {
        std::unique_lock hold(held->lock);
        held->served.emplace_back("held");
        held->changed.notify_all();
        held->changed.wait(hold, [&] { return !held->holding; });
        return ServerResponse::NoContent();
      });
      game::InstallGame(routes);
    });
  }
  void TearDown() override {
    LetGo();
    WriterShareAttackTest::TearDown();
  }
  // Holds the writer until `LetGo`; the store's own connection may not write meanwhile.
  void HoldTheWriter() {
    {
      std::lock_guard hold(_held->lock);
      _held->holding = true;
      _held->served.clear();
    }
    _holder = std::thread([this] { Client().Post("/test/held", "", Backend()); });
    std::unique_lock hold(_held->lock);
    _held->changed.wait(hold, [&] { return !_held->served.empty(); });
  }
  void LetGo() {
    {
      std::lock_guard hold(_held->lock);
      _held->holding = false;
    }
    _held->changed.notify_all();
    if (_holder.joinable()) _holder.join();
  }

  std::shared_ptr<Held> _held = std::make_shared<Held>();
  std::thread _holder;
};

// An account's start past its bucket is refused from its head, the writer held meanwhile, and
// another account's start still waits for its turn and is taken.
TEST_F(HeldWriterTest, AnAccountsStartPastItsBucketIsRefusedWithoutTheWriter) {
  const SignedIn stranger = NewDevicePlayer();
  const SignedIn honest = NewDevicePlayer();
  const std::string start = R"({"meta":{"bundle_id":"flood"}})";
  for (int i = 0; i < 30; ++i)
    ASSERT_EQ(Client("127.0.0.2").Post("/api/session", start, Game(stranger.token)).status, 200);
  const StoreSnapshot before = Snapshot();
  HoldTheWriter();
  EXPECT_EQ(Client("127.0.0.2").Post("/api/session", start, Game(stranger.token)).status, 429);
  ExpectStoreUnchanged(before, "a start past its account's bucket");
  std::thread waits([&] { EXPECT_FALSE(OpenSession(honest.token).empty()); });
  LetGo();
  waits.join();
}

// A stranger's many fresh accounts of one address, each within its own bucket, start sessions beside
// an honest player who played from it yesterday: the address's share holds the flood, a start past it
// is refused from its head with the writer held, and the honest player still starts his session and
// writes beside the flood.
TEST_F(HeldWriterTest, ManyAccountsStartsAreHeldToTheirAddresssShareAndAPlayerOfStandingStarts) {
  const Device device = RegisterDevice();
  OpenSession(SignIn(device).token);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const SignedIn honest = SignIn(device);
  const HeaderList honestGame = Game(honest.token, OpenSession(honest.token));
  const std::string start = R"({"meta":{"bundle_id":"flood"}})";
  const std::string write = R"({"data":{"device":"phone"}})";
  int taken = 0;
  int honestTaken = 0;
  for (int account = 0; account < 51; ++account) {
    const Player stranger = NewPlayer();
    for (int i = 0; i < 30; ++i)
      taken += Client("127.0.0.2").Post("/api/session", start, Game(stranger.token)).status == 200;
    honestTaken += Client().Send("PUT", "/api/session/metadata", write, honestGame).status == 200;
  }
  EXPECT_EQ(taken, 1500 - 1) << "the address's share, the honest player's start of today among it";
  EXPECT_EQ(honestTaken, 51) << "the honest player's writes are taken beside the flood";
  const Player fresh = NewPlayer();
  const StoreSnapshot before = Snapshot();
  HoldTheWriter();
  EXPECT_EQ(Client("127.0.0.3").Post("/api/session", start, Game(fresh.token)).status, 429);
  ExpectStoreUnchanged(before, "a start past its address's share");
  LetGo();
  EXPECT_FALSE(OpenSession(honest.token).empty()) << "a player of standing starts past the share";
}

// The same writer held, beside a match server: an account's ask for a random match past the new rooms
// it may be given is refused from a reading connection as a full server's is, nothing stored and no
// room opened, and another account's ask still waits for its turn and is seated. A private room asked
// for past the rate opens no room, and is still taken once the writer is let go.
class HeldWriterMatchTest : public HeldWriterTest {
 protected:
  HeldWriterMatchTest() { _matchPort = 0; }
  OutsideReply Ask(const SignedIn& player, const std::string& session, const std::string& body = "{}") {
    return Client("127.0.0.2").Post("/api/autochess/queue_tokens", body, Game(player.token, session));
  }
  // Players who hold and play every other room of the address's share, so that each of the stranger's
  // asks cuts his own room nobody plays, and the stranger given the ten new rooms an account may be.
  void SpendNewRooms(const SignedIn& stranger, const std::string& session) {
    match::MatchHub& hub = _server->Match()->Hub();
    constexpr match::ConnectionId kFirstSocket = std::uint64_t{1} << 40;
    const auto connect = [&](match::ConnectionId socket, const OutsideReply& reply) {
      const auto token = model::ChessQueueToken::Parse(reply.Json());
      ASSERT_TRUE(token.has_value());
      const auto secret = model::chess::Guid::TryParse(token->ConnectId.value_or(""));
      ASSERT_TRUE(secret.has_value());
      hub.Opened(socket);
      hub.Received(socket, model::chess::EncodeFrame(model::chess::ChessClientCommandType::Connect,
                                                     model::chess::ConnectPayload(*secret)));
      ASSERT_TRUE(hub.Seated(socket));
    };
    std::size_t players = 0;
    for (; players + 1 < match::MatchHub::kMaxRoomsPerAddress; ++players) {
      const SignedIn player = NewDevicePlayer();
      const OutsideReply reply = Ask(player, OpenChessSession(player));
      ASSERT_EQ(reply.status, 200) << reply.body;
      ASSERT_NO_FATAL_FAILURE(connect(kFirstSocket + players, reply));
    }
    for (int ask = 0; ask < 10; ++ask) {
      const OutsideReply taken = Ask(stranger, session);
      ASSERT_EQ(taken.status, 200) << "ask " << ask << ": " << taken.body;
      for (std::size_t i = 0; i < players; ++i)
        hub.Received(kFirstSocket + i,
                     model::chess::EncodeFrame(model::chess::ChessClientCommandType::SwitchShopLock));
      _clock.Advance(match::MatchHub::kSeatGrace + generic::TimeSpan::FromSeconds(1));
      hub.Advance();
    }
  }
};

TEST_F(HeldWriterMatchTest, AnAccountsAskPastItsNewRoomsIsRefusedWithoutTheWriter) {
  match::MatchHub& hub = _server->Match()->Hub();
  const SignedIn stranger = NewDevicePlayer();
  const std::string session = OpenChessSession(stranger);
  ASSERT_NO_FATAL_FAILURE(SpendNewRooms(stranger, session));
  const SignedIn honest = NewDevicePlayer();
  const std::string honestSession = OpenChessSession(honest);
  const StoreSnapshot before = Snapshot();
  const std::size_t rooms = hub.RoomCount();
  HoldTheWriter();
  for (const std::string body : {"{}", "", R"({"padding":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})"}) {
    const OutsideReply refused = Ask(stranger, session, body);
    EXPECT_EQ(refused.status, 503) << body << ": " << refused.body;
    EXPECT_NE(refused.body.find("Too many new matches asked for"), std::string::npos) << refused.body;
  }
  ExpectStoreUnchanged(before, "an ask past its account's new rooms");
  EXPECT_EQ(hub.RoomCount(), rooms) << "no room opened or cut";
  // Another account's ask waits for its turn: the stranger's own room nobody plays makes way for it.
  std::thread waits([&] { EXPECT_EQ(Ask(honest, honestSession).status, 200); });
  std::thread hosts([&] { EXPECT_EQ(Ask(stranger, session, R"({"private":true})").status, 200); });
  LetGo();
  waits.join();
  hosts.join();
}

// A private room's host who has spent the new rooms his account may be given, a guest waiting in his
// room and a ticket to start it: his start is refused from a reading connection as a full server's is,
// with the writer held, nothing stored, no room opened and his ticket kept. Before, it waited for the
// writer to be refused in its turn.
TEST_F(HeldWriterMatchTest, AHostsStartPastHisNewRoomsIsRefusedWithoutTheWriter) {
  match::MatchHub& hub = _server->Match()->Hub();
  const SignedIn host = NewDevicePlayer();
  const std::string session = OpenChessSession(host);
  ASSERT_NO_FATAL_FAILURE(SpendNewRooms(host, session));
  {
    RouteContext context = Direct();
    game::GrantItem(context, host.account, game::chess::kPlayTicketLootId, 1);
  }
  const OutsideReply hosted = Ask(host, session, R"({"private":true})");
  ASSERT_EQ(hosted.status, 200) << hosted.body;
  const auto own = model::ChessQueueToken::Parse(hosted.Json());
  ASSERT_TRUE(own.has_value() && own->Key.has_value());
  const SignedIn guest = NewDevicePlayer();
  ASSERT_EQ(Ask(guest, OpenChessSession(guest), R"({"room_key":")" + *own->Key + R"("})").status, 200);

  const StoreSnapshot before = Snapshot();
  const std::size_t rooms = hub.RoomCount();
  HoldTheWriter();
  const OutsideReply refused =
      Client("127.0.0.2")
          .Post("/api/autochess/queue_tokens/" + own->Id + "/start", "", Game(host.token, session));
  EXPECT_EQ(refused.status, 503) << refused.body;
  EXPECT_NE(refused.body.find("Too many new matches asked for"), std::string::npos) << refused.body;
  LetGo();
  ExpectStoreUnchanged(before, "a start past its host's new rooms");
  EXPECT_EQ(hub.RoomCount(), rooms) << "no room opened or cut";
}

// The same writer held, with an address's share of the game's writes of 6,000 a minute, 1,000 at once.
class AddressWritesTest : public HeldWriterTest {
 protected:
  void SetUp() override {
    _mostGameWritesOfAnAddress = 6000;
    HeldWriterTest::SetUp();
  }
};

// A stranger's twenty accounts of standing, each far within its own rate, flood their metadata from
// one address beside an honest player of standing: past the address's burst the heaviest are refused
// 429, a write past its part is refused from its head with the writer held and nothing stored, and
// every one of the honest player's writes is taken.
TEST_F(AddressWritesTest, ManyStandingAccountsWritesPastTheAddresssShareAreRefusedAndAnHonestOnesTaken) {
  const std::string write = R"({"data":{"device":"phone"}})";
  const Device honestDevice = RegisterDevice();
  const std::string yesterday = SignIn(honestDevice).token;
  ASSERT_EQ(
      Client().Send("PUT", "/api/session/metadata", write, Game(yesterday, OpenSession(yesterday))).status,
      200);
  std::vector<Device> strangerDevices;
  for (int i = 0; i < 20; ++i) {
    const SignedIn stranger = NewDevicePlayer();
    ASSERT_EQ(
        Client()
            .Send("PUT", "/api/session/metadata", write, Game(stranger.token, OpenSession(stranger.token)))
            .status,
        200);
    strangerDevices.push_back(stranger.device);
  }
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const std::string honestToken = SignIn(honestDevice).token;
  const HeaderList honest = Game(honestToken, OpenSession(honestToken));
  std::vector<HeaderList> strangers;
  for (const auto& device : strangerDevices) {
    const std::string token = SignIn(device).token;
    strangers.push_back(Game(token, OpenSession(token)));
  }
  const std::string flood = R"({"data":{"device":"flood"}})";
  int taken = 0;
  int refused = 0;
  int honestTaken = 0;
  std::size_t lastRefused = 0;
  for (int round = 0; round < 150; ++round) {
    for (std::size_t s = 0; s < strangers.size(); ++s) {
      const int status = Client("127.0.0.2").Send("PUT", "/api/session/metadata", flood, strangers[s]).status;
      taken += status == 200;
      if (status == 429) {
        ++refused;
        lastRefused = s;
      }
    }
    if (round % 15 == 0)
      honestTaken += Client().Send("PUT", "/api/session/metadata", write, honest).status == 200;
  }
  EXPECT_EQ(honestTaken, 10) << "the honest player's writes are taken beside the flood";
  EXPECT_GT(refused, 0) << "the flood past the address's share and its accounts' parts";
  EXPECT_LE(taken, 2 * 1000) << "the address's burst and the share beyond it, divided among its accounts";
  const StoreSnapshot before = Snapshot();
  HoldTheWriter();
  EXPECT_EQ(Client("127.0.0.2").Send("PUT", "/api/session/metadata", flood, strangers[lastRefused]).status,
            429);
  ExpectStoreUnchanged(before, "a write past its account's part of the address's share");
  LetGo();
  EXPECT_EQ(Client().Send("PUT", "/api/session/metadata", write, honest).status, 200);
}

}  // namespace
}  // namespace orvik::local_server::testing
