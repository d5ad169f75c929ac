#include "local_server/server/log_checkpoints.h"

#include "local_server/server/database.h"
#include "platform/system/log.h"

namespace orvik::local_server {

LogCheckpoints::LogCheckpoints(const std::filesystem::path& store, Database& writer,
                               std::int64_t mostLogPages)
    : _writer(writer), _db(std::make_unique<Database>(store)), _mostLogPages(mostLogPages) {
  _thread = std::thread([this] { Run(); });
  _writer.OnCommit([this](std::int64_t logPages) { Committed(logPages); });
}

LogCheckpoints::~LogCheckpoints() {
  _writer.OnCommit(nullptr);
  {
    std::lock_guard lock(_lock);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

std::int64_t LogCheckpoints::Runs() const {
  std::lock_guard lock(_lock);
  return _runs;
}

std::int64_t LogCheckpoints::Begun() const {
  std::lock_guard lock(_lock);
  return _begun;
}

std::int64_t LogCheckpoints::Durable() const {
  std::lock_guard lock(_lock);
  return _durable;
}

void LogCheckpoints::Ask() {
  bool wake = false;
  {
    std::lock_guard lock(_lock);
    wake = !_pending;
    _pending = true;
  }
  if (wake) _wake.notify_one();
}

void LogCheckpoints::Committed(std::int64_t logPages) {
  // On the writer's own connection, between two of its transactions: no other checkpoint can take the
  // write lock from a writer whose next transaction is always waiting, and the writer's requests wait
  // for it as a flood's should.
  if (logPages >= _mostLogPages) {
    try {
      if (_writer.EmptyLog()) logPages = 0;
    } catch (const std::exception& e) {
      platform::LogWarning(std::string("[LocalServer] The store's log was not emptied: ") + e.what());
    }
  }
  bool wake = false;
  {
    std::lock_guard lock(_lock);
    // A log that has begun again from its start is shorter than where the last checkpoint left it.
    if (logPages < _copiedPages) _copiedPages = 0;
    _logPages = logPages;
    wake = !_pending || _logPages - _copiedPages >= kPages;
    _pending = true;
  }
  if (wake) _wake.notify_one();
}

void LogCheckpoints::Run() {
  std::unique_lock lock(_lock);
  while (true) {
    _wake.wait(lock, [this] { return _pending || _stopping; });
    if (_stopping) break;
    _wake.wait_for(lock, kMostDelay, [this] { return _stopping || _logPages - _copiedPages >= kPages; });
    _pending = false;
    const std::int64_t number = ++_begun;
    lock.unlock();
    std::int64_t copied = 0;
    bool whole = false;
    try {
      copied = _db->CheckpointLog(&whole);
    } catch (const std::exception& e) {
      // The next commit asks again; the writer's own close checkpoints what is left.
      platform::LogWarning(std::string("[LocalServer] The store's log was not checkpointed: ") + e.what());
    }
    lock.lock();
    _copiedPages = copied;
    if (whole) _durable = number;
    ++_runs;
  }
  lock.unlock();
  // What the last commits left in the log reaches the disk before the server stops.
  try {
    _db->CheckpointLog();
  } catch (const std::exception&) {
  }
}

}  // namespace orvik::local_server
