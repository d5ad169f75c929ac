// What one client may make the store keep where no price or right bounds it: the statistics that
// anyone with the application's token sends, a session's metadata and the saved state that every
// save rewrites, the backend's chats and their lines, and the tokens and link codes that each login
// and each read make. Each is bounded by itself, so that a flood grows no table and no row without end.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "attack_fixture.h"
#include "generic/numbers/quad.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"

namespace orvik::local_server::testing {
namespace {

class StoreBoundsAttackTest : public AttackTest {
 protected:
  std::int64_t Count(const std::string& sql) {
    auto count = _direct->Prepare(sql);
    return count.Step() ? count.Int(0) : -1;
  }

  // A batch of `count` records of the event `event`, as the "data" text the game sends.
  static std::string Batch(int count, const std::string& event, std::size_t pad = 0) {
    generic::Json records = generic::Json::MakeArray();
    for (int i = 0; i < count; ++i) {
      generic::Json record = generic::Json::MakeObject();
      record.Set("event", event);
      record.Set("pad", std::string(pad, 'p'));
      records.Push(std::move(record));
    }
    generic::Json body = generic::Json::MakeObject();
    body.Set("data", generic::WriteJson(records));
    return generic::WriteJson(body);
  }

  // A package of one event whose snapshot holds `part` of `bytes` bytes.
  static std::string Save(int seq, const std::string& part, std::size_t bytes) {
    return R"([{"seq_num":)" + std::to_string(seq) + R"(,"state":{")" + part + R"(":")" +
           std::string(bytes, 's') + R"("}}])";
  }
};

TEST_F(StoreBoundsAttackTest, AStatisticsFloodKeepsOnlyTheNewestRecordsAndAnOversizedRecordIsRefused) {
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Client().Post("/api/v2/statistics", Batch(1, "huge", 20'000), Backend()).status, 400);
  ExpectOnlyCounted(before, "a record past its cap");

  // A stranger's batches, the largest the route takes, by the tens of thousands of records.
  for (int batch = 0; batch < 24; ++batch) {
    ASSERT_EQ(Client().Post("/api/v2/statistics", Batch(1000, "flood"), Backend()).status, 204);
  }
  ASSERT_EQ(Client().Post("/api/v2/statistics", Batch(10, "honest"), Backend()).status, 204);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM statistics"), 20'000);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM statistics WHERE event = 'honest'"), 10);
}

