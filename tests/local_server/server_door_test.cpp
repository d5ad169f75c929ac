// What one client may hold of what every client shares, tried as an outside client would: slow and
// half-sent requests by the thousand, headers past their bounds, bodies that decode past theirs. Each
// is cut or refused, nothing of it is stored, and an honest request is still served.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "local_server/server/database.h"
#include "local_server/server/http_door.h"
#include "local_server/server/local_server.h"

namespace orvik::local_server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class ServerDoorTest : public ::testing::Test {
 protected:
  static constexpr std::size_t kLargeReply = 6u << 20;
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("gloomdelver-door-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_folder);
    ServerSettings settings;
    settings.dataFolder = _folder;
    settings.hostNames = {"gloom.test"};
    RouteTable routes;
    routes.AddSchema("CREATE TABLE IF NOT EXISTS notes (body TEXT NOT NULL)");
    routes.Add("GET", "/ping",
               [](const ServerRequest&, RouteContext&) { return ServerResponse::NoContent(); });
    // A large reply, as the largest bundle is.
    routes.Add("GET", "/large", [](const ServerRequest&, RouteContext&) {
      ServerResponse response;
      response.contentType = "application/octet-stream";
      response.body.assign(kLargeReply, 'b');
      return response;
    });
    // A file sent from the one copy the server holds of it, as the content and the bundles are.
    routes.Add("GET", "/file", [](const ServerRequest&, RouteContext&) {
      static const auto kFile = std::make_shared<const std::string>(std::string(119, 'f'));
      ServerResponse response;
      response.contentType = "application/octet-stream";
      response.sharedBody = kFile;
      return response;
    });
    // The host the reply's links name.
    routes.Add("GET", "/host", [](const ServerRequest& request, RouteContext&) {
      ServerResponse response;
      response.contentType = "text/plain";
      response.body = request.host;
      return response;
    });
    // A write that keeps what it was sent.
    routes.Add("POST", "/notes", [](const ServerRequest& request, RouteContext& context) {
      context.db.Prepare("INSERT INTO notes (body) VALUES (?)").Bind(1, request.body).Run();
      return ServerResponse::NoContent();
    });
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _port = _server->Start();
  }
  void TearDown() override {
    // Reset rather than closed: each closed connection would hold its port in TIME_WAIT for a minute,
    // and the thousands a test opens would take the machine's ports from every program beside it.
    for (int sock : _open) {
      const linger reset{1, 0};
      ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      ::close(sock);
    }
    _server.reset();
    std::filesystem::remove_all(_folder);
  }

