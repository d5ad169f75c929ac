#include "local_server/match/match_server.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <thread>

#include "generic/csv/csv.h"
#include "generic/time/clock.h"
#include "model/chess/record_codec.h"
#include "web_socket_client.h"

namespace orvik::local_server::match {
namespace {

using namespace model::chess;

// A client that we did not write speaks to the match server over a real socket.
TEST(MatchServer, AForeignClientConnectsDecodesAndSurvivesSpoiledFrames) {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(root, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  std::filesystem::path script = std::filesystem::path(root) / "tests/local_server/match/match_client.py";

  RoundMoneyAndDmgConfigTbl table;
  table.LoadData(
      generic::CsvUtils::LoadTable(std::string("round;gold;win;add_damage;draw_damage\n1;1;1;1;1\n"), false));
  table.Process();
  SimpleMoneyGiver giver(table);
  auto content = std::make_shared<MatchContent>();
  content->heroes = {{1001, Tier::One}, {1003, Tier::Two}};
  content->money = &giver;
  content->damage = &table;

  // The clock stands still: the room waits in its first round while the script plays.
  generic::VirtualClock clock(DateTime(2026, 12, 30, 7, 0));
  MatchHub hub(clock);
  MatchServer server(hub, 0);
  int port = server.Start();
  ASSERT_GT(port, 0);
  Guid player = Guid::Parse("0a0b0c0d-0e0f-1011-1213-141516171819");
  MatchTicket ticket = hub.OpenRoom({player}, {}, 5, content).at(0);

  // Debian's interpreter, which the packages of the script are installed for.
  std::string command = "/usr/bin/python3 " + script.string() + " " + server.Address() + " " +
                        ticket.connectSecret.ToString() + " " + player.ToString();
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  server.Stop();
}

// A room of one player and seven bots behind a real server on loopback, the room's clock stepped by
// the test and the room's inputs journaled in a folder of the test's own.
class MatchServerTest : public ::testing::Test {
 protected:
  MatchServerTest() {
    std::string rows = "round;gold;win;add_damage;draw_damage\n";
    for (int round = 1; round <= 40; ++round) rows += std::to_string(round) + ";3;1;5;5\n";
    table.LoadData(generic::CsvUtils::LoadTable(rows, false));
    table.Process();
    content->heroes = {{1001, Tier::One}, {1003, Tier::Two}};
    content->money = &giver;
    content->damage = &table;
    journal = std::filesystem::temp_directory_path() / ("match-journal-" + Guid::Random().ToString());
  }
  ~MatchServerTest() override {
    KillServer();
    std::filesystem::remove_all(journal);
  }

  void StartServer(MatchServerLimits limits = {}, MatchTimings timings = {}) {
    server.reset();
    hub = std::make_unique<MatchHub>(clock, timings, dealSecret);
    hub->KeepJournal(journal);
    server = std::make_unique<MatchServer>(*hub, 0, limits);
    port = server->Start();
  }
  // The limits, with shares of the machine's time no test of another rule comes near.
  static MatchServerLimits Unshared(MatchServerLimits limits = {}) {
    limits.framesPerSecond = 1e9;
    limits.answeredPerSecond = 1e9;
    limits.answeredPerAddress = 1e9;
    limits.connectsPerSecond = 1e9;
    return limits;
  }
  // A client seated in a fresh room, its snapshot read.
  std::unique_ptr<testing::WebSocketClient> Seated(std::uint64_t seed = 5) {
    return Seated(hub->OpenRoom({player}, {}, seed, content).at(0));
  }
  std::unique_ptr<testing::WebSocketClient> Seated(const MatchTicket& ticket) {
    auto client = std::make_unique<testing::WebSocketClient>(port);
    EXPECT_TRUE(client->Open());
    client->Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    EXPECT_TRUE(Expect(*client, ChessResponseType::Snapshot));
    return client;
  }
  // Sends the frame `count` times and waits for the server to take it.
  static void Flood(testing::WebSocketClient& client, const ByteBuffer& frame, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(client.Send(frame)) << "after " << i;
    // The server reads on while its answers wait; a sanitized build may not take it all in time.
    WaitFor([&] { return client.Unsent() == 0; }, 8000);
  }
  // Moves the clock a second at a time, each second a pass of the room's loop.
  void StepSeconds(int seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < seconds; ++i) {
      clock.Advance(TimeSpan::FromSeconds(1));
      if (each) each();
      hub->Advance();
    }
  }
  // What a killed server leaves: nothing but what it wrote as it went.
  void KillServer() {
    server.reset();
    hub.reset();
  }

  // Reads messages, lists unfolded, until one of the type comes.
  static std::optional<ByteBuffer> Expect(testing::WebSocketClient& client, ChessResponseType wanted) {
    while (auto message = client.Receive()) {
      auto frame = ParseFrame(*message, SIZE_MAX);
      if (!frame) continue;
      std::optional<ByteBuffer> found;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        if (type == wanted && !found) found = ByteBuffer(payload.begin(), payload.end());
                      });
      if (found) return found;
    }
    return std::nullopt;
  }
  // Waits, with a bound, for the server's loop to get somewhere.
  static bool WaitFor(const std::function<bool()>& done, int milliseconds = 4000) {
    for (int i = 0; i < milliseconds / 10 && !done(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<MatchContent> content = std::make_shared<MatchContent>();
  generic::VirtualClock clock{DateTime(2026, 12, 30, 9, 0)};
  // Set by a test that needs the same shops at every run; otherwise each room deals as a server does.
  std::optional<std::uint64_t> dealSecret;
  std::filesystem::path journal;
  std::unique_ptr<MatchHub> hub;
  std::unique_ptr<MatchServer> server;
  int port = 0;
  Guid player = Guid::Parse("0a0b0c0d-0e0f-1011-1213-141516171819");
};

// A test that plays the game frame by frame holds the server while a frame runs: what the game sends
// then is answered only once the hold ends, never within the frame however quick the machine.
TEST_F(MatchServerTest, AHeldServerAnswersNothingUntilItIsLetGo) {
  StartServer();
  auto seated = Seated();
  // What the seat was told after its snapshot is read first.
  while (seated->Receive(200)) {
  }
  server->Hold(true);
  ASSERT_TRUE(seated->Send(EncodeFrame(ChessClientCommandType::Ping)));
  EXPECT_FALSE(seated->Receive(300).has_value()) << "a held server answered";
  server->Hold(false);
  EXPECT_TRUE(Expect(*seated, ChessResponseType::Pong)) << "the answer came once the hold ended";
  // Held again, it stops as a server that serves does.
  server->Hold(true);
  server->Stop();
}

// A seated client that never reads provokes refusal after refusal: each carries the seat's whole
// state, so the one still unsent is replaced, not joined, and the connection holds one at most.
TEST_F(MatchServerTest, RefusalsToAClientThatNeverReadsAreCoalescedAndFreedOnClose) {
  StartServer(Unshared({.maxQueuedBytes = 64 * 1024, .maxQueuedFrames = 256}),
              {.prepare = TimeSpan::FromDays(1)});
  // A small receive buffer, which the kernel does not grow: its answers fill it within seconds.
  const MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  auto client = std::make_unique<testing::WebSocketClient>(port, nullptr, 4096);
  ASSERT_TRUE(client->Open());
  client->Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
  ASSERT_TRUE(Expect(*client, ChessResponseType::Snapshot));
  // Each refusal's answer is a few hundred bytes: thousands of them would pass the queue's cap. The
  // clock moves on a second once the server has read each second's answered refusals, so that all
  // are answered, until the socket's own buffers are full and answers wait.
  const ByteBuffer refused = EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(9));
  const std::uint64_t read = server->MessagesRead();
  std::uint64_t sent = 0;
  auto second = [&] {
    for (int i = 0; i < MatchHub::kRefusalsPerSecond; ++i, ++sent)
      ASSERT_TRUE(client->Send(refused)) << "after " << sent;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (server->MessagesRead() < read + sent && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    ASSERT_EQ(server->MessagesRead(), read + sent) << "the server reads on";
    clock.Advance(TimeSpan::FromSeconds(1));
  };
  // An answer waits once it is still unsent a while after it was queued: one queued a moment before
  // the socket took it is no sign of a full buffer.
  auto waits = [&] {
    if (server->QueuedBytes() == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return server->QueuedBytes() > 0;
  };
  bool full = false;
  for (int i = 0; i < 10000 && !full; ++i) {
    ASSERT_NO_FATAL_FAILURE(second());
    full = waits();
  }
  ASSERT_TRUE(full) << "the socket's own buffer is full";
  // A hundred seconds' refusals more, all answered, wait as one. The kernel may grow the socket's
  // buffers meanwhile and take what waited, so the flood goes on until an answer waits again.
  for (int i = 0; i < 100; ++i) ASSERT_NO_FATAL_FAILURE(second());
  full = waits();
  for (int i = 0; i < 10000 && !full; ++i) {
    ASSERT_NO_FATAL_FAILURE(second());
    full = waits();
  }
  ASSERT_TRUE(full) << "the socket's own buffer is full again";
  EXPECT_LT(server->QueuedBytes(), 4096u) << "one correction waits, not thirty thousand";
  EXPECT_EQ(server->Connections(), 1u) << "a flood of refusals alone does not drop the player";
  EXPECT_EQ(hub->ConnectionCount(), 1u);
  client->Close();
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 0; }));
  EXPECT_EQ(server->QueuedBytes(), 0u);
  EXPECT_EQ(hub->ConnectionCount(), 0u);
}

// The player's own seat in a snapshot.
ClientSnapshot SeatOf(const RoomSnapshot& room, const Guid& id) {
  for (const ClientSnapshot& client : room.Clients)
    if (client.Id == id) return client;
  ADD_FAILURE() << "no such seat";
  return {};
}

// A seat that sends nothing but what is refused is answered a second's refusals and no more: past them
// its commands are dropped unread until the next second, while the seat stays as it was and a player
// of another room is served. The next second takes its commands and answers its refusals again.
TEST_F(MatchServerTest, RefusalsPastASeatsSecondsBudgetAreDroppedUnanswered) {
  StartServer(Unshared(), {.prepare = TimeSpan::FromHours(2)});
  const MatchTicket flooded = hub->OpenRoom({player}, {}, 5, content).at(0);
  auto attacker = Seated(flooded);
  const Guid other = Guid::Parse("1a1b1c1d-1e1f-2021-2223-242526272829");
  auto honest = Seated(hub->OpenRoom({other}, {}, 6, content).at(0));
  while (attacker->Receive(200)) {
  }
  while (honest->Receive(200)) {
  }
  const ClientSnapshot before = SeatOf(*hub->Snapshot(flooded.roomId), player);
  struct Heard {
    int refusals = 0;
    bool locked = false;
  };
  // Reads up to the answer of a ping sent after what was sent before it.
  auto hear = [](testing::WebSocketClient& socket) -> std::optional<Heard> {
    socket.Send(EncodeFrame(ChessClientCommandType::Ping));
    Heard heard;
    for (bool pong = false; !pong;) {
      auto message = socket.Receive();
      if (!message) return std::nullopt;
      auto frame = ParseFrame(*message, SIZE_MAX);
      if (!frame) continue;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        pong = pong || type == ChessResponseType::Pong;
                        if (type == ChessResponseType::Error) ++heard.refusals;
                        if (type == ChessResponseType::ClientShopLockChanged)
                          heard.locked = Unpack<bool>(payload);
                      });
    }
    return heard;
  };

  // The clock stands still: the whole flood falls in one second. Its answers that wait unsent are
  // coalesced, so the seat hears at most the second's refusals.
  const ByteBuffer refused = EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(9));
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(attacker->Send(refused)) << "after " << i;
  auto served = hear(*honest);
  ASSERT_TRUE(served) << "another room's player is served through the flood";
  EXPECT_EQ(served->refusals, 0);
  attacker->Send(EncodeFrame(ChessClientCommandType::SwitchShopLock));
  auto heard = hear(*attacker);
  ASSERT_TRUE(heard);
  EXPECT_GE(heard->refusals, 1);
  EXPECT_LE(heard->refusals, MatchHub::kRefusalsPerSecond);
  EXPECT_FALSE(heard->locked) << "past the second's refusals a command is dropped unread";
  EXPECT_EQ(server->Connections(), 2u);
  // One by one, each read before the next: past the second's refusals none is answered.
  ASSERT_TRUE(attacker->Send(refused));
  heard = hear(*attacker);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->refusals, 0) << "a refusal past the second's is dropped unanswered";

  const ClientSnapshot after = SeatOf(*hub->Snapshot(flooded.roomId), player);
  EXPECT_EQ(after.Money, before.Money);
  EXPECT_EQ(Pack(after.Shop), Pack(before.Shop));
  EXPECT_EQ(Pack(*after.Cards), Pack(*before.Cards));
  EXPECT_EQ(after.ShopIsLocked, before.ShopIsLocked);

  // A new second takes the seat's commands, and answers its refusals again, as many as the budget
  // and no more.
  clock.Advance(TimeSpan::FromSeconds(1));
  attacker->Send(EncodeFrame(ChessClientCommandType::SwitchShopLock));
  heard = hear(*attacker);
  ASSERT_TRUE(heard);
  EXPECT_TRUE(heard->locked);
  int answered = 0;
  for (int i = 0; i < MatchHub::kRefusalsPerSecond + 5; ++i) {
    ASSERT_TRUE(attacker->Send(refused));
    heard = hear(*attacker);
    ASSERT_TRUE(heard);
    answered += heard->refusals;
  }
  EXPECT_EQ(answered, MatchHub::kRefusalsPerSecond);
}

