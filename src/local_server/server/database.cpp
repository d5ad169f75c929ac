#include "local_server/server/database.h"

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "local_server/server/name_folding.h"

namespace orvik::local_server {

namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// SQLite counts every allocation for its memory statistics under one mutex of the whole process, which
// every connection takes for each value it copies: with reads running side by side and the writer
// beside them, that one lock was where they all met. Nothing here reads the statistics. It must be
// set before the library starts, so the first connection of the process sets it.
void ConfigureSqlite() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

sqlite3_stmt* PrepareText(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    Fail(db, "Can't prepare a statement");
  }
  return statement;
}

}  // namespace

namespace {

std::atomic<std::size_t> nextTextNumber{0};

}  // namespace

StatementText::StatementText(std::string_view sql) : _sql(sql), _number(nextTextNumber.fetch_add(1)) {}

// The parsed statements of one connection that no one holds at the moment, by their text or by the
// number of a named text. The texts
// are the server's own (values are always bound), so they are few; past a bound, a statement of a new
// text is still prepared and used, but not kept.
class StatementCache {
 public:
  using Idle = std::vector<sqlite3_stmt*>;

  explicit StatementCache(sqlite3* db) : _db(db) {}
  ~StatementCache() {
    for (auto& [text, idle] : _idle)
      for (sqlite3_stmt* statement : idle) sqlite3_finalize(statement);
    for (auto& idle : _byNumber)
      if (idle)
        for (sqlite3_stmt* statement : *idle) sqlite3_finalize(statement);
  }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  sqlite3* Db() const { return _db; }
  bool refusedWrite = false;

  // A statement of that text, and the list it goes back to (none when it is not to be kept).
  std::pair<sqlite3_stmt*, Idle*> Take(std::string_view sql) {
    Idle* idle = nullptr;
    {
      std::lock_guard lock(_mutex);
      auto found = _idle.find(sql);
      if (found == _idle.end() && _idle.size() < kMostTexts)
        found = _idle.emplace(std::string(sql), Idle()).first;
      if (found != _idle.end()) {
        idle = &found->second;
        if (!idle->empty()) {
          sqlite3_stmt* statement = idle->back();
          idle->pop_back();
          return {statement, idle};
        }
      }
    }
    return {PrepareText(_db, sql), idle};
  }

  std::pair<sqlite3_stmt*, Idle*> Take(const StatementText& text) {
    Idle* idle = nullptr;
    {
      std::lock_guard lock(_mutex);
      if (text.Number() < kMostNumbered) {
        if (_byNumber.size() <= text.Number()) _byNumber.resize(text.Number() + 1);
        auto& slot = _byNumber[text.Number()];
        if (!slot) slot = std::make_unique<Idle>();
        idle = slot.get();
        if (!idle->empty()) {
          sqlite3_stmt* statement = idle->back();
          idle->pop_back();
          return {statement, idle};
        }
      }
    }
    return {PrepareText(_db, text.Sql()), idle};
  }

  void Give(sqlite3_stmt* statement, Idle* idle) {
    if (idle != nullptr) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      std::lock_guard lock(_mutex);
      if (idle->size() < kMostIdlePerText) {
        idle->push_back(statement);
        return;
      }
    }
    sqlite3_finalize(statement);
  }

 private:
  static constexpr std::size_t kMostTexts = 1024;
  // Statements of one text held at once: a loop over rows that reads more of the same table.
  static constexpr std::size_t kMostIdlePerText = 4;
  sqlite3* _db;
  std::mutex _mutex;
  static constexpr std::size_t kMostNumbered = 4096;
  std::map<std::string, Idle, std::less<>> _idle;  // nodes stay put, so each list keeps its address
  std::vector<std::unique_ptr<Idle>> _byNumber;    // by the text's number; each list stays put
};

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db), _statement(PrepareText(db, sql)) {}

Statement::Statement(StatementCache& cache, std::string_view sql) : _db(cache.Db()), _cache(&cache) {
  const auto [statement, idle] = cache.Take(sql);
  _statement = statement;
  _idle = idle;
}

Statement::Statement(StatementCache& cache, const StatementText& text) : _db(cache.Db()), _cache(&cache) {
  const auto [statement, idle] = cache.Take(text);
  _statement = statement;
  _idle = idle;
}

Statement::~Statement() {
  if (_cache != nullptr)
    _cache->Give(_statement, _idle);
  else
    sqlite3_finalize(_statement);
}

Statement& Statement::Bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(_statement, index, value) != SQLITE_OK) Fail(_db, "Can't bind");
  return *this;
}

