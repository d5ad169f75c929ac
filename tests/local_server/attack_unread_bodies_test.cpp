// What a request's head alone refuses, attacked from outside: a body past its route's cap, or of a
// client that no body could let in, is refused before a byte of it is read, so that a stranger's large
// refused requests cost the server neither their bodies nor the writer that every player shares.
#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"

namespace orvik::local_server::testing {
namespace {

class UnreadBodiesAttackTest : public AttackTest {};

// The process's resident memory now and at its highest, in kilobytes.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}
long HighestResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Each head announces its body and sends none of it: a server that read the body first would still be
// waiting for it, and answer nothing.
TEST_F(UnreadBodiesAttackTest, ARequestItsHeadRefusesIsAnsweredBeforeItsBodyIsSent) {
  const SignedIn player = NewDevicePlayer();
  const HeaderList game = Game(player.token, OpenSession(player.token));
  struct Case {
    const char* what;
    const char* method;
    const char* path;
    std::size_t bytes;
    HeaderList headers;
    int status;
  };
  const std::vector<Case> cases{
      {"a game write past the game's largest body", "PUT", "/api/session/metadata", 2u << 20, game, 413},
      {"a save past the game's largest body", "PUT", "/api/session", 2u << 20, game, 413},
      {"a large game write with no token", "PUT", "/api/session", 512u << 10, {}, 401},
      {"a large save with a token nobody was given", "PUT", "/api/session", 512u << 10,
       Game("not-a-token", "not-a-session"), 401},
      {"a game write past its route's largest body", "POST", "/api/profile/quests/update_many",
       (64u << 10) + 1, game, 413},
      {"a statistics batch past its cap", "POST", "/api/v2/statistics", 4u << 20, Backend(), 413},
      {"a profile's change past the backend's largest body", "PATCH", "/api/v2/profile", 1u << 20,
       Backend(player.token), 413},
      {"a chat message past the backend's largest body", "POST", "/api/v2/chats/global/messages", 1u << 20,
       Backend(player.token), 413},
      {"a registration past the backend's largest body", "POST", "/api/v2/profile/register", 1u << 20,
       Backend(), 413},
      {"an operator's letter past the game's largest body",
       "POST",
       "/api/operator/letters",
       2u << 20,
       {},
       413},
      {"a statistics batch without the application's token",
       "POST",
       "/api/v2/statistics",
       512u << 10,
       {},
       403},
  };
  for (const Case& attack : cases) {
    StoreSnapshot before = Snapshot();
    const OutsideReply reply =
        Client("127.0.0.2").SendHead(attack.method, attack.path, attack.bytes, attack.headers);
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body;
    EXPECT_NE(reply.headers.find("Connection: close"), std::string::npos) << attack.what;
    ExpectStoreUnchanged(before, attack.what);
  }
  // A head that nothing refuses has its body read and served.
  EXPECT_EQ(Client("127.0.0.2")
                .Send("PUT", "/api/session/metadata",
                      R"({"data":{"pad":")" + std::string(40'000, 'p') + R"("}})", game)
                .status,
            413)
      << "past the metadata's own cap, which only its body tells";
  EXPECT_EQ(
      Client("127.0.0.2").Send("PUT", "/api/session/metadata", R"({"data":{"device":"phone"}})", game).status,
      200);
}

// A client that sends its whole body before it reads, as most do, gets the refusals the door makes from
// the head too: the body is read away after the reply, where a close with it unread reset the connection
// and lost the reply. Each body is within its route's largest, so that the door's own checks refuse it,
// and the route's refusals from its head are held alike.
TEST_F(UnreadBodiesAttackTest, ADoorRefusalReachesAClientThatSendsItsWholeBodyFirst) {
  struct Case {
    const char* what;
    const char* path;
    HeaderList headers;
    int status;
    std::size_t bytes = 3'000'000;
  };
  auto with = [](HeaderList headers, const char* name, const char* value) {
    headers.emplace_back(name, value);
    return headers;
  };
  const std::vector<Case> cases{
      {"a multipart body", "/api/v2/statistics",
       with(Backend(), "Content-Type", "multipart/form-data; boundary=b"), 415},
      {"a body in chunks", "/api/v2/statistics", with(Backend(), "Transfer-Encoding", "chunked"), 411},
      {"a body to no route", "/api/no/such/route", Backend(), 404},
      {"a batch past the route's largest", "/api/v2/statistics", Backend(), 413, 4u << 20},
      {"a batch without the application's token", "/api/v2/statistics", {}, 403},
  };
  for (const Case& attack : cases) {
    StoreSnapshot before = Snapshot();
    const OutsideReply reply =
        Client("127.0.0.2")
            .SendWholeFirst("POST", attack.path, std::string(attack.bytes, 'b'), attack.headers);
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body;
    EXPECT_NE(reply.headers.find("Connection: close"), std::string::npos) << attack.what;
    ExpectStoreUnchanged(before, attack.what);
  }
}

}  // namespace
}  // namespace orvik::local_server::testing