// Pings, refused commands and a socket's frames have shares of the machine's time: eight seats of
// one address sending either as fast as their sockets go are read their shares and then left unread
// for a moment, without being dropped, while an honest game's seat behind the same address, pinging
// every few seconds, is answered at once. Pings are answered, so the address's share bounds them all
// together; refusals past the clock's second are dropped, so each socket's share of frames does.
TEST_F(MatchServerTest, FloodsPastTheirSharesWaitUnreadAndAnHonestSeatOfTheSameAddressIsAnswered) {
  struct Flood {
    const char* name;
    ByteBuffer frame;
    // The most read a second, and in the first second's burst, by all the flooding seats together.
    double rate;
    double burst;
  };
  MatchServerLimits limits;
  limits.framesPerSecond = 20;
  limits.answeredPerSecond = 10;
  limits.answeredPerAddress = 40;
  const Flood floods[] = {
      {"pings", EncodeFrame(ChessClientCommandType::Ping), 40, 40 + 8 * 10},
      {"refused buys", EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(9)), 8 * 20, 8 * 20},
  };
  for (const Flood& flood : floods) {
    SCOPED_TRACE(flood.name);
    StartServer(limits, {.prepare = TimeSpan::FromHours(2)});
    std::vector<std::unique_ptr<testing::WebSocketClient>> flooders;
    for (std::uint8_t i = 0; i < 8; ++i) {
      std::array<std::uint8_t, 16> id = player.Bytes();
      id[15] = static_cast<std::uint8_t>(0xa0 + i);
      flooders.push_back(Seated(hub->OpenRoom({Guid(id)}, {}, 100 + i, content).at(0)));
    }
    auto honest = Seated(hub->OpenRoom({player}, {}, 7, content).at(0));
    while (honest->Receive(100)) {
    }
    const ByteBuffer ping = EncodeFrame(ChessClientCommandType::Ping);
    const std::uint64_t read = server->MessagesRead();
    const auto begun = std::chrono::steady_clock::now();
    for (int round = 0; round < 4; ++round) {
      for (auto& client : flooders)
        for (int i = 0; i < 500; ++i) ASSERT_TRUE(client->Send(flood.frame));
      // The honest seat's ping, every so often, is answered at once.
      const auto sent = std::chrono::steady_clock::now();
      honest->Send(ping);
      EXPECT_TRUE(Expect(*honest, ChessResponseType::Pong));
      EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(500));
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // Beside them the honest seat's own pings, and its snapshot's.
    const double most = flood.rate * seconds + flood.burst + 8;
    EXPECT_LE(static_cast<double>(server->MessagesRead() - read), most) << "of 16,000 in " << seconds << " s";
    EXPECT_EQ(server->Connections(), 9u) << "nobody was dropped";
    flooders.clear();
    honest.reset();
    KillServer();
  }
}

// A socket with no seat asking to watch, over and over: it is told once that there are no spectators
// and every ask after is dropped unanswered, while a seated player is served through it; the socket
// still goes at its seat deadline.
TEST_F(MatchServerTest, ASocketWithNoSeatIsToldOnceThatThereAreNoSpectators) {
  StartServer();
  auto honest = Seated();
  testing::WebSocketClient stranger(port);
  ASSERT_TRUE(stranger.Open());
  const ByteBuffer watch = EncodeFrame(ChessClientCommandType::SpectatorConnect, Pack(SpectatorConnectDto{}));
  // The refusals heard until nothing more comes for a while.
  auto refusals = [](testing::WebSocketClient& socket) {
    int heard = 0;
    while (auto message = socket.Receive(300)) {
      auto frame = ParseFrame(*message, SIZE_MAX);
      if (!frame) continue;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        if (type == ChessResponseType::Error &&
                            Unpack<ChessErrorDTO>(payload).Type == ChessErrorType::Forbidden)
                          ++heard;
                      });
    }
    return heard;
  };
  const std::uint64_t read = server->MessagesRead();
  const auto begun = std::chrono::steady_clock::now();
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(stranger.Send(watch)) << "after " << i;
  EXPECT_EQ(refusals(stranger), 1) << "told once, not five thousand times";
  // What it sends past its share of frames is not even read.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  const MatchServerLimits limits;
  EXPECT_LE(static_cast<double>(server->MessagesRead() - read), limits.framesPerSecond * (1 + seconds));
  honest->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
  EXPECT_TRUE(Expect(*honest, ChessResponseType::CardBought)) << "the seated player is served";

  StepSeconds(static_cast<int>(MatchHub::kSeatDeadline.TotalSeconds()) + 1);
  EXPECT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 1u; })) << "the stranger goes at its deadline";
}

// Frames that are no whole message count against the socket's share as messages do: a stranger's
// pongs, and the empty fragments of a message that never ends, are read no faster than its share,
// and the seated player is served beside them.
TEST_F(MatchServerTest, PongsAndFragmentsPastTheSocketsShareWaitUnread) {
  StartServer();
  auto honest = Seated();
  while (honest->Receive(200)) {
  }
  struct Flood {
    const char* what;
    int opcode;
  };
  for (const Flood flood : {Flood{"pongs", 0xA}, Flood{"fragments", 0x0}}) {
    SCOPED_TRACE(flood.what);
    testing::WebSocketClient stranger(port);
    ASSERT_TRUE(stranger.Open());
    const ByteBuffer ping = EncodeFrame(ChessClientCommandType::Ping);
    const bool pong = flood.opcode == 0xA;
    // The fragments are those of a ping that ends only after them.
    if (!pong) ASSERT_TRUE(stranger.SendFrame(0x2, false, ping));
    // A control frame is never fragmented: each pong is final and carries a byte, each fragment is
    // not final and empty.
    const std::vector<std::uint8_t> payload =
        pong ? std::vector<std::uint8_t>{0x70} : std::vector<std::uint8_t>{};
    for (int i = 0; i < 5000; ++i)
      ASSERT_TRUE(stranger.SendFrame(flood.opcode, pong, payload)) << "after " << i;
    ASSERT_TRUE(pong ? stranger.Send(ping) : stranger.SendFrame(0x0, true, {}));
    // Five thousand frames are some eighty seconds of the socket's share: its ping waits behind them.
    EXPECT_FALSE(stranger.Receive(1000).has_value()) << "what passes the share is not even read";
    ASSERT_TRUE(honest->Send(ping));
    EXPECT_TRUE(Expect(*honest, ChessResponseType::Pong)) << "the seated player is answered";
  }
}

