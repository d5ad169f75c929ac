// The game's match connection against the real match server over loopback web sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "framework/core/thread_helper.h"
#include "generic/csv/csv.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "local_server/match/match_server.h"
#include "model/networking/networking_exception.h"
#include "net/chess/chess_networking.h"
#include "net/requests/request_controller.h"

namespace orvik::local_server::testing {
namespace {

using namespace model::chess;

// Work handed to the main thread waits in a queue that the test drains.
class QueuedThreads final : public framework::IThreadHelper {
 public:
  std::thread::id MainThread() const override { return _main; }
  bool IsMainThread() const override { return std::this_thread::get_id() == _main; }
  void OnMainThread(std::function<void()> action) override {
    if (IsMainThread()) {
      action();
      return;
    }
    std::lock_guard lock(_lock);
    _queue.push_back(std::move(action));
  }
  void Drain() {
    std::deque<std::function<void()>> work;
    {
      std::lock_guard lock(_lock);
      work.swap(_queue);
    }
    for (auto& action : work) action();
  }

 private:
  std::thread::id _main = std::this_thread::get_id();
  std::mutex _lock;
  std::deque<std::function<void()>> _queue;
};

class Aborts final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  void RegisterSync(net::RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  void Send(net::TaskPtr, bool, net::RequestSpinner) override {}
  void FlushImmediate() override {}
  void Abort(const model::NetworkingException& failure, bool stopGame) override {
    urls.push_back(failure.Url);
    messages.push_back(failure.Message());
    stopped = stopGame;
  }
  void Abort(const std::string&) override {}
  void Sync(net::RequestSync) override {}
  void ProcessCallbacks(const generic::Json&) override {}
  void ProcessCallbacks(const generic::Json&, net::RequestCallbackPriority) override {}
  std::vector<std::string> urls;
  std::vector<std::string> messages;
  bool stopped = false;
};

class MatchConnectionTest : public ::testing::Test {
 protected:
  MatchConnectionTest() {
    table.LoadData(generic::CsvUtils::LoadTable(
        std::string("round;gold;win;add_damage;draw_damage\n1;1;1;1;1\n"), false));
    table.Process();
    content->heroes = {{1001, Tier::One}};
    content->money = &giver;
    content->damage = &table;
    server.Start();
    ticket = hub.OpenRoom({player}, {}, 3, content).at(0);
    generic::SetRoutineClock(&routineClock);
  }
  ~MatchConnectionTest() override { generic::SetRoutineClock(nullptr); }

  // Socket work arrives on its own thread: wait, with a bound, until it has reached the main thread.
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      threads.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    threads.Drain();
    return done();
  }

  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<match::MatchContent> content = std::make_shared<match::MatchContent>();
  generic::VirtualClock matchClock{DateTime(2026, 12, 30, 7, 0)};
  match::MatchHub hub{matchClock};
  match::MatchServer server{hub, 0};
  Guid player = Guid::Parse("a1a2a3a4-b1b2-c1c2-d1d2-e1e2e3e4e5e6");
  match::MatchTicket ticket;

