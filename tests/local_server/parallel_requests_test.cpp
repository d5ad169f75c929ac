// Requests at once: reads run side by side on connections of their own, a read that finds something to
// change runs again alone as a write, and what it does is done once, whichever request comes first.
#include <httplib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "local_server/server/database.h"
#include "local_server/server/local_server.h"

namespace orvik::local_server {
namespace {

class ParallelRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("gloomdelver-parallel-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_folder);
    _routes.AddSchema("CREATE TABLE IF NOT EXISTS visits (name TEXT PRIMARY KEY, count INTEGER NOT NULL)");
    _routes.AddSchema("CREATE TABLE IF NOT EXISTS firsts (name TEXT PRIMARY KEY)");
  }
  void TearDown() override {
    _server.reset();
    std::filesystem::remove_all(_folder);
  }

  void Start() {
    ServerSettings settings;
    settings.dataFolder = _folder;
    _server = std::make_unique<LocalServer>(settings, std::move(_routes));
    _server->Start();
    // One reply read here first: the HTTP client builds its reply parser once, on first use, and the
    // threads made after this only read it.
    httplib::Client("127.0.0.1", _server->Port()).Get("/");
  }

  // Sends the same request from `clients` threads at once; gives each one's status.
  std::vector<int> AllAtOnce(int clients, const std::string& method, const std::string& path) {
    std::vector<int> statuses(static_cast<std::size_t>(clients), 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        httplib::Client client(_server->BaseUrl());
        client.set_read_timeout(std::chrono::seconds(30));
        auto result = method == "GET" ? client.Get(path) : client.Post(path, "", "application/json");
        statuses[static_cast<std::size_t>(i)] = result ? result->status : -1;
      });
    }
    for (auto& thread : threads) thread.join();
    return statuses;
  }

  std::int64_t Count(const std::string& sql) {
    Database db(_folder / "server.sqlite");
    auto count = db.Prepare(sql);
    return count.Step() ? count.Int(0) : -1;
  }

  std::filesystem::path _folder;
  RouteTable _routes;
  std::unique_ptr<LocalServer> _server;
};

TEST_F(ParallelRequestsTest, ReadsRunSideBySide) {
  // Each read waits until all of them are in their routes at once: one at a time, none would be
  // answered before the wait ran out.
  constexpr int kReads = 6;
  std::mutex lock;
  std::condition_variable all;
  int inside = 0;
  int round = 0;
  auto together = [&](const ServerRequest&, RouteContext& context) {
    auto read = context.db.Prepare("SELECT COUNT(*) FROM visits");
    read.Step();
    std::unique_lock held(lock);
    ++inside;
    all.notify_all();
    const bool met = all.wait_for(held, std::chrono::seconds(10), [&] { return inside >= kReads * round; });
    return ServerResponse::Json(generic::Json(met), met ? 200 : 503);
  };
  _routes.Add("GET", "/together", together);
  // A look-up whose question comes in a body is no GET, and is served as a read all the same.
  _routes.AddRead("POST", "/together", together);
  Start();
  for (const std::string method : {"GET", "POST"}) {
    {
      std::lock_guard held(lock);
      ++round;
    }
    EXPECT_EQ(AllAtOnce(kReads, method, "/together"), std::vector<int>(kReads, 200)) << method;
  }
  // The route's lock and wait end with this body: the server's threads are done with them first.
  _server.reset();
}

TEST_F(ParallelRequestsTest, AReadThatChangesSomethingDoesItOnceWhateverComesAtOnce) {
  // A lazy first visit: the first read marks it and counts the visit, the rest only read it. A route
  // that catches the store's refusal is run again as a write all the same.
  std::atomic<int> asWrites{0};
  auto lazy = [&asWrites](bool swallow) {
    return [&asWrites, swallow](const ServerRequest&, RouteContext& context) {
      auto seen = context.db.Prepare("SELECT 1 FROM firsts WHERE name = 'a'");
      if (!seen.Step()) {
        try {
          context.db.Prepare("INSERT INTO firsts (name) VALUES ('a')").Run();
        } catch (const DatabaseError&) {
          if (!swallow) throw;
          return ServerResponse::Json(generic::Json("refused"), 200);
        }
        ++asWrites;
        context.db
            .Prepare(
                "INSERT INTO visits (name, count) VALUES ('a', 1)"
                " ON CONFLICT (name) DO UPDATE SET count = count + 1")
            .Run();
      }
      return ServerResponse::Json(generic::Json("seen"), 200);
    };
  };
  _routes.Add("GET", "/first", lazy(false));
  _routes.Add("GET", "/first-swallowed", lazy(true));
  Start();

  EXPECT_EQ(AllAtOnce(16, "GET", "/first"), std::vector<int>(16, 200));
  EXPECT_EQ(asWrites.load(), 1);
  EXPECT_EQ(Count("SELECT count FROM visits WHERE name = 'a'"), 1);

  {
    Database db(_folder / "server.sqlite");
    db.Exec("DELETE FROM firsts; DELETE FROM visits;");
  }
  httplib::Client client(_server->BaseUrl());
  auto answered = client.Get("/first-swallowed");
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->body, R"("seen")") << "the refusal the route caught sent it to the writer";
  EXPECT_EQ(Count("SELECT count FROM visits WHERE name = 'a'"), 1);
}