// A flood of the largest batches from several connections at once, each taken within its bounds, kept
// the writer's commits coming without a pause: checkpoints that never waited copied a log the next
// commits had already lengthened, so it never began again and its file grew by the bytes written (a
// gigabyte in eight seconds with the server's own bound), held until the server stopped.
TEST_F(StoreBoundsAttackTest, AFloodOfLargeWritesKeepsTheStoresLogWithinItsBound) {
  _mostLogPages = 1024;  // 4 MB of 4 KB pages
  RestartServer();
  const std::filesystem::path log = _root / "server" / "server.sqlite-wal";
  auto logBytes = [&log] {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(log, error);
    return error ? std::uintmax_t{0} : bytes;
  };
  const std::string batch = Batch(60, "flood", 15'000);  // some 900 KB
  std::atomic<int> taken{0};
  std::atomic<bool> flooding{true};
  std::uintmax_t largest = 0;
  std::thread watch([&] {
    while (flooding) {
      largest = std::max(largest, logBytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  std::vector<std::thread> strangers;
  for (int connection = 0; connection < 8; ++connection) {
    strangers.emplace_back([&] {
      for (int sent = 0; sent < 20; ++sent) {
        // Three seconds refill the address's share for a batch: each is taken within its bounds.
        _clock.Advance(generic::TimeSpan::FromSeconds(3));
        if (Client().Post("/api/v2/statistics", batch, Backend()).status == 204) ++taken;
      }
    });
  }
  for (std::thread& stranger : strangers) stranger.join();
  flooding = false;
  watch.join();
  EXPECT_EQ(taken, 160) << "every batch is within its bounds";
  EXPECT_EQ(Client().Post("/api/v2/statistics", Batch(1, "honest"), Backend()).status, 204);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM statistics"), 160 * 60 + 1);
  // Some 140 MB went through the log: it stays within its bound and the commits that one checkpoint
  // lets in before the next.
  EXPECT_LT(largest, std::uintmax_t{40} << 20) << "the log grew to " << (largest >> 20) << " MB";
  EXPECT_LT(logBytes(), std::uintmax_t{40} << 20);
}

// Nobody signs a batch, so one address's batches are bounded by the bytes they bring: the largest
// batches from a few connections took the one writer at some eighty megabytes a second. The share is a
// bucket of 16 MB at once that refills at 256 MB in ten minutes, where a window of ten minutes let the
// first 256 MB through at once. Every loopback address is one machine's, so another of them is refused
// as well.
TEST_F(StoreBoundsAttackTest, OneAddresssStatisticsAreBoundedInBytesWhicheverLoopbackAddressSendsThem) {
  const std::string batch = Batch(60, "flood", 16'000);
  const std::int64_t batchKilobytes = static_cast<std::int64_t>(batch.size() / 1024 + 1);
  const auto fits = static_cast<int>((16 << 10) / batchKilobytes);
  std::atomic<int> sent{0};
  std::atomic<int> taken{0};
  std::vector<std::thread> connections;
  for (int connection = 0; connection < 8; ++connection) {
    connections.emplace_back([&] {
      while (sent++ < fits + 8)
        if (Client().Post("/api/v2/statistics", batch, Backend()).status == 204) ++taken;
    });
  }
  for (std::thread& connection : connections) connection.join();
  ASSERT_EQ(taken, fits) << "the burst takes the batches up to it, and its window took some 270";
  const std::int64_t kept = Count("SELECT COUNT(*) FROM statistics");
  EXPECT_EQ(Client().Post("/api/v2/statistics", batch, Backend()).status, 429);
  EXPECT_EQ(Client("127.0.0.2").Post("/api/v2/statistics", batch, Backend()).status, 429)
      << "another loopback address of the same machine";
  EXPECT_EQ(Client().SendHead("POST", "/api/v2/statistics", batch.size(), Backend()).status, 429)
      << "a batch past its share is refused from its head, before its body is sent";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM statistics"), kept) << "a refused batch stores nothing";
  // Some 440 KB a second: a few milliseconds refill a small batch, three seconds a large one, and no more.
  _clock.Advance(generic::TimeSpan::FromMilliseconds(20));
  EXPECT_EQ(Client("127.0.0.2").Post("/api/v2/statistics", Batch(10, "honest"), Backend()).status, 204)
      << "a small batch within what is left";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM statistics WHERE event = 'honest'"), 10);
  _clock.Advance(generic::TimeSpan::FromSeconds(3));
  EXPECT_EQ(Client().Post("/api/v2/statistics", batch, Backend()).status, 204);
  EXPECT_EQ(Client().Post("/api/v2/statistics", batch, Backend()).status, 429);
}

// A batch the route refuses as malformed still cost the writer its reading: its bytes count against the
// address's share as a stored one's do, and nothing of it is stored. Malformed batches of a megabyte
// were refused without end, each read whole on the writer.
TEST_F(StoreBoundsAttackTest, MalformedStatisticsBatchesSpendTheirAddresssShareAndStoreNothing) {
  const std::string pad(900'000, 'p');
  const std::vector<std::pair<const char*, std::string>> malformed = {
      {"a body that is no JSON", R"({"data":")" + pad},
      {"data that is no JSON", R"({"data":"[)" + pad + R"("})"},
      {"a list whose last record has no event",
       R"({"data":"[{\"event\":\"first\"},{\"pad\":\")" + pad + R"(\"}]"})"},
  };
  for (const auto& [what, body] : malformed) {
    SCOPED_TRACE(what);
    _clock.Advance(generic::TimeSpan::FromMinutes(1));  // the bucket whole again
    StoreSnapshot before = Snapshot();
    int refused = 0;
    int status = 400;
    while ((status = Client().Post("/api/v2/statistics", body, Backend()).status) == 400) {
      ++refused;
      ASSERT_LT(refused, 40) << "malformed batches are refused without end";
    }
    EXPECT_EQ(status, 429);
    EXPECT_LE(refused, 18) << "the address's 16 MB at once";
    ExpectOnlyCounted(before, "a refused batch stores nothing");
  }
  _clock.Advance(generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(Client().Post("/api/v2/statistics", Batch(10, "honest"), Backend()).status, 204);
}

TEST_F(StoreBoundsAttackTest, ASessionKeepsItsMetadataWithinItsCapAndNoSupersededSessionIsKept) {
  SignedIn player = NewDevicePlayer();
  std::string session = OpenSession(player.token);
  const std::string big = R"({"meta":{"pad":")" + std::string(20'000, 'm') + R"("}})";
  {
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(Client().Post("/api/session", big, Game(player.token)).status, 413);
    EXPECT_EQ(
        Client()
            .Send("PUT", "/api/session/metadata", R"({"data":{"pad":")" + std::string(20'000, 'm') + R"("}})",
                  Game(player.token, session))
            .status,
        413);
    ExpectStoreUnchanged(before, "metadata past its cap");
  }
  // Starts over and over keep the current session alone; the one before is still told it was
  // superseded, and the game's own description is kept.
  std::string last = session;
  for (int start = 0; start < 20; ++start) last = OpenSession(player.token);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM game_sessions WHERE account_uid = '" + player.account + "'"), 1);
  EXPECT_EQ(Client()
                .Send("PUT", "/api/session/metadata", R"({"data":{"a":1}})", Game(player.token, session))
                .status,
            491);
  EXPECT_EQ(Client()
                .Send("PUT", "/api/session/metadata", R"({"data":{"app_version":"1.2.3"}})",
                      Game(player.token, last))
                .status,
            200);
}

TEST_F(StoreBoundsAttackTest, ASavedStateGrowsNoFurtherThanItsCapAndAPartReplacedStillSaves) {
  SignedIn player = NewDevicePlayer();
  std::string session = OpenSession(player.token);
  const HeaderList headers = Game(player.token, session);
  // Parts under new names, each as large as a request carries, until the state is full.
  ASSERT_EQ(Client().Send("PUT", "/api/session", Save(1, "a", 900'000), headers).status, 200);
  ASSERT_EQ(Client().Send("PUT", "/api/session", Save(2, "b", 900'000), headers).status, 200);
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Client().Send("PUT", "/api/session", Save(3, "c", 900'000), headers).status, 413);
  ExpectStoreUnchanged(before, "a part past the saved state's cap");
  // The game's own save replaces the parts it holds, which stays within the cap.
  EXPECT_EQ(Client().Send("PUT", "/api/session", Save(3, "a", 900'000), headers).status, 200);
  EXPECT_EQ(Client().Send("PUT", "/api/session", Save(4, "b", 10), headers).status, 200);
  EXPECT_EQ(Client().Send("PUT", "/api/session", Save(5, "c", 10), headers).status, 200);
}

// A stranger's fresh accounts, each saving a state at its cap, filled the disk by three gigabytes a
// minute: what one address's saves grow the store by is bounded, while a save that grows nothing is
// served as before, and the address saves again once its window has passed. Each account here saves
// from a loopback address of its own, every one of them this machine's: before, each new address grew
// the store by its own quarter of a gigabyte, some seventy megabytes a second however long it went on.
// The saves come a second apart, slower than what the address's saves may write refills.
TEST_F(StoreBoundsAttackTest, SavedStatesGrowTheStoreByABoundedShareOfOneAddress) {
  const OutsideClient stranger = Client("127.0.0.2");
  // A player who saved from the address yesterday.
  const Device honestDevice = RegisterDevice();
  const auto honestGame = [&] {
    const SignedIn honest = SignIn(honestDevice);
    return Game(honest.token, OpenSession(honest.token));
  };
  ASSERT_EQ(Client().Send("PUT", "/api/session", Save(1, "a", 10'000), honestGame()).status, 200);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const HeaderList honest = honestGame();
  HeaderList first;
  HeaderList last;
  int accounts = 0;
  int refused = 0;
  while (refused == 0 && accounts < 200) {
    SignedIn player = NewDevicePlayer();
    last = Game(player.token, OpenSession(player.token));
    if (accounts++ == 0) first = last;
    const OutsideClient from = Client("127.0.1." + std::to_string(accounts));
    for (int part = 0; part < 2 && refused == 0; ++part) {
      _clock.Advance(generic::TimeSpan::FromSeconds(1));
      const int status =
          from.Send("PUT", "/api/session", Save(part + 1, part ? "b" : "a", 900'000), last).status;
      if (status == 429) ++refused;
      ASSERT_TRUE(status == 200 || status == 429) << status;
    }
  }
  EXPECT_EQ(refused, 1);
  EXPECT_GT(accounts, 100) << "a quarter of a gigabyte in ten minutes, far over the honest saves";
  EXPECT_LE(accounts, 150);
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(3, "c", 900'000), last).status, 429);
  ExpectStoreUnchanged(before, "a save past its address's share");
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(3, "a", 900'000), first).status, 200)
      << "a part replaced by one of its size grows nothing";
  SignedIn other = NewDevicePlayer();
  const HeaderList otherHeaders = Game(other.token, OpenSession(other.token));
  before = Snapshot();
  EXPECT_EQ(Client("127.200.0.1").Send("PUT", "/api/session", Save(1, "a", 900'000), otherHeaders).status,
            429)
      << "a fresh account of yet another loopback address";
  ExpectStoreUnchanged(before, "a save past the machine's share");
  EXPECT_EQ(Client().Send("PUT", "/api/session", Save(1, "b", 900'000), honest).status, 200)
      << "a player of standing keeps his part past the address's share";
  _clock.Advance(generic::TimeSpan::FromMinutes(10) + generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(4, "c", 900'000), last).status, 200);
}

// Two states of a megabyte saved in turn grow nothing, yet each save rewrites its row in the one write
// that all players share. What the saves of an account and of an address write, the whole state each
// rewrites counted, is a bucket that refills at its rate: a window of ten minutes let an address's
// first gigabyte through at once, and honest saves waited behind it. Past a share a large save is
// refused from its head, before its body is sent, from every loopback address of the machine, and the
// stranger saves again once his share has refilled for a few seconds, not ten minutes.
TEST_F(StoreBoundsAttackTest, LargeSavesAreBoundedByABucketThatRefillsAtItsRate) {
  const OutsideClient stranger = Client("127.0.0.2");
  SignedIn first = NewDevicePlayer();
  const HeaderList firstHeaders = Game(first.token, OpenSession(first.token));
  // A state of two parts of 900 KB; every save after replaces one of them by one of its size.
  ASSERT_EQ(stranger.Send("PUT", "/api/session", Save(1, "a", 900'000), firstHeaders).status, 200);
  ASSERT_EQ(stranger.Send("PUT", "/api/session", Save(2, "b", 900'000), firstHeaders).status, 200);
  int seq = 3;
  int taken = 0;
  while (stranger.Send("PUT", "/api/session", Save(seq++, "a", 900'000), firstHeaders).status == 200) {
    ++taken;
    ASSERT_LT(taken, 40);
  }
  // 8 MB at once of a state of 1.8 MB, never less than the largest state left: two more saves.
  EXPECT_EQ(taken, 2) << "an account's burst; its window took thirty-five";
  // Less than the largest state is left, and a small package still rewrites the whole kept state: one
  // such save fits in what is left, the next does not.
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(seq++, "c", 10), firstHeaders).status, 200);
  {
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(seq++, "c", 10), firstHeaders).status, 429)
        << "a small save still rewrites the whole state";
    ExpectStoreUnchanged(before, "a save past its account's share");
  }
  // Some 110 KB a second: twenty seconds refill a state of 1.8 MB and what a large package asks for.
  _clock.Advance(generic::TimeSpan::FromSeconds(20));
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(seq++, "a", 900'000), firstHeaders).status, 200);
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(seq++, "a", 900'000), firstHeaders).status, 429);

  // Fresh accounts of the same machine until its 32 MB at once are spent.
  int accounts = 0;
  bool spent = false;
  while (!spent && accounts < 60) {
    SignedIn player = NewDevicePlayer();
    const HeaderList headers = Game(player.token, OpenSession(player.token));
    ++accounts;
    const int status = stranger.Send("PUT", "/api/session", Save(1, "a", 900'000), headers).status;
    ASSERT_TRUE(status == 200 || status == 429) << status;
    spent = status == 429;
  }
  EXPECT_TRUE(spent);
  EXPECT_LE(accounts, 40) << "an address's burst; its window took some twelve hundred saves";
  SignedIn fresh = NewDevicePlayer();
  const HeaderList freshHeaders = Game(fresh.token, OpenSession(fresh.token));
  {
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(stranger.SendHead("PUT", "/api/session", Save(1, "a", 900'000).size(), freshHeaders).status,
              429)
        << "refused from its head, before its body is sent";
    EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(1, "a", 900'000), freshHeaders).status, 429);
    ExpectStoreUnchanged(before, "a save past its address's share");
  }
  EXPECT_EQ(Client("127.0.0.3").Send("PUT", "/api/session", Save(1, "a", 900'000), freshHeaders).status, 429)
      << "another loopback address is the same machine's";
  // A save of the game's size, under a kilobyte, still finds its share left on the same machine a few
  // milliseconds on: a save is held to what it could write, not to the largest state.
  _clock.Advance(generic::TimeSpan::FromMilliseconds(2));
  SignedIn honest = NewDevicePlayer();
  const HeaderList honestHeaders = Game(honest.token, OpenSession(honest.token));
  EXPECT_EQ(Client("127.0.0.3").Send("PUT", "/api/session", Save(1, "settings", 700), honestHeaders).status,
            200)
      << "an honest save beside the flood";
  EXPECT_EQ(Client("127.0.0.3").Send("PUT", "/api/session", Save(2, "settings", 700), honestHeaders).status,
            200);
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(seq++, "c", 10), firstHeaders).status, 429)
      << "a small package that rewrites a large kept state is refused before it is read";
  // Some 1.7 MB a second: two seconds refill the address for a fresh account's first save.
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  EXPECT_EQ(stranger.Send("PUT", "/api/session", Save(1, "a", 900'000), freshHeaders).status, 200);
}

// The routes that read a player but not his kept state leave the state unread, so that a stranger's
// state of two megabytes costs his writes no parse and no rewrite of it on the writer that every player
// shares: each such write parsed it and wrote it back. The state stands through them whole, and a save
// after them replaces only its own part.
TEST_F(StoreBoundsAttackTest, AKeptStateStandsThroughTheWritesThatLeaveItUnread) {
  SignedIn player = NewDevicePlayer();
  const HeaderList headers = Game(player.token, OpenSession(player.token));
  ASSERT_EQ(Client().Send("PUT", "/api/session", Save(1, "a", 900'000), headers).status, 200);
  ASSERT_EQ(Client().Send("PUT", "/api/session", Save(2, "b", 900'000), headers).status, 200);
  EXPECT_EQ(Client().Send("PUT", "/api/profile", R"({"name":"Keeper","country":"FRA"})", headers).status,
            200);
  EXPECT_EQ(Client().Send("PUT", "/api/profile", R"({"country":"DEU"})", headers).status, 200);
  ASSERT_EQ(Client().Send("PUT", "/api/session", Save(3, "c", 10), headers).status, 200);
  const generic::Json resumed =
      Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(player.token)).Json();
  const generic::Json& data = resumed["state"]["data"];
  EXPECT_EQ(data["a"].AsString(), std::string(900'000, 's'));
  EXPECT_EQ(data["b"].AsString(), std::string(900'000, 's'));
  EXPECT_EQ(data["c"].AsString(), std::string(10, 's'));
  EXPECT_EQ(Client()
                .Get("/api/profile", Game(player.token, resumed["session_id"].AsString()))
                .Json()["name"]
                .AsString(),
            "Keeper");
}

TEST_F(StoreBoundsAttackTest, ReadingChatsByAnyNameStoresNoneAndAPostedChatKeepsItsRecord) {
  SignedIn player = NewDevicePlayer();
  StoreSnapshot before = Snapshot();
  for (int name = 0; name < 50; ++name) {
    const std::string path = "/api/v2/chats/made-up-" + std::to_string(name);
    ASSERT_EQ(Client().Get(path, Backend(player.token)).status, 200);
    ASSERT_EQ(Client().Get(path + "/messages", Backend(player.token)).status, 200);
  }
  ExpectStoreUnchanged(before, "chats read by names nobody posted to");

  ASSERT_EQ(
      Client()
          .Post("/api/v2/chats/made-up-0/messages",
                R"({"uid":"6a1f0c2e-3b4d-4e5f-8a9b-0c1d2e3f4a5b","message":"hello"})", Backend(player.token))
          .status,
      201);
  const generic::Json first = Client().Get("/api/v2/chats/made-up-0", Backend(player.token)).Json();
  _clock.Advance(generic::TimeSpan::FromMinutes(5));
  const generic::Json again = Client().Get("/api/v2/chats/made-up-0", Backend(player.token)).Json();
  EXPECT_EQ(again["created_at"].IfString() ? *again["created_at"].IfString() : "",
            first["created_at"].IfString() ? *first["created_at"].IfString() : "-");
  const generic::Json lines = Client().Get("/api/v2/chats/made-up-0/messages", Backend(player.token)).Json();
  ASSERT_TRUE(lines.IsArray());
  EXPECT_EQ(lines.Size(), 1u);
}

// A line's translation is kept once for its language, whichever locale of it the reader names: before,
// it was kept under the locale as written, so reads that named ever new locales ("de_" and anything)
// kept a row a line at each read, and one account grew the store by some 80 MB a second.
TEST_F(StoreBoundsAttackTest, ReadingInEveryLocaleOfALanguageKeepsOneTranslationALine) {
  SignedIn player = NewDevicePlayer();
  const std::string common = "/api/v2/chats/REALM_1_GLOBAL/messages?limit=50&locale=";
  auto states = [&](const std::string& locale) {
    std::vector<std::string> found;
    const generic::Json lines = Client().Get(common + locale, Backend(player.token)).Json();
    if (!lines.IsArray()) return found;
    for (const generic::Json& line : lines.AsArray())
      if (const auto* state = line["text"]["trans"]["state"].IfString()) found.push_back(*state);
    return found;
  };
  const std::vector<std::string> first = states("de_DE");
  ASSERT_FALSE(first.empty()) << "the bots' lines come translated";
  const std::int64_t kept = Count("SELECT COUNT(*) FROM chat_translations");
  EXPECT_EQ(kept, static_cast<std::int64_t>(first.size()));
  for (const std::string& locale : {"de", "DE", "de-AT", "de_CH",
                                    "dexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "de_7f3a9c", "de_7f3a9d"})
    EXPECT_EQ(states(locale).size(), first.size()) << locale;
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_translations"), kept) << "one row a line for German";

  _clock.Advance(generic::TimeSpan::FromSeconds(5));
  for (const std::string& state : states("de-AT")) EXPECT_EQ(state, "done") << "German, asked as de_DE";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM chat_translations"), kept);
}

TEST_F(StoreBoundsAttackTest, ABackendChatFloodIsHeldToItsRateAndCostsAnotherPosterNothing) {
  SignedIn stranger = NewDevicePlayer();
  SignedIn honest = NewDevicePlayer();
  int line = 0;
  auto post = [&](const SignedIn& who) {
    char uid[37];
    std::snprintf(uid, sizeof uid, "6a1f0c2e-3b4d-4e5f-8a9b-%012d", ++line);
    return Client()
        .Post("/api/v2/chats/open-channel/messages",
              std::string(R"({"uid":")") + uid + R"(","message":"line"})", Backend(who.token))
        .status;
  };
  for (int i = 0; i < 60; ++i) ASSERT_EQ(post(stranger), 201) << i;
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(post(stranger), 429);
  ExpectStoreUnchanged(before, "a line past the poster's rate");
  EXPECT_EQ(post(honest), 201);
  _clock.Advance(generic::TimeSpan::FromSeconds(61));
  EXPECT_EQ(post(stranger), 201);
  // A day holds a thousand lines of one poster, however they are spread over its minutes.
  for (int minute = 0; minute < 16; ++minute) {
    _clock.Advance(generic::TimeSpan::FromSeconds(61));
    for (int i = 0; i < 60; ++i) post(stranger);
  }
  EXPECT_EQ(post(stranger), 429);
  EXPECT_EQ(post(honest), 201);
}

// Many accounts of one address, each posting its own rate of the longest lines, grew the store by
// gigabytes in minutes: the address's lines are bounded in bytes, whichever loopback address of the
// machine a poster sends from, and the address posts again once its window has passed.
TEST_F(StoreBoundsAttackTest, TheBackendChatLinesOfManyAccountsOfOneAddressAreBoundedInBytes) {
  const OutsideClient stranger = Client("127.0.0.2");
  int line = 0;
  auto post = [&](const OutsideClient& from, const SignedIn& who) {
    char uid[37];
    std::snprintf(uid, sizeof uid, "6b1f0c2e-3b4d-4e5f-8a9b-%012d", ++line);
    generic::Json body = generic::Json::MakeObject();
    body.Set("uid", uid);
    // 4,096 characters of four bytes each: the longest line.
    std::string text;
    for (int i = 0; i < 4096; ++i) text += "\xF0\x9F\x98\x80";
    body.Set("message", text);
    return from.Post("/api/v2/chats/open-channel/messages", generic::WriteJson(body), Backend(who.token))
        .status;
  };
  SignedIn last;
  int posted = 0;
  int refused = 0;
  for (int account = 0; account < 30 && refused == 0; ++account) {
    last = NewDevicePlayer();
    for (int i = 0; i < 60 && refused == 0; ++i) {
      const int status = post(stranger, last);
      if (status == 201) ++posted;
      if (status == 429) ++refused;
    }
  }
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(posted, 16 * 1024 / 17) << "16 MB in ten minutes, whatever the accounts";
  const SignedIn fresh = NewDevicePlayer();
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(post(stranger, fresh), 429) << "a fresh account of the same address";
  EXPECT_EQ(post(Client("127.0.0.3"), fresh), 429) << "another loopback address";
  ExpectStoreUnchanged(before, "a line past its address's share");
  _clock.Advance(generic::TimeSpan::FromMinutes(10) + generic::TimeSpan::FromSeconds(1));
  EXPECT_EQ(post(stranger, NewDevicePlayer()), 201);
}

// The game's chat keeps every line, and each account may post one a second: many accounts of one
// address posting the longest lines grew the store by 380 KB a second. The address's lines are bounded
// in the bytes they keep, whichever of its accounts posts, and it posts again once its window has passed.
TEST_F(StoreBoundsAttackTest, TheGameChatLinesOfManyAccountsOfOneAddressAreBoundedInBytes) {
  std::string accounts;
  auto speaker = [&] {
    const SignedIn player = NewDevicePlayer();
    accounts += (accounts.empty() ? "'" : ",'") + player.account + "'";
    RouteContext context = Direct();
    // High enough for the chat's level gate.
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, player.account);
    record.maxReachedLevel = 1000;
    game::SavePlayer(context, record);
    return Game(player.token, OpenSession(player.token));
  };
  // 500 characters of three bytes each, kept escaped: the longest line.
  std::string text;
  for (int i = 0; i < 500; ++i) text += "\xE4\xB8\x80";
  auto post = [&](const HeaderList& from) {
    generic::Json body = generic::Json::MakeObject();
    body.Set("chat_id", "REALM_1_GLOBAL");
    body.Set("message", text);
    body.Set("uid", backend::NewGuid());
    return Client().Post("/api/chat_messages", generic::WriteJson(body), from).status;
  };
  // A player who spoke from the address yesterday.
  const Device honestDevice = RegisterDevice();
  const auto honestSpeaker = [&] {
    const SignedIn player = SignIn(honestDevice);
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, player.account);
    record.maxReachedLevel = 1000;
    game::SavePlayer(context, record);
    return Game(player.token, OpenSession(player.token));
  };
  ASSERT_EQ(post(honestSpeaker()), 200);
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const HeaderList honest = honestSpeaker();
  std::vector<HeaderList> strangers;
  for (int account = 0; account < 8; ++account) strangers.push_back(speaker());
  int posted = 0;
  int refused = 0;
  for (int second = 0; second < 600 && refused == 0; ++second) {
    // A line a second of each account: time moves on, so that only the address's share decides.
    _clock.Advance(generic::TimeSpan::FromSeconds(1));
    for (const HeaderList& stranger : strangers) {
      const int status = post(stranger);
      if (status == 200) ++posted;
      if (status == 429) ++refused;
      if (refused > 0) break;
    }
  }
  EXPECT_EQ(refused, 1);
  const std::int64_t kept =
      Count("SELECT SUM(LENGTH(message)) FROM chat_messages WHERE account_uid IN (" + accounts + ")");
  EXPECT_LE(kept, 8 << 20) << "8 MB in ten minutes";
  EXPECT_GT(posted, 1000) << "a long line is some kilobytes";
  const HeaderList fresh = speaker();
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(post(fresh), 429) << "a fresh account of the same address";
  ExpectOnlyCounted(before, "a line past its address's share");
  EXPECT_EQ(post(honest), 200) << "a player of standing keeps his part past the address's share";
  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  EXPECT_EQ(post(fresh), 200);
}

TEST_F(StoreBoundsAttackTest, SigningInOverAndOverKeepsABoundedNumberOfTokensAndLinkCodes) {
  SignedIn honest = NewDevicePlayer();
  SignedIn stranger = NewDevicePlayer();
  const std::string first = stranger.token;
  std::string last;
  // Each a while after the last, within the device's rate of logins.
  for (int login = 0; login < 40; ++login) {
    _clock.Advance(generic::TimeSpan::FromSeconds(10));
    last = SignIn(stranger.device).token;
  }
  const std::string own = "SELECT COUNT(*) FROM %s WHERE account_uid = '" + stranger.account + "'";
  auto count = [&](const char* table) {
    std::string sql = own;
    sql.replace(sql.find("%s"), 2, table);
    return Count(sql);
  };
  EXPECT_EQ(count("tokens"), 16);
  EXPECT_EQ(Client().Get("/api/v2/profile", Backend(first)).status, 401);
  EXPECT_EQ(Client().Get("/api/v2/profile", Backend(last)).status, 200);
  EXPECT_EQ(Client().Get("/api/v2/profile", Backend(honest.token)).status, 200);

  std::string code;
  for (int read = 0; read < 20; ++read) {
    OutsideReply reply = Client().Get("/api/v2/profile/link_token", Backend(last));
    ASSERT_EQ(reply.status, 200);
    code = reply.Json()["token"].IfString() ? *reply.Json()["token"].IfString() : "";
  }
  EXPECT_EQ(count("link_tokens"), 8);
  // The newest code still links the account on another device.
  OutsideReply linked = Client().Post("/api/v2/profile", R"({"link_token":")" + code + R"("})", Backend());
  EXPECT_EQ(linked.status, 200) << linked.body;
  EXPECT_EQ(linked.Json()["uid"].IfString() ? *linked.Json()["uid"].IfString() : "", stranger.account);
}

// Thirty accounts each read a link code and leave it; a day past the codes' ten minutes the codes read
// after them remove theirs, while a code expired within the day is still told expired (410).
TEST_F(StoreBoundsAttackTest, LinkCodesADayPastTheirTimeAreRemovedAndOneJustExpiredIsToldSo) {
  const auto code = [&](const SignedIn& who) {
    OutsideReply reply = Client().Get("/api/v2/profile/link_token", Backend(who.token));
    EXPECT_EQ(reply.status, 200);
    return reply.Json()["token"].IfString() ? *reply.Json()["token"].IfString() : std::string();
  };
  for (int i = 0; i < 30; ++i) code(NewDevicePlayer());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM link_tokens"), 30);
  _clock.Advance(generic::TimeSpan::FromDays(1) + generic::TimeSpan::FromMinutes(11));
  const SignedIn honest = NewDevicePlayer();
  const std::string expired = code(honest);
  _clock.Advance(generic::TimeSpan::FromMinutes(11));
  for (int i = 0; i < 4; ++i) code(honest);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM link_tokens"), 5) << "the strangers' codes stay";
  EXPECT_EQ(Client().Post("/api/v2/profile", R"({"link_token":")" + expired + R"("})", Backend()).status,
            410);
}

// A session's kept replies, each answered again to a request sent again under its counter, are bounded
// in bytes as well as in number: a stranger's many large replies keep no more than the bound beside
// the latest, and the latest request sent again after them still finds its reply and is applied once.
TEST_F(StoreBoundsAttackTest, ASessionsKeptRepliesStayWithinTheirBytesAndTheLatestIsAnsweredAgain) {
  const SignedIn stranger = NewDevicePlayer();
  const std::string session = OpenSession(stranger.token);
  HasPlayed(stranger.AsPlayer());
  const auto report = [&](int counter) {
    HeaderList headers = Game(stranger.token, session);
    headers.emplace_back("x-request-counter", std::to_string(counter));
    return Client().Send("PUT", "/api/clicker/progress",
                         R"({"begin":1,"begp":0,"end":3,"endp":2,"gold":)" +
                             generic::WriteJson(generic::Quad::FromUnsigned(1).ToDict()) +
                             R"(,"mobs":21,"bosses":0})",
                         headers);
  };
  const int sent = static_cast<int>(game::kKeptReplies) * 2;
  OutsideReply last;
  for (int counter = 1; counter <= sent; ++counter) {
    last = report(counter);
    ASSERT_EQ(last.status, 200) << last.body;
  }
  const std::string kept = "FROM game_replies WHERE session_id = '" + session + "'";
  const std::int64_t bytes = Count("SELECT SUM(length(CAST(body AS BLOB))) " + kept);
  std::printf("kept replies: %lld of %lld bytes each\n",
              static_cast<long long>(Count("SELECT COUNT(*) " + kept)),
              static_cast<long long>(last.body.size()));
  EXPECT_LE(bytes, game::kKeptReplyBytes + static_cast<std::int64_t>(last.body.size()));
  EXPECT_EQ(report(sent).body, last.body) << "the latest request sent again is answered as it was";
}

// Advert impressions are kept for good, since what the adverts pay is counted against every impression
// an account reported, and each impression's count of its account's day, and each advert's payment,
// read every row of every account: at 40,000 rows an impression held the writer 14 ms, and an honest
// save beside a flood of them waited 114 ms at the median. Beside 20,000 rows of other accounts an
// impression is counted, taken and paid for from its account's own rows alone.
TEST_F(StoreBoundsAttackTest, AnAccountsImpressionsAreCountedFromItsOwnRows) {
  {
    auto insert = _direct->Prepare(
        "INSERT INTO ad_impressions (account_uid, ad_unit, ad_type, net_name, revenue, revenue_precision,"
        " placement, net_placement, country, reported_at) VALUES (?, 'u', 't', 'n', 0, 'e', '', '', '', ?)");
    const std::int64_t now = _clock.UtcNow().Ticks();
    _direct->Exec("BEGIN");
    for (int i = 0; i < 20'000; ++i) {
      insert.Reset().Bind(1, "stranger-" + std::to_string(i % 200)).Bind(2, now - i);
      insert.Run();
    }
    _direct->Exec("COMMIT");
  }
  const SignedIn player = NewDevicePlayer();
  const std::string impression =
      R"({"ad_unit":"rewarded","ad_type":"REWARDED","net_name":"pretend","revenue":0.01,)"
      R"("revenue_precision":"exact"})";
  ASSERT_EQ(Client().Post("/api/max_sdk_impressions", impression, Game(player.token)).status, 200);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad_impressions WHERE account_uid = '" + player.account + "'"), 1);

  for (const std::string count :
       {"SELECT COUNT(*) FROM ad_impressions WHERE account_uid = ? AND reported_at > ?",
        "SELECT COUNT(*) FROM ad_impressions WHERE account_uid = ?"}) {
    auto plan = _direct->Prepare("EXPLAIN QUERY PLAN " + count);
    ASSERT_TRUE(plan.Step());
    EXPECT_NE(plan.Text(3).find("USING COVERING INDEX"), std::string::npos) << count << ": " << plan.Text(3);
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