// Each connect is answered with the room's whole snapshot, so a seat that connects again and again on
// its own socket, within its commands' budget, is read no faster than the socket's connects share:
// what it sends past it waits unread, the ping behind it too, and is read, not dropped, as the share
// comes back.
TEST_F(MatchServerTest, ConnectsRepeatedOnOneSocketWaitUnreadPastTheirShare) {
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  testing::WebSocketClient client(port);
  ASSERT_TRUE(client.Open());
  const ByteBuffer connect =
      EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(client.Send(connect));
  ASSERT_TRUE(client.Send(EncodeFrame(ChessClientCommandType::Ping)));
  int snapshots = 0;
  bool ponged = false;
  auto read = [&](int waitMs) {
    while (auto message = client.Receive(waitMs)) {
      auto frame = ParseFrame(*message, SIZE_MAX);
      if (!frame) continue;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan) {
                        snapshots += type == ChessResponseType::Snapshot ? 1 : 0;
                        ponged = ponged || type == ChessResponseType::Pong;
                      });
      if (ponged) return;
    }
  };
  read(200);
  EXPECT_EQ(snapshots, 2) << "a second's connects are taken at once, the next wait for the share";
  EXPECT_FALSE(ponged) << "the ping waits behind the connects";
  read(5000);
  EXPECT_TRUE(ponged);
  EXPECT_EQ(snapshots, 4) << "the connects that waited are read as the share comes back";
}

// Pongs are not coalesced: a client that pings and never reads passes the queue's cap and is dropped
// with a policy close, after which what it was owed is gone.
TEST_F(MatchServerTest, AReaderTooSlowForItsQueueIsDropped) {
  StartServer(Unshared({.maxQueuedBytes = 64 * 1024, .maxQueuedFrames = 256}));
  auto client = Seated();
  for (int i = 0; i < 200000 && server->Connections() > 0; ++i) {
    if (!client->Send(EncodeFrame(ChessClientCommandType::Ping))) break;
  }
  ASSERT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 0; })) << "the slow reader is dropped";
  EXPECT_EQ(server->QueuedBytes(), 0u);
  ASSERT_TRUE(client->WaitClosed(20000));
  EXPECT_EQ(client->CloseCode(), MatchHub::kClosePolicy);
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 0; }));
}

// Sockets that never take a seat close at the seat's deadline, and a seated one that falls silent at
// the idle time-out; one that pings stays. The clock is stepped, the loop passes run by the test.
TEST_F(MatchServerTest, ConnectionsCloseAtTheSeatDeadlineAndTheIdleTimeOut) {
  StartServer();
  auto seated = Seated();
  std::vector<std::unique_ptr<testing::WebSocketClient>> silent;
  for (int i = 0; i < 50; ++i) {
    silent.push_back(std::make_unique<testing::WebSocketClient>(port));
    ASSERT_TRUE(silent.back()->Open());
  }
  ASSERT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 51; }));
  auto ping = [&] { seated->Send(EncodeFrame(ChessClientCommandType::Ping)); };
  StepSeconds(static_cast<int>(MatchHub::kSeatDeadline.TotalSeconds()) - 1, ping);
  EXPECT_EQ(hub->ConnectionCount(), 51u) << "not before the deadline";
  StepSeconds(1, ping);
  for (auto& client : silent) {
    ASSERT_TRUE(client->WaitClosed(5000));
    EXPECT_EQ(client->CloseCode(), MatchHub::kClosePolicy);
  }
  EXPECT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 1; }));
  // A clock that jumps far at once counts nothing toward the time-out: no player is cut for it.
  clock.Advance(TimeSpan::FromMinutes(5));
  hub->Advance();
  // The player's last word, answered, so the time-out counts from here.
  while (seated->Receive(200)) {
  }
  seated->Send(EncodeFrame(ChessClientCommandType::Ping));
  ASSERT_TRUE(Expect(*seated, ChessResponseType::Pong));
  StepSeconds(static_cast<int>(MatchHub::kIdleTimeout.TotalSeconds()) - 1);
  EXPECT_EQ(hub->ConnectionCount(), 1u);
  StepSeconds(1);
  ASSERT_TRUE(seated->WaitClosed(5000));
  EXPECT_EQ(seated->CloseCode(), MatchHub::kCloseGoingAway);
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 0; }));
}

// A test that runs the clock itself asks for a pass at once: the server is settled only once its loop
// has seen the clock as it stands and has written all it had to send, and it counts the whole messages
// either way, so that a waiter can tell when both ends have read everything.
TEST_F(MatchServerTest, APassAskedForSettlesTheLoopAtTheClockAndCountsTheMessages) {
  StartServer();
  auto seated = Seated();
  ASSERT_TRUE(WaitFor([&] { return server->MessagesRead() == 1 && server->MessagesWritten() >= 1; }));
  const std::uint64_t written = server->MessagesWritten();
  clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_FALSE(server->Settled()) << "the loop has yet to see the clock's second";
  server->PassNow();
  EXPECT_TRUE(WaitFor([&] { return server->Settled(); }, 1000)) << "well within the loop's own tick";
  seated->Send(EncodeFrame(ChessClientCommandType::Ping));
  ASSERT_TRUE(Expect(*seated, ChessResponseType::Pong));
  EXPECT_EQ(server->MessagesRead(), 2u);
  // The pong may reach the client before the loop counts it as written.
  EXPECT_TRUE(WaitFor([&] { return server->MessagesWritten() > written; }));
}

// Past the cap of seated connections a connection is told the server is full and closed, so the
// process's file descriptors stay for the HTTP server; the cap never passes a half of them.
TEST_F(MatchServerTest, ConnectionsPastTheCapAreRefused) {
  StartServer({.maxConnections = 8});
  EXPECT_EQ(server->ConnectionCap(), 8u);
  std::vector<std::unique_ptr<testing::WebSocketClient>> clients;
  for (std::uint64_t i = 0; i < 8; ++i) clients.push_back(Seated(20 + i));
  ASSERT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 8; }));
  testing::WebSocketClient extra(port);
  EXPECT_TRUE(!extra.Open() || (extra.WaitClosed(5000) && extra.CloseCode() == 1013));
  EXPECT_EQ(hub->ConnectionCount(), 8u) << "the hub never hears of it";
  clients.pop_back();
  ASSERT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 7; }));
  testing::WebSocketClient next(port);
  EXPECT_TRUE(next.Open());
  EXPECT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 8; })) << "a freed place is taken again";

  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  MatchServer big(*hub, 0, {.maxConnections = 1u << 30});
  if (files.rlim_cur != RLIM_INFINITY) EXPECT_LE(big.ConnectionCap(), files.rlim_cur / 4);
}

// A player who drops and reconnects with his ticket, again and again within one second of the clock,
// finds the second's commands already counted: the budget is the seat's, not the socket's, and each
// connect takes from it too, since the room's journal keeps every connect. Past it a connect is closed
// with a policy close, and nothing is held for the sockets that went.
TEST_F(MatchServerTest, ReconnectingGivesASeatNoFreshCommands) {
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  const ByteBuffer lock = EncodeFrame(ChessClientCommandType::SwitchShopLock);
  auto flood = [&](int reconnects) {
    int taken = 0, refused = 0;
    for (int i = 0; i < reconnects; ++i) {
      testing::WebSocketClient client(port);
      EXPECT_TRUE(client.Open());
      client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
      for (int j = 0; j < 10; ++j) client.Send(lock);
      client.Send(EncodeFrame(ChessClientCommandType::Ping));
      // Everything sent before the ping is answered before its pong, unless the connect was refused.
      bool ponged = false;
      while (!ponged) {
        auto message = client.Receive();
        if (!message) break;
        auto frame = ParseFrame(*message, SIZE_MAX);
        if (!frame) continue;
        ForEachResponse(
            static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
            [&](ChessResponseType type, ByteSpan) {
              if (type == ChessResponseType::Snapshot || type == ChessResponseType::ClientShopLockChanged)
                ++taken;
              ponged = ponged || type == ChessResponseType::Pong;
            });
      }
      if (!ponged) {
        EXPECT_TRUE(client.WaitClosed(5000));
        EXPECT_EQ(client.CloseCode(), MatchHub::kClosePolicy);
        ++refused;
      }
    }
    EXPECT_GT(refused, 0) << "connects past the budget are refused";
    return taken;
  };
  EXPECT_EQ(flood(40), MatchHub::kCommandsPerSecond) << "a second's connects and commands, over every socket";
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 0 && hub->ConnectionCount() == 0; }));
  EXPECT_EQ(server->QueuedBytes(), 0u);
  // The next second takes as many again, and no more.
  clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(flood(40), MatchHub::kCommandsPerSecond);
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 0 && hub->ConnectionCount() == 0; }));
  // The room kept only what it took: two seconds' worth of connects and commands.
  std::size_t kept = 0;
  for (const MatchJournal::Entry& entry : MatchJournal(journal).Load(ticket.roomId))
    if (entry.kind == MatchJournal::Entry::Kind::Connected ||
        entry.kind == MatchJournal::Entry::Kind::Command)
      ++kept;
  EXPECT_EQ(kept, 2u * MatchHub::kCommandsPerSecond);
}