  QueuedThreads threads;
  generic::RoutineRunner routines;
  generic::ManualRoutineClock routineClock;
  Aborts requests;
  generic::VirtualClock device;
  net::ChessNetworking networking{threads, routines, requests, device};
};

TEST_F(MatchConnectionTest, PlaysAndIsCorrectedOverTheSocket) {
  EXPECT_EQ(networking.GetState(), ChessNetworkingState::None);
  networking.Connect(server.Address());
  ASSERT_TRUE(PumpUntil([&] { return networking.GetState() == ChessNetworkingState::SocketOpen; }));

  std::optional<RoomSnapshot> snapshot;
  auto onSnapshot = generic::Handler<RoomSnapshot>::Closure([&](RoomSnapshot room) { snapshot = room; });
  networking.OnChessResponseSnapshot.Subscribe(onSnapshot);
  networking.SendConnect(ticket.connectSecret);
  ASSERT_TRUE(PumpUntil([&] { return snapshot.has_value(); }));
  EXPECT_EQ(snapshot->Clients.size(), 8u);

  std::vector<CardBoughtDTO> bought;
  networking.OnChessResponseCardBought.Subscribe(
      generic::Handler<CardBoughtDTO>::Closure([&](CardBoughtDTO dto) { bought.push_back(dto); }));
  std::vector<ChessErrorDTO> errors;
  networking.OnChessResponseError.Subscribe(
      generic::Handler<ChessErrorDTO>::Closure([&](ChessErrorDTO dto) { errors.push_back(dto); }));
  std::vector<ShopRefreshedDTO> shops;
  networking.OnChessResponseShopRefreshed.Subscribe(
      generic::Handler<ShopRefreshedDTO>::Closure([&](ShopRefreshedDTO dto) { shops.push_back(dto); }));
  for (int slot = 0; slot < 5; ++slot) networking.SendBuyCard(slot);
  // Four cards and a merge take the money down to 0... the sixth buy is forged: nothing to pay with.
  networking.SendCardsReroll();
  ASSERT_TRUE(PumpUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(errors[0].Type, ChessErrorType::InvalidArguments);
  ASSERT_FALSE(shops.empty()) << "the correcting shop follows the refusal";
  EXPECT_EQ(shops.back().MoneyInfo.Money, 0);
  EXPECT_EQ(networking.GetState(), ChessNetworkingState::SocketOpen);

  float pong = -1;
  networking.OnPingResponse.Subscribe(
      generic::Handler<float>::Closure([&](float seconds) { pong = seconds; }));
  routineClock.Advance(4);
  routines.Step();
  ASSERT_TRUE(PumpUntil([&] { return pong >= 0; }));

  // A cut socket reconnects to the same seat, board and money.
  snapshot.reset();
  networking.Disconnect(0, "");
  EXPECT_EQ(networking.GetState(), ChessNetworkingState::None);
  networking.Connect(server.Address());
  ASSERT_TRUE(PumpUntil([&] { return networking.GetState() == ChessNetworkingState::SocketOpen; }));
  networking.SendConnect(ticket.connectSecret);
  ASSERT_TRUE(PumpUntil([&] { return snapshot.has_value(); }));
  const ClientSnapshot& me = snapshot->Clients[0];
  EXPECT_EQ(me.Money, 0);
  ASSERT_TRUE(me.Cards);
  EXPECT_EQ(me.Cards->Field.size() + me.Cards->Reserve.size(), 3u);
  networking.Disconnect(0, "");
}

TEST_F(MatchConnectionTest, SilenceAbortsTheGamesRequests) {
  networking.Connect(server.Address());
  ASSERT_TRUE(PumpUntil([&] { return networking.GetState() == ChessNetworkingState::SocketOpen; }));
  networking.SendConnect(ticket.connectSecret);
  // No pong is let through: the frame loop's clock runs past the time-out before the main thread hears
  // anything, while the device's clock stands.
  routineClock.Advance(6);
  routines.Step();
  ASSERT_EQ(requests.urls.size(), 1u);
  EXPECT_EQ(requests.urls[0], "chess/ping/stopped");
  EXPECT_TRUE(requests.messages[0].starts_with("Timeout 6 of 5")) << requests.messages[0];
  EXPECT_TRUE(requests.stopped);
  networking.Disconnect(0, "");
}

// Frames that run slower than the wall, as a loaded machine or a stepping test runs them: each counts a
// sixtieth of a second on the frame loop's clock and takes 46 ms of the device's, while the server answers
// every ping as soon as it can. The pings keep their pace on the frame loop's clock, which the time-out
// is counted on too, and the game is not taken for silent.
TEST_F(MatchConnectionTest, SlowFramesWithEveryPingAnsweredAreNotTakenForSilence) {
  networking.Connect(server.Address());
  ASSERT_TRUE(PumpUntil([&] { return networking.GetState() == ChessNetworkingState::SocketOpen; }));
  int pongs = 0;
  networking.OnPingResponse.Subscribe(generic::Handler<float>::Closure([&](float) { ++pongs; }));
  networking.SendConnect(ticket.connectSecret);
  double lastPong = routineClock.UnscaledTime();
  int heard = 0;
  bool waited = false;
  // Thirty seconds of frames.
  for (int frame = 0; frame < 1800 && requests.urls.empty(); ++frame) {
    device.Advance(generic::TimeSpan::FromMilliseconds(46));
    routineClock.Advance(1.0 / 60);
    routines.Step();
    threads.Drain();
    // Four and a half seconds after the last pong a ping is out: the frames wait for its answer, however
    // long the loopback takes to carry it.
    if (!waited && routineClock.UnscaledTime() - lastPong > 4.5) {
      waited = true;
      (void)PumpUntil([&] { return pongs > heard; });
    }
    if (pongs > heard) {
      heard = pongs;
      waited = false;
      lastPong = routineClock.UnscaledTime();
    }
  }
  EXPECT_TRUE(requests.urls.empty()) << (requests.messages.empty() ? "" : requests.messages[0]);
  EXPECT_GE(pongs, 6) << "a ping about every four seconds of the frames";
  networking.Disconnect(0, "");
}

TEST_F(MatchConnectionTest, AnAddressThatIsNoSocketLeavesTheStateWithAnError) {
  std::vector<int> closed;
  networking.OnSocketClosed.Subscribe(
      generic::Handler<int, std::string>::Closure([&](int code, std::string) { closed.push_back(code); }));
  networking.Connect("ws://127.0.0.1:1");
  ASSERT_TRUE(PumpUntil([&] { return !closed.empty(); }));
  EXPECT_EQ(closed[0], 1006);
  EXPECT_EQ(networking.GetState(), ChessNetworkingState::None);
  networking.Connect("");
  ASSERT_TRUE(PumpUntil([&] { return closed.size() == 2; }));
}

}  // namespace
}  // namespace orvik::local_server::testing