TEST_F(ParallelRequestsTest, ReadsSeeOnlyWhatWasCommittedAndWritesStayWhole) {
  // Each write moves one unit between two rows inside its transaction; a read that could see half a
  // write would find a total other than 100.
  _routes.AddSchema("CREATE TABLE IF NOT EXISTS pots (id INTEGER PRIMARY KEY, amount INTEGER NOT NULL)");
  _routes.AddMigration(
      [](Database& db, generic::DateTime) { db.Exec("INSERT OR IGNORE INTO pots VALUES (1, 100), (2, 0)"); });
  _routes.Add("POST", "/move", [](const ServerRequest&, RouteContext& context) {
    context.db.Prepare("UPDATE pots SET amount = amount - 1 WHERE id = 1").Run();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    context.db.Prepare("UPDATE pots SET amount = amount + 1 WHERE id = 2").Run();
    return ServerResponse::Json(generic::Json(true));
  });
  _routes.Add("GET", "/total", [](const ServerRequest&, RouteContext& context) {
    auto first = context.db.Prepare("SELECT amount FROM pots WHERE id = 1");
    first.Step();
    const std::int64_t a = first.Int(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto second = context.db.Prepare("SELECT amount FROM pots WHERE id = 2");
    second.Step();
    return ServerResponse::Json(generic::Json(a + second.Int(0)), a + second.Int(0) == 100 ? 200 : 500);
  });
  Start();
  std::vector<int> reads, writes;
  std::thread writer([&] {
    for (int i = 0; i < 5; ++i) {
      auto moved = AllAtOnce(8, "POST", "/move");
      writes.insert(writes.end(), moved.begin(), moved.end());
    }
  });
  for (int i = 0; i < 5; ++i) {
    auto read = AllAtOnce(8, "GET", "/total");
    reads.insert(reads.end(), read.begin(), read.end());
  }
  writer.join();
  EXPECT_EQ(reads, std::vector<int>(40, 200));
  EXPECT_EQ(writes, std::vector<int>(40, 200));
  EXPECT_EQ(Count("SELECT amount FROM pots WHERE id = 2"), 40);
}

// Writes that come together share a commit, yet each stays its own: a refused one takes back only its
// own changes, and each is answered only once its commit is done, so a read sent after the answer
// finds it.
TEST_F(ParallelRequestsTest, WritesThatShareACommitStayTheirOwnAndAreAnsweredOnceCommitted) {
  _routes.AddSchema("CREATE TABLE IF NOT EXISTS marks (id INTEGER PRIMARY KEY)");
  _routes.Add("POST", "/mark/([0-9]+)", [](const ServerRequest& request, RouteContext& context) {
    const std::int64_t id = std::stoll(request.matches[0]);
    context.db.Prepare("INSERT INTO marks (id) VALUES (?)").Bind(1, id).Run();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Every third is refused after it has written.
    return ServerResponse::Json(generic::Json(id), id % 3 == 0 ? 409 : 200);
  });
  _routes.Add("GET", "/mark/([0-9]+)", [](const ServerRequest& request, RouteContext& context) {
    auto found = context.db.Prepare("SELECT 1 FROM marks WHERE id = ?");
    found.Bind(1, std::stoll(request.matches[0]));
    return ServerResponse::Json(generic::Json(true), found.Step() ? 200 : 404);
  });
  Start();
  constexpr int kClients = 12;
  constexpr int kEach = 10;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client(_server->BaseUrl());
      client.set_read_timeout(std::chrono::seconds(30));
      for (int i = 0; i < kEach; ++i) {
        const std::string path = "/mark/" + std::to_string(c * kEach + i);
        auto wrote = client.Post(path, "", "application/json");
        auto read = client.Get(path);
        const int expected = (c * kEach + i) % 3 == 0 ? 409 : 200;
        if (!wrote || wrote->status != expected || !read || read->status != (expected == 200 ? 200 : 404))
          ++wrong;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM marks"), kClients * kEach - (kClients * kEach + 2) / 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM marks WHERE id % 3 = 0"), 0);
}