TEST_F(MatchServerTest, AServerKilledMidMatchResumesWhatItsPlayersWereTold) {
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  CardBoughtDTO bought;
  {
    testing::WebSocketClient client(port);
    ASSERT_TRUE(client.Open());
    client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    ASSERT_TRUE(Expect(client, ChessResponseType::Snapshot));
    client.Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    // The room tells every player of every purchase, and the bots bought theirs as the round began:
    // only the one of the player's own seat acknowledges his.
    while (bought.BaseInfo.ClientId != player) {
      auto answer = Expect(client, ChessResponseType::CardBought);
      ASSERT_TRUE(answer) << "the purchase is acknowledged";
      bought = Unpack<CardBoughtDTO>(*answer);
    }
    ASSERT_TRUE(bought.Card);
  }
  // Rounds go by, the bots buying and fighting, until the server is killed.
  clock.Advance(TimeSpan::FromMinutes(4));
  ASSERT_TRUE(WaitFor([&] { return hub->Snapshot(ticket.roomId)->State.Round >= 4; }));
  const RoomSnapshot before = *hub->Snapshot(ticket.roomId);
  KillServer();
  // The card a player holds, by its id within his seat and its hero.
  auto holds = [&](const RoomSnapshot& room) {
    for (const ClientSnapshot& client : room.Clients) {
      if (client.Id != player || !client.Cards) continue;
      for (const auto* cards : {&client.Cards->Field, &client.Cards->Reserve})
        for (const ChessCard& card : *cards)
          if (card.Id == bought.Card->Id && card.HeroId == bought.Card->HeroId) return true;
    }
    return false;
  };
  EXPECT_TRUE(holds(before)) << "the acknowledged purchase is the player's while his seat is empty";

  // Down for ten minutes; the room opens again from its seed, as the game server reopens a lost one.
  clock.Advance(TimeSpan::FromMinutes(10));
  StartServer();
  EXPECT_TRUE(hub->OpenRoom({player}, {}, 6, content, true).empty()) << "a room never journaled stays shut";
  std::vector<MatchTicket> again = hub->OpenRoom({player}, {}, 5, content, true);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].roomId, ticket.roomId);
  testing::WebSocketClient client(port);
  ASSERT_TRUE(client.Open());
  EXPECT_FALSE(
      client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret))) &&
      Expect(client, ChessResponseType::Snapshot))
      << "the old secret is not a seat's any more";
  testing::WebSocketClient seated(port);
  seated.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(again[0].connectSecret)));
  auto answer = Expect(seated, ChessResponseType::Snapshot);
  ASSERT_TRUE(answer);
  const RoomSnapshot after = Unpack<RoomSnapshot>(*answer);
  // The same match where it stood, not a new one at round 0.
  EXPECT_EQ(after.State.Round, before.State.Round);
  EXPECT_EQ(after.State.State, before.State.State);
  EXPECT_GT(after.State.NextStepTime, clock.UtcNow()) << "the step under way keeps its time left";
  ASSERT_EQ(after.Clients.size(), before.Clients.size());
  const RoomSnapshot kept = *hub->Snapshot(ticket.roomId);
  for (std::size_t i = 0; i < after.Clients.size(); ++i) {
    const ClientSnapshot& was = before.Clients[i];
    const ClientSnapshot& is = after.Clients[i];
    EXPECT_EQ(is.Id, was.Id);
    EXPECT_EQ(is.Health, was.Health);
    EXPECT_EQ(is.Money, was.Money);
    EXPECT_EQ(is.Position, was.Position) << "places given stand";
    EXPECT_EQ(Pack(kept.Clients[i].Shop), Pack(was.Shop)) << "the room deals from the seed its journal keeps";
    // The player is told his own shop, none of the bots'.
    EXPECT_EQ(Pack(is.Shop), Pack(is.Id == player ? was.Shop : std::vector<ChessCardBase>{}));
    ASSERT_TRUE(is.Cards && was.Cards);
    EXPECT_EQ(is.Cards->Field.size() + is.Cards->Reserve.size(),
              was.Cards->Field.size() + was.Cards->Reserve.size());
  }
  EXPECT_TRUE(holds(after)) << "the acknowledged purchase is the player's still";
}

// What answers a seat's purchase: his own seat's card bought, with or without an upgrade, or the
// refusal sent to him alone. None when nothing comes.
struct PurchaseAnswer {
  bool bought = false;
  std::int16_t money = 0;
};
std::optional<PurchaseAnswer> AnswerToPurchase(testing::WebSocketClient& client, const Guid& player) {
  while (auto message = client.Receive()) {
    auto frame = ParseFrame(*message, SIZE_MAX);
    if (!frame) continue;
    std::optional<PurchaseAnswer> answer;
    ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                    [&](ChessResponseType type, ByteSpan payload) {
                      if (answer) return;
                      const ByteBuffer bytes(payload.begin(), payload.end());
                      if (type == ChessResponseType::Error) answer = PurchaseAnswer{};
                      std::optional<CardBoughtBasePart> base;
                      if (type == ChessResponseType::CardBought) base = Unpack<CardBoughtDTO>(bytes).BaseInfo;
                      if (type == ChessResponseType::CardBoughtWithUpgrade)
                        base = Unpack<CardBouhtWithUpgradeDTO>(bytes).BaseInfo;
                      // The bots' purchases reach every seat too.
                      if (base && base->ClientId == player)
                        answer = PurchaseAnswer{true, base->MoneyInfo.Money};
                    });
    if (answer) return answer;
  }
  return std::nullopt;
}

// The purchases of the seat that the room's journal file holds, read as a restarted server reads it.
std::size_t JournaledPurchases(const std::filesystem::path& folder, const Guid& room, const Guid& player) {
  std::size_t purchases = 0;
  for (const MatchJournal::Entry& entry : MatchJournal(folder).Load(room))
    if (entry.kind == MatchJournal::Entry::Kind::Command && entry.client == player &&
        entry.command == static_cast<std::uint8_t>(ChessClientCommandType::BuyCard))
      ++purchases;
  return purchases;
}

// Every purchase a seat is told of is in its room's file when the answer reaches him: rooms played at
// once, each seat buying what it can through the rounds while the loop moves the bots, and each
// answer followed at once by a read of the file.
TEST_F(MatchServerTest, EveryPurchaseAnsweredIsInTheJournalFileWhenItsAnswerComes) {
  StartServer(Unshared());
  constexpr int kRooms = 8;
  constexpr int kRounds = 8;
  struct Seat {
    Guid player;
    MatchTicket ticket;
    std::unique_ptr<testing::WebSocketClient> client;
    std::size_t acknowledged = 0;
  };
  std::vector<Seat> seats(kRooms);
  for (int i = 0; i < kRooms; ++i) {
    seats[i].player = Guid::Random();
    seats[i].ticket = hub->OpenRoom({seats[i].player}, {}, 100 + i, content).at(0);
    seats[i].client = Seated(seats[i].ticket);
  }
  std::atomic<int> missing = 0;
  std::atomic<int> unanswered = 0;
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<std::thread> buyers;
    for (Seat& seat : seats) {
      buyers.emplace_back([&] {
        for (std::uint8_t slot = 0; slot < 5; ++slot) {
          seat.client->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(slot)));
          auto answer = AnswerToPurchase(*seat.client, seat.player);
          if (!answer) {
            ++unanswered;
            return;
          }
          if (!answer->bought) continue;
          ++seat.acknowledged;
          if (JournaledPurchases(journal, seat.ticket.roomId, seat.player) < seat.acknowledged) ++missing;
        }
      });
    }
    for (std::thread& buyer : buyers) buyer.join();
    ASSERT_EQ(unanswered.load(), 0) << "every purchase is answered";
    // On to the next round's preparation, its gold and its shops.
    clock.Advance(TimeSpan::FromSeconds(56));
    for (const Seat& seat : seats)
      ASSERT_TRUE(WaitFor([&] {
        const auto room = hub->Snapshot(seat.ticket.roomId);
        return room->State.Round > round && room->State.State == RoomState::Preparing;
      }));
  }
  std::size_t acknowledged = 0;
  for (const Seat& seat : seats) acknowledged += seat.acknowledged;
  EXPECT_GT(acknowledged, static_cast<std::size_t>(kRooms * kRounds)) << "the seats bought as they went";
  EXPECT_EQ(missing.load(), 0) << "of " << acknowledged << " purchases answered";
}

// A server killed the moment a purchase is answered comes back with it, again and again.
TEST_F(MatchServerTest, AServerKilledAsAPurchaseIsAnsweredComesBackWithIt) {
  dealSecret = 11;
  StartServer(Unshared());
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  std::size_t acknowledged = 0;
  for (int kill = 0; kill < 6; ++kill) {
    auto client = Seated(ticket);
    std::optional<PurchaseAnswer> answer;
    for (std::uint8_t slot = 0; slot < 5 && !(answer && answer->bought); ++slot) {
      client->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(slot)));
      answer = AnswerToPurchase(*client, player);
      ASSERT_TRUE(answer) << "the purchase is answered";
    }
    if (!answer->bought) {
      // Nothing left to buy this round: on to the next, its gold and its shop.
      clock.Advance(TimeSpan::FromSeconds(56));
      ASSERT_TRUE(WaitFor([&] { return hub->Snapshot(ticket.roomId)->State.State == RoomState::Preparing; }));
      client.reset();
      continue;
    }
    ++acknowledged;
    KillServer();
    EXPECT_EQ(JournaledPurchases(journal, ticket.roomId, player), acknowledged) << "after kill " << kill;
    StartServer(Unshared());
    std::vector<MatchTicket> again = hub->OpenRoom({player}, {}, 5, content, true);
    ASSERT_EQ(again.size(), 1u);
    ticket = again[0];
    const RoomSnapshot room = *hub->Snapshot(ticket.roomId);
    for (const ClientSnapshot& seat : room.Clients)
      if (seat.Id == player) EXPECT_EQ(seat.Money, answer->money) << "the purchase answered is the seat's";
  }
  EXPECT_GE(acknowledged, 3u);
}

