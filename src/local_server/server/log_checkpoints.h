#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace orvik::local_server {

class Database;

// Copies the store's write-ahead log back into the store on a thread and a connection of its own, so
// that no commit of the writer waits for a checkpoint or for the disk: a checkpoint follows the writer's
// commits once they have added `kPages` pages to the log, or at most `kMostDelay` after a commit. Such
// a checkpoint never waits, so while commits follow each other without a pause the log never starts
// again from its beginning; once it holds `mostLogPages`, the writer itself copies it and empties its
// file after its commit, before its next transaction.
class LogCheckpoints {
 public:
  // `writer` is the store's one writing connection, whose commits are followed from now on; it must
  // outlive this.
  LogCheckpoints(const std::filesystem::path& store, Database& writer,
                 std::int64_t mostLogPages = kMostLogPages);
  ~LogCheckpoints();
  LogCheckpoints(const LogCheckpoints&) = delete;
  LogCheckpoints& operator=(const LogCheckpoints&) = delete;

  // SQLite's own checkpoint threshold.
  static constexpr std::int64_t kPages = 1000;
  // The longest a commit waits in the log before a checkpoint syncs the log to the disk: the most that a
  // machine losing its power can lose.
  static constexpr std::chrono::seconds kMostDelay{1};
  // The most pages the log grows to before the writer copies and empties it (64 MB of SQLite's
  // 4 KB pages): a flood of large writes, each within its own bounds, grew it by gigabytes in seconds
  // and never gave the disk back while the server ran, since checkpoints that never wait copied a log
  // that the next commits had already lengthened.
  static constexpr std::int64_t kMostLogPages = 16384;

  // Checkpoints run so far: for tests.
  std::int64_t Runs() const;
  // The checkpoints begun so far. Whatever was committed before this is read is on the disk once
  // `Durable()` has passed it.
  std::int64_t Begun() const;
  // The number (counted as `Begun()` counts) of the latest checkpoint that found the whole log copied
  // into the store and synced: everything committed before it began is on the disk. 0 before any.
  std::int64_t Durable() const;
  // Asks for a checkpoint within `kMostDelay` though nothing was committed since the last: for one who
  // waits for `Durable()` to pass a mark while the store is idle. It never waits.
  void Ask();

 private:
  void Committed(std::int64_t logPages);
  void Run();

  Database& _writer;
  std::unique_ptr<Database> _db;
  const std::int64_t _mostLogPages;
  mutable std::mutex _lock;
  std::condition_variable _wake;
  std::int64_t _logPages = 0;     // the log's pages after the latest commit
  std::int64_t _copiedPages = 0;  // the log's pages at the end of the latest checkpoint
  bool _pending = false;          // a commit since the latest checkpoint
  bool _stopping = false;
  std::int64_t _runs = 0;
  std::int64_t _begun = 0;
  std::int64_t _durable = 0;
  std::thread _thread;
};

}  // namespace orvik::local_server
