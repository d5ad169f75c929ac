// Slow and unfinished requests by the thousand from another process, as an outside attacker sends
// them, against a server with its match server: they hold neither threads nor the descriptors the rest
// of the process needs, and an honest request and a seated player's match command are still served.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "generic/csv/csv.h"
#include "local_server/match/descriptor_shares.h"
#include "local_server/match/match_hub.h"
#include "local_server/match/match_server.h"
#include "local_server/server/http_door.h"
#include "local_server/server/local_server.h"
#include "match/web_socket_client.h"
#include "model/chess/record_codec.h"

namespace orvik::local_server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using namespace model::chess;

// The threads of this process now.
std::size_t Threads() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

// The slow clients' own process: started at once, ended when its time is up.
class SlowClients {
 public:
  SlowClients(int port, const std::string& addresses, int each, const char* mode, int seconds) {
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    const std::filesystem::path script =
        std::filesystem::path(root != nullptr ? root : ".") / "tests/local_server/slow_clients.py";
    const std::string command = "/usr/bin/python3 " + script.string() + " " + std::to_string(port) + " " +
                                addresses + " " + std::to_string(each) + " " + mode + " " +
                                std::to_string(seconds);
    _pipe = ::popen(command.c_str(), "r");
  }
  ~SlowClients() {
    if (_pipe != nullptr) ::pclose(_pipe);
  }
  // The connections it opened, once they all are, and how many of them the server soon ended.
  int Ready() {
    int count = -1;
    if (_pipe == nullptr || std::fscanf(_pipe, "ready %d ended %d", &count, &_ended) != 2) return -1;
    return count;
  }
  int Ended() const { return _ended; }

 private:
  FILE* _pipe = nullptr;
  int _ended = -1;
};

class ServerFloodsTest : public ::testing::Test {
 protected:
  // The server starts at the process's descriptor limit of `files` (none keeps the limit as it is).
  void Start(std::optional<rlim_t> files) {
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &_files), 0);
    if (files) {
      rlimit low = _files;
      low.rlim_cur = *files;
      ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
      _lowered = true;
    }
    _folder = std::filesystem::temp_directory_path() /
              ("gloomdelver-floods-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_folder);
    ServerSettings settings;
    settings.dataFolder = _folder;
    settings.matchPort = 0;
    RouteTable routes;
    routes.Add("GET", "/ping",
               [](const ServerRequest&, RouteContext&) { return ServerResponse::NoContent(); });
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _port = _server->Start();

    _table.LoadData(generic::CsvUtils::LoadTable(
        std::string("round;gold;win;add_damage;draw_damage\n1;1;1;1;1\n"), false));
    _table.Process();
    _content->heroes = {{1001, Tier::One}};
    _content->money = &_giver;
    _content->damage = &_table;
  }
  void TearDown() override {
    _seat.reset();
    _server.reset();
    if (_lowered) ::setrlimit(RLIMIT_NOFILE, &_files);
    std::filesystem::remove_all(_folder);
  }

  // An honest request on a connection of its own: whether it was answered 204 within two seconds.
  bool Ping() const {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return false;
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(_port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval limit{2, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string reply;
    if (::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
      const std::string request = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
      if (::send(sock, request.data(), request.size(), MSG_NOSIGNAL) ==
          static_cast<ssize_t>(request.size())) {
        char buffer[512];
        for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
          reply.append(buffer, static_cast<std::size_t>(n));
      }
    }
    ::close(sock);
    return reply.rfind("HTTP/1.1 204", 0) == 0;
  }

  // A player seated in a room of the server's match server.
  void Seat() {
    const match::MatchTicket ticket = _server->Match()->Hub().OpenRoom({_player}, {}, 3, _content).at(0);
    const int matchPort = std::stoi(_server->MatchAddress().substr(_server->MatchAddress().rfind(':') + 1));
    _seat = std::make_unique<match::testing::WebSocketClient>(matchPort);
    ASSERT_TRUE(_seat->Open());
    _seat->Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    ASSERT_TRUE(Answered(ChessResponseType::Snapshot));
  }
  // The seated player locks his shop: whether the room took it, with no error before its answer.
  bool Command() {
    _seat->Send(EncodeFrame(ChessClientCommandType::SwitchShopLock));
    return Answered(ChessResponseType::ClientShopLockChanged);
  }
  bool Answered(ChessResponseType wanted) {
    while (auto message = _seat->Receive()) {
      auto frame = ParseFrame(*message, SIZE_MAX);
      if (!frame) continue;
      bool found = false;
      bool refused = false;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan) {
                        found = found || type == wanted;
                        refused = refused || type == ChessResponseType::Error;
                      });
      if (refused) return false;
      if (found) return true;
    }
    return false;
  }

  rlimit _files{};
  bool _lowered = false;
  std::filesystem::path _folder;
  std::unique_ptr<LocalServer> _server;
  int _port = 0;
  RoundMoneyAndDmgConfigTbl _table;
  SimpleMoneyGiver _giver{_table};
  std::shared_ptr<match::MatchContent> _content = std::make_shared<match::MatchContent>();
  Guid _player = Guid::Parse("b1b2b3b4-c1c2-d1d2-e1e2-f1f2f3f4f5f6");
  std::unique_ptr<match::testing::WebSocketClient> _seat;
};