// The room's id is made from the seed it was opened with and every player is told it; what the room
// deals is not. Two servers given the same seed open the same room id and deal other shops.
TEST_F(MatchServerTest, TheRoomsIdForetellsNothingOfItsShops) {
  content->heroes = {{1001, Tier::One}, {1003, Tier::One}, {1005, Tier::One}, {1007, Tier::One}};
  std::vector<std::pair<Guid, ByteBuffer>> dealt;
  for (int server = 0; server < 2; ++server) {
    StartServer();
    MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
    testing::WebSocketClient client(port);
    client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    auto snapshot = Expect(client, ChessResponseType::Snapshot);
    ASSERT_TRUE(snapshot);
    ByteBuffer shops;
    for (const ClientSnapshot& seat : Unpack<RoomSnapshot>(*snapshot).Clients) {
      ByteBuffer shop = Pack(seat.Shop);
      shops.insert(shops.end(), shop.begin(), shop.end());
    }
    dealt.emplace_back(ticket.roomId, shops);
    KillServer();
    std::filesystem::remove_all(journal);
  }
  EXPECT_EQ(dealt[0].first, dealt[1].first) << "the same seed opens the same room";
  EXPECT_NE(dealt[0].second, dealt[1].second) << "eight shops of four heroes dealt alike";
}

// One account seated in two rooms speaks to each through its own socket: neither socket is taken
// over by the other room's connect, each hears its own room only, and the room whose socket closes
// is told that its player left, the other not.
TEST_F(MatchServerTest, OnePlayerInTwoRoomsKeepsASocketForEach) {
  StartServer();
  MatchTicket first = hub->OpenRoom({player}, {}, 5, content).at(0);
  MatchTicket second = hub->OpenRoom({player}, {}, 6, content).at(0);
  ASSERT_NE(first.roomId, second.roomId);
  auto one = Seated(first);
  auto two = Seated(second);
  auto state = [&](const MatchTicket& ticket) { return SeatOf(*hub->Snapshot(ticket.roomId), player).State; };
  EXPECT_EQ(state(first), ClientState::Connected);
  EXPECT_EQ(state(second), ClientState::Connected);
  // Each socket's purchase is acknowledged on that socket, from its own room.
  for (auto* socket : {one.get(), two.get()}) {
    socket->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    socket->Send(EncodeFrame(ChessClientCommandType::Ping));
    bool ownRoom = false, pong = false;
    while (!pong) {
      auto message = socket->Receive();
      ASSERT_TRUE(message) << "the socket stays open";
      auto frame = ParseFrame(*message, SIZE_MAX);
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        pong = pong || type == ChessResponseType::Pong;
                        if (type == ChessResponseType::CardBought &&
                            Unpack<CardBoughtDTO>(payload).BaseInfo.ClientId == player)
                          ownRoom = true;
                      });
    }
    EXPECT_TRUE(ownRoom);
  }
  const ClientSnapshot bought = SeatOf(*hub->Snapshot(first.roomId), player);
  EXPECT_EQ(bought.Cards->Reserve.size() + bought.Cards->Field.size(), 1u) << "one purchase a room";
  one->Close();
  ASSERT_TRUE(WaitFor([&] { return state(first) == ClientState::Disconnected; }))
      << "the first room is told its player left";
  EXPECT_EQ(state(second), ClientState::Connected);
  two->Send(EncodeFrame(ChessClientCommandType::Ping));
  EXPECT_TRUE(Expect(*two, ChessResponseType::Pong));
}

// A socket from a loopback address that connects and never begins its handshake, as an outside
// client may open any number of them; -1 when the connect failed.
int RawSocket(int port, const std::string& from) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the server has hung up on a raw socket.
bool HungUp(int fd) {
  pollfd polled{fd, POLLIN, 0};
  if (::poll(&polled, 1, 0) != 1) return false;
  char byte = 0;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

// One client with no account holds no more than its share of the connections, every loopback address
// counted as that one client: past it each newcomer takes the place of the one that has waited
// longest without a seat, closed as the server being full, and a player is seated meanwhile. Every
// client of this machine sends from loopback. Before, a stranger's sockets that never took a seat
// held the share of 127.0.0.1, renewed as each reached its deadline, and every player's game was
// turned away from its match; and one share was held from each of 127.0.0.2, 127.0.0.3 and on.
TEST_F(MatchServerTest, SocketsThatTakeNoSeatMakeWayForAPlayerFromAnyLoopbackAddress) {
  StartServer({.maxConnections = 16, .maxConnectionsPerAddress = 6});
  std::uint64_t seed = 10;
  for (const std::vector<const char*>& from : std::vector<std::vector<const char*>>{
           {"127.0.0.2"}, {"127.0.0.1"}, {"127.0.0.2", "127.0.0.3", "127.0.0.4"}}) {
    std::vector<std::unique_ptr<testing::WebSocketClient>> flood;
    for (int i = 0; i < 18; ++i) {
      flood.push_back(std::make_unique<testing::WebSocketClient>(port, from[i % from.size()]));
      ASSERT_TRUE(flood.back()->Open()) << from[0] << " " << i;
    }
    EXPECT_TRUE(WaitFor([&] { return server->Connections() == 6; })) << "the one client's share, " << from[0];
    int closed = 0;
    for (auto& client : flood) closed += client->WaitClosed(500) && client->CloseCode() == 1013 ? 1 : 0;
    EXPECT_EQ(closed, 12) << "the oldest made way, " << from[0];
    auto seated = Seated(++seed);
    seated->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    EXPECT_TRUE(Expect(*seated, ChessResponseType::CardBought)) << "the honest player plays, " << from[0];
    flood.clear();
    seated.reset();
    ASSERT_TRUE(WaitFor([&] { return server->Connections() == 0; }));
  }
  // Sockets with no seat fill the server's every connection, within a client's share larger than it:
  // a player still takes the place of the oldest, and a seated player's connection is never the one
  // that goes.
  StartServer({.maxConnections = 16, .maxConnectionsPerAddress = 64});
  auto first = Seated(++seed);
  std::vector<std::unique_ptr<testing::WebSocketClient>> flood;
  for (int i = 0; i < 18; ++i) flood.push_back(std::make_unique<testing::WebSocketClient>(port, "127.0.0.2"));
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 16; }));
  auto second = Seated(++seed);
  second->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
  EXPECT_TRUE(Expect(*second, ChessResponseType::CardBought));
  first->Send(EncodeFrame(ChessClientCommandType::Ping));
  EXPECT_TRUE(Expect(*first, ChessResponseType::Pong)) << "the first player kept his place";
}

