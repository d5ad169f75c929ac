// What a stranger's costly reads cost an honest player, attacked from outside: the realm's map read
// over and over from many connections and accounts of one address, the player search with ever longer
// lists, and a chat's pages of the widest lines read from many connections at once. The map is one
// answer for every reader of the store as it stands, fresh once the store changes; each account and
// each address has its share of its reads, past which it is refused 429, and an honest player of the
// same address keeps his reads and writes. A chat's pages are made a few at once, a stranger's address
// holding only its own turns of them.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"
#include "local_server/backend/chat_rules.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;

const std::vector<std::string> kMapReads{"/api/realms/1/entities", "/api/realms/1/dark_castles",
                                         "/api/realms/1/clan_mines"};

class CostlyReadsAttackTest : public AttackTest {
 protected:
  struct Reader {
    SignedIn player;
    std::string session;
    HeaderList Headers() const { return Game(player.token, session); }
  };
  Reader NewReader() {
    Reader reader{NewDevicePlayer(), {}};
    reader.session = OpenSession(reader.player.token);
    return reader;
  }
};

// Every reader is given the same map, and once the store changes (a castle passes to another clan) the
// next read shows it, whoever asks.
TEST_F(CostlyReadsAttackTest, TheMapIsEveryReadersAlikeAndFreshOnceTheStoreChanges) {
  const Reader first = NewReader();
  const Reader second = NewReader();
  for (const std::string& path : kMapReads) {
    const OutsideReply a = Client().Get(path, first.Headers());
    const OutsideReply b = Client().Get(path, second.Headers());
    ASSERT_EQ(a.status, 200) << path << a.body;
    ASSERT_EQ(b.status, 200) << path << b.body;
    EXPECT_EQ(generic::WriteJson(a.Json()["entities"]), generic::WriteJson(b.Json()["entities"])) << path;
    EXPECT_EQ(generic::WriteJson(a.Json()["realm"]), generic::WriteJson(b.Json()["realm"])) << path;
  }
  const Json castles = Client().Get("/api/realms/1/dark_castles", first.Headers()).Json()["entities"];
  ASSERT_GE(castles.Size(), 2u);
  const std::string castle = castles[1]["id"].IfString() ? *castles[1]["id"].IfString() : "";
  const std::string owner = castles[1]["owner"]["id"].IfString() ? *castles[1]["owner"]["id"].IfString() : "";
  const std::string other = castles[0]["owner"]["id"].IfString() ? *castles[0]["owner"]["id"].IfString() : "";
  ASSERT_FALSE(other.empty());
  ASSERT_NE(owner, other);
  _direct->Prepare("UPDATE realm_entities SET owner = ? WHERE id = ?").Bind(1, other).Bind(2, castle).Run();
  // A commit of the server's own, as every change of the map is one.
  ASSERT_EQ(Client().Send("PUT", "/api/profile", R"({"country":"FRA"})", first.Headers()).status, 200);
  for (const Reader* reader : {&second, &first}) {
    const Json after = Client().Get("/api/realms/1/dark_castles", reader->Headers()).Json()["entities"];
    ASSERT_GE(after.Size(), 2u);
    EXPECT_EQ(generic::WriteJson(after[1]["owner"]["id"]), generic::WriteJson(Json(other)))
        << "its new owner";
  }
}

// One account's reads of the map from many connections are refused past its share, and so are those
// of many new accounts of one address past the address's; an honest player of the same address who
// played from it the day before, reading as the game does, has every read and write taken, and a refused
// read changes nothing.
TEST_F(CostlyReadsAttackTest, AFloodOfMapReadsIsRefusedPastItsSharesAndAnHonestPlayerIsServed) {
  // The honest player played from here the day before; the stranger's accounts, as many as he likes,
  // are new.
  const Device honestDevice = RegisterDevice();
  OpenSession(SignIn(honestDevice).token);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  Reader honest{SignIn(honestDevice), {}};
  honest.session = OpenSession(honest.player.token);
  std::vector<Reader> strangers;
  for (int i = 0; i < 12; ++i) strangers.push_back(NewReader());
  // The first reads make the realm's castles and the day's mines, and are run again as writes; the
  // reads after them only read.
  for (const std::string& path : kMapReads) ASSERT_EQ(Client().Get(path, honest.Headers()).status, 200);
  // One account alone has 120 reads a minute, whichever of the map's reads they are.
  int alone = 0;
  for (int i = 0; i < 125; ++i) {
    const int status = Client().Get(kMapReads[i % kMapReads.size()], strangers[0].Headers()).status;
    ASSERT_TRUE(status == 200 || status == 429) << status;
    alone += status == 200 ? 1 : 0;
  }
  EXPECT_EQ(alone, 120);
  std::atomic<std::size_t> next{0};
  std::atomic<int> taken{0};
  std::atomic<int> refused{0};
  std::atomic<int> failed{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> flood;
  for (int t = 0; t < 8; ++t)
    flood.emplace_back([&] {
      // Each account sends until it is refused twice in a row; the flood stops once all are.
      while (!stop.load()) {
        const std::size_t n = next.fetch_add(1);
        const Reader& stranger = strangers[n % strangers.size()];
        const int status = Client().Get(kMapReads[n % kMapReads.size()], stranger.Headers()).status;
        if (status == 200)
          ++taken;
        else if (status == 429)
          ++refused;
        else
          ++failed;
        if (refused.load() > 400) stop = true;
      }
    });
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Client().Get(kMapReads[i % kMapReads.size()], honest.Headers()).status, 200) << i;
    EXPECT_EQ(Client().Send("PUT", "/api/profile", R"({"country":"FRA"})", honest.Headers()).status, 200)
        << i;
  }
  for (auto& thread : flood) thread.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_GT(refused.load(), 400);
  // The address's share of 1,200 goes to the twelve and the honest player together, and past it each
  // stranger has read more than his part of it: none takes his own share of 120.
  EXPECT_LE(alone + taken.load(), 1'200);
  EXPECT_GE(alone + taken.load(), 1'000);

  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Client().Get(kMapReads[0], strangers[0].Headers()).status, 429);
  ExpectStoreUnchanged(before, "a refused read");
  EXPECT_EQ(Client().Get(kMapReads[0], honest.Headers()).status, 200) << "the honest player's part";
  // A new account made past the address's share has no part of it.
  const Reader late = NewReader();
  EXPECT_EQ(Client().Get(kMapReads[0], late.Headers()).status, 429) << "a new account past the share";

  // The window passes on the server's clock, and the stranger reads again.
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  EXPECT_EQ(Client().Get(kMapReads[0], strangers[0].Headers()).status, 200);
}