TEST_F(ParallelRequestsTest, AWriteThatComesPastItsGroupsBoundGoesToTheNextCommit) {
  // The first write is slow; the second waits for the writer meanwhile. Once the first is done its
  // group has been open past the bound, so it is committed then, and the second, in a commit of its
  // own, finds it there from another connection.
  std::mutex gateLock;
  std::condition_variable gateOpened;
  bool open = false;
  std::atomic<bool> slowEntered = false;
  _routes.AddSchema("CREATE TABLE IF NOT EXISTS marks (id INTEGER PRIMARY KEY)");
  _routes.Add("POST", "/slow", [&](const ServerRequest&, RouteContext& context) {
    context.db.Prepare("INSERT INTO marks (id) VALUES (1)").Run();
    slowEntered = true;
    std::unique_lock hold(gateLock);
    gateOpened.wait(hold, [&] { return open; });
    return ServerResponse::Json(generic::Json(true));
  });
  std::atomic<int> seenCommitted = -1;
  _routes.Add("POST", "/after", [&](const ServerRequest&, RouteContext& context) {
    context.db.Prepare("INSERT INTO marks (id) VALUES (2)").Run();
    Database other(_folder / "server.sqlite", DatabaseUse::Reads);
    auto found = other.Prepare("SELECT COUNT(*) FROM marks WHERE id = 1");
    found.Step();
    seenCommitted = static_cast<int>(found.Int(0));
    return ServerResponse::Json(generic::Json(true));
  });
  Start();
  std::thread slow([&] { httplib::Client(_server->BaseUrl()).Post("/slow", "", "application/json"); });
  while (!slowEntered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread after([&] { httplib::Client(_server->BaseUrl()).Post("/after", "", "application/json"); });
  // Long past the bound, and long enough for the second write to be waiting for the writer.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  {
    std::lock_guard hold(gateLock);
    open = true;
  }
  gateOpened.notify_all();
  slow.join();
  after.join();
  EXPECT_EQ(seenCommitted, 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM marks"), 2);
}

TEST_F(ParallelRequestsTest, WhatAReadLeavesToTheWriterIsDoneBeforeItIsAnsweredAndOnlyWhenItSucceeds) {
  _routes.AddSchema("CREATE TABLE IF NOT EXISTS seen (name TEXT PRIMARY KEY, mark INTEGER NOT NULL)");
  // Reads the mark and moves it on to what the path names; a mark of 0 is refused after it asked.
  _routes.Add("GET", "/seen/([a-z]+)/([0-9]+)", [](const ServerRequest& request, RouteContext& context) {
    const std::string name = request.matches[0];
    const std::int64_t mark = std::stoll(request.matches[1]);
    auto stored = context.db.Prepare("SELECT mark FROM seen WHERE name = ?");
    stored.Bind(1, name);
    const std::int64_t before = stored.Step() ? stored.Int(0) : 0;
    context.WriteAfterRead([name, mark](Database& db) {
      db.Prepare(
            "INSERT INTO seen (name, mark) VALUES (?, ?) ON CONFLICT (name) DO UPDATE SET mark = MAX(mark, "
            "excluded.mark)")
          .Bind(1, name)
          .Bind(2, mark)
          .Run();
    });
    if (mark == 0) throw RouteError{409, "No mark", "no_mark"};
    return ServerResponse::Json(generic::Json(before));
  });
  Start();
  httplib::Client client(_server->BaseUrl());
  auto first = client.Get("/seen/ann/5");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, "0");
  EXPECT_EQ(Count("SELECT mark FROM seen WHERE name = 'ann'"), 5);
  // Many at once each land, and the mark only moves on.
  std::vector<std::thread> threads;
  for (int i = 1; i <= 8; ++i)
    threads.emplace_back(
        [&, i] { httplib::Client(_server->BaseUrl()).Get("/seen/ann/" + std::to_string(i * 2)); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Count("SELECT mark FROM seen WHERE name = 'ann'"), 16);
  auto refused = client.Get("/seen/bob/0");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 409);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM seen WHERE name = 'bob'"), 0);
}

}  // namespace
}  // namespace orvik::local_server