// A player whose handshake is still on its way keeps its place while the server is full of sockets that
// ended theirs and took no seat: a newcomer takes the place of one of those, not of the player's
// handshake, though it is the oldest handshake held. Before, a stranger renewing seatless sockets as
// fast as they were closed hung up on the handshakes of players reconnecting, as the oldest.
TEST_F(MatchServerTest, AHandshakeOnItsWayOutlastsSocketsThatTookNoSeat) {
  StartServer({.maxConnections = 8, .maxConnectionsPerAddress = 64});
  std::vector<std::unique_ptr<testing::WebSocketClient>> idle;
  for (int i = 0; i < 7; ++i) {
    idle.push_back(std::make_unique<testing::WebSocketClient>(port, "127.0.0.2"));
    ASSERT_TRUE(idle.back()->Open()) << i;
  }
  ASSERT_TRUE(WaitFor([&] { return server->Connections() == 7; }));
  const std::string head =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  const int player = RawSocket(port, "127.0.0.1");
  ASSERT_GE(player, 0);
  ASSERT_EQ(::send(player, head.data(), 40, MSG_NOSIGNAL), 40);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The server is full: the stranger's next socket comes while the player's head is half sent.
  idle.push_back(std::make_unique<testing::WebSocketClient>(port, "127.0.0.2"));
  ASSERT_TRUE(idle.back()->Open());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(HungUp(player)) << "the player's handshake keeps its place";
  const auto rest = static_cast<ssize_t>(head.size() - 40);
  ASSERT_EQ(::send(player, head.data() + 40, head.size() - 40, MSG_NOSIGNAL), rest);
  std::string answer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (answer.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd polled{player, POLLIN, 0};
    if (::poll(&polled, 1, 100) != 1) continue;
    char bytes[512];
    const ssize_t got = ::recv(player, bytes, sizeof bytes, 0);
    if (got <= 0) break;
    answer.append(bytes, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 101") << answer;
  int madeWay = 0;
  for (auto& client : idle) madeWay += client->WaitClosed(100) && client->CloseCode() == 1013 ? 1 : 0;
  EXPECT_EQ(madeWay, 1) << "one socket with no seat made way";
  ::close(player);
}

// Sockets that never begin their handshake hold the least: they count toward their client's share
// and the server's from the accept, and past either the oldest of them is hung up on for a newcomer.
// A stranger with many times the server's every socket that way, from 38 loopback addresses and
// renewing them as players come, turns no player away: each is connected, seated and plays at once,
// and the stranger keeps no more than the share. Before, a share was held from each address, the
// library took no socket past its own limit, and a player's connect waited on the stranger's
// deadlines; with the one client's share full of them, a player's connect was hung up on.
TEST_F(MatchServerTest, HandshakesNeverBegunMakeWayForAPlayerHoweverManyAndFromWherever) {
  StartServer({.maxConnections = 16, .maxConnectionsPerAddress = 6});
  std::vector<int> raw;
  auto flood = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int fd = RawSocket(port, "127.0.0." + std::to_string(2 + raw.size() % 38));
      if (fd >= 0) raw.push_back(fd);
    }
  };
  flood(130);
  std::uint64_t seed = 30;
  for (int round = 0; round < 6; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    auto seated = Seated(++seed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "seated at once, " << round;
    seated->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    EXPECT_TRUE(Expect(*seated, ChessResponseType::CardBought)) << round;
    flood(40);
  }
  std::size_t hungUp = 0;
  WaitFor([&] {
    hungUp = 0;
    for (int fd : raw) hungUp += HungUp(fd) ? 1 : 0;
    return hungUp + 6 >= raw.size();
  });
  EXPECT_GE(hungUp + 6, raw.size()) << "the stranger keeps his share of sockets, no more";
  // The newest are kept, as many as the client's share of handshakes, half of his share.
  for (std::size_t i = raw.size() - 3; i < raw.size(); ++i)
    EXPECT_FALSE(HungUp(raw[i])) << "the newest are kept";
  for (int fd : raw) ::close(fd);
}

// Sockets that never send a byte, opened again as fast as the server hangs up on them, keep every
// handshake young: a player who has just ended his handshake and not yet taken his seat is no
// connection waiting without a seat, and keeps his place while they come. Before, he was the one
// closed for each newcomer, and no player of this machine reached his match while they came (0 of
// 30 connects kept beside 4,000 such sockets against the server program).
TEST_F(MatchServerTest, SocketsRenewedWithoutEndTakeNoPlayersPlaceBetweenHisHandshakeAndHisSeat) {
  StartServer({.maxConnections = 16, .maxConnectionsPerAddress = 6});
  std::atomic<bool> stop{false};
  std::thread stranger([&] {
    std::deque<int> raw;
    while (!stop) {
      const int fd = RawSocket(port, "127.0.0.1");
      if (fd >= 0) raw.push_back(fd);
      for (; raw.size() > 40; raw.pop_front()) ::close(raw.front());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int fd : raw) ::close(fd);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // A socket whose head has not come yet is as silent as the stranger's, so a player's process held
  // off its processor between its connect and its head (a busy machine) may still be hung up on before
  // the server reads him; the game then connects again after its wait, and so does the player here,
  // once. Before, every connect of his was hung up on.
  int kept = 0;
  int connects = 0;
  for (std::uint64_t seed = 40; seed < 50; ++seed) {
    const MatchTicket ticket = hub->OpenRoom({player}, {}, seed, content).at(0);
    for (int attempt = 0; attempt < 2; ++attempt) {
      ++connects;
      testing::WebSocketClient client(port);
      if (!client.Open()) continue;
      client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
      if (!Expect(client, ChessResponseType::Snapshot)) continue;
      client.Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
      if (Expect(client, ChessResponseType::CardBought)) ++kept;
      break;
    }
  }
  stop = true;
  stranger.join();
  EXPECT_EQ(kept, 10) << "every player takes his seat and plays (" << connects << " connects for 10)";
}

// Sockets that dribble their heads a byte at a time, as many as the server holds and renewed as they
// are hung up on, hold no more than their address's share of handshakes, and each newcomer hangs up
// on the oldest of them: a player of the same address, whose head comes in one write, is seated and
// plays at every connect. Before, they
// were every one of them young and none silent, so that the player's socket not yet read was hung up
// on as the one silent handshake, or his connection without a seat yet closed for a dribbler (3 of
// 20 honest connects lost beside 4,000 of them against the server program).
TEST_F(MatchServerTest, SocketsDribblingTheirHeadsTakeNoPlayersPlace) {
  StartServer({.maxConnections = 16, .maxConnectionsPerAddress = 16});
  const std::string head =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  std::atomic<bool> stop{false};
  std::thread stranger([&] {
    // Each socket with how much of the head it has sent; one byte more every few milliseconds.
    std::deque<std::pair<int, std::size_t>> raw;
    while (!stop) {
      if (const int fd = RawSocket(port, "127.0.0.1"); fd >= 0) raw.emplace_back(fd, 0);
      for (auto& [fd, sent] : raw) {
        if (fd < 0 || sent + 1 >= head.size()) continue;
        if (HungUp(fd) || ::send(fd, head.data() + sent, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
          ::close(fd);
          fd = -1;
          continue;
        }
        ++sent;
      }
      std::erase_if(raw, [](const auto& socket) { return socket.first < 0; });
      for (; raw.size() > 40; raw.pop_front()) ::close(raw.front().first);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const auto& socket : raw) ::close(socket.first);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int kept = 0;
  for (std::uint64_t seed = 60; seed < 75; ++seed) {
    const MatchTicket ticket = hub->OpenRoom({player}, {}, seed, content).at(0);
    testing::WebSocketClient client(port);
    if (!client.Open()) continue;
    client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    if (!Expect(client, ChessResponseType::Snapshot)) continue;
    client.Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    kept += Expect(client, ChessResponseType::CardBought) ? 1 : 0;
  }
  stop = true;
  stranger.join();
  EXPECT_EQ(kept, 15) << "every player's connect takes its seat and plays";
}

// The socket library accepts every socket waiting before it reads any: a player's socket that comes
// amid a burst of a stranger's, its whole head sent, is accepted unread among them, and is not the
// one hung up on however many come after it. Before, it looked as silent as theirs, and was hung up
// on once it was the oldest.
TEST_F(MatchServerTest, APlayersHandshakeAcceptedAmidABurstOfAStrangersIsNotHungUpOn) {
  StartServer({.maxConnections = 16, .maxConnectionsPerAddress = 16});
  const std::string head =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  std::vector<int> raw;
  auto burst = [&] {
    for (int i = 0; i < 40; ++i) {
      const int fd = RawSocket(port, "127.0.0.1");
      if (fd < 0) continue;
      ASSERT_EQ(::send(fd, head.data(), 1, MSG_NOSIGNAL), 1);
      raw.push_back(fd);
    }
  };
  // The sockets wait in the listener's queue while the server's loop is held.
  server->Hold(true);
  burst();
  const int player = RawSocket(port, "127.0.0.1");
  ASSERT_GE(player, 0);
  ASSERT_EQ(::send(player, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
  burst();
  server->Hold(false);
  std::string answer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (answer.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd polled{player, POLLIN, 0};
    if (::poll(&polled, 1, 100) != 1) continue;
    char bytes[512];
    const ssize_t got = ::recv(player, bytes, sizeof bytes, 0);
    if (got <= 0) break;
    answer.append(bytes, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 101") << "the player's handshake is upgraded";
  ::close(player);
  for (int fd : raw) ::close(fd);
}

// A reader too slow for its queue is dropped, and its socket goes within seconds though the way to
// it is full, so that its close cannot be sent, and it keeps sending: it keeps no place and no
// buffers. It asks for snapshot after snapshot by connecting again and again, a second's worth at
// each second of the clock, and reads nothing.
TEST_F(MatchServerTest, ADroppedSlowReaderIsClosedThoughItNeverReadsTheClose) {
  // A queue of many snapshots, so that the socket's own buffers (some megabytes) are full before it
  // overflows.
  StartServer(Unshared({.maxQueuedBytes = 8 * 1024 * 1024, .maxQueuedFrames = 1 << 20}));
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  testing::WebSocketClient client(port, nullptr, 4096);
  ASSERT_TRUE(client.Open());
  ASSERT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 1; }));
  const ByteBuffer connect =
      EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret));
  const ByteBuffer ping = EncodeFrame(ChessClientCommandType::Ping);
  const auto start = std::chrono::steady_clock::now();
  while (server->Connections() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
    const std::uint64_t read = server->MessagesRead();
    for (int i = 0; i < MatchHub::kCommandsPerSecond; ++i) client.Send(connect);
    client.Send(ping);
    // The second's connects are read before the clock moves on.
    WaitFor([&] { return server->MessagesRead() >= read + MatchHub::kCommandsPerSecond + 1; }, 1000);
    clock.Advance(TimeSpan::FromSeconds(1));
  }
  EXPECT_EQ(server->Connections(), 0u) << "the socket is closed within seconds of the drop";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 0; }));
  EXPECT_EQ(server->QueuedBytes(), 0u);
}

// Each command takes the payload it needs and no more, so that what the journal keeps of it is
// bounded: a long payload on any command is refused and adds nothing to the journal.
TEST_F(MatchServerTest, ACommandsPayloadIsBoundedToWhatItNeeds) {
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  auto client = Seated(ticket);
  const std::filesystem::path file = journal / (ticket.roomId.ToString() + ".journal");
  const auto before = std::filesystem::file_size(file);
  const ByteBuffer big(60 * 1024, 0x90);
  using Type = ChessClientCommandType;
  const std::vector<std::pair<Type, ByteBuffer>> hostile = {
      {Type::SwitchShopLock, big},
      {Type::ReadyForBattle, ByteBuffer(1000, 1)},
      {Type::RefreshShop, ByteBuffer(1, 0)},
      {Type::BuyExp, big},
      {Type::BuyCard, ByteBuffer{0, 0}},
      {Type::SellCard, big},
      {Type::MoveCard, big},
      {Type::BtlWatchingInfo, big},
      {Type::ChooseBonusItem2, big},
      {Type::StartSpectating, big},
  };
  for (const auto& [type, payload] : hostile) {
    client->Send(EncodeFrame(type, payload));
    auto error = Expect(*client, ChessResponseType::Error);
    ASSERT_TRUE(error) << static_cast<int>(type);
    EXPECT_EQ(Unpack<ChessErrorDTO>(*error).Type, ChessErrorType::InvalidArguments) << static_cast<int>(type);
  }
  EXPECT_EQ(std::filesystem::file_size(file), before) << "nothing refused is journaled";
  // What the game sends is taken.
  client->Send(EncodeFrame(Type::SwitchShopLock));
  EXPECT_TRUE(Expect(*client, ChessResponseType::ClientShopLockChanged));
  EXPECT_GT(std::filesystem::file_size(file), before);
}

// A number past its field's range names nothing: a card id of 65,537 is not the player's card 1, a
// target of 258 not the board, a column of 258 not the bench's second slot. Each is refused as a card
// he does not hold is, and nothing of his seat changes.
TEST_F(MatchServerTest, ANumberPastItsFieldsRangeIsRefusedAndChangesNothing) {
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  auto client = Seated(ticket);
  client->Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
  auto bought = Expect(*client, ChessResponseType::CardBought);
  ASSERT_TRUE(bought);
  const ChessCard card = *Unpack<CardBoughtDTO>(*bought).Card;
  ASSERT_EQ(card.Id, 1);
  // The commands the room's journal kept, by their type.
  auto commandsKept = [&] {
    std::vector<int> kept;
    for (const MatchJournal::Entry& entry : MatchJournal(journal).Load(ticket.roomId))
      if (entry.kind == MatchJournal::Entry::Kind::Command) kept.push_back(entry.command);
    return kept;
  };

  auto move = [](std::int64_t id, std::int64_t target, std::int64_t x, std::int64_t y) {
    MsgWriter out;
    out.MapHeader(3);
    out.String("CardId");
    out.Int(id);
    out.String("Target");
    out.Int(target);
    out.String("NewPosition");
    out.MapHeader(2);
    out.String("X");
    out.Int(x);
    out.String("Y");
    out.Int(y);
    return out.Take();
  };
  auto choice = [](std::int64_t bonus, std::int64_t item, std::int64_t id) {
    MsgWriter out;
    out.MapHeader(3);
    out.String("BonusIndex");
    out.Int(bonus);
    out.String("ItemIndex");
    out.Int(item);
    out.String("ItemId");
    out.Int(id);
    return out.Take();
  };
  MsgWriter sell;
  sell.Int(65537);
  MsgWriter sellUnsigned;
  sellUnsigned.UInt(UINT64_MAX - 65534);
  using Type = ChessClientCommandType;
  const std::vector<std::pair<Type, ByteBuffer>> hostile = {
      {Type::SellCard, sell.Take()},
      {Type::SellCard, sellUnsigned.Take()},
      {Type::MoveCard, move(65537, 1, 2, 0)},
      {Type::MoveCard, move(1, 258, 2, 2)},
      {Type::MoveCard, move(1, 1, 258, 0)},
      {Type::MoveCard, move(1, 2, 2, -254)},
      {Type::ChooseBonusItem2, choice(256, 255, 0)},
      {Type::ChooseBonusItem2, choice(0, -1, 4294967296)},
  };
  for (const auto& [type, payload] : hostile) {
    client->Send(EncodeFrame(type, payload));
    // The refusal and the seat's state that undoes it come in one list.
    std::optional<ByteBuffer> error, cards;
    while (!error) {
      auto message = client->Receive();
      ASSERT_TRUE(message) << static_cast<int>(type);
      auto frame = ParseFrame(*message, SIZE_MAX);
      ASSERT_TRUE(frame);
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType kind, ByteSpan data) {
                        if (kind == ChessResponseType::Error) error = ByteBuffer(data.begin(), data.end());
                        if (kind == ChessResponseType::ClientCardsSnapshot)
                          cards = ByteBuffer(data.begin(), data.end());
                      });
    }
    EXPECT_EQ(Unpack<ChessErrorDTO>(*error).Type, ChessErrorType::InvalidArguments) << static_cast<int>(type);
    ASSERT_TRUE(cards);
    const auto held = Unpack<ClientCardsSnapshot>(*cards);
    EXPECT_TRUE(held.Field.empty()) << static_cast<int>(type);
    ASSERT_EQ(held.Reserve.size(), 1u) << static_cast<int>(type);
    EXPECT_EQ(held.Reserve[0].Id, card.Id);
    EXPECT_EQ(held.Reserve[0].Position, card.Position) << static_cast<int>(type);
  }
  EXPECT_EQ(commandsKept(), std::vector<int>{static_cast<int>(ChessClientCommandType::BuyCard)})
      << "nothing refused is journaled";
  // The same commands within their ranges are taken.
  client->Send(EncodeFrame(Type::MoveCard, move(1, 1, 2, 0)));
  EXPECT_TRUE(Expect(*client, ChessResponseType::CardMove));
  client->Send(EncodeFrame(Type::SellCard, Pack(std::int16_t{1})));
  EXPECT_TRUE(Expect(*client, ChessResponseType::CardSold));
}