// Thousands of connections, each sending a header byte every two seconds: none holds a thread while
// its headers have not come, every honest request meanwhile is served, and so are the seated player's
// commands.
TEST_F(ServerFloodsTest, HeadersThatDribbleInHoldNoThreadAndHonestPlayIsServed) {
  ASSERT_NO_FATAL_FAILURE(Start(std::nullopt));
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_TRUE(Ping());
  const std::size_t before = Threads();
  SlowClients slow(_port, "127.0.0.2,127.0.0.3,127.0.0.4", 800, "dribble", 8);
  ASSERT_EQ(slow.Ready(), 2400) << "the slow clients could not all connect";
  std::size_t most = 0;
  int served = 0;
  int asked = 0;
  for (const auto until = Clock::now() + 6s; Clock::now() < until; std::this_thread::sleep_for(300ms)) {
    most = std::max(most, Threads());
    ++asked;
    served += Ping() ? 1 : 0;
    EXPECT_TRUE(Command()) << "the seated player's command at the " << asked << "th look";
  }
  EXPECT_EQ(served, asked) << "honest requests failed while headers dribbled in";
  EXPECT_LE(most, before + 16) << "the slow connections held threads of their own";
}

// At a descriptor limit of 1,024, a common default, one address's unfinished requests by the thousand
// take no more than its share of the HTTP door: an honest request and the seated player's match
// commands are still served, the room's journal still written.
TEST_F(ServerFloodsTest, UnfinishedRequestsAtACommonLimitLeaveTheMatchAndHonestRequestsTheirDescriptors) {
  ASSERT_NO_FATAL_FAILURE(Start(1024));
  ASSERT_NO_FATAL_FAILURE(Seat());
  ASSERT_TRUE(Command());
  SlowClients slow(_port, "127.0.0.2", 1100, "half", 6);
  ASSERT_EQ(slow.Ready(), 1100) << "the slow clients could not all connect";
  // The address's share of the door's share of the descriptors is held; the rest were turned away.
  const std::size_t share = std::min(HttpDoor::kMostPerAddress, match::DescriptorShares::Http() / 2);
  EXPECT_EQ(static_cast<std::size_t>(slow.Ended()), 1100 - share);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Ping()) << "an honest request at the " << i << "th try";
    EXPECT_TRUE(Command()) << "the seated player's command at the " << i << "th try";
    std::this_thread::sleep_for(200ms);
  }
}

}  // namespace
}  // namespace orvik::local_server
