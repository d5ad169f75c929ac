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
// commits once they have added `kPages` pages to the log, or at most `kMostDelay` after a commit.
class LogCheckpoints {
 public:
  // `writer` is the store's one writing connection, whose commits are followed from now on; it must
  // outlive this.
  LogCheckpoints(const std::filesystem::path& store, Database& writer);
  ~LogCheckpoints();
  LogCheckpoints(const LogCheckpoints&) = delete;
  LogCheckpoints& operator=(const LogCheckpoints&) = delete;

  // SQLite's own checkpoint threshold.
  static constexpr std::int64_t kPages = 1000;
  // The longest a commit waits in the log before a checkpoint syncs the log to the disk: the most that a
  // machine losing its power can lose.
  static constexpr std::chrono::seconds kMostDelay{1};

  // Checkpoints run so far: for tests.
  std::int64_t Runs() const;

 private:
  void Committed(std::int64_t logPages);
  void Run();

  Database& _writer;
  std::unique_ptr<Database> _db;
  mutable std::mutex _lock;
  std::condition_variable _wake;
  std::int64_t _logPages = 0;     // the log's pages after the latest commit
  std::int64_t _copiedPages = 0;  // the log's pages at the end of the latest checkpoint
  bool _pending = false;          // a commit since the latest checkpoint
  bool _stopping = false;
  std::int64_t _runs = 0;
  std::thread _thread;
};

}  // namespace orvik::local_server