// A seat's journal is bounded in bytes over the match: a player who switches his shop's lock at the
// command rate's bound for longer than any match lasts is refused past his share, and the room's file
// stays within what it may be read back from.
TEST_F(MatchServerTest, ASeatsJournalIsBoundedInBytes) {
  StartServer(Unshared(), {.prepare = TimeSpan::FromHours(2)});
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  auto client = Seated(ticket);
  const ByteBuffer lock = EncodeFrame(ChessClientCommandType::SwitchShopLock);
  const ByteBuffer ping = EncodeFrame(ChessClientCommandType::Ping);
  int refusedAt = -1;
  for (int second = 0; second < 2000 && refusedAt < 0; ++second) {
    for (int i = 0; i < MatchHub::kCommandsPerSecond; ++i) client->Send(lock);
    client->Send(ping);
    bool pong = false;
    while (!pong) {
      auto message = client->Receive();
      ASSERT_TRUE(message);
      auto frame = ParseFrame(*message, SIZE_MAX);
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan) {
                        pong = pong || type == ChessResponseType::Pong;
                        if (type == ChessResponseType::Error && refusedAt < 0) refusedAt = second;
                      });
    }
    clock.Advance(TimeSpan::FromSeconds(1));
  }
  ASSERT_GT(refusedAt, 0) << "the seat's share runs out";
  const auto size = std::filesystem::file_size(journal / (ticket.roomId.ToString() + ".journal"));
  EXPECT_LE(size, MatchHub::kJournalBytesPerSeat + 4096);
  EXPECT_LE(MatchHub::kRoomSize * MatchHub::kJournalBytesPerSeat, MatchJournal::kMaxFileBytes);
  // The room reads back whole after a restart.
  KillServer();
  StartServer();
  EXPECT_EQ(hub->OpenRoom({player}, {}, 5, content, true).size(), 1u);
}

// The lowest file descriptor free now: a limit of it leaves the process none to open.
int LowestFreeDescriptor() {
  int fd = ::dup(0);
  ::close(fd);
  return fd;
}

// A room's journal stays open: with every descriptor of the process taken, as a flood at the HTTP door
// could take them, a seated player's purchase is still kept and acknowledged. A purchase whose journal
// write the disk refuses (here past the process's file size limit) is refused, never acknowledged, and
// the journal keeps what it held: after a kill the match and the purchases acknowledged before are
// there, the refused one is not.
TEST_F(MatchServerTest, ACommandTheJournalCannotKeepIsRefusedAndTheJournalStays) {
  // Shops dealt from a fixed secret, whose first four offers the round's money pays for: a shop
  // drawn at random now and then held more than the money, and a purchase was refused for it.
  dealSecret = 7;
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  auto client = Seated(ticket);
  auto bought = [&](testing::WebSocketClient& socket, std::uint8_t slot) -> std::optional<bool> {
    socket.Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(slot)));
    socket.Send(EncodeFrame(ChessClientCommandType::Ping));
    std::optional<bool> answer;
    bool pong = false;
    while (!pong) {
      auto message = socket.Receive();
      if (!message) return std::nullopt;
      auto frame = ParseFrame(*message, SIZE_MAX);
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        pong = pong || type == ChessResponseType::Pong;
                        if (type == ChessResponseType::CardBought &&
                            Unpack<CardBoughtDTO>(payload).BaseInfo.ClientId == player)
                          answer = true;
                        if (type == ChessResponseType::Error && !answer) answer = false;
                      });
    }
    return answer;
  };
  ASSERT_EQ(bought(*client, 0), true);
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  rlimit none = files;
  none.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  const std::optional<bool> takenWithNoDescriptor = bought(*client, 1);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
  EXPECT_EQ(takenWithNoDescriptor, true) << "the journal needed a descriptor to keep a command";

  const std::filesystem::path file = journal / (ticket.roomId.ToString() + ".journal");
  const auto kept = std::filesystem::file_size(file);
  rlimit size{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &size), 0);
  rlimit full = size;
  full.rlim_cur = static_cast<rlim_t>(kept);
  const auto signalWas = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  const std::optional<bool> refused = bought(*client, 2);
  const std::optional<bool> again = bought(*client, 3);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &size), 0);
  std::signal(SIGXFSZ, signalWas);
  // The room reads its journal back at the loop's next pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(refused, false) << "refused, not acknowledged";
  EXPECT_EQ(again, false);
  ASSERT_TRUE(std::filesystem::exists(file)) << "the journal is never deleted for it";
  EXPECT_EQ(std::filesystem::file_size(file), kept);
  const ClientSnapshot seat = SeatOf(*hub->Snapshot(ticket.roomId), player);
  EXPECT_EQ(seat.Cards->Reserve.size() + seat.Cards->Field.size(), 2u) << "the room is as its journal";
  // The disk takes writes again: what the room still told of the refusals is read first, then the
  // player plays on, and a kill loses nothing he was told.
  while (client->Receive(500)) {
  }
  ASSERT_EQ(bought(*client, 2), true);
  const RoomSnapshot before = *hub->Snapshot(ticket.roomId);
  client.reset();
  KillServer();
  StartServer();
  ASSERT_EQ(hub->OpenRoom({player}, {}, 5, content, true).size(), 1u);
  const ClientSnapshot after = SeatOf(*hub->Snapshot(ticket.roomId), player);
  EXPECT_EQ(after.Cards->Reserve.size() + after.Cards->Field.size(), 3u);
  EXPECT_EQ(after.Money, SeatOf(before, player).Money);
}