// A chat's page of fifty of the widest lines, some 800 KB, read from forty connections of a stranger's
// address at once: each page was made on a core of its own beside the others, and an honest player's
// line and read waited behind them for the machine. Now a stranger's address has only its few turns of
// the pages being made, the others waiting for them, none refused; the honest player of another address
// posts his line and reads it back in his own turn, and the pages made at once never pass the
// stranger's turns and the honest player's one.
TEST_F(CostlyReadsAttackTest, WideChatPagesReadFromManyConnectionsWaitTheirTurnsBesideAnHonestLine) {
  const SignedIn stranger = NewDevicePlayer();
  const SignedIn honest = NewDevicePlayer();
  const std::string chat = "open-channel";
  std::string widest;
  for (int i = 0; i < 4096; ++i) widest += "\xF0\x9F\x98\x80";
  {
    RouteContext context = Direct();
    for (int i = 0; i < 50; ++i) {
      char uid[37];
      std::snprintf(uid, sizeof uid, "6b1f0c2e-3b4d-4e5f-8a9b-%012d", i);
      backend::StoreChatLine(context, chat, uid, stranger.account, widest);
    }
  }
  const std::string page = "/api/v2/chats/" + chat + "/messages?limit=50";
  ASSERT_EQ(Client().Get(page, Backend(stranger.token)).status, 200);
  constexpr int kConnections = 40;
  constexpr int kReadsEach = 3;
  std::atomic<int> whole{0};
  std::vector<std::thread> flood;
  for (int t = 0; t < kConnections; ++t)
    flood.emplace_back([&] {
      for (int i = 0; i < kReadsEach; ++i) {
        const OutsideReply reply = Client("127.0.0.2").Get(page, Backend(stranger.token));
        if (reply.status == 200 && reply.Json().Size() == 50) ++whole;
      }
    });
  Json line = Json::MakeObject();
  line.Set("uid", "6b1f0c2e-3b4d-4e5f-8a9b-999999999999");
  line.Set("message", "hello all");
  const OutsideReply posted =
      Client("127.0.0.3")
          .Post("/api/v2/chats/" + chat + "/messages", generic::WriteJson(line), Backend(honest.token));
  const OutsideReply newest =
      Client("127.0.0.3").Get("/api/v2/chats/" + chat + "/messages?limit=1", Backend(honest.token));
  for (auto& thread : flood) thread.join();
  EXPECT_EQ(posted.status, 201) << posted.body;
  ASSERT_EQ(newest.status, 200) << newest.body;
  const Json lines = newest.Json();
  ASSERT_EQ(lines.Size(), 1u);
  const std::string* text = lines[0]["message"].IfString();
  EXPECT_EQ(text ? *text : "", "hello all");
  EXPECT_EQ(whole.load(), kConnections * kReadsEach);
  EXPECT_LE(_server->Costly().MostAtOnce(), CostlyReplies::kMostOfAnAddress + 1);
}

// The search, one statement for its whole list, answers the players of the list in its order, as many
// times as named, each as his own read gives him, leaving out what is no account's id.
TEST_F(CostlyReadsAttackTest, ThePlayerSearchAnswersItsListInOrderEachAsHisOwnRead) {
  const SignedIn searcher = NewDevicePlayer();
  const SignedIn a = NewDevicePlayer();
  const SignedIn b = NewDevicePlayer();
  Json ids = Json::MakeArray();
  for (const Json& id : {Json(b.account), Json("nobody"), Json(a.account), Json(b.account)}) ids.Push(id);
  Json body = Json::MakeObject();
  body.Set("ids", ids);
  const OutsideReply found =
      Client().Post("/api/v2/players/search", generic::WriteJson(body), Backend(searcher.token));
  ASSERT_EQ(found.status, 200) << found.body;
  const Json list = found.Json();
  ASSERT_EQ(list.Size(), 3u) << found.body;
  EXPECT_EQ(*list[0]["uid"].IfString(), b.account);
  EXPECT_EQ(*list[1]["uid"].IfString(), a.account);
  EXPECT_EQ(*list[2]["uid"].IfString(), b.account);
  // Each entry as the player's own read gives it.
  const OutsideReply own = Client().Get("/api/v2/players/" + a.account, Backend(searcher.token));
  ASSERT_EQ(own.status, 200);
  EXPECT_EQ(generic::WriteJson(list[1]), generic::WriteJson(own.Json()));
}

}  // namespace
}  // namespace orvik::local_server::testing