namespace orvik::local_server::testing {
namespace {

// Saves of nearly a megabyte, sent at once from one account's many connections: each is read whole,
// and a body parsed ahead of its turn of the writer is held, many times its text, until that turn
// comes. Sixty of them held some 17 MB each at once and took a gigabyte; the bound on what the bodies
// parsed ahead hold keeps them to a few at a time, and each is still answered, refused for its events
// and storing nothing.
TEST_F(UnreadBodiesAttackTest, LargeSavesSentAtOnceHoldABoundedShareOfMemoryAndStoreNothing) {
  ServerRequest::SetMostBytesParsedAhead(2u << 20);
  const SignedIn player = NewDevicePlayer();
  const HeaderList game = Game(player.token, OpenSession(player.token));
  std::string body = "[";
  for (int i = 0; i < 16'500; ++i) {
    if (i > 0) body += ",";
    body += R"({"seq_num":1,"a":[1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0]})";
  }
  body += "]";
  ASSERT_LT(body.size(), std::size_t{1} << 20);
  const StoreSnapshot before = Snapshot();
  const long residentBefore = ResidentKb();
  const long highestBefore = HighestResidentKb();
  constexpr int kSenders = 60;
  std::atomic<int> refused = 0;
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([&] {
      // Sixty such bodies under the sanitizers on a busy machine are answered over tens of seconds.
      if (Client().WaitingUpTo(120).Send("PUT", "/api/session", body, game).status == 413) ++refused;
    });
  }
  for (auto& sender : senders) sender.join();
  ServerRequest::SetMostBytesParsedAhead(ServerRequest::kMostBytesParsedAhead);
  EXPECT_EQ(refused.load(), kSenders);
  // Under the sanitizers sixty parsed at once took some 2 GB, a few at a time some 700 MB with the raw
  // bodies and what the sanitizers keep of freed memory.
  const long grownKb = HighestResidentKb() - std::max(highestBefore, residentBefore);
  EXPECT_LT(grownKb, 1024L * 1024) << "the process grew by " << grownKb / 1024 << " MB";
  ExpectStoreUnchanged(before, "large saves refused for their events");
  EXPECT_EQ(Client().Send("PUT", "/api/session", R"([{"seq_num":1}])", game).status, 200);
}

// A reply is compressed with gzip, as the game asks, or not at all: brotli at the library's highest
// quality cost some hundred times gzip for the same reply, and a client that listed it, or refused it
// with "q=0", had it. Every form of the header is answered, and whatever the server chose its client
// reads.
TEST_F(UnreadBodiesAttackTest, ARepliesCompressionIsGzipOrNoneWhateverTheClientLists) {
  struct Case {
    const char* accepts;
    bool gzip;
  };
  const std::vector<Case> cases{
      {"br", false},        {"gzip, deflate, br", true}, {"br;q=0, gzip", true},   {"GZIP", true},
      {"deflate", false},   {"gzip;q=0, br", false},     {"gzip; q=0.000", false}, {"gzip;q=0.5", true},
      {"x-gzip, br", true},
  };
  for (const Case& ask : cases) {
    const OutsideReply reply = Client("127.0.0.2").Get("/remote_assets", {{"Accept-Encoding", ask.accepts}});
    EXPECT_EQ(reply.status, 200) << ask.accepts;
    EXPECT_EQ(reply.headers.find("Content-Encoding: br"), std::string::npos) << ask.accepts;
    EXPECT_EQ(reply.headers.find("Content-Encoding: gzip") != std::string::npos, ask.gzip) << ask.accepts;
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