// Two players and six bots: each player's snapshot, each round's start and the other player's reroll
// tell him his own shop and no other seat's, the money a reroll took still shown to all.
TEST_F(MatchServerTest, ASeatIsToldItsOwnShopAndNoOtherSeats) {
  StartServer();
  const Guid other = Guid::Parse("1a1b1c1d-1e1f-2021-2223-242526272829");
  const std::vector<MatchTicket> tickets = hub->OpenRoom({player, other}, {}, 5, content);
  auto connect = [&](const MatchTicket& ticket) {
    auto client = std::make_unique<testing::WebSocketClient>(port);
    EXPECT_TRUE(client->Open());
    client->Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    return client;
  };
  auto onlyOwn = [](const std::vector<ClientSnapshot>& seats, const Guid& own) {
    for (const ClientSnapshot& seat : seats) {
      if (seat.Id == own) {
        EXPECT_EQ(seat.Shop.size(), static_cast<std::size_t>(ChessConstants::ClientShopCardCount));
      } else {
        EXPECT_TRUE(seat.Shop.empty()) << "another seat's shop was told";
      }
    }
  };
  auto first = connect(tickets.at(0));
  auto snapshot = Expect(*first, ChessResponseType::Snapshot);
  ASSERT_TRUE(snapshot);
  onlyOwn(Unpack<RoomSnapshot>(*snapshot).Clients, tickets[0].clientId);
  auto second = connect(tickets.at(1));
  snapshot = Expect(*second, ChessResponseType::Snapshot);
  ASSERT_TRUE(snapshot);
  onlyOwn(Unpack<RoomSnapshot>(*snapshot).Clients, tickets[1].clientId);

  // Both in, the first round starts: each is told its own shop within it.
  for (std::size_t i = 0; i < 2; ++i) {
    testing::WebSocketClient& client = i == 0 ? *first : *second;
    auto prepare = Expect(client, ChessResponseType::PrepareRoundStart);
    ASSERT_TRUE(prepare);
    std::size_t shops = 0;
    for (const PrepareRoundClientPart& part : Unpack<PrepareRoundDTO>(*prepare).ClientChanges) {
      if (part.ClientId() == tickets[i].clientId) {
        EXPECT_FALSE(part.Shop.empty());
      } else {
        EXPECT_TRUE(part.Shop.empty()) << "a round's start told another seat's shop";
      }
      shops += part.Shop.empty() ? 0 : 1;
    }
    EXPECT_EQ(shops, 1u);
  }

  // The first rerolls: he is told his new offers, the other only the money it took.
  ASSERT_TRUE(first->Send(EncodeFrame(ChessClientCommandType::RefreshShop)));
  auto own = Expect(*first, ChessResponseType::ShopRefreshed);
  ASSERT_TRUE(own);
  EXPECT_EQ(Unpack<ShopRefreshedDTO>(*own).Shop.size(),
            static_cast<std::size_t>(ChessConstants::ClientShopCardCount));
  auto told = Expect(*second, ChessResponseType::ShopRefreshed);
  ASSERT_TRUE(told);
  const auto seen = Unpack<ShopRefreshedDTO>(*told);
  EXPECT_EQ(seen.ClientId, tickets[0].clientId);
  EXPECT_TRUE(seen.Shop.empty()) << "another seat's reroll told its offers";
  EXPECT_EQ(seen.MoneyInfo.Money, Unpack<ShopRefreshedDTO>(*own).MoneyInfo.Money);
}

// A handshake of another version than the one the protocol's servers speak is refused, and takes no
// place: the game asks for 13, and a server upgrades no other.
TEST_F(MatchServerTest, AHandshakeOfAnotherVersionIsRefused) {
  StartServer();
  const MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  for (const char* version : {"8", "7", "12", "", "13, 8", "130"}) {
    testing::WebSocketClient older(port, nullptr, 0, version);
    EXPECT_FALSE(older.Open()) << "version \"" << version << "\"";
  }
  auto honest = Seated(ticket);
  EXPECT_TRUE(honest->Open());
}

// A client's frame that breaks the protocol fails its connection with the protocol's status, and what
// it carried is never played: each frame below carries the seat's lock, and the room's journal keeps
// no command at the end. A ping is answered with its payload and a close with the client's status,
// and the same lock sent as the protocol has it is played.
TEST_F(MatchServerTest, AFrameThatBreaksTheProtocolFailsItsConnectionAndPlaysNothing) {
  StartServer();
  const MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  const ByteBuffer lock = EncodeFrame(ChessClientCommandType::SwitchShopLock);
  using Client = testing::WebSocketClient;
  const std::vector<std::uint8_t> ofLock(lock.begin(), lock.end());
  auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    int code;
  };
  const Case cases[] = {
      {"unmasked", Client::Frame(0x82, ofLock, false), 1002},
      {"a reserved bit", Client::Frame(0x82 | 0x40, ofLock), 1002},
      {"an unknown opcode", Client::Frame(0x83, ofLock), 1002},
      {"a ping of 126 bytes",
       join(Client::Frame(0x89, std::vector<std::uint8_t>(126, 1)), Client::Frame(0x82, ofLock)), 1002},
      {"a fragmented ping", join(Client::Frame(0x09, {1}), Client::Frame(0x82, ofLock)), 1002},
      {"a continuation of no message", Client::Frame(0x80, ofLock), 1002},
      {"a new message inside one", join(Client::Frame(0x02, ofLock), Client::Frame(0x82, ofLock)), 1002},
      {"a close of one byte", join(Client::Frame(0x88, {3}), Client::Frame(0x82, ofLock)), 1002},
      {"a close of 1005", join(Client::Frame(0x88, {0x03, 0xed}), Client::Frame(0x82, ofLock)), 1002},
      {"a message past the bound",
       join(Client::Frame(0x02, ofLock), Client::Frame(0x80, std::vector<std::uint8_t>(MatchHub::kMaxFrame))),
       1009},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    auto client = Seated(ticket);
    ASSERT_TRUE(client->SendBytes(test.bytes));
    ASSERT_TRUE(client->WaitClosed(5000));
    EXPECT_EQ(client->CloseCode(), test.code);
    // The seat's connects, one a case, stay within its second's budget.
    clock.Advance(TimeSpan::FromSeconds(1));
  }
  auto commands = [&] {
    std::size_t kept = 0;
    for (const MatchJournal::Entry& entry : MatchJournal(journal).Load(ticket.roomId))
      kept += entry.kind == MatchJournal::Entry::Kind::Command ? 1 : 0;
    return kept;
  };
  EXPECT_TRUE(WaitFor([&] { return hub->ConnectionCount() == 0; }));
  EXPECT_EQ(commands(), 0u) << "no refused frame's command was played";

  auto client = Seated(ticket);
  ASSERT_TRUE(client->SendFrame(0x9, true, {'h', 'i'}));
  ASSERT_TRUE(client->Send(lock));
  EXPECT_TRUE(Expect(*client, ChessResponseType::ClientShopLockChanged));
  ASSERT_EQ(client->pongs.size(), 1u);
  EXPECT_EQ(client->pongs[0], (std::vector<std::uint8_t>{'h', 'i'}));
  ASSERT_TRUE(client->SendFrame(0x8, true, {0x0f, 0xa0}));
  ASSERT_TRUE(client->WaitClosed(5000));
  EXPECT_EQ(client->CloseCode(), 4000) << "the close is answered with the client's status";
  EXPECT_EQ(commands(), 1u);

  Client older(port, nullptr, 0, "8");
  EXPECT_EQ(older.Reply().substr(0, 12), "HTTP/1.1 426");
  EXPECT_NE(older.Reply().find("\r\nSec-WebSocket-Version: 13\r\n"), std::string::npos);
}

// The handshake is read by the server as a client sends it: its head in any split and the first
// frames in the same write are taken, while a head that is not a web-socket's, or passes its bound,
// is answered with its status and closed, and takes no place.
TEST_F(MatchServerTest, AHandshakeIsReadInAnySplitAndAnyOtherIsAnsweredWithItsStatus) {
  StartServer();
  const MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  const ByteBuffer connect =
      EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret));
  testing::WebSocketClient eager(port, nullptr, 0, "13",
                                 testing::WebSocketClient::Frame(0x82, {connect.begin(), connect.end()}));
  ASSERT_TRUE(eager.Open());
  EXPECT_TRUE(Expect(eager, ChessResponseType::Snapshot)) << "the connect sent with the head is taken";
  eager.Close();

  const std::string good =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  struct Case {
    const char* what;
    std::string head;
    const char* status;
  };
  const Case cases[] = {
      {"a plain request", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 400"},
      {"a post", "POST" + good.substr(3), "HTTP/1.1 405"},
      {"a head past its bound", good.substr(0, good.size() - 2) + "X: " + std::string(9000, 'a') + "\r\n\r\n",
       "HTTP/1.1 431"},
      {"no head at all", std::string(9000, 'a'), "HTTP/1.1 431"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const std::string answer = testing::WebSocketClient::Exchange(port, test.head);
    EXPECT_EQ(answer.substr(0, 12), test.status);
    EXPECT_NE(answer.find("\r\n\r\n"), std::string::npos) << "and the socket is closed after it";
  }
  EXPECT_TRUE(WaitFor([&] { return server->Connections() == 0; })) << "no refused handshake holds a place";
  // A head a byte at a time is upgraded all the same.
  const std::string upgraded = testing::WebSocketClient::Exchange(port, good, 500, 1);
  EXPECT_EQ(upgraded.substr(0, 12), "HTTP/1.1 101");
  EXPECT_NE(upgraded.find("\r\nSec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"), std::string::npos);
}

}  // namespace
}  // namespace orvik::local_server::match