  // A connection from `from`, one of this machine's loopback addresses, kept open until the end unless
  // its caller closes it.
  int Connect(const char* from = "127.0.0.1", bool keep = true) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    // The port is chosen at the connect, by the whole address pair: a bind alone would take a port of
    // the machine's ephemeral range from every other program for as long as the socket lasts.
    const int late = 1;
    ::setsockopt(sock, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(_port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
      ::close(sock);
      return -1;
    }
    if (keep) _open.push_back(sock);
    return sock;
  }
  static void SendText(int sock, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t n = ::send(sock, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the server may cut a request it refuses before it has all been sent
      sent += static_cast<std::size_t>(n);
    }
  }
  // Whether the server has answered or closed the connection.
  static bool Ended(int sock) {
    pollfd ready{sock, POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0;
  }
  // Sends a whole request on a connection of its own and gives the reply, empty when none came in time.
  std::string Exchange(const std::string& request, std::chrono::seconds wait = 5s,
                       const char* from = "127.0.0.1") {
    const int sock = Connect(from, false);
    if (sock < 0) return {};
    const timeval limit{static_cast<time_t>(wait.count()), 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SendText(sock, request);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
      reply.append(buffer, static_cast<std::size_t>(n));
    ::close(sock);
    return reply;
  }
  std::string Ping() {
    return Exchange("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  }
  static std::string Post(const std::string& headers, const std::string& body) {
    return "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  std::int64_t Notes() {
    Database db(_folder / "server.sqlite", DatabaseUse::Reads);
    auto count = db.Prepare("SELECT COUNT(*) FROM notes");
    count.Step();
    return count.Int(0);
  }
  // Half a request from each of `count` connections of `from`.
  void HalfRequests(const char* from, int count) {
    for (int i = 0; i < count; ++i) {
      const int sock = Connect(from);
      ASSERT_GE(sock, 0) << "connection " << i << " from " << from;
      SendText(sock, "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
  }
  std::size_t EndedCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(_open, [](int sock) { return Ended(sock); }));
  }
  // Waits until at least `count` of the connections have ended, for at most `wait`.
  std::size_t WaitForEnded(std::size_t count, std::chrono::seconds wait) const {
    const auto until = Clock::now() + wait;
    std::size_t ended = EndedCount();
    while (ended < count && Clock::now() < until) {
      std::this_thread::sleep_for(100ms);
      ended = EndedCount();
    }
    return ended;
  }

  std::filesystem::path _folder;
  std::unique_ptr<LocalServer> _server;
  int _port = 0;
  std::vector<int> _open;
};

constexpr const char* kServed = "HTTP/1.1 204";

TEST_F(ServerDoorTest, ARequestWhoseHeadersDribbleInIsCutAtTheirDeadline) {
  const int slow = Connect();
  ASSERT_GE(slow, 0);
  const std::string request = "GET /ping HTTP/1.1\r\nX-Slow: " + std::string(200, 'a');
  const auto began = Clock::now();
  // A byte every half second: each read has its byte long before a read's time-out.
  for (std::size_t i = 0; i < request.size() && !Ended(slow) && Clock::now() - began < 15s; ++i) {
    SendText(slow, request.substr(i, 1));
    std::this_thread::sleep_for(500ms);
    if (i == 4) EXPECT_EQ(Ping().rfind(kServed, 0), 0u) << "an honest request is served meanwhile";
  }
  const auto took = Clock::now() - began;
  EXPECT_TRUE(Ended(slow)) << "the dribbling request still held its thread";
  EXPECT_GE(took, HttpDoor::kHeaderDeadline - 1s);
  EXPECT_LE(took, HttpDoor::kHeaderDeadline + 3s);
}

// A reply is gathered and sent whole; what the client waits for before it sends more must not wait in it.
TEST_F(ServerDoorTest, AnInterimReplyComesBeforeTheBodyAndRequestsSentTogetherAreEachAnsweredWhole) {
  const int sock = Connect();
  ASSERT_GE(sock, 0);
  const timeval limit{5, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  auto readUntil = [&](const std::string& end, std::size_t count) {
    std::string got;
    char buffer[4096];
    auto found = [&] {
      std::size_t seen = 0;
      for (auto at = got.find(end); at != std::string::npos; at = got.find(end, at + end.size())) ++seen;
      return seen >= count;
    };
    for (ssize_t n; !found() && (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
      got.append(buffer, static_cast<std::size_t>(n));
    return got;
  };
  const std::string body = "a note";
  SendText(sock, "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n");
  EXPECT_EQ(readUntil("\r\n\r\n", 1), "HTTP/1.1 100 Continue\r\n\r\n") << "the body waits for this";
  SendText(sock, body);
  EXPECT_EQ(readUntil("\r\n\r\n", 1).rfind(kServed, 0), 0u);
  EXPECT_EQ(Notes(), 1);

  // Three requests in one send, on the same kept-alive connection: three replies, in order.
  const std::string ping = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  SendText(sock, ping + ping + ping);
  const std::string replies = readUntil("\r\n\r\n", 3);
  std::size_t served = 0;
  for (auto at = replies.find(kServed); at != std::string::npos; at = replies.find(kServed, at + 1)) ++served;
  EXPECT_EQ(served, 3u) << replies;
}

TEST_F(ServerDoorTest, OneAddressHoldsNoMoreThanItsShareOfConnections) {
  // More half-sent requests than the server has threads, all from one address.
  constexpr int kSlow = 4500;
  ASSERT_NO_FATAL_FAILURE(HalfRequests("127.0.0.2", kSlow));
  const std::size_t turnedAway = kSlow - HttpDoor::kMostPerAddress;
  EXPECT_EQ(WaitForEnded(turnedAway, 10s), turnedAway);
  const auto began = Clock::now();
  EXPECT_EQ(Ping().rfind(kServed, 0), 0u) << "the next request waited for a thread";
  EXPECT_LT(Clock::now() - began, 2s);
  // Every loopback address is the machine's one client: the ping, from 127.0.0.1, made way for the one
  // that had waited longest; the rest let in are held until their deadline, no sooner.
  EXPECT_GE(EndedCount(), turnedAway);
  EXPECT_LE(EndedCount(), turnedAway + 1);
}

// A stranger who sends from several loopback addresses holds no more than the machine's one share:
// requests whose bodies never end, more from three addresses together than the server has threads and
// room to wait for them, must not turn away an honest request from a fourth (every one of them was
// answered 503 "The server is busy" while they lasted, each for the minute of its deadline).
TEST_F(ServerDoorTest, BodiesThatNeverEndFromManyLoopbackAddressesLeaveTheHonestRequestServed) {
  constexpr int kEach = 1800;
  for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
    for (int i = 0; i < kEach; ++i) {
      const int sock = Connect(from);
      ASSERT_GE(sock, 0) << "connection " << i << " from " << from;
      SendText(sock, "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nnever");
    }
  }
  std::this_thread::sleep_for(1s);
  for (int i = 0; i < 3; ++i) {
    const std::string reply = Exchange(Post("", "an honest note"), 5s, "127.0.0.1");
    EXPECT_EQ(reply.rfind(kServed, 0), 0u) << "request " << i << ": " << reply.substr(0, 80);
  }
  EXPECT_EQ(Notes(), 3) << "each honest note is kept, and nothing of the bodies";
}

// On this machine's loopback every client shares one address: a stranger's half-sent requests that
// fill its share must not turn away the honest requests that come after them from the same address.
TEST_F(ServerDoorTest, HalfRequestsThatFillAnAddresssShareMakeWayForItsNextRequest) {
  const int share = static_cast<int>(HttpDoor::kMostPerAddress);
  ASSERT_NO_FATAL_FAILURE(HalfRequests("127.0.0.2", share));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(EndedCount(), 0u) << "the share holds them all";
  const auto began = Clock::now();
  for (int i = 0; i < 3; ++i) {
    const std::string reply = Exchange(Post("", "an honest note"), 5s, "127.0.0.2");
    EXPECT_EQ(reply.rfind(kServed, 0), 0u) << "request " << i << ": " << reply.substr(0, 80);
  }
  EXPECT_LT(Clock::now() - began, 2s);
  EXPECT_EQ(Notes(), 3) << "each honest note is kept, and nothing of the half requests";
  // Those that made way had waited longest, at most one for each honest request (fewer where an
  // honest one, answered and closed, had left its place to the next).
  EXPECT_GE(WaitForEnded(1, 2s), 1u);
  EXPECT_LE(EndedCount(), 3u);
  EXPECT_TRUE(Ended(_open.front()));
  EXPECT_FALSE(Ended(_open.back()));
}

// As above with requests whose headers came whole and whose bodies never end, each held on a thread.
TEST_F(ServerDoorTest, BodiesThatNeverEndAndFillAnAddresssShareMakeWayForItsNextRequest) {
  const std::size_t share = HttpDoor::kMostPerAddress;
  for (std::size_t i = 0; i < share; ++i) {
    const int sock = Connect("127.0.0.2");
    ASSERT_GE(sock, 0) << "connection " << i;
    SendText(sock, "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nnever");
  }
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(EndedCount(), 0u) << "the share holds them all";
  for (int i = 0; i < 3; ++i) {
    const std::string reply = Exchange(Post("", "an honest note"), 5s, "127.0.0.2");
    EXPECT_EQ(reply.rfind(kServed, 0), 0u) << "request " << i << ": " << reply.substr(0, 80);
  }
  EXPECT_EQ(Notes(), 3) << "each honest note is kept, and nothing of the bodies cut";
  EXPECT_GE(WaitForEnded(1, 2s), 1u);
  EXPECT_LE(EndedCount(), 3u);
  // The door cuts the bodies it has read for longest, by when it read their headers, which on a loaded
  // machine need not follow the order of the connections closely; but none of the last sent is cut.
  constexpr std::size_t kLast = 200;
  for (std::size_t i = _open.size() - kLast; i < _open.size(); ++i)
    EXPECT_FALSE(Ended(_open[i])) << "connection " << i << " of " << _open.size() << " made way";
}

TEST_F(ServerDoorTest, HeadersPastTheirCountOrTheirBytesAreRefusedAndNothingIsStored) {
  auto headers = [](std::size_t count, std::size_t each) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      text += "X-H" + std::to_string(i) + ": " + std::string(each, 'v') + "\r\n";
    return text;
  };
  // Host, Connection and Content-Length are three of the count.
  const std::size_t mine = HttpDoor::kMostHeaders - 3;
  EXPECT_EQ(Exchange(Post(headers(mine, 10), "kept")).rfind(kServed, 0), 0u);
  ASSERT_EQ(Notes(), 1);
  for (const auto& [count, each] : std::vector<std::pair<std::size_t, std::size_t>>{
           {mine + 1, 10}, {10, HttpDoor::kMostHeaderBytes / 10}, {1'000'000, 1}}) {
    const std::string reply = Exchange(Post(headers(count, each), "not kept"));
    EXPECT_EQ(reply.rfind("HTTP/1.1 431", 0), 0u)
        << count << " headers of " << each << ": " << reply.substr(0, 80);
  }
  EXPECT_EQ(Notes(), 1);
  EXPECT_EQ(Ping().rfind(kServed, 0), 0u);
}

// `size` zero bytes, gzipped as they are made, so that the test holds only the small result.
std::string GzippedZeros(std::size_t size) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::vector<unsigned char> zeros(1 << 20, 0);
  std::vector<unsigned char> out(1 << 16);
  std::string packed;
  for (std::size_t left = size; true;) {
    const std::size_t now = std::min(left, zeros.size());
    left -= now;
    stream.next_in = const_cast<unsigned char*>(zeros.data());
    stream.avail_in = static_cast<uInt>(now);
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      result = deflate(&stream, flush);
      packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
    if (flush == Z_FINISH && result == Z_STREAM_END) break;
  }
  deflateEnd(&stream);
  return packed;
}

std::int64_t PeakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(ServerDoorTest, AGzipBodyIsRefusedAsSoonAsItInflatesPastTheBound) {
  const std::string honest = GzippedZeros(1 << 20);
  EXPECT_EQ(Exchange(Post("Content-Encoding: gzip\r\nContent-Type: gzip/json\r\n", honest)).rfind(kServed, 0),
            0u)
      << "a body within the bound is inflated and served";
  ASSERT_EQ(Notes(), 1);

  // A quarter of a megabyte that inflates to 256 MB.
  const std::string bomb = GzippedZeros(std::size_t{256} << 20);
  ASSERT_LT(bomb.size(), HttpDoor::kMostBody);
  const std::int64_t before = PeakKilobytes();
  const std::string reply = Exchange(Post("Content-Encoding: gzip\r\nContent-Type: gzip/json\r\n", bomb));
  EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 200);
  EXPECT_LT(PeakKilobytes() - before, 64 * 1024)
      << "the body was inflated past the bound before it was refused";
  EXPECT_EQ(Notes(), 1);
  EXPECT_EQ(Ping().rfind(kServed, 0), 0u);
}

TEST_F(ServerDoorTest, BodiesPastTheBoundOrInAFormNoRouteTakesAreRefusedAndNothingIsStored) {
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"a length past the bound",
       "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
           std::to_string(HttpDoor::kMostBody + 1) + "\r\n\r\nabc",
       "HTTP/1.1 413"},
      {"a chunked body",
       "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nnote\r\n0\r\n\r\n",
       "HTTP/1.1 411"},
      {"a multipart body",
       Post("Content-Type: multipart/form-data; boundary=b\r\n",
            "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nnote\r\n--b--\r\n"),
       "HTTP/1.1 415"},
      {"a form past its bound",
       Post("Content-Type: application/x-www-form-urlencoded\r\n",
            "a=" + std::string(HttpDoor::kMostFormBody, 'x')),
       "HTTP/1.1 413"},
      {"a body to no route", "POST /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nnote",
       "HTTP/1.1 404"},
      // Refused at once: never told to send the 100 MB first.
      {"a body past the bound that asks to continue",
       "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\nContent-Length: 104857600\r\n\r\n",
       "HTTP/1.1 413"},
  };
  for (const Case& test : cases) {
    const std::string reply = Exchange(test.request);
    EXPECT_EQ(reply.rfind(test.status, 0), 0u) << test.what << ": " << reply.substr(0, 120);
  }
  EXPECT_EQ(Notes(), 0);
  EXPECT_EQ(Exchange(Post("", "kept")).rfind(kServed, 0), 0u);
  EXPECT_EQ(Notes(), 1);
}

TEST_F(ServerDoorTest, SlowBodiesPastWhatTheServerHoldsAtOnceAreRefusedAndGiveBackWhatTheyHeld) {
  // Bodies that stop just short of their length, each of them within the bound of one body.
  const std::size_t each = 7u << 20;
  const std::string body(each, 'n');
  const int count = static_cast<int>(HttpDoor::kMostBodiesHeld / each) + 4;
  for (int i = 0; i < count; ++i) {
    const int sock = Connect();
    ASSERT_GE(sock, 0);
    SendText(sock, "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(each + 1) +
                       "\r\n\r\n" + body);
  }
  const std::size_t past = static_cast<std::size_t>(count) - HttpDoor::kMostBodiesHeld / each;
  EXPECT_GE(WaitForEnded(past, 10s), past) << "the server held every slow body";
  for (int sock : _open) {
    if (!Ended(sock)) continue;
    char reply[32] = {};
    ASSERT_GT(::recv(sock, reply, sizeof reply - 1, 0), 0);
    EXPECT_EQ(std::string(reply).rfind("HTTP/1.1 503", 0), 0u) << reply;
  }
  for (int sock : _open) ::close(sock);
  _open.clear();
  EXPECT_EQ(Notes(), 0);
  // What the cut bodies held is given back: the server takes a body again.
  const auto until = Clock::now() + 5s;
  std::string reply;
  while ((reply = Exchange(Post("", "kept"))).rfind(kServed, 0) != 0 && Clock::now() < until)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(reply.rfind(kServed, 0), 0u) << reply.substr(0, 120);
  EXPECT_EQ(Notes(), 1);
}

// Readers that ask for a large reply and never read it each hold its body on the server until their
// deadline; past what the server holds at once the next are refused, so that a stranger's slow readers
// of the largest bundle by the thousand cannot take the machine's memory (they did: 500 of them held
// 1.6 GB and 6,000 had the server killed for want of memory).
TEST_F(ServerDoorTest, SlowReadersOfLargeRepliesPastWhatTheServerHoldsAtOnceAreRefused) {
  // Replies of no reader's count against their address's share of what the door holds.
  const std::size_t held = HttpDoor::kMostHeldOfAnAddress / kLargeReply;
  const int count = static_cast<int>(held) + 6;
  for (int i = 0; i < count; ++i) {
    const int sock = Connect();
    ASSERT_GE(sock, 0);
    const int small = 4096;
    ::setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    SendText(sock, "GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  }
  // Each reply is read once it has come, for as long as a loaded machine takes to send the refusals.
  int served = 0;
  int refused = 0;
  std::vector<bool> read(_open.size(), false);
  const auto answered = Clock::now() + 20s;
  while (refused < count - static_cast<int>(held) - 1 && Clock::now() < answered) {
    for (std::size_t i = 0; i < _open.size(); ++i) {
      if (read[i] || !Ended(_open[i])) continue;
      char reply[16] = {};
      if (::recv(_open[i], reply, sizeof reply - 1, MSG_DONTWAIT) <= 0) continue;
      read[i] = true;
      const std::string head(reply);
      if (head.rfind("HTTP/1.1 200", 0) == 0) ++served;
      if (head.rfind("HTTP/1.1 503", 0) == 0) ++refused;
    }
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LE(served, static_cast<int>(held)) << "the server held more large replies than its bound";
  EXPECT_GE(refused, count - static_cast<int>(held) - 1);
  // Once the readers are gone, what their replies held is given back.
  for (int sock : _open) ::close(sock);
  _open.clear();
  const auto until = Clock::now() + 5s;
  std::string reply;
  while ((reply = Exchange("GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
                 .rfind("HTTP/1.1 200", 0) != 0 &&
         Clock::now() < until)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 120);
  EXPECT_EQ(reply.size() > kLargeReply, true);
}

// A request of no body that announces no length (as curl sends a bare POST) is answered at once, on a
// route and on a path of none; it was held unanswered until its deadline, a minute.
TEST_F(ServerDoorTest, ARequestThatAnnouncesNoLengthIsTakenAsEmptyAndAnsweredAtOnce) {
  const auto began = Clock::now();
  EXPECT_EQ(
      Exchange("POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n").rfind(kServed, 0), 0u);
  EXPECT_EQ(Exchange("PATCH /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                .rfind("HTTP/1.1 404", 0),
            0u);
  EXPECT_LT(Clock::now() - began, 3s);
  EXPECT_EQ(Notes(), 1) << "the empty note is kept, once";
}

// Heads that a proxy or client before the server could frame otherwise than the server does: a
// header's name with a space before its colon or folded onto the line before, two lengths, an
// encoding named in capitals or beside a length, a length not in digits, a body on a method that
// takes none (whose body would be read as the next request), two hosts. Each is refused, and nothing
// of what it carries is stored, though it may hold a whole request.
TEST_F(ServerDoorTest, HeadsAProxyCouldFrameOtherwiseAreRefusedAndNothingTheyCarryIsStored) {
  const std::string head = "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  const std::string smuggled = Post("", "smuggled");
  const std::string chunks = "\r\n4\r\nnote\r\n0\r\n\r\n";
  struct Case {
    const char* what;
    std::string request;
    const char* status;
  };
  const std::vector<Case> cases = {
      {"two lengths",
       head + "Content-Length: 4\r\nContent-Length: " + std::to_string(4 + smuggled.size()) + "\r\n\r\nnote" +
           smuggled,
       "HTTP/1.1 400"},
      {"the same length twice", head + "Content-Length: 4\r\nContent-Length: 4\r\n\r\nnote", "HTTP/1.1 400"},
      {"a length not in digits", head + "Content-Length: +4\r\n\r\nnote", "HTTP/1.1 400"},
      {"a length listed", head + "Content-Length: 4, 4\r\n\r\nnote", "HTTP/1.1 400"},
      {"chunked in capitals", head + "Transfer-Encoding: Chunked\r\n" + chunks, "HTTP/1.1 411"},
      {"the encoding's name in lower case", head + "transfer-encoding: CHUNKED\r\n" + chunks, "HTTP/1.1 411"},
      {"chunked after another coding", head + "Transfer-Encoding: gzip, chunked\r\n" + chunks,
       "HTTP/1.1 411"},
      {"an encoding beside a length", head + "Transfer-Encoding: chunked\r\nContent-Length: 4\r\n" + chunks,
       "HTTP/1.1 411"},
      {"a coding the server does not take", head + "Transfer-Encoding: gzip\r\n\r\nnote", "HTTP/1.1 501"},
      {"a body on a read",
       "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(smuggled.size()) +
           "\r\n\r\n" + smuggled,
       "HTTP/1.1 400"},
      {"a chunked body on a read",
       "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n" + chunks + smuggled,
       "HTTP/1.1 400"},
      {"two hosts",
       "POST /notes HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: elsewhere.example\r\nContent-Length: 4\r\n\r\nnote",
       "HTTP/1.1 400"},
      {"a space before a length's colon", head + "Content-Length : 4\r\n\r\nnote", "HTTP/1.1 400"},
      {"a folded line", head + "Content-Length: 4\r\nX-Note: a\r\n Transfer-Encoding: chunked\r\n" + chunks,
       "HTTP/1.1 400"},
      {"two lengths that ask to continue",
       head + "Expect: 100-continue\r\nContent-Length: 4\r\nContent-Length: 8\r\n\r\nnote", "HTTP/1.1 400"},
  };
  for (const Case& test : cases) {
    const std::string reply = Exchange(test.request);
    EXPECT_EQ(reply.rfind(test.status, 0), 0u) << test.what << ": " << reply.substr(0, 120);
    EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << test.what << ": a second reply came";
  }
  EXPECT_EQ(Notes(), 0);
  EXPECT_EQ(Exchange(Post("", "kept")).rfind(kServed, 0), 0u);
  EXPECT_EQ(
      Exchange("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
          .rfind(kServed, 0),
      0u)
      << "an empty body on a read is no body";
  EXPECT_EQ(Notes(), 1);
}

// Heads that the HTTP library itself cannot read: a request line with no version or another one, a
// method in lower case, an address or a header line past the library's 8 KB line, lines ended by a
// line feed alone. The library answered each 400 (414 for the address) and kept the connection, and
// then served the head's next lines and its body each as a request of its own, so a body holding a
// whole request was stored. Each is now refused and what follows it dropped.
TEST_F(ServerDoorTest, HeadsTheLibraryCannotReadAreRefusedAndNothingTheyCarryIsServed) {
  const std::string smuggled = Post("", "smuggled");
  const std::string rest =
      "Host: 127.0.0.1\r\nContent-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n" + smuggled;
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no version", "POST /notes\r\n" + rest},
      {"another version", "POST /notes HTTP/2.0\r\n" + rest},
      {"a method in lower case", "post /notes HTTP/1.1\r\n" + rest},
      {"an address past 8 KB", "POST /notes?" + std::string(9000, 'a') + " HTTP/1.1\r\n" + rest},
      {"a header line past 8 KB", "POST /notes HTTP/1.1\r\nX-Pad: " + std::string(9000, 'a') + "\r\n" + rest},
      {"lines ended by a line feed", "POST /notes HTTP/1.1\nHost: 127.0.0.1\nContent-Length: " +
                                         std::to_string(smuggled.size()) + "\n\n" + smuggled},
  };
  for (const auto& [what, request] : cases) {
    const std::string reply = Exchange(request);
    EXPECT_EQ(reply.rfind("HTTP/1.1 4", 0), 0u) << what << ": " << reply.substr(0, 120);
    EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << what << ": a second reply came";
  }
  EXPECT_EQ(Notes(), 0);
  EXPECT_EQ(Exchange(Post("", "kept")).rfind(kServed, 0), 0u);
  EXPECT_EQ(Notes(), 1);
}

// A range of a reply is not served: the library answered a range past a shared file's end from beyond
// its copy (the server read past the buffer and fell), a range within it with a 200 and part of the
// body, and many ranges each from the whole body, a hundred megabytes for a header of 8 KB. Every
// reply comes whole, and the server stays up.
TEST_F(ServerDoorTest, ARangeIsAnsweredWithTheWholeReply) {
  std::string many = "bytes=";
  for (int i = 0; i < 500; ++i) many += (i > 0 ? "," : "") + std::string("0-118");
  for (const std::string& range : {std::string("bytes=1000-2000"), std::string("bytes=100-200"),
                                   std::string("bytes=0-119"), std::string("bytes=5-9"), many}) {
    const std::string reply = Exchange("GET /file HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + range +
                                       "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << range.substr(0, 40) << ": " << reply.substr(0, 120);
    EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), std::string(119, 'f')) << range.substr(0, 40);
  }
  const std::string large =
      Exchange("GET /large HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + many + "\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(large.size() - (large.find("\r\n\r\n") + 4), kLargeReply);
  EXPECT_EQ(Ping().rfind(kServed, 0), 0u);
}

// The links a reply gives out name the address the connection came to, whatever name of this server the
// client writes: through a proxy that keeps replies, a host one client wrote would reach the links of
// others.
TEST_F(ServerDoorTest, TheHostTheLinksNameIsTheServersOwn) {
  const std::string own = "127.0.0.1:" + std::to_string(_port);
  for (const std::string& host : std::vector<std::string>{"127.0.0.1", "localhost:" + std::to_string(_port),
                                                          "[::1]", "gloom.test", own}) {
    const std::string reply =
        Exchange("GET /host HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << host << ": " << reply.substr(0, 120);
    EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), own) << host;
  }
}

// A web page in the player's browser whose owner points its own name at 127.0.0.1 sends that name as
// the host: it, loopback's names on another port, a name that only begins as one of this server's and
// none at all (HTTP/1.1 asks for one) are refused from the head, a write's body unread and nothing
// stored. The game's own forms are served: its client's host with the port, the web socket's without,
// the operator's name, and a request of HTTP/1.0, which need not name one.
TEST_F(ServerDoorTest, ARequestNamingAnotherHostIsRefusedFromItsHead) {
  const std::string port = std::to_string(_port);
  const auto note = [](const std::string& hostLine, const std::string& more = "") {
    return "POST /notes HTTP/1.1\r\n" + hostLine + "Connection: close\r\n" + more +
           "Content-Length: 4\r\n\r\nnote";
  };
  const std::vector<std::pair<std::string, std::string>> refused = {
      {note("Host: rebound.example:" + port + "\r\n"), "HTTP/1.1 421"},
      {note("Host: rebound.example\r\n"), "HTTP/1.1 421"},
      {note("Host: 127.0.0.1:1\r\n"), "HTTP/1.1 421"},
      {note("Host: localhost.rebound.example:" + port + "\r\n"), "HTTP/1.1 421"},
      {note("Host: 127.0.0.1.rebound.example\r\n"), "HTTP/1.1 421"},
      {note("Host: gloom.test:1\r\n"), "HTTP/1.1 421"},
      {note("Host: \r\n"), "HTTP/1.1 400"},
      {note("Host: rebound.example\r\n", "Expect: 100-continue\r\n"), "HTTP/1.1 421"},
      {note(""), "HTTP/1.1 400"},
      {note("", "Expect: 100-continue\r\n"), "HTTP/1.1 400"},
  };
  for (const auto& [request, status] : refused) {
    const std::string reply = Exchange(request);
    EXPECT_EQ(reply.rfind(status, 0), 0u) << request.substr(0, 60) << ": " << reply.substr(0, 120);
  }
  EXPECT_EQ(Notes(), 0);
  for (const std::string& hostLine :
       {"Host: 127.0.0.1:" + port + "\r\n", std::string("Host: 127.0.0.1\r\n"),
        "Host: LOCALHOST:" + port + "\r\n", "Host: gloom.test:" + port + "\r\n"}) {
    EXPECT_EQ(Exchange(note(hostLine)).rfind(kServed, 0), 0u) << hostLine;
  }
  EXPECT_EQ(Exchange("POST /notes HTTP/1.0\r\nContent-Length: 4\r\n\r\nnote").rfind("HTTP/1.1 204", 0), 0u);
  EXPECT_EQ(Notes(), 5);
}

}  // namespace
}  // namespace orvik::local_server