Statement& Statement::BindDouble(int index, double value) {
  if (sqlite3_bind_double(_statement, index, value) != SQLITE_OK) Fail(_db, "Can't bind");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  if (sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK) {
    Fail(_db, "Can't bind");
  }
  return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& value) {
  return value ? Bind(index, std::string_view(*value)) : BindNull(index);
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(_statement, index) != SQLITE_OK) Fail(_db, "Can't bind");
  return *this;
}

bool Statement::Step() {
  int result = sqlite3_step(_statement);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  if ((result & 0xff) == SQLITE_READONLY && _cache != nullptr) _cache->refusedWrite = true;
  Fail(_db, "Can't run a statement");
}

void Statement::Run() {
  while (Step()) {
  }
}

Statement& Statement::Reset() {
  sqlite3_reset(_statement);
  return *this;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(_statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(_statement, column))
              : std::string();
}

std::optional<std::string> Statement::OptText(int column) const {
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

Database::Database(const std::filesystem::path& file, DatabaseUse use) : _use(use) {
  ConfigureSqlite();
  const int flags = use == DatabaseUse::Reads
                        ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX
                        : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
    std::string message = "Can't open " + file.string();
    sqlite3_close(_db);
    _db = nullptr;
    throw DatabaseError(message);
  }
  // Another connection to the same store (a tool, a test, a second server's thread) may hold the write
  // lock for a moment: wait for it rather than fail the request at once.
  sqlite3_busy_timeout(_db, 5000);
  // folded(text): a name as names are compared (`FoldedName`), for the queries that look names up.
  sqlite3_create_function_v2(
      _db, "folded", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
      [](sqlite3_context* call, int, sqlite3_value** values) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
        if (text == nullptr) {
          sqlite3_result_null(call);
          return;
        }
        const std::string folded =
            FoldedName(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(values[0]))));
        sqlite3_result_text(call, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
      },
      nullptr, nullptr, nullptr);
  _cache = std::make_unique<StatementCache>(_db);
  if (use == DatabaseUse::Reads) {
    // A reader of a store already in the log's mode: it reads the last commit before it began,
    // never waits for the writer, and may change nothing. Its own page cache is small, since many
    // run at once and the system's file cache holds the pages they share.
    Exec("PRAGMA query_only=ON; PRAGMA cache_size=-4096;");
    return;
  }
  // A transaction that writes more pages than the page cache holds spills them to the log before it
  // commits: a realm battle brought up to the clock writes hundreds of steps in one, several megabytes,
  // which the default two megabytes of cache spilled midway.
  // In the log's mode a commit at the normal level is written to the log without waiting for the disk:
  // a process killed outright loses nothing it committed, while a machine that loses its power may lose
  // the last commits before the log's next checkpoint (SQLite's, every thousand pages), each whole,
  // with the reply it stored, so a request lost so is applied once when it is sent again.
  Exec(
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA "
      "cache_size=-16384;");
}

Database::~Database() {
  _cache.reset();
  sqlite3_close(_db);
}

void Database::Exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  if (const int result = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error); result != SQLITE_OK) {
    if ((result & 0xff) == SQLITE_READONLY) _cache->refusedWrite = true;
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError("Can't run SQL: " + message);
  }
}

std::int64_t Database::Changes() const { return sqlite3_changes(_db); }

bool Database::InTransaction() const { return sqlite3_get_autocommit(_db) == 0; }

bool Database::RefusedWrite() const { return _cache->refusedWrite; }

void Database::ClearRefusedWrite() { _cache->refusedWrite = false; }

void Database::WillWrite() {
  if (_use == DatabaseUse::Writes) return;
  _cache->refusedWrite = true;
  throw DatabaseError("A read has something to change");
}

void Database::OnCommit(std::function<void(std::int64_t logPages)> committed) {
  _committed = std::move(committed);
  if (!_committed) {
    sqlite3_wal_autocheckpoint(_db, 1000);  // SQLite's default
    return;
  }
  // The hook takes the place of the automatic checkpoint, which ran inside the committing call.
  sqlite3_wal_hook(
      _db,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<Database*>(self)->_committed(pages);
        return SQLITE_OK;
      },
      this);
}

std::int64_t Database::CheckpointLog(bool* whole) {
  if (whole != nullptr) *whole = false;
  int logPages = 0;
  int copied = 0;
  const int result = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
  if (result == SQLITE_BUSY) return 0;
  if (result != SQLITE_OK) Fail(_db, "Can't checkpoint the log");
  // A checkpoint syncs the log before it copies it and the store once it has copied all of it; a log
  // copied in part may hold commits that no sync has reached yet.
  if (whole != nullptr) *whole = logPages >= 0 && copied == logPages;
  return copied;
}

bool Database::EmptyLog() {
  const int result = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (result == SQLITE_BUSY) return false;
  if (result != SQLITE_OK) Fail(_db, "Can't empty the log");
  return true;
}

}  // namespace orvik::local_server
