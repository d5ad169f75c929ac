// The store's statements are parsed once for their text and kept: each use must still begin from the
// first row with no value of the one before, and two uses of one text at once must not share a cursor.
#include "local_server/server/database.h"
#include "local_server/server/log_checkpoints.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvik::local_server {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _root = std::filesystem::temp_directory_path() /
            ("gloomdelver-database-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
    _db = std::make_unique<Database>(_root / "store.sqlite");
    _db->Exec("CREATE TABLE things (id INTEGER PRIMARY KEY, name TEXT)");
    for (const char* name : {"axe", "bow", "club"})
      _db->Prepare("INSERT INTO things (name) VALUES (?)").Bind(1, name).Run();
  }
  void TearDown() override {
    _db.reset();
    std::filesystem::remove_all(_root);
  }
  std::vector<std::string> Names(const char* sql) {
    std::vector<std::string> names;
    auto rows = _db->Prepare(sql);
    while (rows.Step()) names.push_back(rows.Text(0));
    return names;
  }

  std::filesystem::path _root;
  std::unique_ptr<Database> _db;
};

TEST_F(DatabaseTest, AStatementUsedAgainStartsAtItsFirstRowWithNoValueOfItsLastUse) {
  constexpr const char* kByName = "SELECT id FROM things WHERE name = ?";
  {
    auto first = _db->Prepare(kByName);
    first.Bind(1, "bow");
    ASSERT_TRUE(first.Step());
    EXPECT_EQ(first.Int(0), 2);
  }
  // The same text again, its value never bound: it matches nothing rather than the bow.
  EXPECT_FALSE(_db->Prepare(kByName).Step());
  // A list read only in part is read from the start the next time.
  {
    auto part = _db->Prepare("SELECT name FROM things ORDER BY id");
    ASSERT_TRUE(part.Step());
  }
  EXPECT_EQ(Names("SELECT name FROM things ORDER BY id"), (std::vector<std::string>{"axe", "bow", "club"}));
  // Nor does the part read hold the store: a write goes through and is read back.
  _db->Prepare("UPDATE things SET name = ? WHERE id = 1").Bind(1, "adze").Run();
  EXPECT_EQ(Names("SELECT name FROM things ORDER BY id").front(), "adze");
}

TEST_F(DatabaseTest, TwoUsesOfOneTextAtOnceEachKeepTheirOwnRow) {
  constexpr const char* kAll = "SELECT id, name FROM things ORDER BY id";
  std::vector<std::string> pairs;
  auto outer = _db->Prepare(kAll);
  while (outer.Step()) {
    auto inner = _db->Prepare(kAll);
    while (inner.Step())
      if (inner.Int(0) > outer.Int(0)) pairs.push_back(outer.Text(1) + "+" + inner.Text(1));
  }
  EXPECT_EQ(pairs, (std::vector<std::string>{"axe+bow", "axe+club", "bow+club"}));
}

TEST_F(DatabaseTest, AKeptStatementReadsTheTableAsItIsAfterItsColumnsChange) {
  EXPECT_EQ(Names("SELECT * FROM things ORDER BY id").size(), 3u);
  _db->Exec("ALTER TABLE things ADD COLUMN weight INTEGER NOT NULL DEFAULT 7");
  auto row = _db->Prepare("SELECT * FROM things ORDER BY id");
  ASSERT_TRUE(row.Step());
  EXPECT_EQ(row.Int(2), 7);
}

// The store keeps its log beside it and commits at the normal level: what a killed process committed is
// kept (the kill test), and a commit does not wait for the disk.
TEST_F(DatabaseTest, TheStoreCommitsToItsLogAtTheNormalLevel) {
  auto journal = _db->Prepare("PRAGMA journal_mode");
  ASSERT_TRUE(journal.Step());
  EXPECT_EQ(journal.Text(0), "wal");
  auto synchronous = _db->Prepare("PRAGMA synchronous");
  ASSERT_TRUE(synchronous.Step());
  EXPECT_EQ(synchronous.Int(0), 1) << "NORMAL";
}

// The writer's commits are copied from the log into the store by the checkpoints' own connection, soon
// after a commit even when the log is short: how long a commit stays only in the log bounds what a lost
// power supply can take.
TEST_F(DatabaseTest, ACommitIsCopiedFromTheLogSoonAfterItIsMade) {
  LogCheckpoints checkpoints(_root / "store.sqlite", *_db);
  _db->Prepare("INSERT INTO things (name) VALUES (?)").Bind(1, "dagger").Run();
  const auto deadline = std::chrono::steady_clock::now() + 5 * LogCheckpoints::kMostDelay;
  while (checkpoints.Runs() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_GE(checkpoints.Runs(), 1);
  auto log = _db->Prepare("PRAGMA wal_checkpoint(PASSIVE)");
  ASSERT_TRUE(log.Step());
  EXPECT_GT(log.Int(1), 0) << "the log holds the commits";
  EXPECT_EQ(log.Int(2), log.Int(1)) << "every page of the log is in the store already";
}

// A commit counts as on the disk only after a checkpoint that began after it found the whole log
// copied and synced: while a reader still reads an older state, a checkpoint copies the log in part and
// says nothing of it, and once the reader is done a checkpoint asked for on an idle store does.
TEST_F(DatabaseTest, ACommitIsDurableOnlyOnceACheckpointAfterItCopiedTheWholeLog) {
  LogCheckpoints checkpoints(_root / "store.sqlite", *_db);
  const auto waitFor = [&](const auto& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5 * LogCheckpoints::kMostDelay;
    while (!done() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  };
  Database reader(_root / "store.sqlite", DatabaseUse::Reads);
  reader.Exec("BEGIN");
  ASSERT_TRUE(reader.Prepare("SELECT count(*) FROM things").Step());
  _db->Prepare("INSERT INTO things (name) VALUES (?)").Bind(1, "dagger").Run();
  const std::int64_t mark = checkpoints.Begun();
  ASSERT_TRUE(
      waitFor([&] { return checkpoints.Begun() > mark && checkpoints.Runs() >= checkpoints.Begun(); }));
  EXPECT_LE(checkpoints.Durable(), mark) << "the reader held the log back: the commit may not be on the disk";

  reader.Exec("COMMIT");
  const std::int64_t before = checkpoints.Begun();
  checkpoints.Ask();
  ASSERT_TRUE(waitFor([&] { return checkpoints.Durable() > mark; }));
  EXPECT_GT(checkpoints.Durable(), before) << "a checkpoint asked for with nothing new committed";
}

}  // namespace
}  // namespace orvik::local_server
